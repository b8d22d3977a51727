/*
 * Runs a battle from set-up to the return to the menus. InitBattle tidies the team slots, builds
 * the stage and both fighters and links them; the intro routines then set the fighters going and
 * raise isFighting, which lets the fight clock run. The team slots live in GameManager and are
 * changed during set-up, so copies taken on entry are written back when the manager is disabled.
 * Later enemies come in through CreateNewNpcEnemy, BattleEnd closes the fight once and starts the
 * HUD's caption, and ChangeScene leaves.
 */
#include "battle/in_game_manager.h"

#include <algorithm>

#include "battle/anim/ravenet_animator.h"
#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_random.h"
#include "battle/fight_state.h"
#include "battle/fighter/base_character.h"
#include "battle/frame_order.h"
#include "battle/fx/fighter_effects.h"
#include "battle/hud/in_game_gui.h"
#include "battle/map_info.h"
#include "battle/player/player_control.h"
#include "battle/scene_instance.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/pool/object_pool.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "engine/tween/tween.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/scene_index.h"
#include "shell/ui/view_manager.h"

namespace battle {

namespace {
// A table that is not loaded counts as zero rows, so known() then turns each id into an empty
// slot.
size_t heroCount() {
  const auto& t = core::ConfigDataManager::configHeroData;
  return t ? t->records.size() : 0;
}
size_t fighterCount() {
  const auto& t = core::ConfigDataManager::configFighterNPC;
  return t ? t->records.size() : 0;
}
/// An id of a table row, or an empty slot; anything else is logged and becomes an empty slot.
int known(int id, size_t count, const char* what) {
  // With 5 rows, 4 passes and 5 or -2 becomes -1 with a warning; -1 itself passes silently as a
  // proper empty slot.
  if (id >= -1 && (id < 0 || static_cast<size_t>(id) < count)) return id;
  engine::log::warning(std::string("[InGameManager] ") + what + " " + std::to_string(id) +
                       " is not in its table: the slot stays empty");
  return -1;
}
// Without a spawn point the fighter stays where its template put it.
void place(BaseCharacter* f, const engine::SceneObject* at) {
  if (f && at) f->transform().setPosition(at->transform().position());
}
}  // namespace

InGameManager::InGameManager() {
  setExecutionOrder(frame_order::kBattleController);
}

InGameManager* InGameManager::current() {
  return SceneInstance<InGameManager>::current();
}

BaseCharacter* InGameManager::Player() const {
  return playerP1.get();
}
BaseCharacter* InGameManager::NPC() const {
  return npcP2.get();
}

// The highlight has no flag of its own; the effect object's active state is the answer, and no
// effect means false.
bool InGameManager::isHightLightSkill() const {
  return fxSkill && fxSkill->object().activeSelf();
}

void InGameManager::onCreated() {
  SceneInstance<InGameManager>::claim(this);
  core::PlayerFighterView::install(this);
  if (auto* views = shell::ViewManager::Existing()) views->OnResetPopup();
  random_.setSeed(drawFightSeed());  // a set-up that knows its seed reseeds it (seedFight)
  // The battle's effect pool: fighters and skills take their effects from it by name.
  engine::SceneObject& holder = engine().createObject(kEffectPoolObject);
  holder.transform().setPosition({0, 0, 0});
  holder.transform().setLocalScale({1, 1, 1});
  effectPool_ = &holder.addComponent<engine::ObjectPool>(kEffectPoolName);
  // Without save data isMute keeps the value it had.
  if (auto* data = core::DataManager::I(); data && data->saveData) isMute = !data->isSoundOn();
  OnHightLightSkill(true, false);
  isFighting = false;
  hideLoading = false;
  if (!currentMap) currentMap = MapInfo::find(engine());
}

void InGameManager::onStarted() {
  // With playsScene off nothing is built and no intro runs. onDisabled has the same test, so such
  // a manager does not touch the team slots or the music either.
  if (!playsScene) return;
  engine::log::info("Level Current : " + std::to_string(core::MapSelection::LevelSelected));
  if (!InitBattle()) {
    // Nothing to fight with: back to the menus rather than an empty stage.
    if (auto* gm = core::GameManager::I()) gm->ClearToMenu(core::ViewIndex::MenuView, nullptr);
    ChangeScene();
    return;
  }
  // Started only after InitBattle has succeeded, so the intro has two linked fighters to work
  // with.
  startRoutine(StartFight());
  auto* gm = core::GameManager::I();
  if (gm && gm->gameMode != core::GameMode::TOURNAMENT)
    if (auto* analytics = services::NubrixAnalyticsManager::instance())
      analytics->LogEvent("Play_Level_" +
                          std::to_string(core::GameManager::GetLevelCurrent(
                              core::MapSelection::LevelSelected, core::MapSelection::MapSelected)));
}

void InGameManager::onDisabled() {
  if (!playsScene) return;
  auto* gm = core::GameManager::I();
  if (gm && gm->gameMode == core::GameMode::PVP) {
    // The PvP fighter was lent: the win popup, a defeat or leaving has put the player's own
    // back, and writing the battle's copy over it would lose that choice.
    gm->setPlayer2(_player2);
    gm->setPlayer3(_player3);
  } else if (gm && gm->gameMode != core::GameMode::TRANING) {
    // Undoes the moves made in the slots: a team of -1, 4, 7 fought as 4, 7, -1 and goes back as
    // -1, 4, 7. Training is left out because its fighter is lent too and the player's own comes
    // back from GameManager's cache.
    ResetPlayer();
  }
  shell::AudioManager::StopMusic();
}

void InGameManager::onDestroyed() {
  core::PlayerFighterView::uninstall(this);
  SceneInstance<InGameManager>::release(this);
}

void InGameManager::onUpdate() {
  // Counts from the end of the intro to BattleEnd, without pauses. Reborn stops the clock but does
  // not zero it, so a second try adds to the first.
  if (!pause && isFighting) fightTime += static_cast<float>(engine().time().deltaTime);
}

// The link runs both ways, since each fighter finds its target through its own _oppenent. The map
// is looked up only if none has been set so far.
void InGameManager::LinkFighters(BaseCharacter& player, BaseCharacter& npcFighter) {
  playerP1 = &player;
  npcP2 = &npcFighter;
  player._oppenent = &npcFighter;
  npcFighter._oppenent = &player;
  if (!currentMap) currentMap = MapInfo::find(engine());
  if (auto* camera = CameraFxHandle::current()) camera->SetP(&player.object(), &npcFighter.object());
}

// ---------------------------------------------------------------------------------- set-up

void InGameManager::dropUnknownIds() {
  auto* gm = core::GameManager::I();
  // Heroes and enemies are numbered in separate tables, so each side is checked against its own
  // row count.
  const size_t heroes = heroCount(), fighters = fighterCount();
  gm->setPlayer(known(gm->player(), heroes, "hero"));
  gm->setPlayer2(known(gm->player2(), heroes, "hero"));
  gm->setPlayer3(known(gm->player3(), heroes, "hero"));
  gm->npc = known(gm->npc, fighters, "enemy");
  gm->npc2 = known(gm->npc2, fighters, "enemy");
  gm->npc3 = known(gm->npc3, fighters, "enemy");
}

// Closes gaps so the first slot holds the fighter that starts: -1, -1, 7 becomes 7, -1, -1, and 4,
// -1, 7 becomes 4, 7, -1. It fails only when all three slots are empty.
bool InGameManager::compactTeam() {
  auto* gm = core::GameManager::I();
  if (gm->player() < 0) {
    if (gm->player2() >= 0) {
      gm->setPlayer(gm->player2());
      gm->setPlayer2(-1);
    } else if (gm->player3() >= 0) {
      gm->setPlayer(gm->player3());
      gm->setPlayer3(-1);
    } else {
      engine::log::error(kNoHero);
      return false;
    }
  }
  // Also runs after the second fighter has moved up to the first slot, which lets the third follow
  // it.
  if (gm->player2() < 0) {
    gm->setPlayer2(gm->player3());
    gm->setPlayer3(-1);
  }
  return true;
}

void InGameManager::chooseMap() {
  const auto& table = core::ConfigDataManager::configBattleMap;
  if (!table || table->records.empty())
    return engine::log::error("[InGameManager] the battle-map table has no stage");
  const int count = static_cast<int>(table->records.size());
  const int chapter = core::MapSelection::MapSelected;
  // Chapters 0 and 1 and the tutorial have a fixed stage, clamped to the table: with a single
  // stage, chapter 1 uses stage 0. Later chapters draw from the fight's own generator, so the same
  // seed gives the same stage, and the draw shifts what that generator yields afterwards.
  const int index = chapter < 2 || core::TutorialState::isTutorial ? std::min(std::max(chapter, 0), count - 1)
                                                                   : random_.range(0, count);
  const std::string path = "Map/" + table->records[static_cast<size_t>(index)].prefab;
  engine::SceneObject* map = engine::Templates::of(engine()).instantiate(path);
  // A failed build leaves currentMap as it was and does not stop the set-up.
  if (!map) return engine::log::error("[InGameManager] the stage " + path + " could not be built");
  map->transform().setPosition({0, 0, 0});
  currentMap = map->getComponent<MapInfo>();
}

bool InGameManager::InitBattle() {
  auto* gm = core::GameManager::I();
  if (gm->spriteChars.empty()) {
    // The enemies' portraits, by fighter id (the battle's generated sprites).
    for (size_t id = 0; id < fighterCount(); ++id)
      gm->spriteChars.push_back("battle/fighter_" + std::to_string(id));
  }
  // Copied before any clean-up, so ResetPlayer can restore the slots exactly as they came in,
  // unknown ids included.
  _player = gm->player();
  _player2 = gm->player2();
  _player3 = gm->player3();
  if (gm->gameMode == core::GameMode::TRANING) {
    // In training the first slot holds the lent fighter, so the story cache takes the player's own
    // from playerCache instead.
    gm->setCachePlayerStory(gm->playerCache());
  } else {
    gm->setCachePlayer3vs3(gm->player());
    gm->setCachePlayerStory(gm->player());
  }
  // Must come before compactTeam: an unknown id in the first slot would count as filled and keep a
  // valid fighter from moving up. It also comes before the enemy ids are copied.
  dropUnknownIds();
  npc = gm->npc;
  npc2 = gm->npc2;
  npc3 = gm->npc3;
  // The answer is acted on only after the popups, the pause and the clock are reset, so those are
  // fresh even when the set-up fails.
  const bool hero = compactTeam();
  if (auto* views = shell::ViewManager::Existing()) views->OnResetPopup();
  pause = false;
  fightTime = 0;
  if (!hero) return false;
  // The enemy slots are not closed up here; CreateNPC skips the empty ones.
  if (npc < 0 && npc2 < 0 && npc3 < 0) {
    engine::log::error("[InGameManager] no enemy to fight");
    return false;
  }
  chooseMap();
  CreatePlayer();
  CreateNPC();
  engine().resources().unloadUnused();
  // The two create calls return nothing, so a failed build shows only as a missing fighter.
  if (!Player() || !NPC()) return false;
  LinkFighters(*Player(), *NPC());
  isEndBattle_ = false;
  return true;
}

BaseCharacter* InGameManager::buildFighter(const char* templatePath, const std::vector<int>& ids, bool hero) {
  engine::SceneObject* o = engine::Templates::of(engine()).instantiate(templatePath);
  BaseCharacter* f = o ? o->getComponent<BaseCharacter>() : nullptr;
  if (!f) {
    engine::log::error(std::string("[InGameManager] no fighter in '") + templatePath + "'");
    return nullptr;
  }
  // The input source is in place before InitFighter runs. If playerInput is unset or returns
  // nothing, the fighter keeps the source it was built with.
  if (hero)
    if (auto* player = dynamic_cast<PlayerControl*>(f); player && playerInput)
      if (auto source = playerInput(*this)) player->inputCtr.setSource(std::move(source));
  f->InitFighter(ids, hero);
  return f;
}

void InGameManager::CreatePlayer() {
  auto* gm = core::GameManager::I();
  std::vector<int> ids;
  // Training and PvP are one against one: the loop stops after the first slot, even if that slot
  // is empty.
  const bool single = gm->gameMode == core::GameMode::TRANING || gm->gameMode == core::GameMode::PVP;
  for (int id : {gm->player(), gm->player2(), gm->player3()}) {
    if (id >= 0) ids.push_back(id);
    if (single) break;
  }
  BaseCharacter* f = buildFighter(kPlayerTemplate, ids, true);
  if (!f) return;
  playerP1 = f;
  place(f, currentMap ? currentMap->p1SpawmPoint : nullptr);
}

void InGameManager::CreateNPC() {
  auto* gm = core::GameManager::I();
  std::vector<int> ids;
  const bool single = gm->gameMode == core::GameMode::TRANING || gm->gameMode == core::GameMode::PVP;
  for (int id : {gm->npc, gm->npc2, gm->npc3}) {
    if (id >= 0) ids.push_back(id);  // an unknown enemy is an empty slot
    if (single) break;
  }
  // In the one-against-one modes this is reached when the first enemy slot is empty, whatever the
  // other two hold.
  if (ids.empty()) return engine::log::error("[InGameManager] no enemy to fight");
  BaseCharacter* f = buildFighter(kNpcTemplate, ids, false);
  // A failed build leaves npcP2 on the former enemy, which SpawmNewNpc checks for.
  if (!f) return;
  f->LockUltraSkill = false;
  npcP2 = f;
  place(f, currentMap ? currentMap->p2SpawmPoint : nullptr);
}

// ----------------------------------------------------------------------------- the intro

engine::Routine InGameManager::StartFight() {
  co_await engine::wait::seconds(0.5);
  // The track is drawn from the cosmetic generator, so the choice of music does not use up a draw
  // of the fight's own.
  shell::AudioManager::PlayMusic(cosmeticRandom().value() > 0.5f ? shell::MusicIndex::GAME_2
                                                                 : shell::MusicIndex::GAME_3);
  if (auto* gui = engine().findFirst<shell::GlobalGUI>(); gui && gui->loadBattle)
    gui->loadBattle->HideLoadBattle();
  hideLoading = true;
  co_await IEStartGame();
}

// The fighters go live 4.7 s after this starts (2 + 1.2 + 1.5), or 5.2 s counting the half second
// in StartFight; the tutorial's walk adds one more second.
engine::Routine InGameManager::IEStartGame() {
  isFighting = false;
  if (core::TutorialState::isTutorial && currentMap) {
    // The tutorial walks both fighters back to their places first.
    for (auto [f, at] :
         {std::pair{NPC(), currentMap->p2SpawmPoint}, std::pair{Player(), currentMap->p1SpawmPoint}})
      if (f && at) engine::tween::move(f->object(), at->transform().position(), 1.0);
    // As long as the move itself, so both fighters have arrived before the idle animation starts.
    co_await engine::wait::seconds(1);
    for (BaseCharacter* f : {NPC(), Player()})
      if (f && f->animator) f->animator->Play("idle_3_1");
  }
  for (BaseCharacter* f : {NPC(), Player()})
    if (f) f->ChangeState(f->states.chargeEnergyState);
  co_await engine::wait::seconds(2);
  if (InGameGUI* gui = InGameGUI::current()) {
    // Lowered before the caption, because after Reborn the same HUD goes through another fight and
    // its end has to be able to run again.
    gui->setEndFight(false);
    gui->startRoutine(gui->ReadyFX());
  }
  co_await engine::wait::seconds(1.2);
  co_await engine::wait::seconds(1.5);
  // The HUD is looked up again, since it may have gone during the waits.
  if (InGameGUI* gui = InGameGUI::current(); gui && gui->menuBtn) gui->menuBtn->setActive(true);
  if (BaseCharacter* p = Player()) p->StartFight();
  if (BaseCharacter* n = NPC()) n->StartFight();
  // Raised last, so the clock starts only once both fighters have been started.
  isFighting = true;
}

void InGameManager::OnHightLightSkill(bool isPlayer, bool isShow) {
  // Hiding ignores isPlayer: there is one highlight effect for both sides.
  if (!fxSkill) return;
  if (isShow)
    fxSkill->OnShow(isPlayer);
  else
    fxSkill->object().setActive(false);
}

// -------------------------------------------------------------------------- the fight's end

void InGameManager::Reborn() {
  // Only the player is revived here; the enemy is left as it stands. The whole intro then plays
  // again, with the clock stopped until it ends.
  if (BaseCharacter* p = Player()) p->Reborn();
  if (auto* camera = CameraFxHandle::current()) camera->ResetShow();
  isFighting = false;
  startRoutine(StartFight());
}

void InGameManager::CreateNewNpcEnemy() {
  // GameManager's slots move on first, because CreateNPC reads the next enemy from them. The
  // manager's own npc fields keep the team as it was at set-up, which is what the result record
  // reports.
  if (auto* gm = core::GameManager::I()) gm->NextEnemy();
  startRoutine(SpawmNewNpc());
}

engine::Routine InGameManager::SpawmNewNpc() {
  co_await engine::wait::nextFrame();
  // Held in a handle because CreateNPC overwrites npcP2, and the beaten enemy may be gone by the
  // time the waits are over.
  engine::Handle<BaseCharacter> old = npcP2;
  CreateNPC();
  engine().resources().unloadUnused();
  BaseCharacter* fresh = NPC();
  // No new fighter, or still the same one, means the build failed; the old enemy is then kept.
  if (!fresh || fresh == old.get()) co_return;
  if (BaseCharacter* o = old.get()) {
    const engine::Vec3 p = o->transform().position();
    // The newcomer starts 30 units above the beaten one, replacing the spawn point CreateNPC used:
    // from y 2 it begins at y 32.
    fresh->transform().setPosition({p.x, p.y + 30, p.z});
  }
  if (BaseCharacter* p = Player()) {
    // Linked before its entrance, while the camera stays on the old enemy until the new one starts
    // to fight.
    p->_oppenent = fresh;
    fresh->_oppenent = p;
  }
  co_await engine::wait::nextFrame();
  fresh->PlaySound(core::SoundIndex::TELEPORT);
  fresh->PlayAnimation("Tranform_2_2");
  co_await engine::wait::seconds(3);
  fresh->StartFight();
  if (auto* camera = CameraFxHandle::current(); camera && Player())
    camera->SetP(&Player()->object(), &fresh->object());
  co_await engine::wait::seconds(3);
  // The beaten enemy stays in the scene for about six seconds after its successor appears, so the
  // camera has moved off it before it is removed.
  if (BaseCharacter* o = old.get()) engine().destroy(&o->object());
}

void InGameManager::BattleEnd(bool isWin) {
  // The first call decides: a later one, even with the opposite outcome, changes nothing.
  if (isEndBattle_) return;
  isEndBattle_ = true;
  playerWon_ = isWin;
  // From here the fight is over: the clock stops and no input or pause reaches it.
  isFighting = false;
  auto* gm = core::GameManager::I();
  // GameManager is told the outcome before the HUD's caption routine starts.
  if (gm) isWin ? gm->PlayerWin() : gm->PlayerLose();
  if (InGameGUI* gui = InGameGUI::current()) gui->startRoutine(isWin ? gui->WinFX() : gui->LoseFX());
  if (core::TutorialState::isTutorial && gm) gm->setPlayer3(-1);
}

void InGameManager::OnPause() {
  // isFighting is left alone, so OnResume can pick up the fight where it stopped without another
  // intro.
  pause = true;
  // Time stands still and so do the fighters: no input is read, no AI decides, no state steps.
  for (BaseCharacter* f : {Player(), NPC()})
    if (f) {
      f->_isPause = true;
      f->OnPause();
    }
}

void InGameManager::OnResume() {
  pause = false;
  for (BaseCharacter* f : {Player(), NPC()})
    if (f) {
      // The flag is cleared before the callback, mirroring OnPause, so OnResume already finds the
      // fighter unpaused.
      f->_isPause = false;
      f->OnResume();
    }
}

void InGameManager::ResetPlayer() {
  auto* gm = core::GameManager::I();
  if (!gm) return;
  gm->setPlayer(_player);
  gm->setPlayer2(_player2);
  gm->setPlayer3(_player3);
}

void InGameManager::ChangeScene() {
  // A route that is already set stays: after a result popup it holds the popup's name, and only a
  // battle left without one records the menu view.
  if (InGameGUI* gui = InGameGUI::current(); gui && gui->endRoute().empty())
    if (auto* gm = core::GameManager::I()) gui->setEndRoute(shell::viewIndexName(gm->defaultViewIndex));
  auto* overlays = engine().findFirst<shell::GlobalGUI>();
  // The loading overlay is given the scene to go to when there is one; otherwise the scene is
  // loaded directly, and a set-up without a main scene only logs.
  if (overlays && overlays->loadMainMenu)
    overlays->loadMainMenu->ShowBackground(shell::SceneIndex::MainScene);
  else if (engine().hasScene(shell::SceneIndex::MainScene))
    engine().loadScene(shell::SceneIndex::MainScene);
  else
    engine::log::info("[InGameManager] no main scene to go back to");
}

// ------------------------------------------------------------------------------- the hash

int InGameManager::playerMaxHP() const {
  // Without a player fighter the answer is 0, so callers need no check of their own.
  const BaseCharacter* p = Player();
  return p ? p->maxHP : 0;
}

int InGameManager::playerLevel() const {
  const BaseCharacter* p = Player();
  return p ? p->Level : 0;
}

std::uint64_t InGameManager::StateHash() const {
  return fightStateHash(*this);
}

}  // namespace battle
