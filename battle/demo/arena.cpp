/*
 * Assembles a fight in dependency order: tables, then the global selection of squads and campaign
 * position, then camera, map and HUD, then the controller, and last the fighters, which are placed
 * at the map's spawn points and linked. The pieces come back as plain pointers in an Arena, to be
 * tested before use. Nothing fights until startArenaFight is called on the result.
 */
#include "battle/demo/arena.h"

#include "battle/camera/camera_fx_handle.h"
#include "battle/fighter/base_character.h"
#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "core/game/map_selection.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/templates.h"

namespace battle {

namespace {
// One missing table is enough to trigger a full Init; the empty callback means nothing here reacts
// to its completion.
void ensureTables() {
  if (core::ConfigDataManager::configHeroData && core::ConfigDataManager::configFighterNPC) return;
  if (auto* tables = core::ConfigDataManager::I()) tables->Init([] {});
}

// Returns null, after logging, both when the template cannot be made and when it carries no
// fighter. Without a spawn point the fighter keeps the position it has after InitFighter.
BaseCharacter* buildFighter(engine::Engine& e, const char* path, const std::vector<int>& ids, bool hero,
                            engine::SceneObject* spawn) {
  engine::SceneObject* o = engine::Templates::of(e).instantiate(path);
  BaseCharacter* f = o ? o->getComponent<BaseCharacter>() : nullptr;
  if (!f) {
    engine::log::error(std::string("[Arena] no fighter in '") + path + "'");
    return nullptr;
  }
  f->InitFighter(ids, hero);
  if (spawn) f->transform().setPosition(spawn->transform().position());
  return f;
}
}  // namespace

Arena buildArena(engine::Engine& e, const ArenaSpec& setup) {
  ensureTables();
  Arena a;
  auto* gm = core::GameManager::I();
  if (gm) {
    gm->gameMode = setup.mode;
    // Empty squad places are written as -1, so ids left from an earlier fight do not linger:
    // heroes {0, 3} gives 0, 3, -1.
    gm->setPlayer(setup.heroes.empty() ? -1 : setup.heroes[0]);
    gm->setPlayer2(setup.heroes.size() > 1 ? setup.heroes[1] : -1);
    gm->setPlayer3(setup.heroes.size() > 2 ? setup.heroes[2] : -1);
    gm->npc = setup.enemies.empty() ? -1 : setup.enemies[0];
    gm->npc2 = setup.enemies.size() > 1 ? setup.enemies[1] : -1;
    gm->npc3 = setup.enemies.size() > 2 ? setup.enemies[2] : -1;
  }
  core::MapSelection::MapSelected = setup.chapter;
  core::MapSelection::LevelSelected = setup.level;
  if (gm) gm->SetEnemyAI();  // as the launch does: the NPC's AI level follows the campaign position

  engine::Templates& templates = engine::Templates::of(e);
  if (engine::SceneObject* cam = templates.instantiate("Battle/BattleCamera"))
    a.camera = cam->getComponent<CameraFxHandle>();
  if (engine::SceneObject* map = templates.instantiate("Map/" + setup.mapPrefab))
    a.map = map->getComponent<MapInfo>();
  if (setup.withHud)
    if (engine::SceneObject* hud = templates.instantiate("ui/InGame/InGameGUI"))
      a.gui = hud->getComponent<InGameGUI>();
  a.battle = &e.createObject("InGameManager").addComponent<InGameManager>();
  // Seeded before the fighters are built, so any draw they make from the battle's generator during
  // setup already follows the seed.
  a.battle->seedFight(setup.seed);
  a.battle->currentMap = a.map;
  a.player = buildFighter(e, "Characters/PLAYER", setup.heroes, true, a.map ? a.map->p1SpawmPoint : nullptr);
  a.npc = buildFighter(e, "Characters/AI", setup.enemies, false, a.map ? a.map->p2SpawmPoint : nullptr);
  if (a.player && a.npc) a.battle->LinkFighters(*a.player, *a.npc);
  return a;
}

void startArenaFight(Arena& a) {
  // Camera and HUD are optional, but without battle, both fighters and map the call does nothing.
  if (!a) return;
  a.battle->hideLoading = true;
  a.battle->isFighting = true;
  a.player->StartFight();
  a.npc->StartFight();
  if (a.camera) a.camera->Flash();
}

}  // namespace battle
