#pragma once
// Game modes and battle flow: the campaign world map and the pre-battle team dialog so far.
#include "engine/engine.h"

namespace modes {

/// Registers every component type of the game modes; call once at start-up, after the shell's
/// install and before any of their templates is built.
void installModes(engine::Engine& engine);

}  // namespace modes
