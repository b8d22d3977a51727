#pragma once
// Where a fight's random numbers come from. The fight draws only from its own generator, seeded
// once at set-up; cosmetic draws (camera shake, music) come from a separate stream so that
// adding one never changes how a fight goes.
#include <cstdint>

#include "engine/random.h"

namespace battle {

/// The seed of a new fight, drawn from the game's logic stream.
std::uint64_t drawFightSeed();

/// The running battle's own generator (InGameManager::random), or null outside a battle. Fight
/// logic outside the controller (the AI's rolls, the states' draws) takes its draws from here.
engine::Random* fightRandom();

/// The stream of cosmetic draws (shake jitter, music choice): never read by fight logic.
engine::Random& cosmeticRandom();

}  // namespace battle
