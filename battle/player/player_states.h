#pragma once
// The player's fighter states: idle, move and jump, guard, energy charge, teleport dash, the
// four-hit combo, KI blast, counter, the two hit reactions, dead and win; and the three upper
// tiers: the strong rush, the beam and the ultra.
//
// Every state reads the fighter's input (PlayerControl::inputCtr) and changes state only through
// the fighter's ChangeState. "t" is the state's _runStateTime: 0 on entry, advanced by the frame
// time in the step.
#include <vector>

#include "battle/states/basic_state.h"
#include "battle/states/strong_rush.h"
#include "core/fighter/character_info.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class SceneObject;
}

namespace battle {

class BaseSkill;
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
      : HitReactionState(hard ? StateID::HitHardStateID : StateID::HitNormalStateID),
        _parent(p),
        hard_(hard) {}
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

/// The strong rush entered from the charge by ATK: dashes along the attack direction with a
/// decaying speed and the rank-coloured trail; its own rush hit landing (the fighter's null
/// report) switches it to the strike, which lasts endAtkTime from then. It ends in idle after
/// endMoveTime when it never connected.
class PlayerSuperMoveState final : public PlayerState {
 public:
  explicit PlayerSuperMoveState(PlayerControl& p) : PlayerState(StateID::SuperMoveStateID, p) {}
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

/// The beam ("SURGE", UltimateMoveStateID) and the ultra (UlTraMoveStateID): pays the KI, starts
/// the button's cooldown, takes the camera and the highlight overlay, charges (open to a dash
/// attack for chargeEnergyTime, the opponent alerted once), spawns the rank-up's prepare and aura
/// effects and then its one skill at the entry's time (after the glide to the opponent when the
/// beam flashes over a time), and waits for the skill's reports: the end (idle), a clash (the
/// push button shows and screen taps push; only a report ends it), or a lost clash (its own lose
/// hit). Leaving it for any reason stops the glide, hides the push button and gives the camera,
/// the overlay and the battle UI back.
class PlayerSkillMoveState final : public PlayerState {
 public:
  /// The view goes back to the whole stage this long before the skill comes out.
  static constexpr float kResetViewLead = 0.2f;
  PlayerSkillMoveState(PlayerControl& p, StateID id) : PlayerState(id, p) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void CheckNextState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;

  const core::SkillMoveData& stateData() const;
  BaseSkill* superSkill() const;
  bool gliding() const { return gliding_; }
  bool hitUltimateMove = false;  ///< clash mode
  bool isSpawnProjectile = false;

 private:
  bool isUltra() const { return ID() == StateID::UlTraMoveStateID; }
  void spawnEffect(const core::ParticleEffect& fx, std::vector<engine::SceneObject*>& keep);
  void SpawnProjectile(const core::TimedSpawn& entry);
  void returnEffects();
  core::UltimateMoveData ultimate_;
  core::UltraMoveData ultra_;
  std::vector<engine::SceneObject*> prepareFxSpawn, auraFxSpawn;
  int spawnPrepareFxIndex = 0, spawnAuraFxIndex = 0;
  engine::Vec3 atkDirection{};
  float timeResetView = 0;
  bool resetView = false;
  // The beam's glide to the flash point; the skill comes out when it ends.
  bool gliding_ = false;
  float glideTime_ = 0;
  engine::Vec3 glideFrom_{}, glideTo_{};
  engine::Handle<BaseSkill> superSkill_;
};

}  // namespace battle
