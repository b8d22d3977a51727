/*
 * Runs the casino screen: a weighted draw settles the prize, the spin is paid for, the wheel turns
 * to the drawn slot and a dialog hands the prize out. The coin, daily and video spins share the
 * path DrawPrize, RequestSpin, CRGetReward, while the gem purchase skips the wheel and reveals ten
 * cards. A prize is entered in the owed-rewards record before the save that pays for it, and the
 * entry's id travels with it to the dialog. isSpinning keeps a second spin out, and spinning_
 * holds the prize until a dialog takes it over, so onDisabled can credit one cut short.
 */
#include "heroes/casino/casino_view.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/time/schedules.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "engine/tween/tween.h"
#include "heroes/casino/casino_link.h"
#include "heroes/common/fighter_stats.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/shown_sprite.h"
#include "heroes/common/ui_helpers.h"
#include "heroes/reward/card_data.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/scenes/global_gui.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/small_widgets.h"
#include "shell/widgets/top_ui_menu.h"

namespace heroes {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;
using Kind = shell::OwedRewards::Kind;
using Type = CasinoRewardType;

/// The prize fighters of the wheel, drawn among those still locked.
constexpr int kPrizeFighters[] = {11, 14};

engine::Preferences& prefs(engine::Engine& e) {
  return e.prefs();
}

void setPressable(const engine::Handle<engine::Button>& b, bool on) {
  if (auto* button = b.get()) button->interactable = on;
}

// Without a wallet the chapter counts as 0, and the clamp keeps it within the known chapters, so
// prize amounts and the spin price can be scaled by it without further checks.
int chapter() {
  const core::DataManager* data = LoadedWallet();
  return data ? std::clamp(data->MapCurrent(), 0, core::DataManager::kChapters - 1) : 0;
}

}  // namespace

// ------------------------------------------------------------------------------ the wheel table

CasinoView::CasinoRewardConfig::CasinoRewardConfig(Type type, int amount, int chance, int mapCurrent)
    : type(type), amount(amount), chance(chance) {
  // Only these two kinds grow with the chapter, by a quarter of the base amount for each one. For
  // 50 gems at mapCurrent 3 the raise is 3 * 0.25 * 50 = 37.5, cut to 37, so the slot pays 87.
  if (type == Type::ZENIE || type == Type::GEM) {
    // Single precision, truncated toward zero.
    const float raise = static_cast<float>(mapCurrent) * 0.25f * static_cast<float>(amount);
    // The parameter hides the member of the same name, so this-> is needed to change the stored
    // amount.
    this->amount = amount + static_cast<int>(raise);
  }
}

// The order is the wheel's: a slot's index here is the index the wheel is told to stop at, so
// reordering the rows needs matching art. The chances add up to 95, not 100: 60 on gems, 30 on
// fighters and 5 on the ticket.
std::vector<CasinoView::CasinoRewardConfig> CasinoView::BuildRewards(int mapCurrent) {
  return {{Type::GEM, 50, 15, mapCurrent}, {Type::FIGHTER_RANDOM, 2, 10, mapCurrent},
          {Type::GEM, 50, 15, mapCurrent}, {Type::FIGHTER_RANDOM, 2, 10, mapCurrent},
          {Type::GEM, 50, 15, mapCurrent}, {Type::FIGHTER_RANDOM, 2, 10, mapCurrent},
          {Type::GEM, 50, 15, mapCurrent}, {Type::TICKET_SPIN, 1, 5, mapCurrent}};
}

// The price starts at 5000 and rises by 1250 a chapter, so chapter 3 costs 5000 + 3750 = 8750.
int CasinoView::CoinSpinAt(int mapCurrent) {
  return 5000 + static_cast<int>(static_cast<float>(mapCurrent) * 0.25f * 5000.0f);
}

// An empty table answers 0, which is no valid index then, so callers check for an empty table
// before they use the result.
int CasinoView::GetID_Reward() {
  std::vector<int> chances;
  for (const auto& slot : sConfigReward) chances.push_back(slot.chance);
  return chances.empty() ? 0 : wheel::DrawSlot(chances);
}

// A fighter sent by the shop wins over the draw. Otherwise fighters 11 and 14 each weigh 10 while
// locked and 0 once unlocked; with both unlocked the answer is 14, and CheckQuessa then hides the
// unlock panel.
int CasinoView::GetIDHero() {
  // The shop's fighter counts from 0 (-1 is none), and only a fighter of the table.
  if (validHero(casino::IdFromShop)) return casino::IdFromShop;
  // Indexed by fighter id, so the index drawn is itself the fighter. The 15 entries just reach id
  // 14; a higher id in kPrizeFighters needs a longer vector.
  std::vector<int> weights(15, 0);
  for (int id : kPrizeFighters) {
    const core::HeroDataRecord* row = heroRow(id);
    if (row && !row->getUnlocked()) weights[static_cast<size_t>(id)] = 10;
  }
  if (std::all_of(weights.begin(), weights.end(), [](int w) { return w == 0; })) return kPrizeFighters[1];
  return wheel::DrawSlot(weights);
}

// ------------------------------------------------------------------------------ the screen

void CasinoView::onCreated() {
  // The shared currency bar above its slot, as a direct child: its fly-in targets are sums of
  // local positions up to the screen.
  if (!object().getComponentInChildren<shell::TopUIMenu>(true)) {
    engine::SceneObject* bar =
        engine::Templates::of(engine()).instantiate(shell::TopUIMenu::kTemplate, &object());
    engine::SceneObject* slot = object().find("CurrencyBarSlot");
    if (bar && slot) bar->setSiblingIndex(slot->siblingIndex() + 1);
  }
  // Remembered before CheckQuessa can shift the wheel group for an unlocked fighter, so the group
  // can return here when a locked one is shown.
  if (auto* r = rtfSpin.get()) {
    spinHome_ = r->anchoredPosition();
    spinHomeKnown_ = true;
  }
}

void CasinoView::onEnabled() {
  // Built only while empty. Until the hero table has rows it stays empty, and every way of
  // spinning refuses to start.
  if (sConfigReward.empty() && heroCount() > 0) sConfigReward = BuildRewards(chapter());
  if (core::DataManager* data = LoadedWallet()) {
    // The wallet is remembered because onDisabled has to remove the listener from this same
    // object, whatever LoadedWallet answers by then. The listener captures the bare this pointer,
    // so it must not outlive that removal.
    subscribedTo_ = data;
    itemChange_ = data->OnItemChange.add([this] {
      if (validHero(ID_Hero)) CheckQuessa();
    });
  }
  isSpinning = false;
  if (core::ThisPlatform::IsTablet()) {
    if (auto* mid = tfMid.get()) mid->object().transform().setLocalScale({0.75f, 0.75f, 1});
    if (auto* title = rtfTitle.get()) title->setAnchoredPosition({140, -660});
  }
  if (auto* back = tfButtonBack.get()) {
    // Only x changes, to 100 or 59 by device; y stays where the template put it.
    const engine::Vec2 at = back->anchoredPosition();
    back->setAnchoredPosition({core::ThisPlatform::IsIphoneX() ? 100.0f : 59.0f, at.y});
  }
}

void CasinoView::onDisabled() {
  // The routine and the wheel's tween are stopped first, so neither can still hand out the prize
  // that is credited below.
  stopRoutine(reward_);
  if (auto* w = RotateObject.get()) engine::tween::kill(*w);
  if (core::DataManager* data = subscribedTo_.get()) data->OnItemChange.remove(itemChange_);
  subscribedTo_.reset();
  itemChange_ = 0;
  // A prize paid for and not yet handed out is the player's all the same.
  if (spinning_) shell::OwedRewards(engine()).CreditRest(spinning_->owedId);
  // CRGetReward empties this itself when a dialog takes the entry over, so a prize already passed
  // on is not credited here.
  spinning_.reset();
  isSpinning = false;
}

void CasinoView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(std::move(params));
  // The prize fighter is chosen here for the whole visit; the stats, the unlock panel and the
  // unlock itself all go by this id.
  ID_Hero = GetIDHero();
  // Each list is checked against its own size, so a template with fewer images or texts than slots
  // leaves the rest unfilled.
  for (size_t i = 0; i < sConfigReward.size() && i < static_cast<size_t>(kSlots); ++i) {
    const CasinoRewardConfig& slot = sConfigReward[i];
    if (i < RewardImages.size())
      if (auto* image = RewardImages[i].get()) {
        image->object().transform().setLocalScale({1, 1, 1});
        // These numbers are positions in RewardImageSprites as the template lists them: gem 1,
        // ticket 4, anything else 5. Reordering that list changes the pictures.
        const size_t art = slot.type == Type::GEM ? 1 : slot.type == Type::TICKET_SPIN ? 4 : 5;
        if (art < RewardImageSprites.size()) image->sprite = RewardImageSprites[art];
        image->preserveAspect = true;
      }
    if (i < RewardTexts.size()) setText(RewardTexts[i], std::to_string(slot.amount));
  }
  UpdateUI();
  CheckQuessa();
}

bool CasinoView::PreWalkIn() {
  if (auto* backdrop = engine().findFirst<shell::UI2DManager>())
    backdrop->ShowUI(shell::UI2DManager::UI2D::SHOP);
  return View::PreWalkIn();
}

void CasinoView::WalkedIn() {
  View::WalkedIn();
  shell::EndCurtain();
  OnRemaining();
  // A missing key reads as 0, meaning the free spin is still to be had; FreeSpin2 writes 1.
  const bool freeToday = prefs(engine()).getInt(kFreeTodayKey, 0) == 0;
  setActive(objFREE, freeToday);
  setActive(objFREE_WAIT, !freeToday);
  ShowPrizeFighterStats();
  // Worked out anew at every entry, since the chapter may have moved on. FreeSpin charges this
  // stored value, so the price shown is the price taken.
  CoinSpin = CoinSpinAt(chapter());
  setText(txtCoinSpin, std::to_string(CoinSpin));
  RefreshSpinButtons();
}

void CasinoView::ShowPrizeFighterStats() {
  const core::HeroDataRecord* row = heroRow(ID_Hero);
  if (!row) return;
  setText(txtNameHero, row->name);
  if (auto* portrait = imgHero.get())
    portrait->sprite = ShownSprite(engine(), row->getSprite2(true), kPortraitFallback);
  // An empty MAX_KI list shows a blank text, because front() must not be called on an empty
  // vector.
  setText(txtKI, row->rankup.MAX_KI.empty() ? std::string() : std::to_string(row->rankup.MAX_KI.front()));
  // This may be null. The functions below dereference it, so they are called only once it has been
  // tested; they capture locals by reference and must not be kept beyond this method.
  const auto stats = GetCharacterInfor(ID_Hero);
  const int level = row->getMaxLevel_RankCurrent();
  // A stat the fighter's tuning cannot tell stays out of sight, caption and all.
  const std::pair<const engine::Handle<engine::Text>*, std::function<int()>> shown[] = {
      {&txtHP, [&] { return stats->getMaxHP(level); }},
      {&txtDmg, [&] { return stats->totalDamage(level); }},
      {&txtSpeed, [&] { return stats->totalMoveSpeed(level); }}};
  for (const auto& [field, value] : shown) {
    engine::Text* t = field->get();
    if (!t) continue;
    // This row is the text's parent object and hides the hero row of the same name above.
    if (engine::SceneObject* row = t->object().parent()) row->setActive(stats != nullptr);
    if (stats) t->setText(std::to_string(value()));
  }
}

void CasinoView::WalkedOut() {
  View::WalkedOut();
  // Cleared at the end of the visit, so a later one that does not come from the shop draws its own
  // fighter.
  casino::IdFromShop = -1;
}

void CasinoView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  // The sound answers the press even during a spin, but the screen is left only when no spin is
  // running.
  if (isSpinning) return;
  shell::StartCurtain([] { shell::ViewManager::SwitchPrevious(core::ViewIndex::SelectMapView); });
}

void CasinoView::onUpdate() {
  // During a spin the tween owns the wheel's rotation, and the idle rocking would overwrite it
  // each frame. The device back key is not looked at either.
  if (!isSpinning) {
    CheckDeviceBack();
    if (auto* w = RotateObject.get())
      w->transform().setLocalRotation(wheel::RockDegrees(engine().time().time));
  }
  const auto& user = core::CurrentUser::main();
  const int videos = prefs(engine()).getInt(kVideosTodayKey, 0);
  // A missing user or schedule counts as no cool-down, which leaves just the daily limit to block
  // the video spin.
  const bool coolDown = user && user->_FreeSpinVideoSchedule && user->_FreeSpinVideoSchedule->IsCounDown();
  const bool blocked = coolDown || videos >= kVideosPerDay;
  setActive(videoReaddy, !blocked);
  setActive(videoNotReaddy, blocked);
  if (blocked && user) {
    // When the day's videos are used up the daily timer is shown even if a cool-down is also
    // running, because the end of the cool-down would not open the spin again.
    if (videos >= kVideosPerDay && user->_OnedaySchedule)
      setText(txtTimeCountdown, user->_OnedaySchedule->GetTimer());
    else if (user->_FreeSpinVideoSchedule)
      setText(txtTimeCountdown, user->_FreeSpinVideoSchedule->GetTimer());
  }
  if (objFREE_WAIT && objFREE_WAIT->activeSelf() && user && user->_OnedaySchedule)
    setText(txtTimerOneday, user->_OnedaySchedule->GetTimer());
}

// ------------------------------------------------------------------------------ buttons

void CasinoView::UpdateUI() {
  const services::AdsManager* ads = services::AdsManager::Instance();
  // Grey changes only the look. Whether a press does anything is decided by interactable and by
  // the checks in the spin methods.
  if (auto* b = AdsButton.get())
    if (auto* image = b->object().getComponent<engine::Image>()) image->grey = !(ads && ads->IsVideoReady());
  if (auto* b = FreeButton2.get())
    if (auto* image = b->object().getComponent<engine::Image>())
      image->grey = prefs(engine()).getInt(kFreeTodayKey, 0) == 1;
}

// The label counts the videos already used today, not those left.
void CasinoView::OnRemaining() {
  setText(txtRemaining,
          std::to_string(prefs(engine()).getInt(kVideosTodayKey, 0)) + "/" + std::to_string(kVideosPerDay));
}

// Called with false when a spin or a video begins, to close all three at once; RefreshSpinButtons
// then reopens those their daily limits allow.
void CasinoView::SetSpinButtons(bool pressable) {
  setPressable(FreeButton, pressable);
  setPressable(AdsButton, pressable);
  setPressable(FreeButton2, pressable);
}

void CasinoView::RefreshSpinButtons() {
  // Once a prize is out, every spin its rule allows is open again, the daily free one included.
  setPressable(FreeButton, true);
  setPressable(AdsButton, prefs(engine()).getInt(kVideosTodayKey, 0) < kVideosPerDay);
  setPressable(FreeButton2, prefs(engine()).getInt(kFreeTodayKey, 0) == 0);
}

// This is the spin paid with coins, at CoinSpin zeni. A player short of coins is sent to the coin
// packs before anything is drawn, so no prize is entered without its payment.
void CasinoView::FreeSpin() {
  if (isSpinning) return;
  core::DataManager* data = LoadedWallet();
  if (!data || sConfigReward.empty()) return;
  if (data->zeni() < CoinSpin) {
    OnShowCoinPacks();
    return;
  }
  const Prize prize = DrawPrize();
  data->SpendZeni(CoinSpin, kLocation);  // its save makes the prize owed
  RequestSpin(prize);
  UpdateUI();
  data->SaveGameData();
  SetSpinButtons(false);
}

void CasinoView::FreeSpin2() {
  if (isSpinning || prefs(engine()).getInt(kFreeTodayKey, 0) != 0) return;
  core::DataManager* data = LoadedWallet();
  if (!data || sConfigReward.empty()) return;
  const Prize prize = DrawPrize();
  // Set after the draw and before the save, so the used-up spin and the owed prize are written by
  // one save and a stop cannot keep one without the other.
  prefs(engine()).setInt(kFreeTodayKey, 1);
  // A failed save is only logged; the spin goes on with the values held in memory.
  if (!prefs(engine()).save()) engine::log::error("[CasinoView] the free spin could not be made durable");
  RequestSpin(prize);
  UpdateUI();
  data->SaveGameData();
  SetSpinButtons(false);
  setActive(objFREE, false);
  setActive(objFREE_WAIT, true);
}

bool CasinoView::VideoBlocked() const {
  // In whole numbers this is the same test as the >= kVideosPerDay in onUpdate.
  return engine().prefs().getInt(kVideosTodayKey, 0) > kVideosPerDay - 1;
}

void CasinoView::AdsSpin() {
  if (isSpinning || VideoBlocked()) return;
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  // The buttons stay closed while the video runs, and OnAdsEnd reopens them whatever the answer.
  SetSpinButtons(false);
  ads->ShowRewardBasedVideo(kVideoLocation, [h = engine::Handle<CasinoView>(this)](bool done) {
    if (auto* view = h.get()) view->OnAdsEnd(done);
  });
}

// The buttons are reopened first, so a video broken off leaves the screen usable. A completed one
// draws the prize and then closes them again for the turn of the wheel.
void CasinoView::OnAdsEnd(bool isDone) {
  RefreshSpinButtons();
  if (!isDone || isSpinning || sConfigReward.empty() || !LoadedWallet()) return;
  const Prize prize = DrawPrize();
  // Only a completed video that really leads to a spin is counted, and the save below stores the
  // count together with the prize.
  prefs(engine()).setInt(kVideosTodayKey, prefs(engine()).getInt(kVideosTodayKey, 0) + 1);
  if (!prefs(engine()).save()) engine::log::error("[CasinoView] the video spin could not be made durable");
  RequestSpin(prize);
  UpdateUI();
  if (const auto& user = core::CurrentUser::main(); user && user->_FreeSpinVideoSchedule)
    user->_FreeSpinVideoSchedule->OnResetTimer();
  OnRemaining();
  SetSpinButtons(false);
}

// Sells ten results at once for kTenResultsGems gems. No wheel turns, so isSpinning stays false,
// and the reveal dialog receives the entry through the cards' owedId.
void CasinoView::SpinByGem() {
  if (isSpinning) return;
  core::DataManager* data = LoadedWallet();
  if (!data || sConfigReward.empty()) return;
  if (data->diamond() < kTenResultsGems) {
    OnShowGemPacks();
    return;
  }
  auto cards = TenResults();
  cards->OpenOwed(engine(), kLocation);
  data->SpendDiamond(kTenResultsGems, kLocation);  // its save makes the cards owed
  // Ten results count as ten turns towards the mission, where RequestSpin counts one.
  data->UpdateDailyMission(kCasinoMission, 10);
  if (!shell::DialogManager::Show(core::DialogIndex::PopupShowReward, cards) && cards->owedId != 0) {
    // No reveal to show them: the paid cards go to the wallet all the same.
    engine::log::warning("[CasinoView] no card reveal; the ten results are credited at once");
    shell::OwedRewards(engine()).CreditRest(cards->owedId);
  }
}

std::shared_ptr<RewardParams> CasinoView::TenResults() {
  using Popup::ShowReward::CardData;
  auto cards = std::make_shared<RewardParams>();
  // Every card is a separate draw with the wheel's own chances, so one slot can come up several
  // times. An empty table gives an empty list.
  for (int k = 0; k < 10 && !sConfigReward.empty(); ++k) {
    const int slot = std::clamp(GetID_Reward(), 0, static_cast<int>(sConfigReward.size()) - 1);
    const CasinoRewardConfig& prize = sConfigReward[static_cast<size_t>(slot)];
    // Every card starts as a default one (the first-chest rule included), then takes its slot's kind.
    CardData card;
    switch (prize.type) {
      case Type::GEM:
        card.OnSetGemValue(prize.amount);
        break;
      case Type::FIGHTER_RANDOM:
        card = CardData(1);
        break;
      case Type::TICKET_SPIN:
        card.OnSetTicketSpinValue(prize.amount);
        break;
      default:
        break;
    }
    cards->listData.push_back(card);
  }
  return cards;
}

// ------------------------------------------------------------------------------ one spin

CasinoView::Prize CasinoView::DrawPrize() {
  // The whole prize is settled here, before the wheel moves; the turn merely shows it. Callers
  // must have made sure the table is not empty, since the clamp would otherwise get an upper bound
  // of -1, below its lower one.
  Prize prize;
  prize.slot = std::clamp(GetID_Reward(), 0, static_cast<int>(sConfigReward.size()) - 1);
  const CasinoRewardConfig& slot = sConfigReward[static_cast<size_t>(prize.slot)];
  prize.type = slot.type;
  prize.amount = slot.amount;
  if (slot.type == Type::FIGHTER_RANDOM) {
    const core::GameManager* gm = core::GameManager::I();
    // Without a game manager the fragment goes to fighter 0.
    prize.fighter = gm ? gm->RandomHero(0, true) : 0;
    prize.amount = 1;
  }
  // The entry is not flushed here. Each caller takes its payment next, in coins, the daily flag or
  // the video count, and that save covers both.
  prize.owedId = shell::OwedRewards(engine()).Open(kLocation, {PieceOf(prize)});
  return prize;
}

// Gives the prize in the record's terms; only a fragment needs the fighter as well. Kinds other
// than fighter and ticket are booked as gems, just as CRGetReward shows them, and the two switches
// have to stay in step or the dialog would show something other than what is owed.
shell::OwedRewards::Piece CasinoView::PieceOf(const Prize& prize) {
  switch (prize.type) {
    case Type::FIGHTER_RANDOM:
      return {Kind::Fragment, prize.amount, prize.fighter};
    case Type::TICKET_SPIN:
      return {Kind::TicketSpin, prize.amount};
    default:
      return {Kind::Gem, prize.amount};
  }
}

void CasinoView::RequestSpin(const Prize& prize) {
  AudioManager::PlaySound(MenuSoundIndex::SPIN);
  isSpinning = true;
  // Kept from before the wheel starts until the dialog opens, so a screen disabled in mid-turn can
  // still credit the prize.
  spinning_ = prize;
  if (core::DataManager* data = LoadedWallet()) {
    data->UpdateDailyMission(kCasinoMission, 1);
    data->AddAchievementProgress(kCasinoMission, 1);
  }
  engine::SceneObject* w = RotateObject.get();
  // Without a wheel object the turn is skipped and the reward routine starts directly.
  if (!w) {
    reward_ = startRoutine(CRGetReward(prize));
    return;
  }
  // The turn is planned to end at the slot already drawn. The callback has its own copy of the
  // prize, and a view that is gone or inactive starts no routine, because onDisabled has credited
  // the prize by then.
  wheel::Spin(*w, wheel::PlanTurn(prize.slot), [h = engine::Handle<CasinoView>(this), prize] {
    if (auto* view = h.get(); view && view->object().activeInHierarchy())
      view->reward_ = view->startRoutine(view->CRGetReward(prize));
  });
}

// The prize is taken by value: the routine goes on after its caller has returned, and a reference
// could dangle across the wait.
engine::Routine CasinoView::CRGetReward(Prize prize) {
  co_await engine::wait::seconds(0.5);
  std::shared_ptr<shell::ItemReceivedParams> params;
  switch (prize.type) {
    case Type::FIGHTER_RANDOM: {
      auto p =
          std::make_shared<shell::HeroFragmentDialogParams>(prize.amount, prize.fighter, true, kLocation);
      params = p;
      break;
    }
    case Type::TICKET_SPIN:
      params = std::make_shared<shell::TicketSpinDialogParams>(prize.amount, kLocation, false);
      break;
    default:
      params = std::make_shared<shell::GemDialogParams>(prize.amount, true, kLocation);
      break;
  }
  params->owedId = prize.owedId;
  // Emptied before the dialog opens. From here the dialog carries the entry's id, and onDisabled
  // must not credit the same prize as well.
  spinning_.reset();
  shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
  // Won tickets may complete the price of the prize fighter, so the unlock panel is refreshed when
  // this dialog closes.
  if (prize.type == Type::TICKET_SPIN && dialog && dialog->isShow)
    dialog->onClose = [h = engine::Handle<CasinoView>(this)] {
      if (auto* view = h.get()) view->CheckQuessa();
    };
  RefreshSpinButtons();
  // Cleared last, so the back button and a new spin stay shut out until the prize has been passed
  // on.
  isSpinning = false;
}

// ------------------------------------------------------------------------------ prize fighter

void CasinoView::CheckQuessa() {
  // Sets the unlock panel purely from the fighter's lock and the ticket count, so it can be called
  // after any change and as often as needed.
  const core::HeroDataRecord* row = heroRow(ID_Hero);
  const core::DataManager* data = LoadedWallet();
  if (!row || !data) return;
  if (row->getUnlocked()) {
    setActive(objQuessa, false);
    // With the panel gone the wheel group moves over; the locked branch below undoes this from
    // spinHome_.
    if (auto* r = rtfSpin.get()) r->setAnchoredPosition({-160, 0});
    return;
  }
  // Locked: the panel stands again at its place, with the wheel group back at its own.
  setActive(objQuessa, true);
  if (auto* r = rtfSpin.get(); r && spinHomeKnown_) r->setAnchoredPosition(spinHome_);
  const int tickets = data->ticket_spin();
  // One of the two objects is shown at a time, and a count equal to SpinPrice is already enough to
  // unlock.
  setActive(objGetQuessa, tickets < SpinPrice);
  setActive(objBtnGetQuessa, tickets >= SpinPrice);
  setText(txtValueTicketCurrent,
          "<color=green>" + std::to_string(tickets) + "</color>/" + std::to_string(SpinPrice) + " TO GET");
  setText(txtValueTicketUnlock, std::to_string(SpinPrice));
}

void CasinoView::UnlockQuessa() {
  core::DataManager* data = LoadedWallet();
  core::HeroDataRecord* row = heroRow(ID_Hero);
  // Lock and tickets are checked again at the press itself, so a repeated press on an unlocked
  // fighter costs nothing.
  if (!data || !row || row->getUnlocked() || data->ticket_spin() < SpinPrice) return;
  // Unlocked first: the tickets' save makes both durable at once.
  row->setUnlocked();
  data->SpendTicketSpin(SpinPrice, kLocation);
  CheckQuessa();
}

// ------------------------------------------------------------------------------ registration

void registerCasino() {
  // The strings are the names templates use for values and button actions. They must keep matching
  // the templates, while the members behind them can be renamed freely.
  auto view = shell::registerViewType<CasinoView>("CasinoView");
  view.property("RewardImageSprites", &CasinoView::RewardImageSprites)
      .method("FreeSpin", &CasinoView::FreeSpin)
      .method("FreeSpin2", &CasinoView::FreeSpin2)
      .method("AdsSpin", &CasinoView::AdsSpin)
      .method("SpinByGem", &CasinoView::SpinByGem)
      .method("UnlockQuessa", &CasinoView::UnlockQuessa)
      .method("OnBack", &CasinoView::OnBack);
  shell::handleProperty(view, "tfMid", &CasinoView::tfMid);
  shell::handleProperty(view, "tfButtonBack", &CasinoView::tfButtonBack);
  shell::handleProperty(view, "rtfSpin", &CasinoView::rtfSpin);
  shell::handleProperty(view, "rtfTitle", &CasinoView::rtfTitle);
  shell::handleProperty(view, "RotateObject", &CasinoView::RotateObject);
  shell::handleListProperty(view, "RewardImages", &CasinoView::RewardImages);
  shell::handleListProperty(view, "RewardTexts", &CasinoView::RewardTexts);
  shell::handleProperty(view, "FreeButton", &CasinoView::FreeButton);
  shell::handleProperty(view, "AdsButton", &CasinoView::AdsButton);
  shell::handleProperty(view, "FreeButton2", &CasinoView::FreeButton2);
  shell::handleProperty(view, "videoReaddy", &CasinoView::videoReaddy);
  shell::handleProperty(view, "videoNotReaddy", &CasinoView::videoNotReaddy);
  shell::handleProperty(view, "objFREE", &CasinoView::objFREE);
  shell::handleProperty(view, "objFREE_WAIT", &CasinoView::objFREE_WAIT);
  shell::handleProperty(view, "objQuessa", &CasinoView::objQuessa);
  shell::handleProperty(view, "objGetQuessa", &CasinoView::objGetQuessa);
  shell::handleProperty(view, "objBtnGetQuessa", &CasinoView::objBtnGetQuessa);
  shell::handleProperty(view, "txtTimeCountdown", &CasinoView::txtTimeCountdown);
  shell::handleProperty(view, "txtRemaining", &CasinoView::txtRemaining);
  shell::handleProperty(view, "txtTimerOneday", &CasinoView::txtTimerOneday);
  shell::handleProperty(view, "txtDmg", &CasinoView::txtDmg);
  shell::handleProperty(view, "txtHP", &CasinoView::txtHP);
  shell::handleProperty(view, "txtKI", &CasinoView::txtKI);
  shell::handleProperty(view, "txtSpeed", &CasinoView::txtSpeed);
  shell::handleProperty(view, "txtNameHero", &CasinoView::txtNameHero);
  shell::handleProperty(view, "txtValueTicketCurrent", &CasinoView::txtValueTicketCurrent);
  shell::handleProperty(view, "txtValueTicketUnlock", &CasinoView::txtValueTicketUnlock);
  shell::handleProperty(view, "txtCoinSpin", &CasinoView::txtCoinSpin);
  shell::handleProperty(view, "imgHero", &CasinoView::imgHero);
}

}  // namespace heroes
