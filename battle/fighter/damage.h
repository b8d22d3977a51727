#pragma once
// How much HP a hit costs, by side. Pure rules over what they read, so each case is a row of a
// table: the caller fills the context from the battle and applies the answer.
#include "core/fighter/hit_data.h"

namespace battle::damage {

struct Context {
  bool isBlock = false;
  bool training = false;       ///< a training fight
  bool fighting = true;        ///< the battle is in its fighting phase
  bool tutorial = false;       ///< the first-launch tutorial fight
  int hp = 0;                  ///< the defender's HP now
  int maxHP = 0;               ///< the defender's maximum HP
  bool boosterPower = false;   ///< the player bought the damage booster (enemy side)
  float dmgBoosterTalent = 0;  ///< the DMG_BOOSTER talent value
  int rankPlayerTest = 0;      ///< GameManager.rankPlayerTest (training fights)
  int playerLevel = 0;         ///< the active hero's level
  int playerHeroId = 0;        ///< GameManager.player
};

/// HP the player's fighter loses; 0 when it takes none (training, outside the fighting phase,
/// in the tutorial below half HP). Never below 1 otherwise.
int playerLoss(const core::HitData& hit, const Context& c);
/// HP the NPC loses: the hero's formula, a tenth when guarded, the booster factor; in training
/// divided by (2 × rankPlayerTest + 3) with no minimum, nothing in the tutorial.
int npcLoss(const core::HitData& hit, const Context& c);

}  // namespace battle::damage
