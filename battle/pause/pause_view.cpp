/*
 * Holds a battle still behind a pause screen or a revive offer, and handles leaving a fight, with
 * a separate prompt for PvP. The pause screen and the offer set the engine's time scale to 0, so
 * the offer's countdown and delayed button run on unscaled time, and each has to set the scale
 * back to 1 on its way out. Leaving names the next screen to GameManager first and then has
 * InGameManager change the scene. The offer ends in revive(), which calls Reborn, or in lose(),
 * which ends the battle as a defeat.
 */
#include "battle/pause/pause_view.h"

#include <cstdio>
#include <cstring>

#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/table_records.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/back_key.h"
#include "shell/ui/view_manager.h"

namespace battle {

namespace {
void interstitial(const char* placement) {
  // Without an ads manager no ad is requested and the caller simply carries on.
  if (auto* ads = services::AdsManager::Instance()) ads->ShowIS(placement);
}
void leaveFor(core::ViewIndex view, std::shared_ptr<core::ViewParams> params) {
  // The destination is handed over before the scene change begins, so it is already known when the
  // menu side takes over.
  if (auto* gm = core::GameManager::I()) gm->ClearToMenu(view, std::move(params));
  if (InGameManager* battle = InGameManager::current()) battle->ChangeScene();
}
}  // namespace

// ------------------------------------------------------------------------------ PauseView

bool PauseView::PreWalkIn() {
  // Only a battle pauses; shown anywhere else the screen stops nothing.
  if (InGameManager* battle = InGameManager::current()) {
    battle->OnPause();
    engine().setTimeScale(0);
  }
  interstitial("PauseView");
  return View::PreWalkIn();
}

void PauseView::onUpdate() {
  CheckDeviceBack();
}

void PauseView::OnResume() {
  // Set before the battle test, so the way back to a menu leaves time running too.
  engine().setTimeScale(1);
  InGameManager* battle = InGameManager::current();
  // Outside a battle there is nothing to resume: back to the screen before.
  if (!battle) return shell::ViewManager::SwitchPrevious(core::ViewIndex::MenuView);
  battle->OnResume();
  shell::ViewManager::BackEmptyWithView(core::ViewIndex::EmptyView, nullptr, nullptr);
}

void PauseView::OnHelp() {
  shell::ViewManager::SwitchView(core::ViewIndex::HelpView);
}

void PauseView::OnExit() {
  // The many returns below rely on this line; a path that skipped it would carry a stopped clock
  // into the next screen.
  engine().setTimeScale(1);
  if (!InGameManager::current()) return shell::ViewManager::SwitchPrevious(core::ViewIndex::MenuView);
  auto* gm = core::GameManager::I();
  // Tested before the mode, so leaving the tutorial goes to the menu whatever gameMode holds. The
  // null test also protects the switch.
  if (core::TutorialState::isTutorial || !gm) return leaveFor(core::ViewIndex::MenuView, nullptr);
  switch (gm->gameMode) {
    case core::GameMode::VERSUS:
      gm->ClearToMenu();  // the world map on arrival
      // The scene changes in the view switch's callback, which looks the battle up again because
      // it may be gone by then.
      shell::ViewManager::BackEmptyWithView(core::ViewIndex::EmptyView, nullptr, [] {
        if (InGameManager* battle = InGameManager::current()) battle->ChangeScene();
      });
      return;
    case core::GameMode::TRANING:
      restoreLentFighter(*gm);
      return leaveFor(core::ViewIndex::MenuView, nullptr);
    case core::GameMode::TOURNAMENT:
      // Walking out of a tournament fight counts as a defeat, recorded before its screen is
      // opened.
      if (auto* data = core::DataManager::I()) data->OnLoseTournament();
      return leaveFor(core::ViewIndex::TournamentView, std::make_shared<shell::TournamentViewParams>(false));
    case core::GameMode::MODE_3VS3:
      return leaveFor(core::ViewIndex::ArenaView, nullptr);
    default:
      // A mode without a screen of its own leaves for the menu rather than a frozen battle.
      return leaveFor(core::ViewIndex::MenuView, nullptr);
  }
}

// -------------------------------------------------------------------------- PopupPausePVP

void PopupPausePVP::onCreated() {
  localizeTexts(object());
}

void PopupPausePVP::OnYes() {
  interstitial("PauseViewPvP");
  // As when leaving training, the lent fighter is restored before the change of screen begins.
  if (auto* gm = core::GameManager::I()) restoreLentFighter(*gm);
  leaveFor(core::ViewIndex::PvpView, nullptr);
}

void PopupPausePVP::OnNo() {
  engine().destroy(&object());
}

// ---------------------------------------------------------------------------- PopupRevive

std::string revivePercentText(float recoverTalent) {
  // Adds a base of 0.3 to the talent: 0 gives "30%", 0.2 gives "50%" and 0.125 gives "42.5%". The
  // %g format drops trailing zeros and rounds away float noise.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>((recoverTalent + 0.3f) * 100.0f));
  return std::string(buffer) + "%";
}

void PopupRevive::onCreated() {
  // The popup opens on a message, so this text must match the name the sender uses.
  onMessage("OnShow", [this] { OnShow(); });
}

void PopupRevive::OnShow() {
  engine().setTimeScale(0);
  object().setActive(true);
  isPause = false;
  timer = kOfferSeconds;
  if (InGameManager* battle = InGameManager::current()) battle->isFighting = false;
  auto& prefs = engine().prefs();
  auto* data = core::DataManager::I();
  const bool first = prefs.getInt(kFirstOfferKey, 0) == 0;
  if (first) {
    // Saved as soon as the offer is shown, not when it is accepted, so the tutorial layout appears
    // once even if the player declines or quits.
    prefs.setInt(kFirstOfferKey, 1);
    prefs.save();
  }
  if (objTutorial) objTutorial->setActive(first);
  if (objNormal) objNormal->setActive(!first);
  if (!first) {
    const int tokens = data && data->saveData ? data->freeRevival() : 0;
    if (txtFreeRevival) txtFreeRevival->setText("x" + std::to_string(tokens));
    if (btnFreeRevival) btnFreeRevival->setActive(tokens > 0);
    // The gem button gives way to the free one: with 2 tokens the free button shows "x2" and the
    // gem button is hidden, with 0 it is the other way round.
    if (btnReviveGem) btnReviveGem->object().setActive(!(btnFreeRevival && btnFreeRevival->activeSelf()));
  }
  const auto& talents = core::ConfigDataManager::configTalentData;
  const float recover = talents ? talents->GetTalentValue(core::ETalent::RECOVER) : 0.0f;
  auto& texts = shell::localizationOf(engine());
  if (txtDesc) txtDesc->setText(texts.localize("Other.ReviveWith", {revivePercentText(recover)}));
  if (txtTitle) txtTitle->setText(texts.localize("Other.Revive"));
  localizeTexts(object());
  // A routine left from an earlier showing could reveal the No Thanks button too early in this
  // one.
  buttons_.stop();
  buttons_ = startRoutine(buttons());
}

engine::Routine PopupRevive::buttons() {
  auto* data = core::DataManager::I();
  const bool rich = data && data->saveData && data->diamond() >= kGemPrice;
  // Red only warns that the price is out of reach; OnReviveGem tests the balance again on the
  // click.
  if (txtGem) txtGem->color = rich ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
  struct Wire {
    engine::Button* button;
    void (PopupRevive::*action)();
  };
  for (Wire w : {Wire{btnFree, &PopupRevive::OnReviveFree}, Wire{btnReviveGem, &PopupRevive::OnReviveGem},
                 Wire{btnRevive, &PopupRevive::OnReviveVideo}, Wire{btnNoThank, &PopupRevive::OnNoThanks}})
    if (w.button) {
      // The popup can be shown more than once, and without this a click would run its action once
      // for each showing.
      w.button->removeAllListeners();
      w.button->addListener([this, action = w.action] { (this->*action)(); });
    }
  if (btnNoThank) btnNoThank->object().setActive(false);
  if (imgProgress) imgProgress->setFillAmount(1);
  // Opens the countdown in onUpdate, once the listeners and the full bar are in place.
  isInit = true;
  // Has to be unscaled: with the time scale at 0 a scaled wait would not finish.
  co_await engine::wait::unscaledSeconds(kNoThanksAfterSeconds);
  if (btnNoThank) btnNoThank->object().setActive(true);
}

void PopupRevive::onUpdate() {
  if (!isInit || isPause) return;
  timer -= static_cast<float>(engine().time().unscaledDeltaTime);
  if (imgProgress) imgProgress->setFillAmount(timer / kOfferSeconds);
  // lose() sets isPause, so the expired timer ends the fight once.
  if (timer <= 0) lose();
}

void PopupRevive::onDisabled() {
  // revive() and lose() only hide the object; this hook is what sets time running again, however
  // the popup gets hidden.
  engine().setTimeScale(1);
}

void PopupRevive::lose() {
  isPause = true;
  object().setActive(false);
  if (InGameManager* battle = InGameManager::current()) battle->BattleEnd(false);
  if (InGameGUI* gui = InGameGUI::current()) gui->ActEndFight(false);
}

void PopupRevive::revive() {
  isPause = true;
  object().setActive(false);
  if (auto* data = core::DataManager::I())
    data->UpdateDailyMission(static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::REVIVE), 1);
  if (InGameManager* battle = InGameManager::current()) battle->Reborn();
}

void PopupRevive::OnReviveFree() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  revive();
}

void PopupRevive::OnFreeRevival() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  auto* data = core::DataManager::I();
  // A refused click leaves isPause alone, so the countdown goes on and the other choices stay
  // open.
  if (!data || !data->saveData || data->freeRevival() <= 0) return;
  data->SpendFreeRevival(kLocation);
  revive();
}

void PopupRevive::OnReviveGem() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  auto* data = core::DataManager::I();
  if (!data || !data->saveData || data->diamond() < kGemPrice) return;
  // Paid before the revival, and only after the balance test above has passed.
  data->SpendDiamond(kGemPrice, kLocation);
  revive();
}

void PopupRevive::OnReviveVideo() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  auto* ads = services::AdsManager::Instance();
  if (!ads) return;
  isPause = true;  // no countdown while the video plays
  // The popup may be destroyed while the video plays, so the callback holds a handle and checks it
  // instead of keeping a raw pointer.
  engine::Handle<PopupRevive> self(this);
  ads->ShowRewardBasedVideo(kLocation, [self](bool watched) {
    PopupRevive* popup = self.get();
    if (!popup) return;
    // An unfinished video gives no revival but lets the countdown go on from where it stopped.
    if (watched)
      popup->revive();
    else
      popup->isPause = false;
  });
}

void PopupRevive::OnNoThanks() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  interstitial(kLocation);
  lose();
}

}  // namespace battle
