#include "battle/states/stand_in_states.h"

#include <algorithm>

#include "battle/anim/ravenet_animator.h"
#include "battle/fight_hash.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "engine/engine.h"

namespace battle {

// -------------------------------------------------------------------------------- common

void StandInState::tick() {
  _runStateTime += dt();
}
float StandInState::dt() const {
  return static_cast<float>(_parent.engine().time().deltaTime);
}
void StandInState::hashInto(FightHasher& h) const {
  h.add(_runStateTime);
}

namespace {
bool airborne(const BaseCharacter& f) {
  return f.moveHandler && f.moveHandler->isJump();
}
}  // namespace

// ----------------------------------------------------------------------------------- idle

void StandInIdleState::EnterState() {
  _runStateTime = 0;
  _runAnim = false;
  if (!airborne(_parent) && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void StandInIdleState::ExcuseState() {
  tick();
  _parent.UpdateFacingEnemy();
  if (!_runAnim && !airborne(_parent) && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void StandInIdleState::CheckNextState() {
  const FighterIntent& in = _parent.intent;
  if (in.blockHold) return _parent.ChangeState(_parent.states.blockState);
  if (in.charge && _parent.states.counterState) return _parent.ChangeState(_parent.states.counterState);
  if (in.attack) return _parent.ChangeState(_parent.states.atkComboState[0]);
  if (in.moveX != 0) return _parent.ChangeState(_parent.states.moveState);
}

// ----------------------------------------------------------------------------------- move

void StandInMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& data = _parent.currentPowerData();
  moveSpeed = _parent.isHeroSide()
                  ? engine::Vec2{data.getMoveSpeed_X(_parent.Level), data.getMoveSpeed_Y(_parent.Level)}
                  : engine::Vec2{data.getMoveSpeed_X_NPC(), data.getMoveSpeed_Y_NPC()};
}

void StandInMoveState::EnterState() {
  _runStateTime = 0;
  _velocity = _parent.moveHandler ? _parent.moveHandler->velocity : engine::Vec2{};
  _parent.PlayAnimation("run");
}

void StandInMoveState::ExcuseState() {
  tick();
  const float a = std::clamp(dt() * smoothedMovementFactor, 0.0f, 1.0f);
  _velocity.x += (_parent.intent.moveX * moveSpeed.x - _velocity.x) * a;
  _velocity.y = 0;
  if (_parent.moveHandler) {
    _parent.moveHandler->move({_velocity.x * dt(), 0});
    _velocity = _parent.moveHandler->velocity;
  }
  _parent.UpdateFacingEnemy(_parent.intent.moveX);
}

void StandInMoveState::CheckNextState() {
  const FighterIntent& in = _parent.intent;
  if (in.blockHold) return _parent.ChangeState(_parent.states.blockState);
  if (in.attack) return _parent.ChangeState(_parent.states.atkComboState[0]);
  if (in.moveX == 0) return _parent.ChangeState(_parent.states.idleState);
}

void StandInMoveState::hashInto(FightHasher& h) const {
  StandInState::hashInto(h);
  h.add(_velocity);
}

// ---------------------------------------------------------------------------------- combo

void StandInAtkComboState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const auto& atk = _parent.currentPowerData().atkData;
  if (static_cast<size_t>(_comboIndex) < atk.size()) stateData_ = atk[static_cast<size_t>(_comboIndex)];
}

void StandInAtkComboState::EnterState() {
  _runStateTime = 0;
  _atkSpeed = stateData_.spdMax;
  const engine::Vec3 d = _parent.GetAtkDirection();
  _atkDirection = {d.x, d.y};
  _isHitOP = _isHitBlock = false;
  _parent.PlayAnimation(stateData_.animATK(_comboIndex));
  _parent.UpdateFacingEnemy();
  if (_parent.ghostEffect) _parent.ghostEffect->RunGhostFx(engine::Color::white());
  _parent.PlaySound(stateData_.atkSound);
}

void StandInAtkComboState::ReloadState(const ReloadStateParam* param) {
  if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) {
    _isHitOP = atk->isHitOP;
    _isHitBlock = atk->isHitBlock;
  }
}

void StandInAtkComboState::ExcuseState() {
  if (!_isHitOP && !_isHitBlock && _runStateTime < stateData_.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->moveATK(_atkDirection * (_atkSpeed * dt()));
    _atkSpeed = _atkSpeed > 0 ? _atkSpeed - stateData_.friction * dt() : 0;
  } else if (_parent.ghostEffect) {
    _parent.ghostEffect->StopGhostFx();
  }
  tick();
}

void StandInAtkComboState::ExitState() {
  if (_isHitOP && _parent.KI() < _parent.maxKI) _parent.RecoveryKI();
  if (_parent.ghostEffect) _parent.ghostEffect->StopGhostFx();
}

void StandInAtkComboState::CheckNextState() {
  if (_runStateTime > stateData_.endTime)
    return _parent.ChangeState(_parent.intent.moveX != 0 ? _parent.states.moveState
                                                         : _parent.states.idleState);
  if (_runStateTime > stateData_.changeTime && _comboIndex <= 2 && _parent.intent.attack)
    _parent.ChangeState(_parent.states.atkComboState[static_cast<size_t>(_comboIndex + 1)]);
}

void StandInAtkComboState::hashInto(FightHasher& h) const {
  StandInState::hashInto(h);
  h.add(_comboIndex);
  h.add(_atkSpeed);
  h.add(_isHitOP);
  h.add(_isHitBlock);
  h.add(_atkDirection);
}

// ---------------------------------------------------------------------------------- guard

void StandInBlockState::EnterState() {
  _runStateTime = 0;
  _parent.PlaySound(core::SoundIndex::JUMP);
  _parent.PlayAnimation("Block");
}

void StandInBlockState::ReloadState(const ReloadStateParam*) {
  _parent.ForceFacingEnemy();
}

void StandInBlockState::CheckNextState() {
  if (!_parent.intent.blockHold) _parent.ChangeState(_parent.states.idleState);
}

// -------------------------------------------------------------------------------- counter

void StandInCounterState::LoadData() {
  if (!_parent.levelPowerInfo.empty()) stateData_ = _parent.currentPowerData().counterStateData;
}

void StandInCounterState::EnterState() {
  _parent.canCounterAtk = true;
  _parent.PlayAnimation("Counter_prepare");
  _parent.PlaySound(core::SoundIndex::COUNTER);
  counterActive_ = false;
  _runStateTime = 0;
}

void StandInCounterState::ReloadState(const ReloadStateParam*) {
  counterActive_ = true;
  _runStateTime = 0;
  _parent.PlayAnimation("Push");
  _parent.ForceFacingEnemy();
}

void StandInCounterState::ExcuseState() {
  tick();
}

void StandInCounterState::ExitState() {
  _parent.canCounterAtk = false;
}

void StandInCounterState::CheckNextState() {
  if (counterActive_ ? _runStateTime > stateData_.counterTime : _runStateTime > stateData_.endTime)
    _parent.ChangeState(_parent.states.idleState);
}

void StandInCounterState::hashInto(FightHasher& h) const {
  StandInState::hashInto(h);
  h.add(counterActive_);
}

// ------------------------------------------------------------------------------ hit states

void StandInHitState::begin() {
  _parent.ForceFacingEnemy();
  if (hard_) {
    _parent.PlayAnimation("Hit_Normal_1");
  } else if (hitData.hitDirection == core::HitDirection::Horizontal) {
    _parent.PlayAnimation("Hit_Normal_1");
  } else if (hitData.hitDirection == core::HitDirection::Vertical) {
    _parent.PlayAnimation("Hit_Normal_0");
  }
  const engine::Vec3 d = _parent.GetOpDirection();
  hitDirection = {-d.x, -d.y};
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
}

void StandInHitState::EnterState() {
  if (hard_) _parent.canBeDashAtk = true;
  begin();
}

void StandInHitState::ReloadState(const ReloadStateParam*) {
  begin();
}

void StandInHitState::ExcuseState() {
  const auto dt = static_cast<float>(_parent.engine().time().deltaTime);
  if (_runStateTime < hitData.moveTime && _parent.moveHandler) {
    _parent.moveHandler->move(hitDirection * (_hitSpeed * dt));
    _hitSpeed = _hitSpeed > 0 ? _hitSpeed - _hitSpeed * hitData.friction * dt : 0;
  }
  _runStateTime += dt;
}

void StandInHitState::ExitState() {
  _parent.canBeDashAtk = false;
}

void StandInHitState::CheckNextState() {
  if (_parent.isDead()) return _parent.ChangeState(_parent.states.deadState);
  if (_runStateTime > hitData.stunTime) _parent.ChangeState(_parent.states.idleState);
}

void StandInHitState::hashInto(FightHasher& h) const {
  h.add(_runStateTime);
  h.add(_hitSpeed);
  h.add(hitDirection);
  h.add(hitData.index);
}

// ---------------------------------------------------------------------------- dead and win

void StandInDeadState::EnterState() {
  _parent.PlayAnimation("Hit_die");
}

void StandInWinState::EnterState() {
  if (_parent.animator) _parent.animator->Play("idle_2_1", true);
}

}  // namespace battle
