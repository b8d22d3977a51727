/*
 * Drives the player's fighter from one behaviour to the next: each state's step moves and animates
 * it, and its transition check turns this frame's input or the state's clock into a ChangeState
 * call. Much of the behaviour comes from shared state templates, and the classes here add the
 * player's buttons, whose priority is simply the order of the if lines. State objects are reused,
 * so an entry must reset whatever the last visit left behind. The states also share fields on the
 * fighter, such as KI, canBeDashAtk, the trail and the sprite order, so what an entry or step
 * switches on has to be switched off on landing or on exit. Callers ask CanEnterState before
 * changing to a skill, because the skill's entry takes the KI without checking again.
 */
#include "battle/player/player_states.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/anim/ravenet_animator.h"
#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/input_note.h"
#include "battle/in_game_manager.h"
#include "battle/player/player_control.h"
#include "battle/skills/base_skill.h"
#include "battle/skills/casting.h"
#include "battle/skills/skill_types.h"
#include "battle/states/shared_states_impl.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/haptics/haptics.h"
#include "shell/localization/localize_mono.h"

namespace battle {

engine::Color trailColor(const PlayerControl& f) {
  return f.rankColor();
}

namespace {
// False without a mover, so a fighter that has none never gets the landing part of a hard hit.
bool landedThisFrame(const PlayerControl& f) {
  return f.moveHandler && f.moveHandler->becameGroundedThisFrame();
}
void rankTrailOn(PlayerControl& f) {
  trailOn(f, trailColor(f));
}
void spriteOrder(PlayerControl& f, int order) {
  if (f.ghostEffect) f.ghostEffect->SetSprSortingOrder(order);
}
// Shared by a hard hit's landing and by death, so both touch the ground with the same animation,
// effect and sound.
void groundSmash(PlayerControl& f) {
  f.PlayAnimation("Hit_die");
  if (f.effectSpam) f.effectSpam->SpawnGroundSmashFX();
  f.UpdateFacingEnemy();
  f.PlaySound(core::SoundIndex::GROUND_SMASH);
}

/// The transitions every ground state shares up to the attack: guard, charge, KI blast (a
/// refused blast stops the check), beam, ultra. True when the check is over for this frame.
bool guardChargeAndSkills(PlayerControl& f, bool kiStops) {
  // The order is the priority when several buttons are down: guard, charge, KI blast, beam, ultra.
  // Guard and charge are entered unconditionally; the other three need their state to exist and to
  // accept.
  const InputManager& in = f.inputCtr;
  FighterStates& s = f.states;
  if (in.blockHold) return f.ChangeState(s.blockState), true;
  if (in.charge) return f.ChangeState(s.chargeEnergyState), true;
  if (in.ki) {
    if (s.normalMoveState && s.normalMoveState->CanEnterState())
      return f.ChangeState(s.normalMoveState), true;
    // Idle and move pass true, so a refused blast also blocks attack, movement and teleport for
    // this frame. The combo's last hit passes false, and a refused blast there still lets the beam
    // or the ultra through.
    if (kiStops) return true;
  }
  if (in.surge && s.ultimateMoveState && s.ultimateMoveState->CanEnterState())
    return f.ChangeState(s.ultimateMoveState), true;
  if (in.ultra && s.ultraMoveState && s.ultraMoveState->CanEnterState())
    return f.ChangeState(s.ultraMoveState), true;
  return false;
}
}  // namespace

// The template bodies come from shared_states_impl.h. Instantiating them here for PlayerControl
// emits their members once in this file, so code that includes only the declarations can still
// link.
template class IdleStateOf<PlayerControl>;
template class MoveStateOf<PlayerControl>;
template class BlockStateOf<PlayerControl>;
template class DashStateOf<PlayerControl>;
template class ComboStateOf<PlayerControl>;
template class BlastStateOf<PlayerControl>;
template class CounterStateOf<PlayerControl>;
template class RushStateOf<PlayerControl>;
template class CastStateOf<PlayerControl>;
template class HitStateOf<PlayerControl>;

// ----------------------------------------------------------------------------------- idle

void PlayerIdleState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  if (guardChargeAndSkills(_parent, true)) return;
  if (in.attack) return _parent.ChangeState(s.atkComboState[0]);
  if (in.anyMove()) return _parent.ChangeState(s.moveState);
  // Tested last, so a teleport pressed together with a direction starts the move state on this
  // frame, not the dash.
  if (in.teleport && s.dashState && s.dashState->CanEnterState()) _parent.ChangeState(s.dashState);
}

// ----------------------------------------------------------------------------------- move

void PlayerMoveState::LoadData() {
  // Without power data the speed set earlier stays in place; currentPowerData is not asked for
  // when the list is empty.
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& data = _parent.currentPowerData();
  moveSpeed = {data.getMoveSpeed_X(_parent.Level), data.getMoveSpeed_Y(_parent.Level)};
}

void PlayerMoveState::ExcuseState() {
  _runStateTime += dt();
  const InputManager& in = _parent.inputCtr;
  // The share of the gap to the wanted speed that is closed this frame. With a share of 0.25 and a
  // target of 100, the speed goes 0, 25, 43.75 and so on. The clamp keeps a long frame from
  // overshooting the target.
  const float a = std::clamp(dt() * smoothedMovementFactor, 0.0f, 1.0f);
  // A released stick makes the target 0, so the same line also brakes the fighter smoothly.
  _velocity.x += (in.moveX * moveSpeed.x - _velocity.x) * a;
  if (FighterMoveController2D* mover = _parent.moveHandler) {
    // The isJump test keeps a stick that is held up from starting the jump again in mid-air.
    if (in.moveY > InputManager::kJumpThreshold && !mover->isJump()) startJump();
    followJump();
    walk(_velocity.x * dt());
  }
  // Facing follows the joystick, so the fighter may turn its back to the opponent.
  _parent.UpdateFacingEnemy(in.moveX);
  kickDust();
}

void PlayerMoveState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  if (guardChargeAndSkills(_parent, true)) return;
  if (in.attack) return _parent.ChangeState(s.atkComboState[0]);
  // Unlike in idle, teleport is tested before the movement keys. A refused dash still ends the
  // check, so the fighter stays in this state for the frame even with the stick released.
  if (in.teleport) {
    if (s.dashState && s.dashState->CanEnterState()) _parent.ChangeState(s.dashState);
    return;
  }
  if (!in.anyMove()) _parent.ChangeState(s.idleState);
}

// ---------------------------------------------------------------------------------- guard

void PlayerBlockState::CheckNextState() {
  if (!_parent.inputCtr.blockHold) _parent.ChangeState(_parent.states.idleState);
}

// ------------------------------------------------------------------------- energy charge

void PlayerChargeEnergyState::EnterState() {
  // There are three ways in. Below full KI the state waits and then charges; at full KI with a
  // further power level it pays 50 KI and transforms; at full KI with no further level, or with no
  // power data, it just stands charged.
  isMaxKi_ = false;
  const core::CharacterInfo* data = _parent.levelPowerInfo.empty() ? nullptr : &_parent.currentPowerData();
  const float maxKI = data ? data->getMaxKI() : _parent.maxKI;
  if (_parent.KI() < maxKI) {
    if (_parent.animator) _parent.animator->Play("buff_power_2_2_2", true);
    isActiveCharge = false;
    waitTime_ = data ? data->chargeEnergyData.waitTime : 0;
    return;
  }
  if (_parent.isMaxPowerLevel() || !data) {
    // Full already: the fighter stands charged. Below zero, so that releasing the button ends the
    // state at once (a wait left at 0 would keep it until some other button).
    isMaxKi_ = true;
    waitTime_ = -1;
    _parent.PlayAnimation("idle_3_1");
    return;
  }
  _parent.setKI(_parent.KI() - 50);
  // The power-up happens on entry only. A charge held until the KI is full stops there, and the
  // button has to be released and the state entered again to reach the next level.
  _parent.PowerUpLevel();
  const engine::Color rank = _parent.rankColor();
  if (_parent.effectSpam) {
    _parent.effectSpam->ShowAuraTranform(true, rank);
    _parent.effectSpam->ActiveSuperAuraFX();
  }
  _parent.PlayAnimation("Tranform_1_1");
  _parent.PlaySound(core::SoundIndex::TRANSFORM);
  isActiveCharge = false;
  // The transformation uses the same countdown as the ordinary wait, so when it runs out the step
  // goes on to normal charging if the button is still held.
  waitTime_ = data->chargeEnergyData.tranformTime;
}

void PlayerChargeEnergyState::ExcuseState() {
  if (!isMaxKi_) {
    const core::CharacterInfo* data = _parent.levelPowerInfo.empty() ? nullptr : &_parent.currentPowerData();
    // Within one visit the state goes from waiting to charging to full, and never back. Once
    // isMaxKi_ is set the step only keeps the fighter facing the opponent.
    if (isActiveCharge) {
      const float maxKI = data ? data->getMaxKI() : _parent.maxKI;
      if (_parent.KI() >= maxKI) {
        if (InputNote* note = InputNote::current())
          note->ShowNoti(shell::localizationOf(_parent.engine()).localize(kFullKi));
        isMaxKi_ = true;
        if (_parent.effectSpam) _parent.effectSpam->ShowAura(false, engine::Color::white());
        _parent.PlayAnimation("idle_3_1");
      } else {
        const InGameManager* battle = InGameManager::current();
        // KI grows only during the fight or in the tutorial; at other times the charge plays
        // without filling anything.
        if ((battle && battle->isFighting) || core::TutorialState::isTutorial)
          _parent.setKI(_parent.KI() + dt() * (data ? data->chargeEnergyData.recoverySpd : 0));
      }
    } else {
      // The test is strictly below zero and comes before the countdown. A wait of 0 with frames of
      // 0.02 s therefore drops to -0.02 on the first step and starts the charge on the second.
      if (waitTime_ < 0) {
        isActiveCharge = true;
        if (_parent.animator) _parent.animator->Play("buff_power_2_2_2", true);
        if (_parent.effectSpam) {
          _parent.effectSpam->ShowAuraTranform(false, engine::Color::white());
          _parent.effectSpam->ShowAura(true, data ? data->kiColor : engine::Color::white());
        }
      }
      waitTime_ -= dt();
    }
  }
  _parent.UpdateFacingEnemy();
}

// Both auras go off whichever phase was cut short, since the state can be left during the
// transformation as well as during the charge.
void PlayerChargeEnergyState::ExitState() {
  if (!_parent.effectSpam) return;
  _parent.effectSpam->ShowAuraTranform(false, engine::Color::white());
  _parent.effectSpam->ShowAura(false, engine::Color::white());
}

void PlayerChargeEnergyState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  // Needs a fresh press of guard, not a held one, and leads to the counter, where the ground
  // states would go to the guard.
  if (in.blockPress) return _parent.ChangeState(s.counterState);
  // A beam press ends the check even when it is refused, while a refused ultra lets attack and
  // release be tested.
  if (in.surge) {
    if (s.ultimateMoveState && s.ultimateMoveState->CanEnterState()) _parent.ChangeState(s.ultimateMoveState);
    return;
  }
  if (in.ultra && s.ultraMoveState && s.ultraMoveState->CanEnterState())
    return _parent.ChangeState(s.ultraMoveState);
  if (in.attack) return _parent.ChangeState(s.superMoveState);
  const InGameManager* battle = InGameManager::current();
  // A negative waitTime_ means the opening wait or the transformation is over, so a short tap
  // still plays it to the end. Outside the fighting phase, letting go of the button does not end
  // the charge.
  if (battle && battle->isFighting && !in.charge && waitTime_ < 0) _parent.ChangeState(s.idleState);
}

// All three fields go in because each of them steers a later step or transition.
void PlayerChargeEnergyState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(isActiveCharge);
  h.add(waitTime_);
  h.add(isMaxKi_);
}

// -------------------------------------------------------------------------- teleport dash

bool PlayerDashState::CanEnterState() {
  // KI exactly equal to the cost is enough.
  return _parent.KI() >= stateData_.kiCost;
}

void PlayerDashState::ExcuseState() {
  if (!isAtk && _runStateTime > stateData_.waitTime) {
    // The dash vector is taken before the fighter is moved, so it is worked out from the place it
    // leaves.
    const engine::Vec2 d = _parent.moveHandler ? _parent.moveHandler->CalDashPosition({}) : engine::Vec2{};
    if (const BaseCharacter* op = _parent.opponent()) {
      // Lands beside the opponent on the side the fighter came from.
      const engine::Vec3 target = op->transform().position();
      // The direction is also read before the move. With the opponent at x = 100 and a direction
      // of (1, 0), the fighter lands at 100 - 15 = 85. The opponent's height is taken over too, so
      // a teleport can end in the air.
      _parent.transform().setPosition(target - _parent.GetOpDirection() * kLandDistance);
    }
    strike(d);
  }
  _runStateTime += dt();
}

void PlayerDashState::CheckNextState() {
  // The end time is tested first, so a teleport pressed on the frame the dash runs out goes to
  // idle. The restart below calls EnterState directly, which means ExitState does not run in
  // between.
  if (_runStateTime > stateData_.endTime) return _parent.ChangeState(_parent.states.idleState);
  // Another teleport from inside the dash restarts it without leaving the state.
  if (_parent.inputCtr.teleport && CanEnterState()) EnterState();
}

// ---------------------------------------------------------------------------------- combo

void PlayerAtkComboState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  // Tested before the buttons, so an attack pressed on the frame the hit expires does not chain.
  if (_runStateTime > stateData_.endTime)
    return _parent.ChangeState(in.anyMove() ? s.moveState : s.idleState);
  if (_runStateTime <= stateData_.changeTime) return;  // a press before the change time is lost
  // Hits are numbered from 0 to 3. Hit 1 chains into atkComboState[2]; the limit of 2 keeps the
  // index + 1 inside the four hits.
  if (_comboIndex <= 2) {
    if (in.attack) _parent.ChangeState(s.atkComboState[static_cast<size_t>(_comboIndex + 1)]);
    return;
  }
  // The last hit cancels into guard, charge, KI blast, beam or ultra; it never chains further.
  guardChargeAndSkills(_parent, false);
}

// ------------------------------------------------------------------------------- KI blast

void PlayerNormalMoveState::CheckNextState() {
  // No button cuts the blast short; only its end time leads out from here.
  if (_runStateTime > stateData_.endTime) _parent.ChangeState(_parent.states.idleState);
}

// -------------------------------------------------------------------------------- counter

void PlayerCounterState::CheckNextState() {
  FighterStates& s = _parent.states;
  // Once the counter has been triggered it runs on counterTime and ends in idle. An unused one
  // runs on endTime and falls back into the guard while the button is still held.
  if (counterActive_) {
    if (_runStateTime > stateData_.counterTime) _parent.ChangeState(s.idleState);
    return;
  }
  if (_runStateTime > stateData_.endTime)
    _parent.ChangeState(_parent.inputCtr.blockHold ? s.blockState : s.idleState);
}

void PlayerCounterState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_counterSpeed);
  h.add(_counterDirection);
  h.add(counterActive_);
  h.add(spawnProjectileIndex);
  h.add(spawnFXIndex);
}

// ---------------------------------------------------------------------------- hit states

void PlayerHitState::EnterState() {
  // A hard hit leaves the fighter open to a dash attack from here until it lands or the state is
  // left. Both kinds put its sprite at order 0, and the exit sets it to 2.
  if (hard_) {
    _parent.canBeDashAtk = true;
    _parent.ForceFacingEnemy();
    playHitAnimation();
    rankTrailOn(_parent);
    spriteOrder(_parent, 0);
  } else {
    spriteOrder(_parent, 0);
    _parent.ForceFacingEnemy();
    playHitAnimation();
  }
  push();
}

// Restarts the reaction in place. The sprite order and canBeDashAtk are not set again here, so a
// fighter whose opening has already closed by landing is not reopened by these lines.
void PlayerHitState::ReloadState(const ReloadStateParam*) {
  _parent.ForceFacingEnemy();
  if (hard_) {
    rankTrailOn(_parent);
    playHitAnimation();
    _parent.UpdateFacingEnemy();
  } else {
    playHitAnimation();
  }
  push();
}

void PlayerHitState::ExcuseState() {
  const float step = frameSeconds(_parent);
  FighterMoveController2D* mover = _parent.moveHandler;
  if (_runStateTime < hitData.moveTime) {
    if (mover) {
      if (hard_) {
        // A hard hit bounces off the walls and the top before it lands.
        if (mover->collisionState.left) hitDirection.x = 1;
        if (mover->collisionState.right) hitDirection.x = -1;
        if (mover->hitSky()) hitDirection.y = -hitDirection.y;
      }
      mover->move(hitDirection * (_hitSpeed * step));
    }
    slowDown(step);
  } else if (hard_) {
    // The push is over, so the trail ends here even if the fighter has not landed yet.
    trailOff(_parent);
  }
  if (hard_ && landedThisFrame(_parent)) {
    // Landing stops the sideways slide, while the stun clock keeps running until CheckNextState
    // ends the state.
    hitDirection.x = 0;
    groundSmash(_parent);
    _parent.canBeDashAtk = false;
  }
  _runStateTime += step;
}

void PlayerHitState::ExitState() {
  if (hard_) {
    _parent.canBeDashAtk = false;
    trailOff(_parent);
  }
  spriteOrder(_parent, 2);
}

void PlayerHitState::CheckNextState() {
  // Death comes before the end of the stun, so a fighter with no life left does not return to
  // idle.
  if (endIfDead()) return;
  if (_runStateTime > hitData.stunTime) _parent.ChangeState(_parent.states.idleState);
}

// ------------------------------------------------------------------------------ dead, win

void PlayerDeadState::landed() {
  // Runs once, on the step that finds the fighter on the ground. A death on the ground does the
  // same in EnterState, except for the trail, which it never switched on.
  trailOff(_parent);
  groundSmash(_parent);
  if (InGameGUI* gui = InGameGUI::current()) gui->startShowDeadOne = true;
}

void PlayerDeadState::EnterState() {
  _velocity = {};
  falling_ = airborne();
  if (!falling_) {
    groundSmash(_parent);
    if (InGameGUI* gui = InGameGUI::current()) gui->startShowDeadOne = true;
    return;
  }
  rankTrailOn(_parent);
  _parent.PlayAnimation("Hit_die");
  _velocity.x = _parent.isFacingRight ? -kFallSpeed : kFallSpeed;
}

void PlayerDeadState::ExcuseState() {
  if (!falling_) return;
  // The ground test comes before the fall, so a landing made by this step's movement is handled on
  // the next one.
  if (!airborne()) {
    falling_ = false;
    return landed();
  }
  const float step = dt();
  _velocity.x = _velocity.x > 0 ? _velocity.x - friction * step : 0;
  fallStep(_parent, _velocity, gravity, step);
}

void PlayerDeadState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

void PlayerWinState::EnterState() {
  if (auto* gm = core::GameManager::I()) {
    gm->isWin = true;
    gm->currentHP = _parent.HP();  // carried into the next fight of a survival run
  }
  _velocity = {};
  // The fighter stops turning towards the opponent for the win pose.
  _parent.StopFacingEnemy();
  falling_ = airborne();
  if (falling_)
    _parent.PlayAnimation("Move_Down");
  else if (_parent.animator)
    _parent.animator->Play("idle_2_1", true);
}

void PlayerWinState::ExcuseState() {
  if (!falling_) return;
  if (!airborne()) {
    // Clearing the flag makes the pose start once; after that the step returns at its first line.
    falling_ = false;
    if (_parent.animator) _parent.animator->Play("idle_2_1", true);
    return;
  }
  fallStep(_parent, _velocity, gravity, dt());
}

void PlayerWinState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

// ----------------------------------------------------------------------- strong rush, skills

void PlayerSuperMoveState::CheckNextState() {
  // A rush that connected is measured against the strike's length, a missed one against the length
  // of the dash.
  if (_runStateTime > (rush_.connected() ? rush_.data().endAtkTime : rush_.data().endMoveTime))
    _parent.ChangeState(_parent.states.idleState);
}

namespace {
void setPushButton(bool shown) {
  // Does nothing when there is no battle GUI or it has no push button, so it can be called from
  // any exit.
  if (InGameGUI* gui = InGameGUI::current(); gui && gui->pushBtn) gui->pushBtn->setActive(shown);
}
void hapticPulse(PlayerControl& f) {
  // Follows the player's vibration setting; without a DataManager there is no pulse.
  if (auto* data = core::DataManager::I(); data && data->isVibrateOn())
    engine::Haptics::of(f.engine()).mediumImpact();
}
// Slow at both ends and fast in the middle: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
// The two halves meet at 0.5, so the glide has no jump there.
float easeInOutQuad(float t) {
  return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
}
}  // namespace

void PlayerSkillMoveState::LoadData() {
  // With no tiers loaded there is no skill data to read, so nothing is registered. Otherwise the
  // single projectile and each timed one are, skipping entries without a prefab name.
  if (!loadTiers()) return;
  const core::SkillMoveData& d = stateData();
  if (!d.projectile.prefab.empty()) _parent.effectSpam->AddNewPrefab(d.projectile.prefab, 1, 1);
  for (const core::TimedSpawn& entry : d.projectiles)
    if (!entry.prefab.empty()) _parent.effectSpam->AddNewPrefab(entry.prefab, 1, 1);
}

core::HitDataIndexName PlayerSkillMoveState::loseSlot() const {
  // The hit data used for a lost clash: the beam has a slot of its own for losing, the ultra uses
  // its ordinary one.
  return isUltra() ? core::HitDataIndexName::ULTRA_MOVE : core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
}

void PlayerSkillMoveState::showPushButton(bool shown) {
  setPushButton(shown);
}

bool PlayerSkillMoveState::CanEnterState() {
  return _parent.KI() >= stateData().kiCost;
}

void PlayerSkillMoveState::EnterState() {
  const core::SkillMoveData& d = stateData();
  _parent.ForceFacingEnemy();
  // The cost is taken on entry and, like the cooldown started below, is not given back if the cast
  // is interrupted before the skill comes out.
  _parent.setKI(_parent.KI() - d.kiCost);
  _parent.PlaySound(core::SoundIndex::FINAL_SKILL_CHARGE);
  if (const std::string& anim = castAnimation(d, _parent.rankUp); !anim.empty()) _parent.PlayAnimation(anim);
  if (d.isUpSorting && _parent.animator) _parent.animator->UpSorting(true);
  atkDirection = _parent.GetOpDirection();
  _runStateTime = 0;
  // The object still holds the values of its last cast. Without these resets a second cast would
  // count its effects and its skill as already spawned.
  spawnPrepareFxIndex = spawnAuraFxIndex = 0;
  isSpawnProjectile = hitUltimateMove = gliding_ = false;
  superSkill_.reset();
  if (InGameGUI* gui = InGameGUI::current()) gui->OnHideUI();
  if (InGameManager* igm = InGameManager::current()) igm->OnHightLightSkill(true, true);
  hapticPulse(_parent);
  if (CameraFxHandle* camera = CameraFxHandle::current()) {
    camera->ShowP1(d.zoomSize, true);
    camera->skipUseFightSpace = true;
  }
  resetView = false;
  // For a skill due at 1.5 s the view returns at 1.3 s. One due at 0.1 s gives -0.1, so the view
  // returns on the first step.
  timeResetView = castEntry(d, _parent.rankUp).timeCreate - kResetViewLead;
  if (InputNote* note = InputNote::current()) {
    const core::CharacterInfo& info = _parent.currentPowerData();
    const auto* talents = core::ConfigDataManager::configTalentData.get();
    const float talent = talents ? talents->GetTalentValue(core::ETalent::SKILL_SPECIAL) : 0.0f;
    CoolDownSkill* clock = isUltra() ? note->coolDownUltra : note->coolDownSurge;
    if (clock) clock->Active(castCooldown(isUltra() ? info.coolDownUltra : info.coolDownSurge, talent), true);
  }
  _parent.setStrongSkill(true);
}

void PlayerSkillMoveState::ExcuseState() {
  const core::SkillMoveData& d = stateData();
  if (_runStateTime < d.chargeEnergyTime) {
    // The flag doubles as the marker for the alert: the opponent is warned only while it is still
    // false, and the line after sets it. Swapping the two would silence the alert.
    if (!_parent.canBeDashAtk)
      if (BaseCharacter* op = _parent.opponent()) op->AlertUltimateMove();
    _parent.canBeDashAtk = true;
  } else {
    _parent.canBeDashAtk = false;
  }
  spawnDue(d.auraFx, spawnAuraFxIndex, auraFxSpawn);
  spawnDue(castPrepareEffects(d, _parent.rankUp), spawnPrepareFxIndex, prepareFxSpawn);
  const core::TimedSpawn& entry = castEntry(d, _parent.rankUp);
  if (gliding_) {
    glideTime_ += dt();
    const float k =
        glideTime_ >= ultimate_.flashTime ? 1.0f : easeInOutQuad(glideTime_ / ultimate_.flashTime);
    _parent.transform().setPosition(glideFrom_ + (glideTo_ - glideFrom_) * k);
    if (k >= 1) {
      gliding_ = false;
      SpawnProjectile(entry);
    }
  } else if (!isSpawnProjectile && entry.timeCreate < _runStateTime) {
    const BaseCharacter* op = _parent.opponent();
    const engine::Vec3 to =
        op && d.flash ? flashPoint(op->transform().position(), _parent.transform().position(), d.flashDelta)
                      : _parent.transform().position();
    // Only the beam glides, and only with a positive flash time, which also keeps the division
    // above from dividing by zero. The other flashing skills jump to the target at once.
    if (d.flash && !isUltra() && ultimate_.flashTime > 0) {
      // Started once; the skill comes out when it ends (isSpawnProjectile keeps it from restarting).
      isSpawnProjectile = gliding_ = true;
      glideTime_ = 0;
      glideFrom_ = _parent.transform().position();
      // The target is fixed when the glide starts, so an opponent who moves away during it is not
      // followed.
      glideTo_ = to;
    } else {
      if (d.flash) {
        _parent.transform().setPosition(to);
        if (CameraFxHandle* camera = CameraFxHandle::current()) camera->Flash();
      }
      SpawnProjectile(entry);
    }
  }
  if (!resetView && _runStateTime > timeResetView) {
    resetView = true;
    if (CameraFxHandle* camera = CameraFxHandle::current()) camera->ResetShow();
  }
  // Taps push only once hitUltimateMove is set, and the skill is looked up each time because it
  // may already be gone.
  if (hitUltimateMove && _parent.inputCtr.screenTab)
    if (BaseSkill* skill = superSkill_.get()) skill->OwnerPushSpeed(d.pushSpeed);
  _runStateTime += dt();
}

void PlayerSkillMoveState::SpawnProjectile(const core::TimedSpawn& entry) {
  const core::SkillMoveData& d = stateData();
  // Set before the launch so that later steps do not spawn again; after a glide it is already
  // true.
  isSpawnProjectile = true;
  if (CameraFxHandle* camera = CameraFxHandle::current()) {
    camera->ShakeNormal();
    camera->ChangeOrthographicMaxSize(d.viewSize);
  }
  launch(entry);
}

void PlayerSkillMoveState::ExitState() {
  // A glide cut short (a hit on the way) spawns nothing: the skill comes out only in this state.
  gliding_ = false;
  // The button goes with the state, whatever ended the clash (a won clash, a skill that shows it
  // for its whole run), not only on a lost one.
  setPushButton(false);
  if (InGameGUI* gui = InGameGUI::current()) gui->OnShowUI();
  if (CameraFxHandle* camera = CameraFxHandle::current()) {
    camera->ResetShow();
    // Undoes the entry's camera setting. The highlight, the sorting and the strong-skill mark
    // below are handed back the same way, so each one switched on in EnterState needs its partner
    // here.
    camera->skipUseFightSpace = false;
  }
  if (InGameManager* igm = InGameManager::current()) igm->OnHightLightSkill(true, false);
  if (stateData().isUpSorting && _parent.animator) _parent.animator->UpSorting(false);
  // Needed when the cast is cut short during its charge, before the step has closed the opening
  // itself.
  _parent.canBeDashAtk = false;
  returnEffects();
  hapticPulse(_parent);
  _parent.setStrongSkill(false);
}

void PlayerSkillMoveState::hashInto(FightHasher& h) const {
  CastStateOf::hashInto(h);
  h.add(resetView);
  h.add(gliding_);
  h.add(glideTime_);
}

}  // namespace battle
