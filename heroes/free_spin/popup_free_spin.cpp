/*
 * Runs one spin of the prize wheel, from activation to switch-off. Activation fills the slots with
 * fresh coin amounts; a watched video then draws the slot, records the prize as owed and saves,
 * and after that the wheel starts, so the turn merely shows a result already fixed. When the wheel
 * stops, a routine hands the owed entry to the item-received dialog and then closes the panel.
 * owedId_ is non-zero just between the draw and that hand-over, while isSpinning and closing_ keep
 * taps from starting a second spin or a second close.
 */
#include "heroes/free_spin/popup_free_spin.h"

#include <algorithm>
#include <memory>

#include "core/game/map_selection.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/templates/registry.h"
#include "heroes/casino/wheel.h"
#include "heroes/common/ui_helpers.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"

namespace heroes {

using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {
/// Every slot weighs the same: the table's 15 entries are all 10.
constexpr int kWeight = 10;
}  // namespace

// The upper bound of range is exclusive, so k is 1 to 4. With k = 3 in chapter 2 the slot pays
// 3000 + 10000 = 13000 coins; a negative chapter counts as 0. An idHero outside 0..14 gets chance
// 0.
void RewardConfig::OnHero(int chapter) {
  const int k = engine::logicRandom().range(1, 5);
  currencyType = core::CurrencyType::ZENIE;
  amount = k * 1000 + std::max(0, chapter) * 5000;
  chance = idHero >= 0 && idHero < kWeights ? kWeight : 0;
}

// The limit of 0..9 caps a slot at 4000 + 9 x 5000 = 49000 coins.
int PopupFreeSpin::Chapter() {
  return std::clamp(core::MapSelection::MapSelected, 0, 9);
}

void PopupFreeSpin::onEnabled() {
  // Not a dialog: the panel fills its own bound texts.
  if (auto* list = object().getComponent<shell::LocalizeMonoList>())
    for (auto& text : list->localizeMonos) text.OnShow();
  closing_ = false;
  isSpinning = false;
  owedId_ = 0;
  showObject(btnVideo, true);
  if (auto* b = btnVideo.get()) {
    b->interactable = true;
    b->setListener([self = engine::Handle<PopupFreeSpin>(this)] {
      if (auto* me = self.get()) me->OnVideo();
    });
  }
  if (auto* b = btnClose.get())
    b->setListener([self = engine::Handle<PopupFreeSpin>(this)] {
      if (auto* me = self.get()) me->OnBack();
    });
  const int chapter = Chapter();
  // Amounts are drawn anew at each activation. A slot with no matching card face is still filled,
  // since the draw runs over configHero and not over the faces.
  for (size_t j = 0; j < configHero.size(); ++j) {
    configHero[j].OnHero(chapter);
    if (j < cardItem.size())
      if (auto* face = cardItem[j].get())
        face->OnShowItem(configHero[j].currencyType, configHero[j].idHero, configHero[j].amount);
  }
  engine::Localization& texts = shell::localizationOf(engine());
  setText(txtFree, texts.localize("Menu.Free"));
  setText(txtCancel, texts.localize("Other.Cancel"));
  setText(txtRemaining, texts.localize("Other.Remaining"));
  setText(txtRemainingValue,
          std::to_string(engine().prefs().getInt(kVideosTodayKey, 0)) + "/" + std::to_string(kVideosPerDay));
}

void PopupFreeSpin::onDisabled() {
  // Both routines and the turn stop before the credit below, so none of them can go on to open a
  // dialog for an entry that is paid here.
  stopRoutine(reward_);
  stopRoutine(close_);
  turn_.kill();
  // Switched off while the prize was on its way (the battle scene left): it is still the player's.
  if (owedId_ != 0) shell::OwedRewards(engine()).CreditRest(owedId_);
  owedId_ = 0;
  isSpinning = false;
}

// Turns the slots' chances into one index, clamped to the list. An empty list gives 0, which is no
// valid index then, so configHero must be checked before the result is used.
int PopupFreeSpin::GetID_Reward() const {
  std::vector<int> chances;
  for (const RewardConfig& c : configHero) chances.push_back(c.chance);
  return chances.empty() ? 0 : std::clamp(wheel::DrawSlot(chances), 0, static_cast<int>(chances.size()) - 1);
}

void PopupFreeSpin::OnVideo() {
  if (isSpinning || closing_ || configHero.empty()) return;
  if (auto* b = btnVideo.get(); b && !b->interactable) return;
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  ads->ShowRewardBasedVideo(kVideoLocation, [self = engine::Handle<PopupFreeSpin>(this)](bool earned) {
    if (auto* me = self.get()) me->OnVideoAnswer(earned);
  });
}

void PopupFreeSpin::OnVideoAnswer(bool earned) {
  // The answer can arrive long after the tap, so the conditions are tested again: a panel switched
  // off meanwhile neither counts the video nor draws a prize.
  if (!earned || isSpinning || closing_ || !object().activeInHierarchy()) return;
  auto& prefs = engine().prefs();
  const int videos = prefs.getInt(kVideosTodayKey, 0) + 1;
  prefs.setInt(kVideosTodayKey, videos);
  // The prize is drawn now and owed in the same save as the video's count.
  slot_ = GetID_Reward();
  owedId_ = shell::OwedRewards(engine()).Open(
      kLocation, {{shell::OwedRewards::Kind::Coin, configHero[static_cast<size_t>(slot_)].amount}});
  // A failed save is logged and the spin still goes on.
  if (!prefs.save()) engine::log::error("[PopupFreeSpin] the video's spin could not be made durable");
  setText(txtRemainingValue, std::to_string(videos) + "/" + std::to_string(kVideosPerDay));
  if (auto* b = btnVideo.get()) b->interactable = false;
  RequestSpin();
}

void PopupFreeSpin::RequestSpin() {
  if (configHero.empty()) return;
  AudioManager::PlaySound(MenuSoundIndex::SPIN);
  isSpinning = true;
  if (owedId_ == 0) slot_ = GetID_Reward();  // a spin nobody paid for (tools, tests)
  // Prize and owed id are copied, so the callback and the routine keep this spin's values even if
  // the members change later.
  const RewardConfig reward = configHero[static_cast<size_t>(slot_)];
  const int owed = owedId_;
  engine::SceneObject* wheelObject = RotateObject.get();
  if (!wheelObject) {
    // With no wheel to turn, the prize routine starts at once.
    reward_ = startRoutine(CRGetReward(reward, owed));
    return;
  }
  turn_ = wheel::Spin(*wheelObject, wheel::PlanTurn(slot_),
                      [self = engine::Handle<PopupFreeSpin>(this), reward, owed] {
                        if (auto* me = self.get(); me && me->object().activeInHierarchy())
                          me->reward_ = me->startRoutine(me->CRGetReward(reward, owed));
                      });
}

engine::Routine PopupFreeSpin::CRGetReward(RewardConfig reward, int owedId) {
  co_await engine::wait::seconds(kPrizeDelay);
  auto params = std::make_shared<shell::BuyZeniDialogParams>(reward.amount, true, kLocation);
  params->owedId = owedId;
  // From here the item-received dialog owns the entry and credits it.
  owedId_ = 0;
  // The member is already cleared when the dialog opens, so a switch-off from here on cannot
  // credit the same entry a second time.
  shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
  // Without an open dialog nobody would pay the entry, so it is credited here. Id 0 marks a spin
  // with nothing owed.
  if ((!dialog || !dialog->isShow) && owedId != 0) shell::OwedRewards(engine()).CreditRest(owedId);
  // Must be cleared before the OnBack below, which returns at once while a spin is running.
  isSpinning = false;
  showObject(btnVideo, false);
  co_await engine::wait::seconds(kCloseAfterPrize);
  // Has no effect if the player pressed close during the wait, as closing_ is then set.
  OnBack();
}

void PopupFreeSpin::OnBack() {
  if (isSpinning || closing_) return;
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  closing_ = true;
  if (auto* a = anim.get()) a->play("CloseFreeSpin");
  close_ = startRoutine(IEClose());
}

engine::Routine PopupFreeSpin::IEClose() {
  co_await engine::wait::seconds(kCloseSeconds);
  OnClose();
}

void PopupFreeSpin::OnClose() {
  closing_ = false;
  object().setActive(false);
}

void registerFreeSpin() {
  auto panel = engine::registerComponentType<PopupFreeSpin>("PopupFreeSpin");
  panel
      .propertyFn<std::vector<int>>("configHero",
                                    [](PopupFreeSpin& p, const std::vector<int>& rows) {
                                      p.configHero.clear();
                                      for (int row : rows) {
                                        RewardConfig slot;
                                        // A row of 20 becomes 14, so OnHero will give the slot a
                                        // weight. Amount and chance stay 0 until onEnabled fills
                                        // them.
                                        slot.idHero = std::clamp(row, 0, RewardConfig::kWeights - 1);
                                        p.configHero.push_back(slot);
                                      }
                                    })
      .method("OnVideo", &PopupFreeSpin::OnVideo)
      .method("OnBack", &PopupFreeSpin::OnBack);
  shell::handleProperty(panel, "anim", &PopupFreeSpin::anim);
  shell::handleProperty(panel, "RotateObject", &PopupFreeSpin::RotateObject);
  shell::handleListProperty(panel, "cardItem", &PopupFreeSpin::cardItem);
  shell::handleProperty(panel, "btnClose", &PopupFreeSpin::btnClose);
  shell::handleProperty(panel, "btnVideo", &PopupFreeSpin::btnVideo);
  shell::handleProperty(panel, "txtFree", &PopupFreeSpin::txtFree);
  shell::handleProperty(panel, "txtCancel", &PopupFreeSpin::txtCancel);
  shell::handleProperty(panel, "txtRemaining", &PopupFreeSpin::txtRemaining);
  shell::handleProperty(panel, "txtRemainingValue", &PopupFreeSpin::txtRemainingValue);
}

}  // namespace heroes
