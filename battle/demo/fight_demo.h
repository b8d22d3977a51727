#pragma once
// A fight to look at without the menus: three heroes against a campaign team on a stage, the
// heroes run by the demo bot and the team by its AI, with the panels. The script command "fight-demo [SEED]" builds it
// (in the window: auraclash --window --script FILE); the battle scene's own flow comes later.
#include <cstdint>

#include "battle/demo/arena.h"

namespace engine {
class Engine;
}

namespace battle {

/// Loads the battle scene's slot, then builds and starts the demo fight in it.
Arena buildFightDemo(engine::Engine& engine, std::uint64_t seed);

}  // namespace battle
