/*
 * Runs a fighter that is steered by its intent field. The ExcuseState methods do a state's work
 * for the frame, and the CheckNextState methods pick the successor from the intent or by comparing
 * the state's clock with the tuning. Combo, guard and hit reactions build on the shared template
 * bodies, while idle, walk and counter have plainer bodies of their own here.
 */
#include "battle/states/stand_in_states.h"

#include <algorithm>

#include "battle/anim/ravenet_animator.h"
#include "battle/fight_hash.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "battle/states/shared_states_impl.h"
#include "engine/engine.h"

namespace battle {

// These instantiations emit the template members for BaseCharacter in this file; the bodies live
// in the impl header, so a user of shared_states.h alone would fail to link without them.
template class ComboStateOf<BaseCharacter>;
template class BlockStateOf<BaseCharacter>;
template class HitStateOf<BaseCharacter>;

// ----------------------------------------------------------------------------------- idle

void StandInIdleState::EnterState() {
  _runStateTime = 0;
  _runAnim = false;
  // When entered in the air, _runAnim stays false and ExcuseState starts the animation on landing.
  if (!airborne() && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void StandInIdleState::ExcuseState() {
  tick();
  _parent.UpdateFacingEnemy();
  if (!_runAnim && !airborne() && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void StandInIdleState::CheckNextState() {
  const FighterIntent& in = _parent.intent;
  // The order is the priority: with blockHold and attack both set, the guard wins. counterState
  // may be null, and then charge falls through to the attack check. Each branch returns, so at
  // most one change happens per call.
  if (in.blockHold) return _parent.ChangeState(_parent.states.blockState);
  if (in.charge && _parent.states.counterState) return _parent.ChangeState(_parent.states.counterState);
  if (in.attack) return _parent.ChangeState(_parent.states.atkComboState[0]);
  if (in.moveX != 0) return _parent.ChangeState(_parent.states.moveState);
}

// ----------------------------------------------------------------------------------- move

void StandInMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& data = _parent.currentPowerData();
  // The hero side's speed grows out of its Level; the other side uses the NPC figures, which take
  // no level.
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
  // Closes a share of the gap to the wanted speed: at dt 0.02 the share is 0.4, so toward 5 the
  // speed goes 0, 2, 3.2. Frames above 0.05 s would give a share over 1 and overshoot, hence the
  // clamp.
  const float a = std::clamp(dt() * smoothedMovementFactor, 0.0f, 1.0f);
  _velocity.x += (_parent.intent.moveX * moveSpeed.x - _velocity.x) * a;
  _velocity.y = 0;
  if (_parent.moveHandler) {
    _parent.moveHandler->move({_velocity.x * dt(), 0});
    // The next step blends from the speed the mover really reached.
    _velocity = _parent.moveHandler->velocity;
  }
  _parent.UpdateFacingEnemy(_parent.intent.moveX);
}

void StandInMoveState::CheckNextState() {
  // charge is not read here, so a walking fighter has to pass through idle to counter.
  const FighterIntent& in = _parent.intent;
  if (in.blockHold) return _parent.ChangeState(_parent.states.blockState);
  if (in.attack) return _parent.ChangeState(_parent.states.atkComboState[0]);
  if (in.moveX == 0) return _parent.ChangeState(_parent.states.idleState);
}

void StandInMoveState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_velocity);
}

// ---------------------------------------------------------------------------------- combo

void StandInAtkComboState::CheckNextState() {
  // Checked first, so an attack held past endTime no longer chains.
  if (_runStateTime > stateData_.endTime)
    return _parent.ChangeState(_parent.intent.moveX != 0 ? _parent.states.moveState
                                                         : _parent.states.idleState);
  // The limit of 2 keeps the next index at 3 or below, the last hit of the combo.
  if (_runStateTime > stateData_.changeTime && _comboIndex <= 2 && _parent.intent.attack)
    _parent.ChangeState(_parent.states.atkComboState[static_cast<size_t>(_comboIndex + 1)]);
}

// ---------------------------------------------------------------------------------- guard

void StandInBlockState::CheckNextState() {
  if (!_parent.intent.blockHold) _parent.ChangeState(_parent.states.idleState);
}

// -------------------------------------------------------------------------------- counter

void StandInCounterState::LoadData() {
  // No effects are pooled, because this counter spawns none; it needs only the times.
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
  // From here counterTime is measured from the catch.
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
  // Two deadlines share one clock: with endTime 1 and counterTime 0.5, a hit caught at 0.8 keeps
  // the state until just past 1.3 after entry.
  if (counterActive_ ? _runStateTime > stateData_.counterTime : _runStateTime > stateData_.endTime)
    _parent.ChangeState(_parent.states.idleState);
}

void StandInCounterState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(counterActive_);
}

// ------------------------------------------------------------------------------ hit states

void StandInHitState::begin() {
  // Entry and reload both come here, so a new hit during the reaction restarts push and stun.
  // hitData must already hold that hit, since the animation and the push read it.
  _parent.ForceFacingEnemy();
  playHitAnimation();
  push();
}

void StandInHitState::EnterState() {
  // Only a hard hit opens the fighter to this; ExitState clears it for both kinds.
  if (hard_) _parent.canBeDashAtk = true;
  begin();
}

void StandInHitState::ReloadState(const ReloadStateParam*) {
  begin();
}

void StandInHitState::ExcuseState() {
  const float dt = frameSeconds(_parent);
  // Past moveTime the fighter stands still while the clock runs on toward stunTime.
  if (_runStateTime < hitData.moveTime && _parent.moveHandler) {
    _parent.moveHandler->move(hitDirection * (_hitSpeed * dt));
    slowDown(dt);
  }
  _runStateTime += dt;
}

void StandInHitState::ExitState() {
  _parent.canBeDashAtk = false;
}

void StandInHitState::CheckNextState() {
  // Death does not wait for the stun, and the return keeps the idle change from replacing the dead
  // state.
  if (endIfDead()) return;
  if (_runStateTime > hitData.stunTime) _parent.ChangeState(_parent.states.idleState);
}

// ---------------------------------------------------------------------------- dead and win

void StandInDeadState::EnterState() {
  _parent.PlayAnimation("Hit_die");
}

void StandInWinState::EnterState() {
  if (_parent.animator) _parent.animator->Play("idle_2_1", true);
}

}  // namespace battle
