#pragma once
// A fight to look at without the menus: three heroes against a campaign team on a stage, the
// heroes run by the demo bot and the team by its AI, with the panels. The script command "fight-demo [SEED]"
// builds it (in the window: auraclash --window --script FILE); the battle scene's own flow comes later.
#include <cstdint>
#include <string>

#include "battle/demo/arena.h"

namespace engine {
class Engine;
}

namespace battle {

/// Loads the battle scene's slot, then builds and starts the demo fight in it.
Arena buildFightDemo(engine::Engine& engine, std::uint64_t seed);

/// Casts a skill template from the player's or the NPC's fighter of the running fight toward its
/// opponent, with the offset of the caster's own move entry for it (a default one when it has
/// none), so a skill can be looked at in the window; "SURGE" or "ULTRA" enters the fighter's own
/// beam or ultra casting state instead, its KI filled. Returns what went wrong, or "".
std::string castDemoSkill(engine::Engine& engine, bool fromPlayer, const std::string& templatePath);

}  // namespace battle
