#pragma once
// The state bodies the player's, the NPC's and the stand-in states share, one template each on
// the side's fighter type. A side's state derives from one and adds what is its own: mostly the
// transition check (input, AI or intent), sometimes a step or a hook. What a side does apart
// (the trail colour, when a landed hit refills KI) is a free function of its fighter type
// (fighter_state.h). The bodies are defined in shared_states_impl.h and built once per side in
// the side's states file.
#include <string>
#include <vector>

#include "battle/states/fighter_state.h"
#include "battle/states/strong_rush.h"
#include "core/fighter/character_info.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class SceneObject;
}

namespace battle {

class BaseSkill;

/// Idle: the idle animation once grounded, the fall animation once a jump turns down.
template <class Fighter>
class IdleStateOf : public FighterState {
 public:
  explicit IdleStateOf(Fighter& p) : FighterState(StateID::IdleStateID, p), _parent(p) {}
  void EnterState() override;
  void ExcuseState() override;
  void hashInto(FightHasher& h) const override;

 protected:
  Fighter& _parent;
  bool _runAnim = false;
  bool _down = false;
};

/// Walking and jumping: the side steers; this holds the jump animations, the walk against walls
/// and the dust.
template <class Fighter>
class MoveStateOf : public FighterState {
 public:
  static constexpr float smoothedMovementFactor = 20;
  static constexpr float kDustSeconds = 0.2f;
  MoveStateOf(Fighter& p, engine::Vec2 speed)
      : FighterState(StateID::MoveStateID, p), moveSpeed(speed), _parent(p) {}
  void EnterState() override;
  void hashInto(FightHasher& h) const override;
  engine::Vec2 moveSpeed;

 protected:
  /// Takes off: the jump starts and its rising animations play.
  void startJump();
  /// In a jump: the falling animation once it turns down, the landing and the run once grounded.
  void followJump();
  /// Walks `dx` along the ground; a wall stop also stops the speed.
  void walk(float dx);
  /// Dust every kDustSeconds while walking on the ground.
  void kickDust();
  void hashStride(FightHasher& h) const;
  Fighter& _parent;
  engine::Vec2 _velocity{};
  float timeSpamFX = 0;
  bool isJump = false;
  bool isDown = false;
};

/// Guard: its sound and animation; a hit on the guard turns the fighter to the opponent.
template <class Fighter>
class BlockStateOf : public FighterState {
 public:
  explicit BlockStateOf(Fighter& p) : FighterState(StateID::BlockStateID, p), _parent(p) {}
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;

 protected:
  Fighter& _parent;
};

/// The teleport dash: pays its KI on entry; the side says where it lands, then `strike` plays the
/// attack for the direction it came from.
template <class Fighter>
class DashStateOf : public FighterState {
 public:
  explicit DashStateOf(Fighter& p) : FighterState(StateID::DashStateID, p), _parent(p) {}
  void LoadData() override;
  void EnterState() override;
  void hashInto(FightHasher& h) const override;
  const core::DashStateData& stateData() const { return stateData_; }

 protected:
  void strike(engine::Vec2 dashed);
  Fighter& _parent;
  core::DashStateData stateData_;
  bool isAtk = false;  ///< the teleport has landed
};

/// One hit of the four-hit combo: a lunge along the attack direction with a decaying speed and
/// the side's trail, cut short when the hit lands or meets a guard; a landed hit refills KI.
template <class Fighter>
class ComboStateOf : public FighterState {
 public:
  ComboStateOf(Fighter& p, int comboIndex)
      : FighterState(StateID::AtkComboStateID, p), _parent(p), _comboIndex(comboIndex) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;
  int comboIndex() const { return _comboIndex; }
  bool isHitOP() const { return _isHitOP; }
  bool isHitBlock() const { return _isHitBlock; }
  const core::AtkStateData& stateData() const { return stateData_; }

 protected:
  /// The lunge's values, in the hash's order.
  void hashLunge(FightHasher& h) const;
  Fighter& _parent;
  int _comboIndex;
  core::AtkStateData stateData_;
  float _atkSpeed = 0;
  bool _isHitOP = false, _isHitBlock = false;
  engine::Vec2 _atkDirection{};
};

/// The KI blast: pays its KI, plays a hand, spawns its flash and then its projectile at their
/// times; consecutive blasts alternate the hands.
template <class Fighter>
class BlastStateOf : public FighterState {
 public:
  explicit BlastStateOf(Fighter& p) : FighterState(StateID::NormalMoveStateID, p), _parent(p) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;
  const core::NormalMoveData& stateData() const { return stateData_; }

 protected:
  /// The hand's animation.
  virtual void playHand();
  /// Where the flash and the projectile go: toward the opponent.
  virtual engine::Vec3 aim() const;
  Fighter& _parent;
  core::NormalMoveData stateData_;
  bool isLeftHand = false;
  bool isSpawnParticle = false;
  bool isSpawnProjectile = false;
};

/// The counter: a lunge with the side's trail while it waits; a hit caught (any record) turns it
/// into the strike back, whose shots and flashes come out at their times.
template <class Fighter>
class CounterStateOf : public FighterState {
 public:
  /// `flashesFirst`: within one frame the strike's flashes come out before its shots (the
  /// player's order) or after them (the NPC's); the pools hand out their objects in that order.
  CounterStateOf(Fighter& p, bool flashesFirst)
      : FighterState(StateID::CounterStateID, p), _parent(p), flashesFirst_(flashesFirst) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  bool counterActive() const { return counterActive_; }

 protected:
  Fighter& _parent;
  core::CounterStateData stateData_;
  float _counterSpeed = 0;
  engine::Vec2 _counterDirection{};
  bool counterActive_ = false;
  int spawnProjectileIndex = 0;
  int spawnFXIndex = 0;

 private:
  void spawnDueFlashes();
  void fireDueShots();
  bool flashesFirst_;
};

/// The strong rush (StrongRush) in the side's trail colour; its own hit landing starts the
/// strike, which lasts endAtkTime from then. The side decides what follows.
template <class Fighter>
class RushStateOf : public FighterState {
 public:
  explicit RushStateOf(Fighter& p) : FighterState(StateID::SuperMoveStateID, p), _parent(p) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void hashInto(FightHasher& h) const override;
  bool connected() const { return rush_.connected(); }
  float pushSpeed() const { return rush_.pushSpeed(); }

 protected:
  Fighter& _parent;
  StrongRush rush_;
};

/// The beam (UltimateMoveStateID) and the ultra (UlTraMoveStateID): what both sides' casts share.
/// The skill's reports: its end goes to idle, a clash holds the state until a report ends it, a
/// lost clash costs the caster its lose hit.
template <class Fighter>
class CastStateOf : public FighterState {
 public:
  CastStateOf(Fighter& p, StateID id) : FighterState(id, p), _parent(p) {}
  void ReloadState(const ReloadStateParam* param) override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  const core::SkillMoveData& stateData() const;
  BaseSkill* superSkill() const;
  bool hitUltimateMove = false;  ///< clash mode
  bool isSpawnProjectile = false;

 protected:
  bool isUltra() const { return ID() == StateID::UlTraMoveStateID; }
  /// The hit a lost clash costs.
  virtual core::HitDataIndexName loseSlot() const = 0;
  /// The push button of a clash; only the player's cast has one.
  virtual void showPushButton(bool shown) { (void)shown; }
  /// Copies both tiers' tuning and pools this tier's effects. False when the fighter has no
  /// tuning or no effect pool (nothing more to pool).
  bool loadTiers();
  void spawnEffect(const core::ParticleEffect& fx, std::vector<engine::SceneObject*>& keep);
  /// Spawns the effects of `list` whose time has come, from `index` on.
  template <class List>
  void spawnDue(const List& list, int& index, std::vector<engine::SceneObject*>& keep);
  /// The skill comes out: its sound, the instance (kept when it does not destroy itself), and
  /// the prepare effects go back to the pool.
  void launch(const core::TimedSpawn& entry);
  void returnEffects();
  Fighter& _parent;
  core::UltimateMoveData ultimate_;
  core::UltraMoveData ultra_;
  std::vector<engine::SceneObject*> prepareFxSpawn, auraFxSpawn;
  int spawnPrepareFxIndex = 0, spawnAuraFxIndex = 0;
  engine::Vec3 atkDirection{};
  engine::Handle<BaseSkill> superSkill_;
};

/// A hit reaction's push away from the opponent and its values; the sides order the rest.
template <class Fighter>
class HitStateOf : public HitReactionState {
 public:
  HitStateOf(Fighter& p, bool hard)
      : HitReactionState(hard ? StateID::HitHardStateID : StateID::HitNormalStateID),
        _parent(p),
        hard_(hard) {}
  void hashInto(FightHasher& h) const override;
  engine::Vec2 direction() const { return hitDirection; }

 protected:
  /// The hard hit's animation, or the normal hit's for its direction (none for others).
  void playHitAnimation();
  /// Away from the opponent at the hit's push force, t from 0.
  void push();
  /// The push's speed decays by the hit's friction.
  void slowDown(float dt);
  /// A dead fighter goes to its dead state. True when it did.
  bool endIfDead();
  Fighter& _parent;
  bool hard_;
  float _runStateTime = 0;
  float _hitSpeed = 0;
  engine::Vec2 hitDirection{};
};

}  // namespace battle
