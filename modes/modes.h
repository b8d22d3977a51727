#pragma once
// Game modes and battle flow: the campaign world map, the pre-battle team dialog, the VS screen,
// the result popups, the arena hub, the tournament bracket, the PvP lobby and the local
// leaderboard.
#include "engine/engine.h"

namespace modes {

/// Registers every component type of the game modes and installs the leaderboard's boot step;
/// call once at start-up, after the shell's install and before any of their templates is built.
void installModes(engine::Engine& engine);

}  // namespace modes
