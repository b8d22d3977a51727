#pragma once
// Stand-in states for both sides until the fighters' own state sets exist: idle, walking, the
// four-hit combo, guard, counter, the two hit reactions, dead and win, following the player's
// states in what they do, driven by the fighter's `intent` (its controls, a test or a demo).
#include "battle/fighter/base_character.h"
#include "battle/states/basic_state.h"
#include "core/fighter/character_info.h"

namespace battle {

/// A state with its fighter and the time since entry ("t").
class StandInState : public BasicState {
 public:
  StandInState(StateID id, BaseCharacter& parent) : BasicState(id), _parent(parent) {}
  void hashInto(FightHasher& h) const override;

 protected:
  void tick();
  float dt() const;
  BaseCharacter& _parent;
  float _runStateTime = 0;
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

class StandInAtkComboState : public StandInState {
 public:
  StandInAtkComboState(BaseCharacter& p, int comboIndex)
      : StandInState(StateID::AtkComboStateID, p), _comboIndex(comboIndex) {}
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
  void ExcuseState() override;
  void ExitState() override;
  void CheckNextState() override;
  void hashInto(FightHasher& h) const override;
  bool isHitOP() const { return _isHitOP; }
  bool isHitBlock() const { return _isHitBlock; }
  const core::AtkStateData& stateData() const { return stateData_; }

 private:
  int _comboIndex;
  core::AtkStateData stateData_;
  float _atkSpeed = 0;
  bool _isHitOP = false, _isHitBlock = false;
  engine::Vec2 _atkDirection{};
};

class StandInBlockState : public StandInState {
 public:
  explicit StandInBlockState(BaseCharacter& p) : StandInState(StateID::BlockStateID, p) {}
  void EnterState() override;
  void ReloadState(const ReloadStateParam* param) override;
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

class StandInHitState : public HitReactionState {
 public:
  StandInHitState(BaseCharacter& p, bool hard)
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
  void begin();
  BaseCharacter& _parent;
  bool hard_;
  float _runStateTime = 0;
  float _hitSpeed = 0;
  engine::Vec2 hitDirection{};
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
