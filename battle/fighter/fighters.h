#pragma once
// What both sides run on until their own state sets exist: the stand-in states, driven
// through a fighter's `intent`. What both sides share is in BaseCharacter; the player's fighter
// is battle/player/player_control.h, the computer's battle/npc/npc_control.h.
#include "battle/fighter/base_character.h"
#include "battle/npc/npc_control.h"

namespace battle {

/// What both sides do the same way until their own state sets and routines exist.
class StandInFighter : public BaseCharacter {
 public:
  void StartFight() override { ChangeState(states.idleState); }
  void OnWin() override { ChangeState(states.winState); }
  /// Once: on the computer's side the battle is won for the player (in a survival run the next
  /// enemy is announced instead); then the dead state, the knock-out flag and an empty HP bar.
  void OnDead() override;
  void RebornWithCharStart() override { ChangeState(states.deadState); }
  void RebornWithCharEnter() override { PlayAnimation("Jump_Down_1"); }
  void RebornWithCharComplete() override { ChangeState(states.idleState); }

 protected:
  void BuildStates() override { BuildStandInStates(); }
};

}  // namespace battle
