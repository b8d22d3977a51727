/*
 * Fills the shell's three battle scenes: installing registers one callback for each scene index,
 * and each callback builds the templates first and the controller last, with a flag choosing
 * whether the lessons are added.
 */
#include "battle/scenes/battle_scenes.h"

#include "battle/in_game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"

namespace battle {

InGameManager* buildBattleScene(engine::Engine& e, bool tutorial) {
  engine::Templates& templates = engine::Templates::of(e);
  // A template that fails to instantiate is logged and the loop goes on, so the other pieces and
  // the controller are still created.
  for (const char* path : {kCameraTemplate, kHudTemplate})
    if (!templates.instantiate(path)) engine::log::error(std::string("[Battle] the scene misses ") + path);
  // The lessons bind the HUD's buttons, so they come after it.
  if (tutorial && !templates.instantiate(kTutorialTemplate))
    engine::log::error(std::string("[Battle] the scene misses ") + kTutorialTemplate);
  auto& battle = e.createObject("InGameManager").addComponent<InGameManager>();
  battle.playsScene = true;
  return &battle;
}

void installBattleScenes() {
  shell::setSceneContent(shell::SceneIndex::Battle, [](engine::Engine& e) { buildBattleScene(e, false); });
  shell::setSceneContent(shell::SceneIndex::Tutorial, [](engine::Engine& e) { buildBattleScene(e, true); });
  shell::setSceneContent(shell::SceneIndex::Battle3vs3,
                         [](engine::Engine& e) { buildBattleScene(e, false); });
}

}  // namespace battle
