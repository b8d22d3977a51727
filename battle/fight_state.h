#pragma once
// The state hash of a fight's frame: the fight's generator, clock and phase flags, both fighters
// (position, squad, HP, KI, state and its timers, mover, animation, knock-out switch), the
// panels, the skill cooldowns and the camera's framing. Cosmetic state (shake, effects in the
// pool, sounds) is left out: it never feeds back into the fight.
#include <cstdint>

namespace battle {

class InGameManager;

std::uint64_t fightStateHash(const InGameManager& battle);

}  // namespace battle
