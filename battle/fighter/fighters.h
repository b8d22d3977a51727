#pragma once
// The two fighters of a battle, built from "Characters/PLAYER" and "Characters/AI": the
// player's heroes and the computer's team. What they share is in BaseCharacter; here are their
// building and power rules. The NPC has its own (battle/npc/); until the player's state set exists
// it runs the stand-in states, driven through its `intent`.
#include "battle/fighter/base_character.h"
#include "battle/npc/npc_control.h"

namespace battle {

/// What both sides do the same way until their own state sets and routines exist.
class StandInFighter : public BaseCharacter {
 public:
  void StartFight() override { ChangeState(states.idleState); }
  void OnWin() override { ChangeState(states.winState); }
  /// Once: the dead state, then the knock-out flag and an empty HP bar.
  void OnDead() override;
  void RebornWithCharStart() override { ChangeState(states.deadState); }
  void RebornWithCharEnter() override { PlayAnimation("Jump_Down_1"); }
  void RebornWithCharComplete() override { ChangeState(states.idleState); }

 protected:
  void BuildStates() override { BuildStandInStates(); }
};

class PlayerControl : public StandInFighter {
 public:
  PlayerControl();
  void InitFighter(const std::vector<int>& charIds, bool isHero) override;
  using BaseCharacter::InitFighter;
  void LoadLevelPower() override;
  void SwitchChar(int slot) override;
  /// The active member may use its ultra.
  bool unlockUltra = false;
  std::string typeName() const override { return "PlayerControl"; }
};

}  // namespace battle
