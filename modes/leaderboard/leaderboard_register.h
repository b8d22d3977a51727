#pragma once
// Registration of the leaderboard's component types, and its step in the boot chain.
#include <functional>

#include "engine/engine.h"

namespace modes {

/// Registers FlagManager, FLeaderBoardManager, FLBItem and PVPPlayerInfo, and installs the boot
/// chain's leaderboard step.
void registerLeaderBoard(engine::Engine& engine);

/// The boot chain's step: the leaderboard (built from its template the first time, with its
/// values) is initialised, then `next` runs.
void InitLeaderBoard(std::function<void()> next);

}  // namespace modes
