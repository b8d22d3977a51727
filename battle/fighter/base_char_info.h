#pragma once
// One squad member: who it is, its tuning (the fight's own copy) and its HP and KI, kept in step
// with the fighter while it is the active member.
#include <memory>
#include <vector>

#include "core/fighter/character_info.h"

namespace battle {

struct BaseCharInfo {
  int charId = -1;  ///< hero id on the player's side, fighter-table id on the NPC's side
  bool isHero = false;
  int level = 0;                                                     ///< hero level (0 for enemies)
  int rankUp = 0;                                                    ///< rank-ups of the hero
  std::vector<std::shared_ptr<core::CharacterInfo>> levelPowerInfo;  ///< one power level
  int maxHP = 0;
  int hp = 0;
  float maxKI = 0;
  float ki = 0;
};

}  // namespace battle
