#pragma once
// The computer's fighter: a BaseCharacter whose transitions its AI (AIControl, the component on
// the same object) decides instead of input. Here are its building and power rules (no KI at the
// start of every member), its frame step (the AI's delayed change, the state's step and
// transition check, then the one-frame alerts dropped), the hooks the AI hears the player through,
// and its last knock-out (the player has won, or the next survival enemy is announced).
#include <array>

#include "battle/fighter/base_character.h"

namespace battle {

class AIControl;
class NPCAtkComboState;
class NPCBlockState;
class NPCChargeEnergyState;
class NPCCounterState;
class NPCDashState;
class NPCDeadState;
class NPCHitState;
class NPCIdleState;
class NPCMoveState;
class NPCNormalMoveState;
class NPCSkillMoveState;
class NPCSuperMoveState;
class NPCWinState;

class NpcControl : public BaseCharacter {
 public:
  NpcControl();

  // The state objects by role, typed for the AI (the shared `states` holds the same objects).
  NPCIdleState* idleState = nullptr;
  NPCMoveState* moveState = nullptr;
  std::array<NPCAtkComboState*, 6> atkComboState{};  ///< slots 0-3 used
  NPCDashState* dashState = nullptr;
  NPCBlockState* blockState = nullptr;
  NPCCounterState* counterState = nullptr;
  NPCChargeEnergyState* chargeEnergyState = nullptr;
  NPCNormalMoveState* normalMoveState = nullptr;
  NPCSkillMoveState* ultimateMoveState = nullptr;
  NPCSkillMoveState* ultraMoveState = nullptr;
  NPCSuperMoveState* superMoveState = nullptr;
  NPCHitState* hitNormalState = nullptr;
  NPCHitState* hitHardState = nullptr;
  NPCDeadState* deadState = nullptr;
  NPCWinState* winState = nullptr;
  AIControl* aiControl = nullptr;
  int currentAtkIndex = 0;  ///< written by SetAtkIndex, never read
  bool isBigBoss = false;   ///< campaign level 14; never read
  int bossState = 0;
  bool isWaitChangeBossState = false;  ///< nothing sets it: the boss change never starts
  bool isInit = false;                 ///< built: the frame step runs

  void InitFighter(const std::vector<int>& charIds, bool isHero) override;
  using BaseCharacter::InitFighter;
  void LoadLevelPower() override;
  void SwitchChar(int slot) override;
  void StartFight() override;
  void OnWin() override;
  void OnDead() override;
  void OnPause() override;
  void OnResume() override;
  void AlertAI(StateID stateId) override;
  void AlertUltimateMove() override;
  void RebornWithCharStart() override;
  void RebornWithCharEnter() override;
  void RebornWithCharComplete() override;
  void FrameStep() override;

  void SetAtkIndex(int index) { currentAtkIndex = index; }
  /// KI exactly at its maximum.
  bool IsMaxKi() const { return KI() == maxKI; }
  /// Unit direction to the opponent, like GetOpDirection.
  engine::Vec3 GetSkillDirection() const { return GetOpDirection(); }
  /// The place of one of this fighter's states in its set (stable from run to run), or -1.
  int StateSlot(const BasicState* state) const;
  /// The last member is down and waits for the opponent's strong skill to end.
  bool deathPending() const { return deathPending_; }

  std::string typeName() const override { return "NpcControl"; }

 protected:
  void BuildStates() override;
  void hashSide(FightHasher& h) const override;

 private:
  void FinishDeath();
  bool deathPending_ = false;
};

}  // namespace battle
