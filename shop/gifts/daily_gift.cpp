/*
 * Runs a weekly gift calendar and an older daily reward dialog. Showing the calendar works out
 * today's entry and cell, draws the cells and, while today's gift is uncollected, schedules
 * OnClaim. Cells lead a tap or a finished video back to the same OnClaim, which decides from the
 * stored flags whether today's gift, tomorrow's or a single coin is due. The flag is set before
 * the payment, because the payment ends in the save that must cover both. Leaving through Back
 * after a collection leads on to the sale offers.
 */
#include "shop/gifts/daily_gift.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "heroes/unlock/popup_unlock.h"
#include "modes/common/screen_availability.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/card_hero_params.h"
#include "shell/menu/menu_neighbours.h"
#include "shell/ui/dialog_manager.h"
#include "shop/common/owed_delivery.h"
#include "shop/gifts/gift_rules.h"

namespace shop::gifts {

namespace {

using Kind = shell::OwedRewards::Kind;
using core::DialogIndex;

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// A fighter's id is its position in the table, so id 3 is records[3]. Null when the table is not
// loaded or the id lies outside it; callers must test for that.
core::HeroDataRecord* heroRow(int id) {
  auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

}  // namespace

// ------------------------------------------------------------------------------ a day cell

const std::string& DailyItemUI::DayNumber() {
  // The label is parsed once, since Show overwrites it with translated or blank text that could
  // not be read back. "Day 3" gives "3"; a label with a single word gives "0".
  if (!dayRead_) {
    dayRead_ = true;
    std::istringstream words(txtTimer ? txtTimer->text() : "");
    std::string first;
    words >> first >> dayNumber_;
    if (dayNumber_.empty()) dayNumber_ = "0";
  }
  return dayNumber_;
}

void DailyItemUI::Show(int state, const std::string& icon, int value, std::function<void()> onClaim,
                       bool isHero0) {
  const std::string day = DayNumber();  // read before the label changes
  action_ = std::move(onClaim);
  if (btnGet)
    btnGet->setListener([h = engine::Handle<DailyItemUI>(this), state] {
      DailyItemUI* cell = h.get();
      if (!cell) return;
      // Every state but 3 runs the action at once, and an empty action makes the tap do nothing.
      // State 3 must earn it through the video first. The handle is checked again in the answer
      // because the cell may be gone by then.
      if (state != 3) {
        if (cell->action_) cell->action_();
        return;
      }
      services::AdsManager* ads = services::AdsManager::Instance();
      if (!ads) return;
      ads->ShowRewardBasedVideo(kDailyVideoLocation, [h](bool earned) {
        if (DailyItemUI* c = h.get()) c->OnVideoAnswer(earned);
      });
    });
  if (imgIcon) {
    // An empty icon leaves the sprite that is already there.
    if (!icon.empty()) imgIcon->sprite = icon;
    imgIcon->object().setActive(!isHero0);
  }
  if (txtValue) {
    txtValue->setText("x" + std::to_string(value));
    txtValue->object().setActive(!isHero0);
  }
  setActive(objHero0, isHero0);
  if (isHero0) {
    // The preview uses the same DayFighter that Pay asks for, so the fighter on display matches
    // the one given as long as the stored id does not change in between.
    const int hero = PopupDailyGift::DayFighter();
    if (objHero0)
      if (auto* preview = objHero0->getComponent<shell::MenuHeroPreview>()) preview->OnShow(hero, true);
    if (txtHeroName)
      if (const core::HeroDataRecord* row = heroRow(hero)) txtHeroName->setText(row->name);
  }
  engine::Localization& loc = shell::localizationOf(engine());
  // Tomorrow's cell shows both the target and the video marker and has no day label. The kept day
  // number lets a later Show in another state write the label again.
  if (state == 3) {
    setActive(objTarget, true);
    setActive(objAds, true);
    setActive(objDone, false);
    if (txtTimer) txtTimer->setText("");
  } else {
    setActive(objAds, false);
    setActive(objDone, state == 2);
    setActive(objTarget, state == 1);
    // A sheet may place the number itself ("{0}日目"); the others read "Day 3".
    const std::string label = loc.localize("DailyGift.Day");
    if (txtTimer)
      txtTimer->setText(label.find("{0}") != std::string::npos ? engine::Localization::format(label, {day})
                                                               : label + " " + day);
  }
}

// An unfinished video leaves the cell as it was, so it can be tried again. After an earned one,
// Claimed drops the action, so a second answer pays nothing until Show sets a new action.
void DailyItemUI::OnVideoAnswer(bool earned) {
  if (!earned) return;
  if (action_) action_();
  Claimed();
}

void DailyItemUI::Claimed() {
  setActive(objDone, true);
  setActive(objTarget, false);
  setActive(objAds, false);
  action_ = nullptr;
  if (btnGet) btnGet->removeAllListeners();
}

// ------------------------------------------------------------------------------ the calendar

int PopupDailyGift::DayFighter() {
  core::DataManager* data = core::DataManager::I();
  const int stored = data ? data->idHeroDailyDay7() : 1;
  // A stored id names a row of the hero table or stands for the default fighter.
  return heroRow(stored) ? stored : 1;
}

std::string PopupDailyGift::IconOf(const DailyItem& item) const {
  if (item.typeItem == TypeItem::STONE) {
    const core::GameManager* gm = core::GameManager::I();
    // A stone takes the sprite of its level; with no game manager or a level outside the list it
    // falls through to the general stone icon, index 6 of spriteItem.
    if (gm && item.itemLevel >= 0 && static_cast<size_t>(item.itemLevel) < gm->spritesStone.size())
      return gm->spritesStone[static_cast<size_t>(item.itemLevel)];
  }
  const size_t k = static_cast<size_t>(item.typeItem);
  return k < spriteItem.size() ? spriteItem[k] : std::string();
}

void PopupDailyGift::Show(std::function<void()> claim, std::function<void(bool)> close) {
  // A second call while the tab is open must not replace the callbacks or schedule another claim.
  // onDisabled lifts this guard.
  if (isShowing) return;
  isShowing = true;
  object().setActive(true);
  engine::Preferences& prefs = engine().prefs();
  // Runs on the first showing only: the preference is set here, so later showings leave the sale
  // timer alone.
  if (prefs.getInt("first.hero3", 0) == 0) {
    prefs.setInt("first.hero3", 1);
    if (const auto& user = core::CurrentUser::main(); user && user->_SaleHeroSchedule)
      user->_SaleHeroSchedule->OnResetTimer();
  }
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return;
  // Must come before playedDay and the collected flags are read, so that the calendar is drawn
  // from the state after any day change.
  data->CheckResetNewDay();
  claimCallback = std::move(claim);
  onClose = std::move(close);
  _giftId = CalendarDay(data->saveData->playedDay);
  // The entry counts through the whole calendar and the cell through one week: entry 9 is cell 2,
  // because 9 % 7 = 2.
  _giftUIId = _giftId % kWeekDays;
  ShowCells();
  if (!data->isCollectDailyGift()) {
    // The buttons stay off until the scheduled claim has run. A tap on today's cell in that second
    // would collect today's gift, and the scheduled OnClaim would then find it taken and move on
    // to tomorrow's without a video.
    SetButtonsEnabled(false);
    invoke("OnClaim", kAutoClaimSeconds, [this] { OnClaim(); });
  }
}

void PopupDailyGift::ShowCells() {
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return;
  const int week = Week(data->saveData->playedDay);
  const bool todayTaken = data->isCollectDailyGift();
  const bool tomorrowTaken = data->isCollectNextDailyGiftByAds();
  for (size_t c = 0; c < dailyItemUIs.size() && c < static_cast<size_t>(kWeekDays); ++c) {
    DailyItemUI* cell = dailyItemUIs[c];
    // Cells are reused for every week: in week 1, cell 2 shows entry 1 * 7 + 2 = 9. A template
    // with fewer entries or cells leaves the rest untouched.
    const size_t entry = static_cast<size_t>(week * kWeekDays) + c;
    if (!cell || entry >= dailyItems.size()) continue;
    const CellView view = CalendarCell(static_cast<int>(c), _giftUIId, todayTaken, tomorrowTaken);
    const DailyItem& item = dailyItems[entry];
    std::function<void()> claim;
    if (view.claims)
      claim = [h = engine::Handle<PopupDailyGift>(this)] {
        if (auto* p = h.get()) p->OnClaim();
      };
    cell->Show(view.state, IconOf(item), item.value, claim, item.typeItem == TypeItem::HERO_0);
  }
}

void PopupDailyGift::SetButtonsEnabled(bool on) {
  for (DailyItemUI* cell : dailyItemUIs)
    if (cell && cell->btnGet) cell->btnGet->interactable = on;
}

// Reached from the timer, from a cell's tap and from a finished video, with no argument to tell
// them apart; the two collected flags alone choose the branch. The flag is set before Pay so that
// Pay's save writes it along with the reward.
void PopupDailyGift::OnClaim() {
  core::DataManager* data = core::DataManager::I();
  // Entries come from the template: only the 28 of the calendar are paid.
  if (!data || _giftId < 0 || _giftId >= kCalendarEntries ||
      static_cast<size_t>(_giftId) >= dailyItems.size())
    return;
  const size_t today = static_cast<size_t>(_giftUIId);
  if (!data->isCollectDailyGift()) {
    data->setIsCollectDailyGift(true);
    if (today < dailyItemUIs.size() && dailyItemUIs[today]) dailyItemUIs[today]->Claimed();
    Pay(_giftId);
  } else if (data->isCollectNextDailyGiftByAds() || _giftUIId == kWeekDays - 1 ||
             static_cast<size_t>(_giftId) + 1 >= dailyItems.size()) {
    // Tomorrow's gift is not available when it is already taken, when today is the last cell of
    // the week, or when the list ends. Entry 27 sits in cell 6, so it ends here and the branch
    // below never pays past entry 27.
    const int owed = Reserve(engine(), kDailyLocation, {{Kind::Coin, 1, 0}});
    if (!engine().prefs().save()) engine::log::error("[PopupDailyGift] the coin could not be made durable");
    ShowItemReceived({Kind::Coin, 1, 0}, true, kDailyLocation, owed);
  } else {
    data->setIsCollectNextDailyGiftByAds(true);
    if (today + 1 < dailyItemUIs.size() && dailyItemUIs[today + 1]) dailyItemUIs[today + 1]->Claimed();
    Pay(_giftId + 1);
  }
  SetButtonsEnabled(true);
  isCollected = true;
}

// Item kinds become one reward that is reserved, saved and then shown, in that order. The fighter
// kinds return early because GiveFighter does its own save.
void PopupDailyGift::Pay(int entry) {
  const DailyItem& item = dailyItems[static_cast<size_t>(entry)];
  std::optional<Reward> reward;
  switch (item.typeItem) {
    case TypeItem::COIN:
      reward = Reward{Kind::Coin, item.value, 0};
      break;
    case TypeItem::GEM:
      reward = Reward{Kind::Gem, item.value, 0};
      break;
    case TypeItem::COMMON_KEY:
      reward = Reward{Kind::CommonKey, item.value, 0};
      break;
    case TypeItem::EPIC_KEY:
      reward = Reward{Kind::EpicKey, item.value, 0};
      break;
    case TypeItem::STONE:
      // The level becomes the reward's id and is held within 0 to 6, so a template level of 9 pays
      // a level 6 stone.
      reward = Reward{Kind::Stone, item.value, std::clamp(item.itemLevel, 0, 6)};
      break;
    case TypeItem::HERO_0:
      GiveFighter(DayFighter());
      return;
    case TypeItem::RANDOM_HERO: {
      const core::GameManager* gm = core::GameManager::I();
      GiveFighter(gm ? gm->RandomHeroUnlock() : DayFighter());
      return;
    }
  }
  // The claim's flag and the reward it pays are durable together.
  const int owed = reward ? Reserve(engine(), kDailyLocation, {*reward}) : 0;
  if (!engine().prefs().save())
    engine::log::error("[PopupDailyGift] the day's gift could not be made durable");
  // An unlisted item type leaves the reward empty: the day still counts as collected and is saved,
  // but no dialog opens.
  if (reward) ShowItemReceived(*reward, true, kDailyLocation, owed);
}

void PopupDailyGift::GiveFighter(int hero) {
  core::HeroDataRecord* row = heroRow(hero);
  engine::Preferences& prefs = engine().prefs();
  // The claim's flag is already set, so it is saved even though there is no fighter to give.
  if (!row) {
    engine::log::error("[PopupDailyGift] no fighter " + std::to_string(hero) + " in the hero table");
    prefs.save();
    return;
  }
  if (row->getUnlocked()) {
    // An owned fighter (also the random draw's answer once every fighter is owned) gives its
    // fragments, owed from the claim's save until the card shows them.
    const int owed = Reserve(engine(), kDailyLocation, {{Kind::Fragment, kOwnedFighterFragments, hero}});
    if (!prefs.save()) engine::log::error("[PopupDailyGift] the fighter card could not be made durable");
    // The card carries the owed id. If it cannot be shown, DeliverOwed credits the entry instead;
    // fragments do not fly, so the position passed there has no effect on them.
    auto card = std::make_shared<shell::PopupShowCardHeroParams>(hero, kOwnedFighterFragments, false);
    card->owedId = owed;
    // No card to show them (none built, or it would not open): the fragments go to the wallet now.
    if (!modes::DialogAvailable(DialogIndex::PopupShowCardHero) ||
        !shell::DialogManager::Show(DialogIndex::PopupShowCardHero, card))
      DeliverOwed(engine(), owed, object().transform().position());
    return;
  }
  // The celebration unlocks the fighter as it opens; the claim's save then holds both.
  if (modes::DialogAvailable(DialogIndex::PopupUnlock))
    shell::DialogManager::Show(DialogIndex::PopupUnlock,
                               std::make_shared<heroes::PopupUnlockParams>(hero, false));
  else
    row->setUnlocked();
  // Saved after the unlock, unlike the fragments above, because the dialog or setUnlocked has to
  // change the fighter first.
  if (!prefs.save()) engine::log::error("[PopupDailyGift] the unlocked fighter could not be made durable");
}

void PopupDailyGift::Back() {
  if (claimCallback) claimCallback();
  object().setActive(false);
  if (onClose) onClose(false);
  // Offers follow a collection and not a mere visit; clearing the flag keeps the next Back without
  // a collection quiet.
  if (!isCollected) return;
  isCollected = false;
  engine::Preferences& prefs = engine().prefs();
  const core::GameManager* gm = core::GameManager::I();
  // The sale pack and the remove-ads offer exclude each other, while the last offer is tested on
  // its own, so one Back can ask for two dialogs.
  if (gm && gm->RandomSalePack() != 0)
    shell::DialogManager::Show(DialogIndex::PackCombo);
  else if (prefs.getInt("OnBuyPackRemoveAds", 0) == 0)
    shell::DialogManager::Show(DialogIndex::PopupRemoveAds);
  if (prefs.getInt("PopupComboBragoG5", 0) <= 0) shell::DialogManager::Show(DialogIndex::PopupBragoG5);
}

void PopupDailyGift::OnShowCoinPacks() {
  shell::DialogManager::Show(DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                        shell::PopupIapParams::TypePopup::COINS));
}

void PopupDailyGift::OnShowGemPacks() {
  shell::DialogManager::Show(DialogIndex::PopupIAP,
                             std::make_shared<shell::PopupIapParams>(shell::PopupIapParams::TypePopup::GEMS));
}

void PopupDailyGift::onStarted() {
  for (auto& m : localizeMonos) m.OnShow();
  languageChanged_.Subscribe(engine(), [h = engine::Handle<PopupDailyGift>(this)] {
    if (auto* p = h.get()) {
      for (auto& m : p->localizeMonos) m.OnShow();
      // The day labels are translated text written by the cells, so they are drawn again along
      // with the static labels.
      p->ShowCells();
    }
  });
}

void PopupDailyGift::onDisabled() {
  isShowing = false;
  // A tab closed within the second before the claim collects nothing; today's gift stays open and
  // the next Show schedules it again.
  cancelInvoke("OnClaim");
}

// ------------------------------------------------------------------------------ the older dialog

void DailyLoginDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  // The coins are paid as the dialog is set up, not on OK, so OnOK merely closes it and each Setup
  // pays again.
  if (core::DataManager* data = core::DataManager::I()) data->AddZeni(reward_daily, "DailyLoginDialog");
  if (btnExit) btnExit->setListener([this] { OnOK(); });
  if (btnVideo) {
    btnVideo->setListener([this] { OnX2Rward(); });
    btnVideo->object().setActive(true);
  }
  if (txtReward) txtReward->setText(std::to_string(reward_daily));
}

void DailyLoginDialog::OnOK() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

void DailyLoginDialog::OnX2Rward() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  ads->ShowRewardBasedVideo("DailyGift", [h = engine::Handle<DailyLoginDialog>(this)](bool earned) {
    DailyLoginDialog* d = h.get();
    core::DataManager* data = core::DataManager::I();
    if (!d || !earned || !data) return;
    // The button goes once the bonus is earned, and the text shows both payments together: with
    // 200 coins it changes from 200 to 400.
    if (d->btnVideo) d->btnVideo->object().setActive(false);
    data->AddZeni(d->reward_daily, "DailyLoginDialog");
    if (d->txtReward) d->txtReward->setText(std::to_string(2 * d->reward_daily));
  });
}

}  // namespace shop::gifts
