#pragma once
// The player's fighter states: idle, move and jump, guard, energy charge, teleport dash, the
// four-hit combo, KI blast, counter, the two hit reactions, dead and win; and the three upper
// tiers: the strong rush, the beam and the ultra.
//
// Every state reads the fighter's input (PlayerControl::inputCtr) and changes state only through
// the fighter's ChangeState. "t" is the state's _runStateTime: 0 on entry, advanced by the frame
// time in the step.
#include <vector>

#include "battle/player/player_control.h"
#include "battle/states/shared_states.h"
#include "core/fighter/character_info.h"
#include "engine/math.h"

namespace battle {

/// The player's trail: its rank's colour.
engine::Color trailColor(const PlayerControl& f);

/// A player state whose body is its own.
class PlayerState : public FighterState {
 public:
  PlayerState(StateID id, PlayerControl& parent) : FighterState(id, parent), _parent(parent) {}

 protected:
  PlayerControl& _parent;
};

class PlayerIdleState final : public IdleStateOf<PlayerControl> {
 public:
  using IdleStateOf::IdleStateOf;
  void CheckNextState() override;
};

class PlayerMoveState final : public MoveStateOf<PlayerControl> {
 public:
  explicit PlayerMoveState(PlayerControl& p) : MoveStateOf(p, {}) {}
  void LoadData() override;
  void ExcuseState() override;
  void CheckNextState() override;
};

class PlayerBlockState final : public BlockStateOf<PlayerControl> {
 public:
  using BlockStateOf::BlockStateOf;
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

class PlayerDashState final : public DashStateOf<PlayerControl> {
 public:
  /// How far from the opponent a teleport lands.
  static constexpr float kLandDistance = 15;
  using DashStateOf::DashStateOf;
  bool CanEnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
};

class PlayerAtkComboState final : public ComboStateOf<PlayerControl> {
 public:
  using ComboStateOf::ComboStateOf;
  void CheckNextState() override;
  const core::AtkStateData& data() const { return stateData_; }
};

class PlayerNormalMoveState final : public BlastStateOf<PlayerControl> {
 public:
  using BlastStateOf::BlastStateOf;
  void CheckNextState() override;
};

class PlayerCounterState final : public CounterStateOf<PlayerControl> {
 public:
  explicit PlayerCounterState(PlayerControl& p) : CounterStateOf(p, true) {}
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
};

class PlayerHitState final : public HitStateOf<PlayerControl> {
 public:
  using HitStateOf::HitStateOf;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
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
class PlayerSuperMoveState final : public RushStateOf<PlayerControl> {
 public:
  using RushStateOf::RushStateOf;
  void CheckNextState() override;
};

/// The beam ("SURGE", UltimateMoveStateID) and the ultra (UlTraMoveStateID): pays the KI, starts
/// the button's cooldown, takes the camera and the highlight overlay, charges (open to a dash
/// attack for chargeEnergyTime, the opponent alerted once), spawns the rank-up's prepare and aura
/// effects and then its one skill at the entry's time (after the glide to the opponent when the
/// beam flashes over a time), and waits for the skill's reports: the end (idle), a clash (the
/// push button shows and screen taps push; only a report ends it), or a lost clash (its own lose
/// hit). Leaving it for any reason stops the glide, hides the push button and gives the camera,
/// the overlay and the battle UI back.
class PlayerSkillMoveState final : public CastStateOf<PlayerControl> {
 public:
  /// The view goes back to the whole stage this long before the skill comes out.
  static constexpr float kResetViewLead = 0.2f;
  using CastStateOf::CastStateOf;
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;
  bool gliding() const { return gliding_; }

 private:
  core::HitDataIndexName loseSlot() const override;
  void showPushButton(bool shown) override;
  void SpawnProjectile(const core::TimedSpawn& entry);
  float timeResetView = 0;
  bool resetView = false;
  // The beam's glide to the flash point; the skill comes out when it ends.
  bool gliding_ = false;
  float glideTime_ = 0;
  engine::Vec3 glideFrom_{}, glideTo_{};
};

}  // namespace battle
