/*
 * Runs the victory popups of boss, PvP and tournament fights from the battle's result to the way
 * back to the menus. An opener copies the result into a params record, Setup decides the rewards
 * from it, and each reward is opened as an owed entry and saved before anything is shown flying.
 * Boss and PvP share a base that keeps the entry ids until a delayed claim flies them, and closing
 * early credits those still held. The tournament popup flies its gems as soon as they are
 * recorded, so it holds no ids. Leaving sets the destination view first and then ends the battle.
 */
#include "modes/results/win_popups.h"

#include <algorithm>

#include "battle/hud/result_popups.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/tables/table_records.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "modes/arena/arena_view.h"
#include "modes/common/view_helpers.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "modes/prebattle/booster_dialog_3vs3.h"
#include "modes/tournament/tournament_view.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace modes {

using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {

using Kind = shell::OwedRewards::Kind;

// Does nothing when there is no ads manager, so callers need no check of their own.
void interstitial(const char* placement) {
  if (auto* ads = services::AdsManager::Instance()) ads->ShowIS(placement);
}

// A template without the icon still gets a start point for the flight: the popup's own position.
engine::Vec3 positionOf(const engine::SceneObject* o, const engine::SceneObject& fallback) {
  return (o ? *o : fallback).transform().position();
}

// Writes only when something has changed. A failed write is logged and the popup carries on, with
// the owed entries still in the unsaved preferences.
void saveNow(engine::Engine& e) {
  if (e.prefs().dirty() && !e.prefs().save())
    engine::log::error("[WinPopup] the reward could not be made durable");
}

void leaveBattle(const std::shared_ptr<shell::WinPopupParams>& record, core::ViewIndex view,
                 std::shared_ptr<core::ViewParams> params) {
  // The destination is handed over before the scene changes, because neither way of leaving below
  // names a view.
  if (auto* gm = core::GameManager::I()) gm->ClearToMenu(view, std::move(params));
  if (record && record->leaveBattle)
    record->leaveBattle();
  else
    ChangeSceneToMenus();
}

/// Hands the first piece of an owed entry to the fly-in from `from` to its counter (off the owed
/// record and onto the flight's, whose save makes both durable together); credited at once when
/// nothing can fly it.
void flyOwed(engine::Engine& e, int owedId, const char* location, engine::Vec3 from) {
  // An id of 0 means nothing is owed: the amount was not positive, or the entry was already handed
  // on.
  if (owedId == 0) return;
  shell::OwedRewards owed(e);
  const std::optional<shell::OwedRewards::Entry> entry = owed.Find(owedId);
  if (!entry || entry->pieces.empty()) return;
  // Only the first piece is flown, which is enough here because every entry these popups open has
  // exactly one.
  const shell::OwedRewards::Piece piece = entry->pieces.front();
  shell::DialogManager* manager = shell::DialogManager::Existing();
  // Tested before Take, because a taken piece is off the owed record and depends on the flight to
  // be paid. Without a dialog manager, or when the kind cannot be credited this way, the whole
  // entry is paid directly instead.
  if (!manager || !shell::OwedRewards::CanCredit(e, piece.kind)) {
    owed.CreditRest(owedId);
    return;
  }
  // An empty answer means the piece is no longer there to take, so nothing flies and it is not
  // paid a second time.
  const std::optional<shell::OwedRewards::Piece> taken = owed.Take(owedId, piece.index);
  if (!taken) return;
  switch (taken->kind) {
    case Kind::TicketSpin:
      manager->OnClaimTicketSpin(taken->amount, location, from, manager->vtTargetTicketSpin, nullptr,
                                 nullptr);
      break;
    case Kind::Gem:
      manager->OnClaimDiamond(taken->amount, location, from, manager->vtTargetDiamond, nullptr, nullptr);
      break;
    default:
      manager->OnClaimCoin(taken->amount, location, from, manager->vtTargetCoin, nullptr, nullptr);
      break;
  }
}

}  // namespace

// ------------------------------------------------------------------------------ shared part

int WinRewardPopup::Owe(Kind kind, int amount) {
  // Zero and negative amounts open no entry; the returned 0 is what Fly and WalkOut read as
  // nothing to pay.
  if (amount <= 0) return 0;
  return shell::OwedRewards(engine()).Open(Location(), {{kind, amount}});
}

// Brings a popup back to its starting state, so that a second showing does not inherit timers,
// icons or the taken flag from the first. The owed ids are dropped here without being credited;
// settling them is the work of WalkOut.
void WinRewardPopup::ResetButtons() {
  cancelInvoke();
  for (auto* icon : {&objTicket, &objGem, &objCoin}) SetActive(*icon, false);
  SetActive(objGetCoin, true);
  SetActive(objNothank, false);
  SetActive(objGroupButton, false);
  ticketOwed_ = gemOwed_ = coinOwed_ = 0;
  coinTaken_ = false;
  _ticket = _gem = _coin = 0;
}

// Records ticket and gems first, saves once, and only then shows icons and starts the timers, so a
// stop during the animation finds the rewards already recorded. Coins are merely offered at this
// point: they become owed in OnGetCoin after the video succeeds. With ticket 1, gem 0 and coin
// 4000, one entry is opened, one claim is scheduled and the offer reads x4000.
void WinRewardPopup::StartRewards(int ticket, int gem, int coin) {
  _ticket = ticket;
  _gem = gem;
  _coin = coin;
  // Both recorded in the save that follows the rule's own changes (the caller's).
  ticketOwed_ = Owe(Kind::TicketSpin, ticket);
  gemOwed_ = Owe(Kind::Gem, gem);
  // One save covers both entries and whatever the calling Setup changed before, such as the boss
  // map's completion.
  saveNow(engine());
  if (ticket > 0) {
    SetActive(objTicket, true);
    SetText(txtTicket, "x" + std::to_string(ticket));
    invoke("ClaimTicket", kClaimDelay, [this] { ClaimTicket(); });
  }
  if (gem > 0) {
    SetActive(objGem, true);
    SetText(txtGem, "x" + std::to_string(gem));
    invoke("ClaimGem", kClaimDelay, [this] { ClaimGem(); });
  }
  SetText(txtCoin, "x" + std::to_string(coin));
  SetText(txtGetCoin, "x" + std::to_string(coin));
  // With no coins to offer there is nothing to decline, so the final buttons appear at once
  // instead of after the delay.
  SetActive(objGetCoin, coin > 0);
  if (coin > 0)
    invoke("ActiveNothank", kNoThanksDelay, [this] { ActiveNothank(); });
  else
    OnNothank();
}

// Takes the id by reference and clears it before the flight starts, so a later WalkOut cannot
// credit the same entry again.
void WinRewardPopup::Fly(int& owedId, const engine::Handle<engine::SceneObject>& icon) {
  const int id = owedId;
  owedId = 0;
  flyOwed(engine(), id, Location(), positionOf(icon.get(), object()));
}

void WinRewardPopup::ClaimTicket() {
  Fly(ticketOwed_, objTicket);
}
void WinRewardPopup::ClaimGem() {
  Fly(gemOwed_, objGem);
}
void WinRewardPopup::ClaimCoin() {
  Fly(coinOwed_, objCoin);
}

void WinRewardPopup::ActiveNothank() {
  SetActive(objNothank, true);
}

// Starts the coin video and pays only in its callback. The popup may be closed, destroyed or
// already paid by the time the answer comes, so the callback holds a handle and repeats the
// checks. Since coinTaken_ is set only on success, a failed video leaves the offer open for
// another try.
void WinRewardPopup::OnGetCoin() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  auto* ads = services::AdsManager::Instance();
  if (!ads || coinTaken_ || _coin <= 0) return;
  ads->ShowRewardBasedVideo(kCoinVideo, [h = engine::Handle<WinRewardPopup>(this)](bool ok) {
    WinRewardPopup* popup = h.get();
    if (!ok || !popup || !popup->isShow || popup->coinTaken_) return;
    // Set before paying, so that a second successful answer, for instance after a double tap,
    // stops at the check above.
    popup->coinTaken_ = true;
    // The video's answer is the payment: the coins are owed from here on.
    popup->coinOwed_ = popup->Owe(Kind::Coin, popup->_coin);
    saveNow(popup->engine());
    SetActive(popup->objCoin, true);
    // The timer may still be pending if the video was quick; left running, it would bring No
    // thanks back beside the final buttons.
    popup->cancelInvoke("ActiveNothank");
    popup->invoke("ClaimCoin", kClaimDelay, [popup] { popup->ClaimCoin(); });
    popup->OnNothank();
  });
}

// Ends the offer and shows the final buttons. Besides the button itself, it serves a paid video, a
// reward without coins and a popup opened without a record.
void WinRewardPopup::OnNothank() {
  SetActive(objNothank, false);
  SetActive(objGetCoin, false);
  SetActive(objGroupButton, true);
}

// Stops the delayed claims first, then credits directly each entry whose claim had not yet run.
// For example, closing 0.1 seconds after opening, before the 0.2 second claim delay is over, still
// pays ticket and gems. The ids are cleared, so a repeated call pays nothing.
void WinRewardPopup::WalkOut() {
  BaseDialog::WalkOut();
  cancelInvoke();
  shell::OwedRewards owed(engine());
  for (int* id : {&ticketOwed_, &gemOwed_, &coinOwed_}) {
    if (*id != 0) owed.CreditRest(*id);
    *id = 0;
  }
}

void WinRewardPopup::LeaveTo(core::ViewIndex view, std::shared_ptr<core::ViewParams> params) {
  leaveBattle(record_, view, std::move(params));
}

// ------------------------------------------------------------------------------ boss fight

void PopupWin3vs3::Setup(std::shared_ptr<shell::DialogParams> params) {
  // Decides the boss reward from the map's completion at the chosen difficulty. The order matters:
  // completion is read before it is set, and set before StartRewards saves, so the first-win
  // ticket and the mark that prevents another are written together.
  BaseDialog::Setup(params);
  ResetButtons();
  auto record = std::dynamic_pointer_cast<shell::PopupWin3vs3Params>(params);
  record_ = record;
  if (!record) {
    // Opened without a fight behind it: nothing to pay, the way home only.
    OnNothank();
    return;
  }
  auto* gm = core::GameManager::I();
  auto* data = core::DataManager::I();
  // A negative selection is treated as map 0, which keeps the coin formula below at 2000 or more.
  map_ = std::max(core::MapSelection::MapSelected, 0);
  const int dif = gm ? gm->dif() : 0;
  interstitial("PopupWin");
  if (auto* analytics = services::NubrixAnalyticsManager::instance())
    analytics->winrate_3v3(std::to_string(map_), "win", "");
  if (data)
    data->AddAchievementProgress(
        static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::PLAY_MODE_BOSS), 1);
  int ticket = 0, gem = 0;
  if (data && gm) {
    // A map already completed at this difficulty pays gems; the first completion pays a ticket
    // instead, never both. Without the data or game manager both stay 0 and only the coin offer
    // remains.
    if (data->GetCompletedMap3vs3(map_, dif)) {
      gem = gm->GetGem3vs3Reward(map_);
    } else {
      data->SetCompletedMap3vs3(map_, dif);
      ticket = gm->GetTicket3vs3Reward(map_);
    }
  }
  // The coin offer grows with the map: map 0 gives 2000, map 4 gives 2000 * 5 = 10000.
  StartRewards(ticket, gem, 2000 * (map_ + 1));
}

void PopupWin3vs3::OnHome() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  LeaveTo(core::ViewIndex::ArenaView, std::make_shared<ArenaParams>(ArenaParams::Boss));
  shell::DialogManager::Hide(this);
}

void PopupWin3vs3::OnReplay() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Replay opens the booster dialog over this popup rather than leaving, and passes on the same
  // opponents when the popup was opened with a record.
  auto replay = std::make_shared<BoosterDialog3vs3Params>();
  replay->eType = BoosterDialogParams::EType::REPLAY;
  auto record = std::dynamic_pointer_cast<shell::PopupWin3vs3Params>(record_);
  if (record) {
    replay->npc = record->npc;
    replay->npc2 = record->npc2;
    replay->npc3 = record->npc3;
  }
  // The boss level of the boss's chapter: the replayed fight pays as this one did.
  replay->PrevLevel = kBossLevel;
  replay->PrevMap = map_;
  shell::DialogManager::Show(core::DialogIndex::BoosterDialog3vs3, replay);
}

// ------------------------------------------------------------------------------ PvP

void PopupWinPVP::Setup(std::shared_ptr<shell::DialogParams> params) {
  // Turns the fight's time and health into a reward, adds its points to the leaderboard, restores
  // the earlier fighter and starts the shared reward flow. Without a record or a game manager no
  // points are given and only the way home is offered.
  BaseDialog::Setup(params);
  ResetButtons();
  auto record = std::dynamic_pointer_cast<shell::PopupWinPvpParams>(params);
  record_ = record;
  pvpWinScore = 0;
  auto* gm = core::GameManager::I();
  if (!record || !gm) {
    SetText(txtPVPPoin, "");
    OnNothank();
    return;
  }
  const core::PVPReward reward = gm->GetPvpWinReward(record->fight);
  pvpWinScore = reward.pvpWinScore;
  SetText(txtPVPPoin, LocalizedText("Pvp.PointWon", {std::to_string(pvpWinScore)}));
  if (auto* board = FLeaderBoardManager::I()) board->AddPlayerScore(pvpWinScore);
  // Picks the first item of a currency and ignores later ones of the same type; 0 stands for a
  // currency that is not listed.
  auto first = [&reward](core::CurrencyType type) {
    for (const auto& item : reward.listRewards)
      if (item.rewardType == type) return item.value;
    return 0;
  };
  const int coins = first(core::CurrencyType::ZENIE);
  // The fighter chosen before the match is selected again; only once, so a second showing
  // never selects the "none" mark.
  if (gm->playerCache() >= 0) {
    // The cache is set back to -1 after use, and this happens before StartRewards so that its save
    // comes after the change.
    gm->setPlayer(gm->playerCache());
    gm->setPlayerCache(-1);
  }
  // Negative ticket and gem amounts become 0, while a coin amount of 0 or less falls back to the
  // default, so this popup always has a coin offer.
  StartRewards(std::max(first(core::CurrencyType::TICKET_SPIN), 0),
               std::max(first(core::CurrencyType::GEM), 0), coins > 0 ? coins : kDefaultCoins);
}

void PopupWinPVP::OnHome() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  interstitial("PopupWinPvP");
  LeaveTo(core::ViewIndex::PvpView, nullptr);
  shell::DialogManager::Hide(this);
}

// ------------------------------------------------------------------------------ tournament

void PopupWinTournament::Setup(std::shared_ptr<shell::DialogParams> params) {
  // Pays the round's gems immediately and leaves only the doubling to the video. The timer that
  // brings up No thanks is cancelled first, in case an earlier showing left it pending.
  BaseDialog::Setup(params);
  cancelInvoke();
  record_ = std::dynamic_pointer_cast<shell::WinPopupParams>(params);
  doubled_ = false;
  SetActive(objX2, true);
  SetActive(objNOThank, false);
  SetActive(objNext, false);
  auto* data = core::DataManager::I();
  // The bracket has already moved on: the round just won is the one before.
  const int round = data ? std::clamp(data->tournamentData.roundCurrent - 1, 0, 3) : 0;
  coinReward = record_ ? rewards[static_cast<size_t>(round)] : 0;
  Pay(coinReward);
  ShowReward();
  // Nothing to double, so the video button goes away; No thanks still appears later as the way
  // out.
  if (coinReward <= 0) SetActive(objX2, false);
  invoke("ShowNoThank", kNoThanksDelay, [this] { ShowNoThank(); });
}

// Opens the entry, saves, then flies it, in that order, so the gems are on record before the
// animation begins. Each call makes its own entry, which lets the doubling pay a second time.
void PopupWinTournament::Pay(int gems) {
  if (gems <= 0) return;
  const int id = shell::OwedRewards(engine()).Open(kLocation, {{Kind::Gem, gems}});
  saveNow(engine());
  flyOwed(engine(), id, kLocation, positionOf(imgCoin ? &imgCoin->object() : nullptr, object()));
}

void PopupWinTournament::ShowReward() {
  SetText(txtCoinReward, std::to_string(coinReward));
}

void PopupWinTournament::ShowNoThank() {
  SetActive(objNOThank, true);
}

void PopupWinTournament::OnX2() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  auto* ads = services::AdsManager::Instance();
  if (!ads || doubled_ || coinReward <= 0) return;
  ads->ShowRewardBasedVideo(kVideo, [h = engine::Handle<PopupWinTournament>(this)](bool ok) {
    PopupWinTournament* popup = h.get();
    if (!ok || !popup || !popup->isShow || popup->doubled_) return;
    popup->doubled_ = true;
    // Pays the original amount once more and doubles only the displayed total afterwards. For 40
    // gems that makes two payments of 40 and a text of 80; doubling first would pay 40 + 80 = 120.
    popup->Pay(popup->coinReward);
    popup->coinReward *= 2;
    popup->ShowReward();
    // Stops the pending ShowNoThank, which would otherwise show No thanks next to the Next button.
    popup->cancelInvoke();
    SetActive(popup->objX2, false);
    SetActive(popup->objNOThank, false);
    SetActive(popup->objNext, true);
  });
}

void PopupWinTournament::OnNext() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The destination is set and the battle left before the dialog hides; the interstitial is
  // requested last.
  leaveBattle(record_, core::ViewIndex::TournamentView, std::make_shared<TournamentViewParams>(true));
  shell::DialogManager::Hide(this);
  interstitial("PopupWinTournament");
}

void PopupWinTournament::WalkOut() {
  BaseDialog::WalkOut();
  cancelInvoke();
}

// ------------------------------------------------------------------------------ registration

template <typename T>
void registerRewardPopup(engine::TypeBuilder<T>& builder) {
  // Binds the shared members through the concrete type T, since the common base is not registered
  // as a type itself. The quoted names must match the template's property names.
  references<T, engine::SceneObject>(builder, {{"objTicket", &T::objTicket},
                                               {"objGem", &T::objGem},
                                               {"objCoin", &T::objCoin},
                                               {"objGetCoin", &T::objGetCoin},
                                               {"objNothank", &T::objNothank},
                                               {"objGroupButton", &T::objGroupButton}});
  references<T, engine::Text>(builder, {{"txtTicket", &T::txtTicket},
                                        {"txtGem", &T::txtGem},
                                        {"txtCoin", &T::txtCoin},
                                        {"txtGetCoin", &T::txtGetCoin}});
  builder.method("OnGetCoin", &T::OnGetCoin).method("OnNothank", &T::OnNothank);
}

// Registers each type with the template properties and button methods it exposes. Boss and PvP go
// through registerRewardPopup first and then add their own; the tournament popup has a different
// base and lists everything itself.
void registerWinPopups(engine::Engine& /*engine*/) {
  auto boss = shell::registerDialogType<PopupWin3vs3>("PopupWin3vs3");
  registerRewardPopup(boss);
  boss.method("OnHome", &PopupWin3vs3::OnHome).method("OnReplay", &PopupWin3vs3::OnReplay);

  auto pvp = shell::registerDialogType<PopupWinPVP>("PopupWinPVP");
  registerRewardPopup(pvp);
  references<PopupWinPVP, engine::Text>(pvp, {{"txtPVPPoin", &PopupWinPVP::txtPVPPoin}});
  pvp.method("OnHome", &PopupWinPVP::OnHome);

  auto tournament = shell::registerDialogType<PopupWinTournament>("PopupWinTournament");
  references<PopupWinTournament, engine::Text>(tournament,
                                               {{"txtCoinReward", &PopupWinTournament::txtCoinReward}});
  references<PopupWinTournament, engine::Image>(tournament, {{"imgCoin", &PopupWinTournament::imgCoin}});
  references<PopupWinTournament, engine::SceneObject>(tournament,
                                                      {{"objX2", &PopupWinTournament::objX2},
                                                       {"objNOThank", &PopupWinTournament::objNOThank},
                                                       {"objNext", &PopupWinTournament::objNext}});
  tournament.method("OnX2", &PopupWinTournament::OnX2).method("OnNext", &PopupWinTournament::OnNext);
}

// Each opener builds the params type its popup's Setup casts to; with another type the cast would
// give null and the popup would pay nothing. The answer is true only if the dialog manager
// returned a dialog.
void installWinPopupOpeners() {
  using battle::FightResult;
  using battle::ResultPopups;
  ResultPopups::install(core::DialogIndex::PopupWin3vs3, [](std::shared_ptr<FightResult> r) {
    auto p = std::make_shared<shell::PopupWin3vs3Params>();
    // Carries the battle's own way out, which leaveBattle() prefers to the plain scene change.
    p->leaveBattle = r->leaveBattle;
    p->npc = r->npc;
    p->npc2 = r->npc2;
    p->npc3 = r->npc3;
    return shell::DialogManager::Show(core::DialogIndex::PopupWin3vs3, p) != nullptr;
  });
  // The battle has already given the bracket its win.
  ResultPopups::install(core::DialogIndex::PopupWinTournament, [](std::shared_ptr<FightResult> r) {
    auto p = std::make_shared<shell::PopupWinTournamentParams>();
    p->leaveBattle = r->leaveBattle;
    return shell::DialogManager::Show(core::DialogIndex::PopupWinTournament, p) != nullptr;
  });
  ResultPopups::install(core::DialogIndex::PopupWinPVP, [](std::shared_ptr<FightResult> r) {
    auto p = std::make_shared<shell::PopupWinPvpParams>();
    p->leaveBattle = r->leaveBattle;
    // Fight time, remaining health and full health, in this order, are what the PvP reward is
    // worked out from.
    p->fight = {r->fightTime, static_cast<float>(r->hp), static_cast<float>(r->maxHP)};
    return shell::DialogManager::Show(core::DialogIndex::PopupWinPVP, p) != nullptr;
  });
}

}  // namespace modes

// The tournament's victory popup, declared by the dialog framework for the battle to call.
void shell::DialogManager::ShowPopupWinTournament() {
  // The record is empty but not null, so Setup still pays the round's gems.
  Show(core::DialogIndex::PopupWinTournament, std::make_shared<PopupWinTournamentParams>());
}
