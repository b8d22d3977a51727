/*
 * Gives rewards for watched videos, counted per item in two preferences: a running total and
 * today's count. A tap asks for a video, its answer goes to OnCollectReward, and that method
 * decides on the reward, raises both counters and saves them with the owed entry. The item's
 * labels are then redrawn from the stored counts. The dialog refreshes its items as it walks in
 * and rewrites the reset countdown on every update.
 */
#include "shop/gifts/free_gifts.h"

#include <algorithm>
#include <optional>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/enum_names.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shop/common/owed_delivery.h"
#include "shop/common/tab_toggles.h"

namespace shop::gifts {

namespace {
using Kind = shell::OwedRewards::Kind;
}  // namespace

// Passes the current map to the value rule, or map 0 when there is no data manager.
int FreeGiftItem::Value() const {
  const core::DataManager* data = core::DataManager::I();
  return FreeValue(currencyItem, _Value, data ? data->MapCurrent() : 0);
}

bool FreeGiftItem::Exhausted() const {
  const engine::Preferences& prefs = engine().prefs();
  return FreeGiftExhausted(Rule(), prefs.getInt(key, 0), prefs.getInt(keyDaily, 0));
}

// The location name is built from the currency, so two items of the same currency share it.
std::string FreeGiftItem::VideoLocation() const {
  return "FreeGiftItem_" + std::string(core::EnumName(currencyItem));
}

void FreeGiftItem::ShowRemaining() {
  const engine::Preferences& prefs = engine().prefs();
  const int total = prefs.getInt(key, 0);
  const int today = prefs.getInt(keyDaily, 0);
  const bool exhausted = Exhausted();
  if (imgBG) imgBG->sprite = exhausted ? sprite_black : sprite_enable;
  if (objAnim) objAnim->setActive(!exhausted);
  // The stored counts are the source of these labels, so this must run again after a counter
  // changes. With a total of 3 and a cost of 5 the progress reads "3/5".
  if (txtValue) txtValue->setText("x" + std::to_string(Value()));
  if (costProgress) costProgress->setText(std::to_string(total) + "/" + std::to_string(cost));
  if (txtRemaining) {
    engine::Localization& loc = shell::localizationOf(engine());
    // The videos left today, which the word reads as (the count watched under it would say 0 left).
    txtRemaining->setText(loc.upper(loc.localize("Other.Remaining")) + " " +
                          std::to_string(std::max(0, max_value_daily - today)) + "/" +
                          std::to_string(max_value_daily));
  }
}

void FreeGiftItem::OnShowReward() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  // Checked before the video so that nobody watches one that cannot count, and again in
  // OnVideoAnswer because the counts can change while it plays.
  if (Exhausted()) return;
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  ads->ShowRewardBasedVideo(VideoLocation(), [h = engine::Handle<FreeGiftItem>(this)](bool earned) {
    if (auto* gift = h.get()) gift->OnVideoAnswer(earned);
  });
}

void FreeGiftItem::OnVideoAnswer(bool earned) {
  // A second answer after the cap (two videos asked at once) counts for nothing.
  if (!earned || Exhausted()) return;
  // The total is read when the answer arrives, not when the video was asked for, so two answers in
  // a row count as two videos.
  OnCollectReward(engine().prefs().getInt(key, 0));
}

// `total` is the count before this video, and the rule is asked with that number; the increment
// comes later. A video that pays nothing still raises both counters and is saved.
void FreeGiftItem::OnCollectReward(int total) {
  engine::Preferences& prefs = engine().prefs();
  std::optional<Reward> reward;
  if (FreeGiftPays(Rule(), total)) {
    const core::GameManager* gm = core::GameManager::I();
    switch (currencyItem) {
      case core::CurrencyType::ZENIE:
        // Coins are paid through Value(), which takes the map into account; the other currencies
        // pay _Value as set.
        reward = Reward{Kind::Coin, Value(), 0};
        break;
      case core::CurrencyType::GEM:
        reward = Reward{Kind::Gem, _Value, 0};
        break;
      case core::CurrencyType::KEY_EPIC:
        reward = Reward{Kind::EpicKey, _Value, 0};
        break;
      case core::CurrencyType::KEY_COMMON:
        reward = Reward{Kind::CommonKey, _Value, 0};
        break;
      case core::CurrencyType::STONE:
        // The stone's id is drawn at random once and kept in the reward, so the owed entry and the
        // dialog name the same stone. Without a game manager it is 0.
        reward = Reward{Kind::Stone, _Value, gm ? gm->RandomStoneCommon() : 0};
        break;
      default:
        break;
    }
  }
  // The video is counted and its reward owed in one save.
  const int owed = reward ? Reserve(engine(), kFreeLocation, {*reward}) : 0;
  prefs.setInt(key, total + 1);
  prefs.setInt(keyDaily, prefs.getInt(keyDaily, 0) + 1);
  if (!prefs.save()) engine::log::error("[FreeGiftItem] the free gift could not be made durable");
  // Redrawn after the counters are written, so the item behind the dialog already shows the new
  // counts or its exhausted look.
  ShowRemaining();
  if (reward) ShowItemReceived(*reward, false, kFreeLocation, owed);
}

void AchievementDialog::WalkIn() {
  BaseDialog::WalkIn();
  // Refreshes the items on each opening, since their counts may have changed while the dialog was
  // closed.
  for (FreeGiftItem* gift : freeGifts)
    if (gift) gift->ShowRemaining();
}

void AchievementDialog::WalkOut() {
  BaseDialog::WalkOut();
}

void AchievementDialog::OnBack() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

void AchievementDialog::onUpdate() {
  if (txtTimer) txtTimer->setText(DailyResetText(engine(), true));
}

}  // namespace shop::gifts
