#pragma once
// A battle arena without the battle scene's flow: the stage, the camera, the HUD panels, the
// controller with its seeded generator and two fighters built from their templates, linked and
// ready to fight. The window demo, the tests and the benchmarks stand on it; the battle scene
// builds the same pieces in its own order (intro, music, analytics).
#include <cstdint>
#include <string>
#include <vector>

#include "core/game/game_manager.h"

namespace engine {
class Engine;
}

namespace battle {

class BaseCharacter;
class CameraFxHandle;
class InGameGUI;
class InGameManager;
class MapInfo;

struct ArenaSpec {
  std::vector<int> heroes{0};    ///< hero ids of the player's squad
  std::vector<int> enemies{15};  ///< fighter-table ids of the NPC's squad
  std::string mapPrefab = "map_ember_quarry";
  std::uint64_t seed = 1;
  core::GameMode mode = core::GameMode::VERSUS;
  int chapter = 0;  ///< the campaign position the enemy formulas read
  int level = 1;
  bool withHud = true;
};

struct Arena {
  InGameManager* battle = nullptr;
  CameraFxHandle* camera = nullptr;
  MapInfo* map = nullptr;
  InGameGUI* gui = nullptr;
  BaseCharacter* player = nullptr;
  BaseCharacter* npc = nullptr;
  explicit operator bool() const { return battle && player && npc && map; }
};

/// Builds the arena in the engine's current scene; the tables are loaded when they are not.
/// A missing template is logged and leaves its piece null.
Arena buildArena(engine::Engine& engine, const ArenaSpec& setup);

/// Lets the fight run: the loading is over, both fighters enter idle and the clock starts.
void startArenaFight(Arena& arena);

}  // namespace battle
