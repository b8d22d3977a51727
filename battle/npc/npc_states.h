#pragma once
// The NPC fighter's states. They do what the player's twins do on entry, each frame and on exit,
// but their transition checks ask the AI (AIControl's decision points) instead of reading input;
// the AI then enters the next state through NpcControl::ChangeState, at once or after a delay.
// "t" is the state's `_runStateTime`: 0 on entry, advanced by the scaled frame time.
//
#include <string>

#include "battle/npc/npc_control.h"
#include "battle/states/shared_states.h"
#include "core/fighter/character_info.h"
#include "engine/math.h"

namespace battle {

class AIControl;

/// The NPC's trail: its power level's ghost colour.
engine::Color trailColor(const NpcControl& f);
/// A landed combo hit refills KI below the NPC's own maximum.
bool belowMaxKi(const NpcControl& f);

/// An NPC state whose body is its own.
class NpcState : public FighterState {
 public:
  NpcState(StateID id, NpcControl& parent) : FighterState(id, parent), _parent(parent) {}

 protected:
  NpcControl& _parent;
};

class NPCIdleState : public IdleStateOf<NpcControl> {
 public:
  using IdleStateOf::IdleStateOf;
  void EnterState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  bool wait = false;  ///< this idle pauses for the AI row's idle_time before thinking
};

class NPCMoveState : public MoveStateOf<NpcControl> {
 public:
  static constexpr float kJumpMinDistance = 150;
  explicit NPCMoveState(NpcControl& p) : MoveStateOf(p, {150, 100}) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  engine::Vec2 moveDirection{};  ///< set by the AI; only x is walked
  bool canJump = false;
};

class NPCBlockState : public BlockStateOf<NpcControl> {
 public:
  using BlockStateOf::BlockStateOf;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  /// Raises the guard time left to `seconds`; a shorter one changes nothing.
  void SetBlockTime(float seconds);
  float blockTime = 0;  ///< seconds left to guard
};

class NPCChargeEnergyState : public NpcState {
 public:
  explicit NPCChargeEnergyState(NpcControl& p) : NpcState(StateID::ChargeEnergyStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  bool isMaxKi = false;

 private:
  bool isActiveCharge = false;
  float waitTime = 0;
};

class NPCDashState : public DashStateOf<NpcControl> {
 public:
  static constexpr float kLandingDistance = 15;
  using DashStateOf::DashStateOf;
  void ExcuseState() override;
  void CheckNextState() override;
  /// Only at an opponent in its hard-hit reaction that has not landed, with the KI to pay.
  bool CanEnterState() override;
  /// Another teleport without leaving the state, paying its KI again.
  void ResetDash() { EnterState(); }
};

class NPCAtkComboState : public ComboStateOf<NpcControl> {
 public:
  using ComboStateOf::ComboStateOf;
  void EnterState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  bool isAiThinking = false;  ///< the AI was asked during this hit
};

class NPCNormalMoveState : public BlastStateOf<NpcControl> {
 public:
  static constexpr const char* kFallbackAnimation = "Normal_Skill";
  using BlastStateOf::BlastStateOf;
  void CheckNextState() override;
  /// Another blast without leaving the state: the other hand, its KI paid again.
  void ResetMove();

 private:
  /// The hand's animation, or the first of the skeleton's whose name holds "Normal_Skill";
  /// none: nothing.
  void playHand() override;
  engine::Vec3 aim() const override;
};

class NPCCounterState : public CounterStateOf<NpcControl> {
 public:
  explicit NPCCounterState(NpcControl& p) : CounterStateOf(p, false) {}
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
};

/// The strong rush: dashes along the attack direction with a decaying speed and its ghost trail;
/// its own rush hit landing (the fighter's null report) switches it to the strike, which lasts
/// endAtkTime from then. It never changes state itself: the AI picks the follow-up once the
/// strike is over, or ends the task when the rush ran out without connecting.
class NPCSuperMoveState : public RushStateOf<NpcControl> {
 public:
  using RushStateOf::RushStateOf;
  void CheckNextState() override;
};

/// The beam (UltimateMoveStateID) and the ultra (UlTraMoveStateID): pays the KI, charges (open to
/// a dash attack for chargeEnergyTime), spawns its prepare and aura effects and then its skill at
/// the entry's time, and waits for the skill's reports: the end (idle), a clash (then it pushes
/// every 0 to 0.4 s and only a report ends it), or a lost clash (it takes its own lose hit). It
/// takes the camera (and the highlight overlay) only on the final-boss level or in the tutorial
/// fight, and never while the player's cast shows the overlay. Leaving it returns its
/// effects and completes the AI's task.
class NPCSkillMoveState : public CastStateOf<NpcControl> {
 public:
  using CastStateOf::CastStateOf;
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;

 private:
  /// The final-boss level or the tutorial fight: the NPC's cast takes the camera.
  static bool takesCamera();
  core::HitDataIndexName loseSlot() const override;
  void SpawnProjectile();
  float _pushUltimateMoveSpd = -1;
  bool tookCamera_ = false;
};

class NPCHitState : public HitStateOf<NpcControl> {
 public:
  using HitStateOf::HitStateOf;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;

 private:
  void begin(bool entering);
  void bounceAndLand();
};

class NPCDeadState : public NpcState {
 public:
  static constexpr float gravity = 900;
  static constexpr float friction = 300;
  explicit NPCDeadState(NpcControl& p) : NpcState(StateID::NullStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void hashInto(FightHasher& h) const override;

 private:
  void landed();
  engine::Vec2 _velocity{};
  bool falling_ = false;
};

class NPCWinState : public NpcState {
 public:
  static constexpr float gravity = 500;
  explicit NPCWinState(NpcControl& p) : NpcState(StateID::NullStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void hashInto(FightHasher& h) const override;

 private:
  engine::Vec2 _velocity{};
  bool falling_ = false;
};

}  // namespace battle
