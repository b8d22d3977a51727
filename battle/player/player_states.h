#pragma once
// The player's fighter states: idle, move and jump, guard, energy charge, teleport dash, the
// four-hit combo, KI blast, counter, the two hit reactions, dead and win; and the three upper
// tiers (strong rush, beam, ultra) as they stand until their skills exist: the beam and the ultra
// refuse entry, the strong rush ends at once in idle, the KI blast and the counter fire no shot.
//
// Every state reads the fighter's input (PlayerControl::inputCtr) and changes state only through
// the fighter's ChangeState. "t" is the state's _runStateTime: 0 on entry, advanced by the frame
// time in the step.
#include "battle/states/basic_state.h"
#include "core/fighter/character_info.h"
#include "engine/math.h"

namespace engine {
class SceneObject;
}

namespace battle {

class PlayerControl;

class PlayerState : public BasicState {
 public:
  PlayerState(StateID id, PlayerControl& parent) : BasicState(id), _parent(parent) {}
  void hashInto(FightHasher& h) const override;

 protected:
  float dt() const;
  /// The transitions every ground state shares up to the attack: guard, charge, KI blast (a
  /// refused blast stops the check), beam, ultra. True when the check is over for this frame.
  bool guardChargeAndSkills(bool kiStops);
  PlayerControl& _parent;
  float _runStateTime = 0;
};

class PlayerIdleState final : public PlayerState {
 public:
  explicit PlayerIdleState(PlayerControl& p) : PlayerState(StateID::IdleStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;

 private:
  bool _runAnim = false;
  bool _down = false;
};

class PlayerMoveState final : public PlayerState {
 public:
  static constexpr float smoothedMovementFactor = 20;
  static constexpr float kDustSeconds = 0.2f;
  explicit PlayerMoveState(PlayerControl& p) : PlayerState(StateID::MoveStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  engine::Vec2 moveSpeed{};

 private:
  engine::Vec2 _velocity{};
  float timeSpamFX = 0;
  bool isJump = false;
  bool isDown = false;
};

class PlayerBlockState final : public PlayerState {
 public:
  explicit PlayerBlockState(PlayerControl& p) : PlayerState(StateID::BlockStateID, p) {}
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void CheckNextState() override;
};

class PlayerChargeEnergyState final : public PlayerState {
 public:
  static constexpr const char* kFullKi = "Other.FullKi";
  explicit PlayerChargeEnergyState(PlayerControl& p) : PlayerState(StateID::ChargeEnergyStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  float waitTime() const { return waitTime_; }
  bool isMaxKi() const { return isMaxKi_; }

 private:
  bool isActiveCharge = false;
  float waitTime_ = 0;
  bool isMaxKi_ = false;
};

class PlayerDashState final : public PlayerState {
 public:
  /// How far from the opponent a teleport lands.
  static constexpr float kLandDistance = 15;
  explicit PlayerDashState(PlayerControl& p) : PlayerState(StateID::DashStateID, p) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;

 private:
  core::DashStateData stateData;
  bool isAtk = false;
};

class PlayerAtkComboState final : public PlayerState {
 public:
  PlayerAtkComboState(PlayerControl& p, int comboIndex)
      : PlayerState(StateID::AtkComboStateID, p), _comboIndex(comboIndex) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  int comboIndex() const { return _comboIndex; }
  const core::AtkStateData& data() const { return stateData; }
  bool isHitOP() const { return _isHitOP; }
  bool isHitBlock() const { return _isHitBlock; }

 private:
  const std::string& animation() const;
  int _comboIndex;
  core::AtkStateData stateData;
  float _atkSpeed = 0;
  bool _isHitOP = false, _isHitBlock = false;
  engine::Vec2 _atkDirection{};
};

class PlayerNormalMoveState final : public PlayerState {
 public:
  explicit PlayerNormalMoveState(PlayerControl& p) : PlayerState(StateID::NormalMoveStateID, p) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;

 private:
  bool isLeftHand = false;
  core::NormalMoveData stateData;
  bool isSpawnParticle = false;
  bool isSpawnProjectile = false;
};

class PlayerCounterState final : public PlayerState {
 public:
  explicit PlayerCounterState(PlayerControl& p) : PlayerState(StateID::CounterStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  bool counterActive() const { return counterActive_; }

 private:
  core::CounterStateData stateData;
  float _counterSpeed = 0;
  engine::Vec2 _counterDirection{};
  bool counterActive_ = false;
  int spawnProjectileIndex = 0;
  int spawnFXIndex = 0;
};

class PlayerHitState final : public HitReactionState {
 public:
  PlayerHitState(PlayerControl& p, bool hard)
      : HitReactionState(hard ? StateID::HitHardStateID : StateID::HitNormalStateID), _parent(p), hard_(hard) {}
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  engine::Vec2 direction() const { return hitDirection; }

 private:
  void faceAndPush();
  PlayerControl& _parent;
  bool hard_;
  float _runStateTime = 0;
  float _hitSpeed = 0;
  engine::Vec2 hitDirection{};
};

class PlayerDeadState final : public PlayerState {
 public:
  static constexpr float gravity = 900;
  static constexpr float friction = 300;
  static constexpr float kFallSpeed = 500;
  explicit PlayerDeadState(PlayerControl& p) : PlayerState(StateID::NullStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void hashInto(FightHasher& h) const override;

 private:
  void landed();
  engine::Vec2 _velocity{};
  bool falling_ = false;  ///< entered in the air: lands later
};

class PlayerWinState final : public PlayerState {
 public:
  static constexpr float gravity = 500;
  explicit PlayerWinState(PlayerControl& p) : PlayerState(StateID::NullStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void hashInto(FightHasher& h) const override;

 private:
  engine::Vec2 _velocity{};
  bool falling_ = false;  ///< entered in the air: lands later
};

/// The strong rush entered from the charge by ATK: its rush and hits come with the skills; until
/// then it ends at once, back in idle.
class PlayerSuperMoveState final : public PlayerState {
 public:
  explicit PlayerSuperMoveState(PlayerControl& p) : PlayerState(StateID::SuperMoveStateID, p) {}
  void CheckNextState() override;
};

/// The beam ("KAME") and ultra casting states: refused until their skills exist.
class PlayerSkillMoveState final : public PlayerState {
 public:
  PlayerSkillMoveState(PlayerControl& p, StateID id) : PlayerState(id, p) {}
  bool CanEnterState() override { return false; }
  void CheckNextState() override;
};

}  // namespace battle
