/*
 * Runs the battle HUD around the fight itself: start and result captions, pausing, hiding the
 * controls, and the sequence that follows the last blow. ActEndFight lets one ending through,
 * caches a campaign win and starts ActPlayerWin or ActNPCWin. Those routines play two camera
 * shots, then branch on the game mode to overlays, a result popup or the way back to the menu.
 * Overlays hold a routine up until they are closed, by themselves or through CloseEndOverlays.
 * ExcuteReadyFX clears isEndFight_, so it has to run before another fight can end.
 */
#include "battle/hud/in_game_gui.h"

#include "battle/camera/camera_fx_handle.h"
#include "battle/fighter/base_character.h"
#include "battle/frame_order.h"
#include "battle/hud/result_popups.h"
#include "battle/in_game_manager.h"
#include "battle/look/caption_painter.h"
#include "battle/scene_instance.h"
#include "battle/tutorial/tutorial_scene.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "core/tables/table_records.h"
#include "core/util/this_platform.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/hud/hud_panels.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/back_key.h"
#include "shell/ui/view.h"
#include "shell/ui/view_manager.h"

namespace battle {

namespace {
using Mission = core::ConfigDailyMissionRecord::TypeMission;

// Daily missions and achievements share the same number here; achievementToo decides whether the
// second counter moves as well.
void mission(Mission m, bool achievementToo) {
  auto* data = core::DataManager::I();
  if (!data) return;
  data->UpdateDailyMission(static_cast<int>(m), 1);
  if (achievementToo) data->AddAchievementProgress(static_cast<int>(m), 1);
}

void interstitial(const char* placement) {
  if (auto* ads = services::AdsManager::Instance()) ads->ShowIS(placement);
}

// Hides by zero scale instead of deactivating, so a hidden control keeps its active state.
void setScale(engine::SceneObject* o, float s) {
  if (o) o->transform().setLocalScale({s, s, 1});
}

}  // namespace

// Gives the player back the fighter put aside in the cache. The cache is emptied afterwards, so a
// second call leaves the selection alone: cache 3 with player 12 becomes player 3 and cache -1.
void restoreLentFighter(core::GameManager& gm) {
  // Nothing put aside (an empty cache) leaves the selection as it is, not empty.
  if (gm.playerCache() >= 0) gm.setPlayer(gm.playerCache());
  gm.setPlayerCache(-1);
}

namespace {
// An object already marked for destruction counts as gone, so waits on it need not last until it
// is really removed.
bool alive(const engine::Handle<engine::SceneObject>& h) {
  return h && !h->destroyPending();
}
}  // namespace

InGameGUI::InGameGUI() {
  setExecutionOrder(frame_order::kHud);
}

InGameGUI* InGameGUI::current() {
  return SceneInstance<InGameGUI>::current();
}
void localizeTexts(engine::SceneObject& object) {
  for (auto* list : object.getComponents<shell::LocalizeMonoList>())
    for (auto& binding : list->localizeMonos) binding.OnShow();
}

void InGameGUI::onCreated() {
  // Claimed first, so that current() already finds this HUD during the rest of the setup.
  SceneInstance<InGameGUI>::claim(this);
  HideAll();
  if (pushBtn) pushBtn->setActive(false);
  if (skePlay) skePlay->setPainter(std::make_shared<look::CaptionPainter>());
  localizeTexts(object());
  buildPanels();
}

engine::SceneObject* InGameGUI::buildPanel(const char* path) {
  // The panels' components belong to a layer above the battle: without them (a battle alone)
  // the HUD simply has no such panel.
  auto& templates = engine::Templates::of(engine());
  // Validation comes before instantiation, so an unusable template costs one log line and a null
  // panel. Users of the panels therefore test the pointer before showing them.
  if (const auto problems = templates.validate(path); !problems.empty()) {
    engine::log::info(std::string("the HUD goes without ") + path + ": " + problems.front());
    return nullptr;
  }
  engine::SceneObject* panel = templates.instantiate(path, &object());
  if (panel) panel->setActive(false);  // shown at its moment of the fight's end
  return panel;
}

void InGameGUI::buildPanels() {
  // A panel that is already assigned is kept; only an empty slot is built from its template.
  if (!objLuckyCard) objLuckyCard = buildPanel(shell::hud::kLuckyCardTemplate);
  if (!objFreeSpin) objFreeSpin = buildPanel(shell::hud::kFreeSpinTemplate);
}
void InGameGUI::onDestroyed() {
  SceneInstance<InGameGUI>::release(this);
}

// --------------------------------------------------------------------- screen and input

void InGameGUI::onStarted() {
  fitWideScreen();
}

// Moves the controls in from both screen edges on the devices IsIphoneX reports. The shifts of the
// two groups are added to their present positions, so a second call would move them again: a left
// control at x 120 goes to 170, a right one at -120 to -170. A null entry ends the work, with the
// entries before it already moved.
void InGameGUI::fitWideScreen() {
  if (!tfControl) return engine::log::error("tfControl is null.");
  if (!core::ThisPlatform::IsIphoneX()) return;
  tfControl->setOffsetMin({50, 0});
  tfControl->setOffsetMax({-50, 0});
  for (size_t i = 0; i < tfControlLeft.size(); ++i) {
    if (!tfControlLeft[i]) return engine::log::error("tfControlLeft[" + std::to_string(i) + "] is null.");
    tfControlLeft[i]->setAnchoredPosition(tfControlLeft[i]->anchoredPosition() + engine::Vec2{50, 0});
  }
  for (size_t i = 0; i < tfControlRight.size(); ++i) {
    if (!tfControlRight[i]) return engine::log::error("tfControlRight[" + std::to_string(i) + "] is null.");
    tfControlRight[i]->setAnchoredPosition(tfControlRight[i]->anchoredPosition() - engine::Vec2{50, 0});
  }
}

void InGameGUI::onUpdate() {
  if (!shell::BackKeyPressed(engine())) return;
  shell::RunDeviceBack([] {
    // While the pause screen is open it answers the key itself.
    const InGameManager* battle = InGameManager::current();
    // Pressing back outside a running fight, or while the battle is paused, does nothing here.
    if (battle && battle->isFighting && !battle->pause)
      if (InGameGUI* gui = current()) gui->OnPause();
  });
}

// Outside PvP, or with no GameManager, this stops the battle and opens the pause view. In PvP the
// fight goes on and the call works as a switch: the first opens a panel over the HUD, the next
// destroys it. Tutorials cannot be paused this way.
void InGameGUI::OnPause() {
  if (core::TutorialState::isTutorial) return;
  auto* gm = core::GameManager::I();
  if (!gm || gm->gameMode != core::GameMode::PVP) {
    // The fight stops on the press, not when the pause screen has come in a few frames later.
    if (InGameManager* battle = InGameManager::current()) {
      battle->OnPause();
      engine().setTimeScale(0);
    }
    shell::ViewManager::SwitchView(core::ViewIndex::PauseView);
    return;
  }
  if (alive(pausePVP)) {
    engine().destroy(pausePVP.get());
    pausePVP.reset();
    return;
  }
  pausePVP = engine::Templates::of(engine()).instantiate(kPausePvpTemplate, &object());
}

// Returns the object of the first virtual button with this name among the children, or null when
// none matches.
engine::SceneObject* InGameGUI::controlButton(std::string_view button) const {
  for (auto* b : object().getComponentsInChildren<engine::VirtualButton>(true))
    if (b->button == button) return &b->object();
  return nullptr;
}

// ------------------------------------------------------------------------------ captions

engine::Routine InGameGUI::ReadyFX() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::FIGHT);
  if (skePlay) {
    skePlay->object().setActive(true);
    skePlay->state().setAnimation(0, "fight", false);
  }
  // This wait is what makes the function a coroutine; without a co_await or co_return it could not
  // be started as a routine.
  co_await engine::wait::nextFrame();
}

// The KO caption comes 1 s after the start and the verdict 2 s later, so the win or lose picture
// appears at 3 s. It is left on until HideAll.
engine::Routine InGameGUI::resultCaption(bool win) {
  co_await engine::wait::seconds(1);
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::KO);
  if (skePlay) {
    skePlay->object().setActive(true);
    skePlay->state().setAnimation(0, "ok", false);
  }
  co_await engine::wait::seconds(2);
  shell::AudioManager::PlaySound(win ? shell::MenuSoundIndex::YOU_WIN : shell::MenuSoundIndex::YOU_LOSE);
  if (engine::SceneObject* img = win ? winImg : loseImg) img->setActive(true);
}

engine::Routine InGameGUI::WinFX() {
  co_await resultCaption(true);
}

// Unlike WinFX, this needs both the caption skeleton and the lose picture; with either absent not
// even the sounds play.
engine::Routine InGameGUI::LoseFX() {
  if (!skePlay) {
    engine::log::error("skePlay or skePlay.AnimationState is null.");
    co_return;
  }
  if (!loseImg) {
    engine::log::error("loseImg is null.");
    co_return;
  }
  co_await resultCaption(false);
}

void InGameGUI::ExcuteReadyFX() {
  // Opens the latch that ActEndFight closes, so the new fight can report its end.
  isEndFight_ = false;
  startRoutine(ReadyFX());
}
void InGameGUI::ExcuteWinFX() {
  startRoutine(WinFX());
}
void InGameGUI::ExcuteLoseFX() {
  startRoutine(LoseFX());
}

void InGameGUI::HideAll() {
  if (winImg) winImg->setActive(false);
  if (loseImg) loseImg->setActive(false);
}

// Closing is all it takes to move the ending on: the routine waiting on the overlay sees it
// inactive or being destroyed and continues to its result popup. Returns true if something was
// open, so a caller can tell whether the request had any effect.
bool InGameGUI::CloseEndOverlays() {
  bool closed = false;
  for (engine::SceneObject* overlay : {objLuckyCard, objFreeSpin})
    if (overlay && overlay->activeSelf()) {
      overlay->setActive(false);
      closed = true;
    }
  if (alive(unlockGift)) {
    engine().destroy(unlockGift.get());
    closed = true;
  }
  return closed;
}

// ----------------------------------------------------------------------- controls shown

void InGameGUI::OnShowUI() {
  // While the tutorial UI is up, neither the scale nor uiShown_ changes, here and in OnHideUI
  // alike.
  if (TutorialScene::isTutorialUI) return;
  uiShown_ = true;
  for (engine::SceneObject* o : tfAllUI) setScale(o, 1);
}

void InGameGUI::OnHideUI() {
  if (TutorialScene::isTutorialUI) return;
  uiShown_ = false;
  for (engine::SceneObject* o : tfAllUI) setScale(o, 0);
}

// --------------------------------------------------------------------- the end of a fight

void InGameGUI::ActEndFight(bool isPlayerWin) {
  // The first result counts; later calls for the same fight are dropped, so rewards and popups are
  // not repeated.
  if (isEndFight_) return;
  startShowDeadOne = false;
  isEndFight_ = true;
  if (!menuBtn) return engine::log::error("menuBtn is null.");
  menuBtn->setActive(false);
  if (!isPlayerWin) {
    startRoutine(ActNPCWin());
    return;
  }
  auto* gm = core::GameManager::I();
  if (!gm) return engine::log::error("GameManager is null.");
  if (gm->gameMode == core::GameMode::VERSUS) {
    if (!core::DataManager::I()) return engine::log::error("DataManager is null.");
    // Cached before the routine starts, so the win is handed over ahead of the camera shots and
    // overlays.
    cacheCampaignWin();
  }
  startRoutine(ActPlayerWin());
}

// ActEndFight has checked both managers, which are used here without a test. The first star is for
// winning, the second for a fightTime under 180 or a tutorial, the third for more than half HP:
// time 200 with 60 of 100 HP outside a tutorial gives true, false, true, while exactly 50 HP would
// miss the third. Levels and maps count from 0, so on map 1 level 3 earns no talent slot and level
// 4 does.
void InGameGUI::cacheCampaignWin() {
  auto* data = core::DataManager::I();
  auto* gm = core::GameManager::I();
  const InGameManager* battle = InGameManager::current();
  const BaseCharacter* player = battle ? battle->Player() : nullptr;
  const int level = core::MapSelection::LevelSelected;
  const int map = core::MapSelection::MapSelected;
  const int dif = gm->dif();
  core::WinCache result;
  result.level = level;
  result.map = map;
  result.dif = dif;
  result.isWin = true;
  result.isStars = {true, (battle && battle->fightTime < 180) || core::TutorialState::isTutorial,
                    player && player->HP() > player->maxHP / 2};
  data->CacheLevelWin(result);
  // A first clear earns a talent slot, except on the first four levels of chapters 1 and 2.
  if (!data->GetCompletedLevel(level, dif, map) && (level > 3 || map >= 2)) data->AddSlotTalentUpgrade();
}

// Shows P2 and then P1, the reverse of ActNPCWin, for kShotSeconds each. The camera is looked up
// again after the wait, as it may have gone in the meantime. The managers are likewise fetched
// only once both shots are over.
engine::Routine InGameGUI::ActPlayerWin() {
  if (tfControl) tfControl->object().transform().setLocalScale({0, 0, 1});
  if (auto* camera = CameraFxHandle::current()) camera->ShowP2(0, false);
  co_await engine::wait::seconds(kShotSeconds);
  if (auto* camera = CameraFxHandle::current()) camera->ShowP1(0, false);
  co_await engine::wait::seconds(kShotSeconds);

  auto* gm = core::GameManager::I();
  auto* data = core::DataManager::I();
  if (!gm) co_return;
  switch (gm->gameMode) {
    case core::GameMode::VERSUS: {
      const int dif = gm->dif();
      if (dif != 0)
        mission(Mission::STORY_MODE_HARD, false);
      else
        mission(Mission::STORY_MODE_NORMAL, true);
      const bool cleared = data && data->GetCompletedLevel(core::MapSelection::LevelSelected, dif,
                                                           core::MapSelection::MapSelected);
      // A level cleared before goes straight to the popup; the card and the free fighter belong to
      // a first clear. Without a DataManager the level counts as not cleared.
      if (cleared) {
        ResultPopups::show(*this, core::DialogIndex::PopupWin);
        co_return;
      }
      const bool tutorial = core::TutorialState::isTutorial;
      if (!tutorial && objLuckyCard) {
        objLuckyCard->setActive(true);
        // The routine rests here until the card is deactivated; the pointer is tested again on
        // each check.
        co_await engine::wait::whileTrue([this] { return objLuckyCard && objLuckyCard->activeSelf(); });
      }
      if (tutorial || gm->GetTotalLevel() == 0) {
        // The first launch offers fighter 5 free; the very first campaign clear fighter 10 by video.
        unlockGift = engine::Handle<engine::SceneObject>{
            ResultPopups::showUnlock(*this, tutorial ? 5 : 10, !tutorial)};
        // The wait captures its own copy of the handle, so it keeps watching this offer even if
        // unlockGift is changed meanwhile.
        engine::Handle<engine::SceneObject> offer = unlockGift;
        if (offer) co_await engine::wait::whileTrue([offer] { return alive(offer); });
      }
      ResultPopups::show(*this, core::DialogIndex::PopupWin);
      co_return;
    }
    case core::GameMode::TRANING:
      interstitial("TRANING_Win");
      leaveTrial();
      co_return;
    case core::GameMode::TOURNAMENT:
      // Counts a fight played, not a fight won: ActNPCWin reports the same mission after a defeat.
      mission(Mission::TOURNAMENT, true);
      if (auto* analytics = services::NubrixAnalyticsManager::instance()) analytics->winrateTournament("win");
      if (data) data->OnWinTournament();
      ResultPopups::show(*this, core::DialogIndex::PopupWinTournament);
      co_return;
    case core::GameMode::MODE_3VS3:
      ResultPopups::show(*this, core::DialogIndex::PopupWin3vs3);
      co_return;
    case core::GameMode::PVP:
      interstitial("PVP_Win");
      ResultPopups::show(*this, core::DialogIndex::PopupWinPVP);
      engine().resources().unloadUnused();
      co_return;
    default:
      co_return;
  }
}

engine::Routine InGameGUI::ActNPCWin() {
  if (tfControl) tfControl->object().transform().setLocalScale({0, 0, 1});
  if (auto* camera = CameraFxHandle::current()) camera->ShowP1(0, false);
  co_await engine::wait::seconds(kShotSeconds);
  if (auto* camera = CameraFxHandle::current()) camera->ShowP2(0, false);
  co_await engine::wait::seconds(kShotSeconds);

  auto* gm = core::GameManager::I();
  auto* data = core::DataManager::I();
  if (!gm) co_return;
  InGameManager* battle = InGameManager::current();
  switch (gm->gameMode) {
    case core::GameMode::VERSUS: {
      if (gm->dif() != 0)
        mission(Mission::STORY_MODE_HARD, false);
      else
        mission(Mission::STORY_MODE_NORMAL, true);
      // About one defeat in four offers the free wheel (two independent draws).
      engine::Random& r = battle ? battle->random() : engine::logicRandom();
      // Both draws are made in statements of their own, so two numbers are taken from the battle's
      // generator whatever the first one is. Folding them into the condition below would skip the
      // second after a low first draw and shift later results. Draws of 0.7 and 0.6 allow the
      // wheel, 0.7 and 0.3 do not.
      const bool first = r.value() > 0.5f;
      const bool second = r.value() >= 0.5f;
      if (first && second && objFreeSpin && !core::TutorialState::isTutorial &&
          engine().prefs().getInt(shell::hud::kFreeSpinVideosKey, 0) < shell::hud::kFreeSpinOfferedBelow) {
        objFreeSpin->setActive(true);
        co_await engine::wait::whileTrue([this] { return objFreeSpin && objFreeSpin->activeSelf(); });
      }
      ResultPopups::show(*this, core::DialogIndex::PopupLose);
      co_return;
    }
    case core::GameMode::MODE_3VS3:
      ResultPopups::show(*this, core::DialogIndex::PopupLose);
      co_return;
    case core::GameMode::TRANING:
      // A lost trial goes back to the shop as a won one does: the pause button is gone by now,
      // so staying would leave the player in a finished battle.
      leaveTrial();
      co_return;
    case core::GameMode::TOURNAMENT:
      mission(Mission::TOURNAMENT, true);
      if (auto* analytics = services::NubrixAnalyticsManager::instance())
        analytics->winrateTournament("lose");
      if (data) data->OnLoseTournament();
      interstitial("PVP_Lose");
      // The destination view is handed over before ChangeScene leaves the battle; the PvP branch
      // and leaveTrial keep the same order.
      gm->ClearToMenu(core::ViewIndex::TournamentView, std::make_shared<shell::TournamentViewParams>(false));
      if (battle) battle->ChangeScene();
      co_return;
    case core::GameMode::PVP:
      // The player's own fighter comes back: the PvP fighter was only lent for this fight.
      restoreLentFighter(*gm);
      interstitial("PVP_Lose");
      gm->ClearToMenu(core::ViewIndex::PvpView, nullptr);
      if (battle) battle->ChangeScene();
      co_return;
    default:
      co_return;
  }
}

void InGameGUI::leaveTrial() {
  auto* gm = core::GameManager::I();
  if (!gm) return;
  // Read before the restore, which overwrites player(): after trying 12 with 3 in the cache, the
  // shop is given 12 while the selection returns to 3.
  const int tried = gm->player();
  restoreLentFighter(*gm);
  gm->ClearToMenu(core::ViewIndex::ShopView, std::make_shared<shell::ShopViewParams>(tried));
  if (InGameManager* battle = InGameManager::current()) battle->ChangeScene();
}

void InGameGUI::ActShowNewEnemy() {
  // Cleared before the routine starts; a value left from an earlier knock-out would let the wait
  // in IEShowNewEnemy pass at once.
  startShowDeadOne = false;
  startRoutine(IEShowNewEnemy());
}

engine::Routine InGameGUI::IEShowNewEnemy() {
  if (auto* camera = CameraFxHandle::current()) camera->ShowP2(0, false);
  // There is no time limit: the next enemy is created 1 s after startShowDeadOne turns true.
  // ActEndFight clears the flag too, so a wait still pending at the end of the fight stays held.
  co_await engine::wait::until([this] { return startShowDeadOne; });
  co_await engine::wait::seconds(1);
  if (InGameManager* battle = InGameManager::current()) battle->CreateNewNpcEnemy();
}

}  // namespace battle
