/*
 * Prepares the global data a fight relies on, builds an arena from it and puts a bot on the
 * player's side; a separate entry point makes either fighter of the running battle cast a skill.
 * Setup runs in a fixed order, since hero levels, portraits and the enemy squad are looked up in
 * tables that must be loaded first. Casting works on whichever battle is current, not only on one
 * built here.
 */
#include "battle/demo/fight_demo.h"

#include "battle/demo/fight_bot.h"
#include "battle/fighter/base_character.h"
#include "battle/in_game_manager.h"
#include "battle/skills/skill_types.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "shell/scenes/scene_index.h"

namespace battle {

Arena buildFightDemo(engine::Engine& e, std::uint64_t seed) {
  // Outside a frame the switch is at once, and the boot chain goes with the scene it ran in. The
  // empty scene: a battle scene would start a fight of its own under this one, its HUD drawn over
  // this one's.
  if (e.hasScene(shell::SceneIndex::EmptyScene)) e.loadScene(shell::SceneIndex::EmptyScene);
  if (auto* data = core::DataManager::I(); data && !data->saveData) data->Init();
  if (auto* tables = core::ConfigDataManager::I(); tables && !core::ConfigDataManager::configHeroData)
    tables->Init([] {});
  const std::vector<int> heroes{0, 3, 8};
  // Sets level 9 in the stored preferences under each hero's save key, before the fighters are
  // built. The ids index the table directly, so it needs at least nine records.
  if (const auto& table = core::ConfigDataManager::configHeroData)
    for (int id : heroes) e.prefs().setInt(table->records[static_cast<size_t>(id)].saveKey + "level", 9);
  // Fills the list only when it is empty, with one name per fighter record in id order:
  // "battle/fighter_0", "battle/fighter_1" and so on.
  if (auto* gm = core::GameManager::I();
      gm && gm->spriteChars.empty() && core::ConfigDataManager::configFighterNPC)
    for (size_t id = 0; id < core::ConfigDataManager::configFighterNPC->records.size(); ++id)
      gm->spriteChars.push_back("battle/fighter_" + std::to_string(id));
  // These indices must match the chapter and level passed below, so that the squad and the
  // campaign position describe the same stage.
  const auto& level = core::ConfigDataManager::configBattleMap->maps[1].level[2];
  Arena a = buildArena(e, {.heroes = heroes,
                           .enemies = {level.npc1, level.npc2, level.npc3},
                           .seed = seed,
                           .chapter = 1,
                           .level = 2});
  // An incomplete arena is returned unstarted, for the caller to test.
  if (!a) return a;
  startArenaFight(a);
  a.player->object().addComponent<FightBot>().fighter = a.player;  // the NPC fights with its AI
  return a;
}

std::string castDemoSkill(engine::Engine&, bool fromPlayer, const std::string& templatePath) {
  InGameManager* battle = InGameManager::current();
  BaseCharacter* caster = battle ? (fromPlayer ? battle->Player() : battle->NPC()) : nullptr;
  if (!caster) return "no fight is running";
  // SURGE and ULTRA: the fighter's own casting state, with the KI for it.
  if (templatePath == "SURGE" || templatePath == "ULTRA") {
    BasicState* state =
        templatePath == "SURGE" ? caster->states.ultimateMoveState : caster->states.ultraMoveState;
    if (!state) return "the fighter has no " + templatePath + " state";
    const core::CharacterInfo& info = caster->currentPowerData();
    // The two move types differ, so one is cast to the shared base to give the conditional a
    // single type.
    const float cost =
        (templatePath == "SURGE" ? static_cast<const core::SkillMoveData&>(info.ultimateMoveData)
                                 : info.ultraMoveData)
            .kiCost;
    // The maximum is raised only when it is below the cost: with a maximum of 100, a cost of 150
    // makes it 150, while a cost of 50 leaves it at 100. KI is then filled to that maximum before
    // CanEnterState is asked, and stays so even if the state refuses.
    if (caster->maxKI < cost) caster->maxKI = cost;
    caster->setKI(caster->maxKI);
    if (!state->CanEnterState()) return templatePath + " refused";
    caster->ChangeState(state);
    return {};
  }
  core::TimedSpawn entry{templatePath, 0, {30, 10, 0}, false};
  const core::CharacterInfo& info = caster->currentPowerData();
  // Searches the single projectile and the list of both moves for this template. Later matches
  // overwrite earlier ones, so an ultra entry wins over an ultimate one; with no match the default
  // offset {30, 10, 0} stays.
  for (const core::SkillMoveData* move : {static_cast<const core::SkillMoveData*>(&info.ultimateMoveData),
                                          static_cast<const core::SkillMoveData*>(&info.ultraMoveData)}) {
    std::vector<core::TimedSpawn> entries{move->projectile};
    entries.insert(entries.end(), move->projectiles.begin(), move->projectiles.end());
    for (const core::TimedSpawn& e : entries)
      if (e.prefab == templatePath) entry.offset = e.offset;
  }
  const BaseCharacter* op = caster->opponent();
  // Casts to the right when there is no opponent or both stand at the same x.
  const bool right = !op || op->transform().position().x >= caster->transform().position().x;
  engine::SceneObject* made = nullptr;
  // On failure, made tells the two cases apart: an object was created but has no skill, or nothing
  // was created.
  if (!castSkill(*caster, entry, engine::Vec2{right ? 1.0f : -1.0f, 0}, &made))
    return made ? templatePath + " carries no skill" : templatePath + " could not be made";
  return {};
}

}  // namespace battle
