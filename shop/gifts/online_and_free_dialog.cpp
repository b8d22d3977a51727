/*
 * Hosts three reward tabs inside one dialog and plays the dialog manager's part for them. A toggle
 * leads to OnToggle, which closes the other two contents before showing the chosen one. The ONLINE
 * and FREE contents are set up and walked in or out here, while the DAILY one has its own Show and
 * Back, paired by a flag. The dots are recomputed at setup and whenever a content is closed.
 */
#include "shop/gifts/online_and_free_dialog.h"

#include "core/data/data_manager.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_manager.h"
#include "shop/common/tab_toggles.h"
#include "shop/gifts/daily_gift.h"
#include "shop/gifts/free_gifts.h"
#include "shop/gifts/online_gifts.h"

namespace shop::gifts {

namespace {

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

/// A tab's content shown as a dialog of its own would be: switched on, set up, walked in.
void showContent(shell::BaseDialog* content) {
  if (!content) return;
  // Switched on before Setup, and set up before WalkIn, so the content is filled with current data
  // when it walks in.
  content->object().setActive(true);
  content->Setup(nullptr);
  content->WalkIn();
}

}  // namespace

void OnlineAndFreeDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  if (tfContent && core::ThisPlatform::IsTablet()) tfContent->transform().setLocalScale({0.8f, 0.8f, 0.8f});
  const auto* online = dynamic_cast<const shell::OnlineParams*>(params.get());
  // The cast gives null for missing params and for params of another type, and both fall back to
  // ONLINE.
  const OnlineTab wanted = online ? online->tab : OnlineTab::ONLINE;
  ShowOnline();
  // The handle lets a toggle that fires after the dialog is gone do nothing.
  WireTabs(toggles, static_cast<size_t>(wanted), [h = engine::Handle<OnlineAndFreeDialog>(this)](size_t i) {
    if (auto* d = h.get()) d->OnToggle(static_cast<OnlineTab>(i));
  });
  CheckNoti();
}

void OnlineAndFreeDialog::WalkIn() {
  BaseDialog::WalkIn();
}

void OnlineAndFreeDialog::OnToggle(OnlineTab which) {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  if (which != OnlineTab::ONLINE) CloseOnline();
  if (which != OnlineTab::FREE) CloseFree();
  if (which != OnlineTab::DAILY) CloseDaily();
  switch (which) {
    case OnlineTab::ONLINE:
      ShowOnline();
      break;
    case OnlineTab::FREE:
      ShowFree();
      break;
    case OnlineTab::DAILY:
      ShowDaily();
      break;
  }
}

void OnlineAndFreeDialog::ShowOnline() {
  tab = OnlineTab::ONLINE;
  showContent(noelGiftDialog);
}

void OnlineAndFreeDialog::ShowFree() {
  tab = OnlineTab::FREE;
  showContent(achievementDialog);
}

void OnlineAndFreeDialog::ShowDaily() {
  tab = OnlineTab::DAILY;
  if (!popupDaily) return;
  // Records that Show ran, so that CloseDaily calls Back once for each Show. Without it, OnToggle
  // would call Back on a tab that was never opened.
  dailyShown_ = true;
  popupDaily->Show(nullptr, nullptr);
}

void OnlineAndFreeDialog::CloseOnline() {
  closeContent(noelGiftDialog);
}

void OnlineAndFreeDialog::CloseFree() {
  closeContent(achievementDialog);
}

void OnlineAndFreeDialog::CloseDaily() {
  if (!popupDaily || !dailyShown_) return;
  // Cleared before Back, so a CloseDaily reached from inside that call returns at once.
  dailyShown_ = false;
  popupDaily->Back();
  CheckNoti();
}

void OnlineAndFreeDialog::closeContent(shell::BaseDialog* content) {
  // Runs even without a content, so switching tabs refreshes the dots either way.
  CheckNoti();
  if (!content) return;
  content->WalkOut();
  content->object().setActive(false);
}

void OnlineAndFreeDialog::CheckNoti() {
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return;
  const int gifts = noelGiftDialog ? static_cast<int>(noelGiftDialog->itemOnlineRewards.size()) : 0;
  setActive(objNotiOnline, OnlineDot(OnlineSeconds(), data->get_online_reward_counter(), gifts));
  std::vector<FreeGiftRule> rules;
  std::vector<int> today;
  if (achievementDialog)
    for (const FreeGiftItem* gift : achievementDialog->freeGifts)
      if (gift) {
        // Both lists grow together and skip the same null gifts, which keeps rule i beside count
        // i. Without the FREE content they stay empty and FreeDot gives false.
        rules.push_back(gift->Rule());
        today.push_back(engine().prefs().getInt(gift->keyDaily, 0));
      }
  setActive(objNotiFree, FreeDot(rules, today));
  setActive(objNotiDaily, DailyDot(data->isCollectDailyGift(), data->isCollectNextDailyGiftByAds()));
}

void OnlineAndFreeDialog::OnClose() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

void OnlineAndFreeDialog::OnDialogHidden() {
  // Destroyed with its scene (its contents already gone), not closed: nothing more to show.
  if (object().destroyPending()) return;
  // Both contents are walked out whichever tab is showing, so NoelGiftDialog drops its item
  // listener here too.
  if (noelGiftDialog) noelGiftDialog->WalkOut();
  if (achievementDialog) achievementDialog->WalkOut();
  CloseDaily();
}

}  // namespace shop::gifts
