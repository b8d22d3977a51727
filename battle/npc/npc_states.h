#pragma once
// The NPC fighter's states. They do what the player's twins do on entry, each frame and on exit,
// but their transition checks ask the AI (AIControl's decision points) instead of reading input;
// the AI then enters the next state through NpcControl::ChangeState, at once or after a delay.
// "t" is the state's `_runStateTime`: 0 on entry, advanced by the scaled frame time.
//
#include <string>
#include <vector>

#include "battle/states/basic_state.h"
#include "battle/states/strong_rush.h"
#include "core/fighter/character_info.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Random;
class SceneObject;
}  // namespace engine

namespace battle {

class AIControl;
class BaseSkill;
class NpcControl;

/// What every NPC state has: its fighter, t, and the way to the AI and the fight's generator.
class NpcState : public BasicState {
 public:
  NpcState(StateID id, NpcControl& parent) : BasicState(id), _parent(parent) {}
  void hashInto(FightHasher& h) const override;

 protected:
  AIControl* ai() const;
  static engine::Random& random();
  float dt() const;
  bool airborne() const;
  NpcControl& _parent;
  float _runStateTime = 0;
};

class NPCIdleState : public NpcState {
 public:
  explicit NPCIdleState(NpcControl& p) : NpcState(StateID::IdleStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  bool wait = false;  ///< this idle pauses for the AI row's idle_time before thinking

 private:
  bool _runAnim = false;
  bool _down = false;
};

class NPCMoveState : public NpcState {
 public:
  static constexpr float smoothedMovementFactor = 20;
  static constexpr float kJumpMinDistance = 150;
  explicit NPCMoveState(NpcControl& p) : NpcState(StateID::MoveStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  engine::Vec2 moveDirection{};  ///< set by the AI; only x is walked
  bool canJump = false;
  engine::Vec2 moveSpeed{150, 100};

 private:
  engine::Vec2 _velocity{};
  float timeSpamFX = 0;
  bool isJump = false;
  bool isDown = false;
};

class NPCBlockState : public NpcState {
 public:
  explicit NPCBlockState(NpcControl& p) : NpcState(StateID::BlockStateID, p) {}
  void EnterState() override;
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

class NPCDashState : public NpcState {
 public:
  static constexpr float kLandingDistance = 15;
  explicit NPCDashState(NpcControl& p) : NpcState(StateID::DashStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  /// Only at an opponent in its hard-hit reaction that has not landed, with the KI to pay.
  bool CanEnterState() override;
  void hashInto(FightHasher& h) const override;
  /// Another teleport without leaving the state, paying its KI again.
  void ResetDash();
  const core::DashStateData& stateData() const { return stateData_; }

 private:
  void begin();
  core::DashStateData stateData_;
  bool isAtk = false;  ///< the teleport has landed
};

class NPCAtkComboState : public NpcState {
 public:
  NPCAtkComboState(NpcControl& p, int comboIndex)
      : NpcState(StateID::AtkComboStateID, p), _comboIndex(comboIndex) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  int comboIndex() const { return _comboIndex; }
  bool isHitOP() const { return _isHitOP; }
  bool isHitBlock() const { return _isHitBlock; }
  const core::AtkStateData& stateData() const { return stateData_; }
  bool isAiThinking = false;  ///< the AI was asked during this hit

 private:
  int _comboIndex;
  core::AtkStateData stateData_;
  float _atkSpeed = 0;
  bool _isHitOP = false, _isHitBlock = false;
  engine::Vec2 _atkDirection{};
};

class NPCNormalMoveState : public NpcState {
 public:
  static constexpr const char* kFallbackAnimation = "Normal_Skill";
  explicit NPCNormalMoveState(NpcControl& p) : NpcState(StateID::NormalMoveStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  bool CanEnterState() override;
  void hashInto(FightHasher& h) const override;
  /// Another blast without leaving the state: the other hand, its KI paid again.
  void ResetMove();
  const core::NormalMoveData& stateData() const { return stateData_; }

 private:
  /// The hand's animation, or the first of the skeleton's whose name holds "Normal_Skill";
  /// none: nothing.
  void playHand();
  core::NormalMoveData stateData_;
  bool isLeftHand = false;
  bool isSpawnParticle = false;
  bool isSpawnProjectile = false;
};

class NPCCounterState : public NpcState {
 public:
  explicit NPCCounterState(NpcControl& p) : NpcState(StateID::CounterStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  bool counterActive() const { return counterActive_; }

 private:
  core::CounterStateData stateData_;
  bool counterActive_ = false;
  float _counterSpeed = 0;
  engine::Vec2 _counterDirection{};
  int spawnProjectileIndex = 0;
  int spawnFXIndex = 0;
};

/// The strong rush. Until it has its own rush it hands back to the AI at its first check.
/// The strong rush: dashes along the attack direction with a decaying speed and its ghost trail;
/// its own rush hit landing (the fighter's null report) switches it to the strike, which lasts
/// endAtkTime from then. It never changes state itself: the AI picks the follow-up once the
/// strike is over, or ends the task when the rush ran out without connecting.
class NPCSuperMoveState : public NpcState {
 public:
  explicit NPCSuperMoveState(NpcControl& p) : NpcState(StateID::SuperMoveStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;
  bool connected() const { return rush_.connected(); }
  float pushSpeed() const { return rush_.pushSpeed(); }

 private:
  StrongRush rush_;
};

/// The beam (UltimateMoveStateID) and the ultra (UlTraMoveStateID): pays the KI, charges (open to
/// a dash attack for chargeEnergyTime), spawns its prepare and aura effects and then its skill at
/// the entry's time, and waits for the skill's reports: the end (idle), a clash (then it pushes
/// every 0 to 0.4 s and only a report ends it), or a lost clash (it takes its own lose hit). It
/// takes the camera (and the highlight overlay) only on the final-boss level or in the tutorial
/// fight, and never while the player's cast shows the overlay. Leaving it returns its
/// effects and completes the AI's task.
class NPCSkillMoveState : public NpcState {
 public:
  NPCSkillMoveState(NpcControl& p, StateID id) : NpcState(id, p) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void CheckNextState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;

  const core::SkillMoveData& stateData() const;
  BaseSkill* superSkill() const { return superSkill_.get(); }
  bool hitUltimateMove = false;  ///< clash mode
  bool isSpawnProjectile = false;

 private:
  bool isUltra() const { return ID() == StateID::UlTraMoveStateID; }
  /// The final-boss level or the tutorial fight: the NPC's cast takes the camera.
  static bool takesCamera();
  void spawnEffect(const core::ParticleEffect& fx, std::vector<engine::SceneObject*>& keep);
  void SpawnProjectile();
  void returnEffects();
  core::UltimateMoveData ultimate_;
  core::UltraMoveData ultra_;
  std::vector<engine::SceneObject*> prepareFxSpawn, auraFxSpawn;
  int spawnPrepareFxIndex = 0, spawnAuraFxIndex = 0;
  engine::Vec3 atkDirection{};
  float _pushUltimateMoveSpd = -1;
  bool tookCamera_ = false;
  engine::Handle<BaseSkill> superSkill_;
};

class NPCHitState : public HitReactionState {
 public:
  NPCHitState(NpcControl& p, bool hard)
      : HitReactionState(hard ? StateID::HitHardStateID : StateID::HitNormalStateID),
        _parent(p),
        hard_(hard) {}
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;

 private:
  void begin(bool entering);
  void bounceAndLand();
  NpcControl& _parent;
  bool hard_;
  float _runStateTime = 0;
  float _hitSpeed = 0;
  engine::Vec2 hitDirection{};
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
