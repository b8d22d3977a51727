/*
 * Shows and opens the common and epic chests. An opening by key, gems or free timer first checks
 * that it is allowed, then calls Prepare to record the cards as owed, then pays, then calls
 * OnOpenReward to count missions, animate and reveal. That order must hold, because the payment's
 * save is what stores the owed cards. The display has two drivers: wallet changes refresh the key
 * states through OnRefressItem, while each tab's onUpdate polls the timer and draws the free
 * state.
 */
#include "shop/iap/tab_chest.h"

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/tables/table_records.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "heroes/reward/card_data.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/back_key.h"
#include "shell/ui/dialog_manager.h"
#include "shop/iap/popup_iap.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;
using Mission = core::ConfigDailyMissionRecord::TypeMission;

// Text fields come from the template and may be unset, so a null one is skipped.
void setText(engine::Text* t, const std::string& s) {
  if (t) t->setText(s);
}

// A chest without a coach mark counts as having none running.
bool running(const shell::TutorialView1* coach) {
  return coach && coach->isTutorialRunning;
}

/// "CHEST.GETFORFREE" with a blank and the time left in its placeholder, upper-cased.
std::string freeIn(engine::Engine& e, const std::string& timeLeft) {
  engine::Localization& l = shell::localizationOf(e);
  return l.upper(l.localize("Chest.GetForFree", {" " + timeLeft}));
}

}  // namespace

// ------------------------------------------------------------------------------ shared

void TabChest::onEnabled() {
  // Picks the key state before the first frame; if the chest is free this does nothing and
  // onUpdate draws it.
  OnRefressItem();
  if (core::DataManager* data = core::DataManager::I(); data && !itemSource_) {
    itemSource_ = data;
    itemListener_ = data->OnItemChange.add([self = engine::Handle<TabChest>(this)] {
      if (TabChest* tab = self.get()) tab->OnRefressItem();
    });
  }
  // The handle is kept so that onDisabled can stop the routine if the panel is left before it
  // finishes.
  show_ = startRoutine(IEShow());
  onShown();
}

// A hidden panel follows no wallet changes. Enabling it again refreshes it, subscribes anew and
// replays the appear animation.
void TabChest::onDisabled() {
  Unsubscribe();
  stopRoutine(show_);
}

void TabChest::onDestroyed() {
  Unsubscribe();
}

// Uses the manager that was subscribed to. It may run twice, on disable and on destroy; the second
// call finds no source and does nothing.
void TabChest::Unsubscribe() {
  if (core::DataManager* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemSource_.reset();
  itemListener_ = 0;
}

void TabChest::OnRefressItem() {
  // While the chest is free, only the frame poll shows its state.
  if (!freeCounting()) return;
  // One key is enough to open, so any positive count shows the key button.
  if (keys() > 0)
    OnShowHasKey();
  else
    OnShowNokey();
}

// The first text sets the keys owned against the one key an opening costs: with 3 keys it reads
// "3/1", and txtKey2 reads "3".
void TabChest::OnShowHasKey() {
  ui::ShowObject(objFree, false);
  ui::ShowObject(objNokey, false);
  ui::ShowObject(objHasKey, true);
  const int n = keys();
  setText(txtKey, std::to_string(n) + "/1");
  setText(txtKey2, std::to_string(n));
}

void TabChest::OnShowNokey() {
  ui::ShowObject(objFree, false);
  ui::ShowObject(objHasKey, false);
  ui::ShowObject(objNokey, true);
}

// Numbers start at 1, so 4 reads index 3. A 0 wraps to a huge index and fails the bound like any
// number past the end; both give an empty name, which callers skip.
std::string TabChest::animation(int number) const {
  const size_t i = static_cast<size_t>(number - 1);
  return i < animationReferenceAsset.size() ? animationReferenceAsset[i] : std::string();
}

// Queued behind the current animation on track 0 and looped, so it does not cut off the appear or
// open animation. The choice is made at the call: a running timer and 0 keys give 2, a free chest
// or any key gives 1.
void TabChest::QueueIdle() {
  if (!skeletonGraphic) return;
  const std::string idle = animation(!freeCounting() || keys() > 0 ? 1 : 2);
  if (!idle.empty()) skeletonGraphic->state().addAnimation(0, idle, true, 0);
}

engine::Routine TabChest::IEShow() {
  while (!skeletonGraphic) co_await engine::wait::nextFrame();
  // The skeleton is set up before its animation state is used below.
  skeletonGraphic->initialize();
  // The cast relies on epic() being true for TabChestEpic alone; a new subclass that returns true
  // would break it.
  if (epic()) {
    auto* tab = static_cast<TabChestEpic*>(this);
    engine::Localization& l = shell::localizationOf(engine());
    const std::string open = l.upper(l.localize("Chest.Open"));
    setText(tab->txtOpen1, open + " x1");
    setText(tab->txtOpen2, open + " x10");
  }
  if (const std::string appear = animation(4); !appear.empty())
    skeletonGraphic->state().setAnimation(0, appear, false);
  QueueIdle();
  if (epic()) {
    engine::Preferences& prefs = engine().prefs();
    // Starts the key coach mark once: the value moves from 2 to 33 and is saved before the coach
    // mark shows, so neither a later showing nor a restart matches 2 again.
    if (prefs.getInt("epic_key_tutorial", 0) == 2) {
      prefs.setInt("epic_key_tutorial", 33);
      prefs.setInt("TabChestEpic", 1);
      prefs.save();
      if (auto* coach = static_cast<TabChestEpic*>(this)->tutorialKey) coach->OnShow();
    }
  }
}

// Callers pass 0 when a key is missing and 1 when gems are short. The click sounds even when no
// shop view is set.
void TabChest::GoTo(int panel) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (iapView) iapView->GoToPanel(panel);
}

// The cards must be filled before OpenOwed records them. The common chest has no ten-fold opening,
// so tenChests is ignored there.
std::shared_ptr<heroes::RewardParams> TabChest::Prepare(bool tenChests) {
  auto cards = std::make_shared<heroes::RewardParams>();
  if (!epic())
    cards->OnGecCommonData();
  else if (tenChests)
    cards->OnGetEpicDatax10();
  else
    cards->OnGetEpicData();
  cards->OpenOwed(engine(), location());
  return cards;
}

// Expects cards from Prepare and a payment already made: it checks no price, key or timer itself.
void TabChest::OnOpenReward(const std::shared_ptr<heroes::RewardParams>& cards, bool tenChests) {
  if (core::DataManager* data = ui::LoadedData()) {
    if (epic()) {
      // Ten epic chests bought together count as one step of the daily mission but as 10 towards
      // the achievement.
      data->UpdateDailyMission(static_cast<int>(Mission::CHEST_EPIC), 1);
      data->AddAchievementProgress(static_cast<int>(Mission::USING_EPIC_CHEST), tenChests ? 10 : 1);
    } else {
      data->UpdateDailyMission(static_cast<int>(Mission::CHEST_COMMON), 1);
    }
  }
  if (skeletonGraphic)
    if (const std::string open = animation(3); !open.empty())
      skeletonGraphic->state().setAnimation(0, open, false);
  AudioManager::PlaySound(MenuSoundIndex::OPEN_CARD);
  // An owedId of 0 means there is no record to credit, so the fallback is skipped.
  if (!shell::DialogManager::Show(core::DialogIndex::PopupShowReward, cards) && cards->owedId != 0) {
    // No reveal to show them: the paid cards go to the wallet all the same.
    engine::log::warning("[TabChest] no card reveal; the cards are credited at once");
    shell::OwedRewards(engine()).CreditRest(cards->owedId);
  }
  // Comes after the payment, so the idle reflects what is left: spending the last key while the
  // timer runs queues the locked idle.
  QueueIdle();
}

void TabChest::OnOpenKey() {
  // Without a key the tap leads to the first panel, and nothing is prepared or spent.
  if (keys() <= 0) {
    GoTo(0);
    return;
  }
  auto cards = Prepare(false);
  spendKey();  // its save makes the cards durable with it
  OnOpenReward(cards, false);
  // Lets the epic chest move its coach mark on; the common chest keeps the empty default.
  afterKeyOpening();
}

void TabChest::OpenForGems(int price, const char* where, const char* count, bool tenChests) {
  core::DataManager* data = ui::LoadedData();
  // The exact price is enough: 400 gems open a 400-gem chest. A save that is not loaded is treated
  // like too few gems.
  if (!data || data->diamond() < price) {
    GoTo(1);
    return;
  }
  // Recorded before the spend, so that the spend's save includes the cards.
  auto cards = Prepare(tenChests);
  data->SpendDiamond(price, where);
  OnOpenReward(cards, tenChests);
  // Reported last, and only for an opening that was paid; count is the number of chests as text,
  // "1" or "10".
  if (auto* analytics = services::NubrixAnalyticsManager::instance())
    analytics->spend_virtual_currency(epic() ? "epic_key" : "common_key", count, "", where);
}

// ------------------------------------------------------------------------------ common chest

bool TabChestCommon::freeCounting() const {
  // Also false without a profile or its timer, the same answer as for a free chest, which is why
  // onUpdate tests for both before asking.
  const auto& user = core::CurrentUser::main();
  return user && user->_CommonChestSchedule && user->_CommonChestSchedule->IsCounDown();
}

int TabChestCommon::keys() const {
  // Reads as no keys until the save is loaded.
  core::DataManager* data = ui::LoadedData();
  return data ? data->commonkey() : 0;
}

void TabChestCommon::spendKey() {
  if (core::DataManager* data = ui::LoadedData()) data->SpendCommonKey(1, "TabChestCommon");
}

// Runs every frame while the chest is free, so it may only set state, not start anything. Keys
// change the look here: 0 shows objFreeNokey, while 2 shows objFreeHaskey with "2/1".
void TabChestCommon::OnShowFree() {
  setText(txtTimeSchedule, "");  // nothing to wait for
  ui::ShowObject(objFree, true);
  ui::ShowObject(objNokey, false);
  ui::ShowObject(objHasKey, false);
  const int n = keys();
  ui::ShowObject(objFreeNokey, n == 0);
  ui::ShowObject(objFreeHaskey, n != 0);
  if (n != 0) setText(txtFreeKey, std::to_string(n) + "/1");
}

// Fills in the remaining time as the panel appears instead of leaving the old text until the next
// update.
void TabChestCommon::onShown() {
  const auto& user = core::CurrentUser::main();
  if (user && user->_CommonChestSchedule && freeCounting())
    setText(txtTimeSchedule, freeIn(engine(), user->_CommonChestSchedule->GetTimer()));
  if (tutorialChestCommon) tutorialChestCommon->OnShow();
}

// The end of the countdown is found by polling here; this is what switches an open panel from the
// key state to the free one.
void TabChestCommon::onUpdate() {
  const auto& user = core::CurrentUser::main();
  if (!user || !user->_CommonChestSchedule) return;
  if (!freeCounting())
    OnShowFree();
  else
    setText(txtTimeSchedule, freeIn(engine(), user->_CommonChestSchedule->GetTimer()));
}

// The coach mark's opening skips the timer test but restarts the timer like any other.
void TabChestCommon::OpenFree(bool coachMark) {
  // A free opening only while the chest is free: a second answer (a double tap) opens nothing.
  if (freeCounting() && !coachMark) return;
  // Prepared before the timer restarts, since that restart is this opening's payment and its save
  // covers the cards.
  auto cards = Prepare(false);
  const auto& user = core::CurrentUser::main();
  if (user && user->_CommonChestSchedule) user->_CommonChestSchedule->OnResetTimer();  // the profile's save
  OnOpenReward(cards, false);
  // The timer runs again, so this replaces the free state with the key state.
  OnRefressItem();
}

void TabChestCommon::OnOpenFree() {
  if (running(tutorialChestCommon)) {
    // The coach mark's free chest needs no video.
    tutorialChestCommon->NextTutorial();
    engine().prefs().setInt("MenuStart", 1);
    OpenFree(true);
    return;
  }
  // Tested before the video so that none is shown for a chest that is not free; OpenFree tests
  // again when the answer arrives.
  if (freeCounting()) return;
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  // The tab may be gone when the video ends; the handle then gives null and the answer is dropped.
  ads->ShowRewardBasedVideo(kVideoLocation, [self = engine::Handle<TabChestCommon>(this)](bool earned) {
    if (TabChestCommon* tab = self.get()) tab->OnVideoAnswer(earned);
  });
}

// A video that was not earned leaves the timer alone, so the chest stays free and the button can
// be tapped again.
void TabChestCommon::OnVideoAnswer(bool earned) {
  if (earned) OpenFree(false);
}

void TabChestCommon::OnOpenGem() {
  OpenForGems(kGemPrice, "TabChestCommon", "1", false);
}

// ------------------------------------------------------------------------------ epic chest

bool TabChestEpic::freeCounting() const {
  // As with the common chest, a missing profile or timer answers false.
  const auto& user = core::CurrentUser::main();
  return user && user->_EpicChestSchedule && user->_EpicChestSchedule->IsCounDown();
}

int TabChestEpic::keys() const {
  core::DataManager* data = ui::LoadedData();
  return data ? data->epickey() : 0;
}

void TabChestEpic::spendKey() {
  if (core::DataManager* data = ui::LoadedData()) data->SpendEpicKey(1, "TabChestEpic");
}

// Called from OnOpenKey alone, so a free or gem opening does not advance the key coach mark.
void TabChestEpic::afterKeyOpening() {
  if (running(tutorialKey)) tutorialKey->NextTutorial();
}

void TabChestEpic::OnShowFree() {
  setText(txtTimeSchedule, "");  // nothing to wait for
  ui::ShowObject(objFree, true);
  ui::ShowObject(objNokey, false);
  ui::ShowObject(objHasKey, false);
  // Counts the free opening as one more key: with 2 keys it shows 3.
  setText(txtKeyFree2, std::to_string(keys() + 1));
}

void TabChestEpic::onUpdate() {
  // While the coach mark runs, the key state is drawn even if the chest is free, and the return
  // keeps OnShowFree from covering the key button. The back key advances the coach mark.
  if (running(tutorialKey)) {
    if (shell::BackKeyPressed(engine())) {
      tutorialKey->NextTutorial();
      return;
    }
    if (keys() > 0)
      OnShowHasKey();
    else
      OnShowNokey();
    return;
  }
  const auto& user = core::CurrentUser::main();
  if (!user || !user->_EpicChestSchedule) return;
  if (!freeCounting())
    OnShowFree();
  else
    setText(txtTimeSchedule, freeIn(engine(), user->_EpicChestSchedule->GetTimer()));
}

// Opens without a video. Restarting the timer makes freeCounting true, so a second tap stops at
// the first line.
void TabChestEpic::OnOpenFree() {
  if (freeCounting()) return;
  auto cards = Prepare(false);
  const auto& user = core::CurrentUser::main();
  if (user && user->_EpicChestSchedule) user->_EpicChestSchedule->OnResetTimer();  // the profile's save
  OnOpenReward(cards, false);
  OnRefressItem();
}

void TabChestEpic::OnOpenGem() {
  OpenForGems(kGemPrice, "TabChestEpic", "1", false);
}

// Ten chests cost 3600 instead of 10 x 400 = 4000. The spend is booked under its own name, while
// the owed cards carry location(), the same as for a single chest.
void TabChestEpic::OnOpenGemx10() {
  OpenForGems(kTenGemPrice, "TabChestEpicx10", "10", true);
}

// ------------------------------------------------------------------------------ registration

namespace {
// Registers the shared members under each concrete type, as TabChest is abstract and has no
// template of its own. The builder is returned so that each chest can add its own members.
template <typename T>
engine::TypeBuilder<T> chestType(const char* name) {
  return engine::registerComponentType<T>(name)
      .property("iapView", &TabChest::iapView)
      .property("txtTimeSchedule", &TabChest::txtTimeSchedule)
      .property("objFree", &TabChest::objFree)
      .property("objNokey", &TabChest::objNokey)
      .property("objHasKey", &TabChest::objHasKey)
      .property("txtKey", &TabChest::txtKey)
      .property("txtKey2", &TabChest::txtKey2)
      .property("skeletonGraphic", &TabChest::skeletonGraphic)
      .property("animationReferenceAsset", &TabChest::animationReferenceAsset)
      .method("OnOpenKey", &TabChest::OnOpenKey);
}
}  // namespace

// OnOpenFree and OnOpenGem are bound per chest because TabChest does not declare them; OnOpenKey
// comes from chestType.
void registerChestTabs(engine::Engine& /*engine*/) {
  chestType<TabChestCommon>("TabChestCommon")
      .property("objFreeNokey", &TabChestCommon::objFreeNokey)
      .property("objFreeHaskey", &TabChestCommon::objFreeHaskey)
      .property("txtFreeKey", &TabChestCommon::txtFreeKey)
      .property("tutorialChestCommon", &TabChestCommon::tutorialChestCommon)
      .method("OnOpenFree", &TabChestCommon::OnOpenFree)
      .method("OnOpenGem", &TabChestCommon::OnOpenGem);
  chestType<TabChestEpic>("TabChestEpic")
      .property("txtKeyFree2", &TabChestEpic::txtKeyFree2)
      .property("tutorialKey", &TabChestEpic::tutorialKey)
      .property("txtOpen1", &TabChestEpic::txtOpen1)
      .property("txtOpen2", &TabChestEpic::txtOpen2)
      .method("OnOpenFree", &TabChestEpic::OnOpenFree)
      .method("OnOpenGem", &TabChestEpic::OnOpenGem)
      .method("OnOpenGemx10", &TabChestEpic::OnOpenGemx10);
}

}  // namespace shop
