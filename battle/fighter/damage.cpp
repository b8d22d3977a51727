/*
 * Works out the HP loss from the hit record and the context alone, keeping nothing between calls.
 */
#include "battle/fighter/damage.h"

#include <algorithm>

namespace battle::damage {

int playerLoss(const core::HitData& hit, const Context& c) {
  if (c.training || !c.fighting) return 0;
  if (c.tutorial && c.hp < c.maxHP / 2) return 0;
  const float f = c.isBlock ? 0.1f : 1.0f;
  return static_cast<int>(std::max(static_cast<float>(hit.getDamage_NPC()) * f, 1.0f));
}

int npcLoss(const core::HitData& hit, const Context& c) {
  const float base = static_cast<float>(hit.getDamage(c.playerLevel, c.playerHeroId));
  const float f = c.isBlock ? 0.1f : 1.0f;
  if (c.training) {
    if (c.tutorial) return 0;
    // Fractions are dropped twice: a guarded base of 57 gives 5.7, cut to 5, and with
    // rankPlayerTest 1 that is 5 / 5 = 1.
    return static_cast<int>(f * base) / (2 * c.rankPlayerTest + 3);
  }
  const float boost = c.boosterPower ? c.dmgBoosterTalent + 1.2f : 1.0f;
  return static_cast<int>(std::max(f * base * boost, 1.0f));
}

}  // namespace battle::damage
