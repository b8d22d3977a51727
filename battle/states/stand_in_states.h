#pragma once
// Stand-in states for both sides until the fighters' own state sets exist: idle, walking, the
// four-hit combo, guard, counter, the two hit reactions, dead and win, following the player's
// states in what they do, driven by the fighter's `intent` (its controls, a test or a demo).
#include "battle/fighter/base_character.h"
#include "battle/states/shared_states.h"
#include "core/fighter/character_info.h"

namespace battle {

/// A stand-in state whose body is its own.
class StandInState : public FighterState {
 public:
  StandInState(StateID id, BaseCharacter& parent) : FighterState(id, parent), _parent(parent) {}

 protected:
  void tick() { _runStateTime += dt(); }
  BaseCharacter& _parent;
};

class StandInIdleState : public StandInState {
 public:
  explicit StandInIdleState(BaseCharacter& p) : StandInState(StateID::IdleStateID, p) {}
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;

 private:
  bool _runAnim = false;
};

class StandInMoveState : public StandInState {
 public:
  static constexpr float smoothedMovementFactor = 20;
  explicit StandInMoveState(BaseCharacter& p) : StandInState(StateID::MoveStateID, p) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  engine::Vec2 moveSpeed{150, 100};

 private:
  engine::Vec2 _velocity{};
};

class StandInAtkComboState : public ComboStateOf<BaseCharacter> {
 public:
  using ComboStateOf::ComboStateOf;
  void CheckNextState() override;
};

class StandInBlockState : public BlockStateOf<BaseCharacter> {
 public:
  using BlockStateOf::BlockStateOf;
  void CheckNextState() override;
};

class StandInCounterState : public StandInState {
 public:
  explicit StandInCounterState(BaseCharacter& p) : StandInState(StateID::CounterStateID, p) {}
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
};

class StandInHitState : public HitStateOf<BaseCharacter> {
 public:
  using HitStateOf::HitStateOf;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;

 private:
  void begin();
};

class StandInDeadState : public StandInState {
 public:
  explicit StandInDeadState(BaseCharacter& p) : StandInState(StateID::NullStateID, p) {}
  void EnterState() override;
};

class StandInWinState : public StandInState {
 public:
  explicit StandInWinState(BaseCharacter& p) : StandInState(StateID::NullStateID, p) {}
  void EnterState() override;
};

}  // namespace battle
