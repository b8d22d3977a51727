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
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/haptics/haptics.h"
#include "shell/localization/localize_mono.h"

namespace battle {

namespace {
bool airborne(const PlayerControl& f) {
  return f.moveHandler && f.moveHandler->isJump();
}
bool landedThisFrame(const PlayerControl& f) {
  return f.moveHandler && f.moveHandler->becameGroundedThisFrame();
}
void trailOn(PlayerControl& f) {
  if (f.ghostEffect) f.ghostEffect->RunGhostFx(f.rankColor());
}
void trailOff(PlayerControl& f) {
  if (f.ghostEffect) f.ghostEffect->StopGhostFx();
}
void spriteOrder(PlayerControl& f, int order) {
  if (f.ghostEffect) f.ghostEffect->SetSprSortingOrder(order);
}
void groundSmash(PlayerControl& f) {
  f.PlayAnimation("Hit_die");
  if (f.effectSpam) f.effectSpam->SpawnGroundSmashFX();
  f.UpdateFacingEnemy();
  f.PlaySound(core::SoundIndex::GROUND_SMASH);
}
/// An effect taken from the pool at an offset of the facing body, turned towards the opponent.
void spawnAt(PlayerControl& f, const core::TimedSpawn& spawn, engine::Vec3 right) {
  if (spawn.prefab.empty() || !f.effectSpam) return;
  engine::SceneObject* fx = f.effectSpam->SpawnPrefab(spawn.prefab);
  if (!fx) return;
  fx->transform().setPosition(f.CalculatorSpawnPos(spawn.offset));
  fx->transform().setRight({right.x, right.y});
}
}  // namespace

// -------------------------------------------------------------------------------- common

float PlayerState::dt() const {
  return static_cast<float>(_parent.engine().time().deltaTime);
}

void PlayerState::hashInto(FightHasher& h) const {
  h.add(_runStateTime);
}

bool PlayerState::guardChargeAndSkills(bool kiStops) {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  if (in.blockHold) return _parent.ChangeState(s.blockState), true;
  if (in.charge) return _parent.ChangeState(s.chargeEnergyState), true;
  if (in.ki) {
    if (s.normalMoveState && s.normalMoveState->CanEnterState())
      return _parent.ChangeState(s.normalMoveState), true;
    if (kiStops) return true;
  }
  if (in.surge && s.ultimateMoveState && s.ultimateMoveState->CanEnterState())
    return _parent.ChangeState(s.ultimateMoveState), true;
  if (in.ultra && s.ultraMoveState && s.ultraMoveState->CanEnterState())
    return _parent.ChangeState(s.ultraMoveState), true;
  return false;
}

// ----------------------------------------------------------------------------------- idle

void PlayerIdleState::EnterState() {
  _runStateTime = 0;
  _down = false;
  _runAnim = false;
  if (!airborne(_parent) && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void PlayerIdleState::ExcuseState() {
  _runStateTime += dt();
  _parent.UpdateFacingEnemy();
  if (_parent.moveHandler && _parent.moveHandler->jumpForce() < 0 && !_down) {
    _down = true;
    _parent.PlayAnimation("Jump_Down_1_1");
  }
  if (!_runAnim && !airborne(_parent) && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void PlayerIdleState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  if (guardChargeAndSkills(true)) return;
  if (in.attack) return _parent.ChangeState(s.atkComboState[0]);
  if (in.anyMove()) return _parent.ChangeState(s.moveState);
  if (in.teleport && s.dashState && s.dashState->CanEnterState()) _parent.ChangeState(s.dashState);
}

void PlayerIdleState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(_runAnim);
  h.add(_down);
}

// ----------------------------------------------------------------------------------- move

void PlayerMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& data = _parent.currentPowerData();
  moveSpeed = {data.getMoveSpeed_X(_parent.Level), data.getMoveSpeed_Y(_parent.Level)};
}

void PlayerMoveState::EnterState() {
  _runStateTime = 0;
  _velocity = _parent.moveHandler ? _parent.moveHandler->velocity : engine::Vec2{};
  _parent.PlayAnimation("run");
}

void PlayerMoveState::ExcuseState() {
  _runStateTime += dt();
  const InputManager& in = _parent.inputCtr;
  FighterMoveController2D* mover = _parent.moveHandler;
  const float a = std::clamp(dt() * smoothedMovementFactor, 0.0f, 1.0f);
  _velocity.x += (in.moveX * moveSpeed.x - _velocity.x) * a;
  if (mover) {
    if (in.moveY > InputManager::kJumpThreshold && !mover->isJump()) {
      isDown = false;
      mover->setJump(true);
      isJump = true;
      _parent.PlayAnimation("Jump_Up_1");
      if (_parent.animator) _parent.animator->Add("Jump_Up_1_1");
    }
    if (isJump) {
      if (!isDown && mover->jumpForce() < 0) {
        isDown = true;
        _parent.PlayAnimation("Jump_Down_1_1");
      }
      if (!mover->isJump()) {
        isJump = false;
        _parent.PlayAnimation("Jump_Down_1");
        if (_parent.animator) _parent.animator->Add("run");
      }
    }
    _velocity.y = 0;
    mover->move({_velocity.x * dt(), 0});
    _velocity = mover->velocity;  // a wall stop also stops the speed
  }
  // Facing follows the joystick, so the fighter may turn its back to the opponent.
  _parent.UpdateFacingEnemy(in.moveX);
  if (!isJump) {
    if (mover && mover->isGrounded() && timeSpamFX < 0) {
      if (_parent.effectSpam) _parent.effectSpam->SpawnSmokeFX();
      timeSpamFX = kDustSeconds;
    }
    if (timeSpamFX >= 0) timeSpamFX -= dt();
  }
}

void PlayerMoveState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  if (guardChargeAndSkills(true)) return;
  if (in.attack) return _parent.ChangeState(s.atkComboState[0]);
  if (in.teleport) {
    if (s.dashState && s.dashState->CanEnterState()) _parent.ChangeState(s.dashState);
    return;
  }
  if (!in.anyMove()) _parent.ChangeState(s.idleState);
}

void PlayerMoveState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(_velocity);
  h.add(timeSpamFX);
  h.add(isJump);
  h.add(isDown);
}

// ---------------------------------------------------------------------------------- guard

void PlayerBlockState::EnterState() {
  _parent.PlaySound(core::SoundIndex::JUMP);
  _parent.PlayAnimation("Block");
}

void PlayerBlockState::ReloadState(const ReloadStateParam*) {
  _parent.ForceFacingEnemy();
}

void PlayerBlockState::CheckNextState() {
  if (!_parent.inputCtr.blockHold) _parent.ChangeState(_parent.states.idleState);
}

// ------------------------------------------------------------------------- energy charge

void PlayerChargeEnergyState::EnterState() {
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
  _parent.PowerUpLevel();
  const engine::Color rank = _parent.rankColor();
  if (_parent.effectSpam) {
    _parent.effectSpam->ShowAuraTranform(true, rank);
    _parent.effectSpam->ActiveSuperAuraFX();
  }
  _parent.PlayAnimation("Tranform_1_1");
  _parent.PlaySound(core::SoundIndex::TRANSFORM);
  isActiveCharge = false;
  waitTime_ = data->chargeEnergyData.tranformTime;
}

void PlayerChargeEnergyState::ExcuseState() {
  if (!isMaxKi_) {
    const core::CharacterInfo* data = _parent.levelPowerInfo.empty() ? nullptr : &_parent.currentPowerData();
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
        if ((battle && battle->isFighting) || core::TutorialState::isTutorial)
          _parent.setKI(_parent.KI() + dt() * (data ? data->chargeEnergyData.recoverySpd : 0));
      }
    } else {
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

void PlayerChargeEnergyState::ExitState() {
  if (!_parent.effectSpam) return;
  _parent.effectSpam->ShowAuraTranform(false, engine::Color::white());
  _parent.effectSpam->ShowAura(false, engine::Color::white());
}

void PlayerChargeEnergyState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  if (in.blockPress) return _parent.ChangeState(s.counterState);
  if (in.surge) {
    if (s.ultimateMoveState && s.ultimateMoveState->CanEnterState()) _parent.ChangeState(s.ultimateMoveState);
    return;
  }
  if (in.ultra && s.ultraMoveState && s.ultraMoveState->CanEnterState())
    return _parent.ChangeState(s.ultraMoveState);
  if (in.attack) return _parent.ChangeState(s.superMoveState);
  const InGameManager* battle = InGameManager::current();
  if (battle && battle->isFighting && !in.charge && waitTime_ < 0) _parent.ChangeState(s.idleState);
}

void PlayerChargeEnergyState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(isActiveCharge);
  h.add(waitTime_);
  h.add(isMaxKi_);
}

// -------------------------------------------------------------------------- teleport dash

void PlayerDashState::LoadData() {
  if (!_parent.levelPowerInfo.empty()) stateData = _parent.currentPowerData().dashStateData;
}

bool PlayerDashState::CanEnterState() {
  return _parent.KI() >= stateData.kiCost;
}

void PlayerDashState::EnterState() {
  _parent.PlayAnimation("Teleport");
  _runStateTime = 0;
  isAtk = false;
  _parent.PlaySound(core::SoundIndex::TELEPORT);
  _parent.setKI(_parent.KI() - stateData.kiCost);
}

void PlayerDashState::ExcuseState() {
  if (!isAtk && _runStateTime > stateData.waitTime) {
    const engine::Vec2 d = _parent.moveHandler ? _parent.moveHandler->CalDashPosition({}) : engine::Vec2{};
    if (const BaseCharacter* op = _parent.opponent()) {
      // Lands beside the opponent on the side the fighter came from.
      const engine::Vec3 target = op->transform().position();
      _parent.transform().setPosition(target - _parent.GetOpDirection() * kLandDistance);
    }
    _parent.UpdateFacingEnemy();
    if (_parent.animator) _parent.animator->Clear();
    if (std::fabs(d.x) > std::fabs(d.y))
      _parent.PlayAnimation(d.x > 0 ? "Atk_Combo_5" : "Atk_Combo_1");
    else
      _parent.PlayAnimation(d.y > 0 ? "Atk_Combo_4" : "Atk_Combo_1");
    isAtk = true;
  }
  _runStateTime += dt();
}

void PlayerDashState::CheckNextState() {
  if (_runStateTime > stateData.endTime) return _parent.ChangeState(_parent.states.idleState);
  // Another teleport from inside the dash restarts it without leaving the state.
  if (_parent.inputCtr.teleport && CanEnterState()) EnterState();
}

void PlayerDashState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(isAtk);
}

// ---------------------------------------------------------------------------------- combo

void PlayerAtkComboState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const auto& atk = _parent.currentPowerData().atkData;
  if (static_cast<size_t>(_comboIndex) < atk.size()) stateData = atk[static_cast<size_t>(_comboIndex)];
}

const std::string& PlayerAtkComboState::animation() const {
  switch (_comboIndex) {
    case 0:
      return stateData.animATK_0;
    case 1:
      return stateData.animATK_1;
    case 2:
      return stateData.animATK_2;
    default:
      return stateData.animATK_3;
  }
}

void PlayerAtkComboState::EnterState() {
  _runStateTime = 0;
  _atkSpeed = stateData.spdMax;
  const engine::Vec3 d = _parent.GetAtkDirection();
  _atkDirection = {d.x, d.y};
  _isHitOP = _isHitBlock = false;
  _parent.PlayAnimation(animation());
  _parent.UpdateFacingEnemy();
  trailOn(_parent);
  _parent.PlaySound(stateData.atkSound);
}

void PlayerAtkComboState::ReloadState(const ReloadStateParam* param) {
  if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) {
    _isHitOP = atk->isHitOP;
    _isHitBlock = atk->isHitBlock;
  }
}

void PlayerAtkComboState::ExcuseState() {
  if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->moveATK(_atkDirection * (_atkSpeed * dt()));
    _atkSpeed = _atkSpeed > 0 ? _atkSpeed - stateData.friction * dt() : 0;
  } else {
    trailOff(_parent);
  }
  _runStateTime += dt();
}

void PlayerAtkComboState::ExitState() {
  if (_isHitOP && _parent.KI() < _parent.maxKI) _parent.RecoveryKI();
  trailOff(_parent);
}

void PlayerAtkComboState::CheckNextState() {
  const InputManager& in = _parent.inputCtr;
  FighterStates& s = _parent.states;
  if (_runStateTime > stateData.endTime) return _parent.ChangeState(in.anyMove() ? s.moveState : s.idleState);
  if (_runStateTime <= stateData.changeTime) return;  // a press before the change time is lost
  if (_comboIndex <= 2) {
    if (in.attack) _parent.ChangeState(s.atkComboState[static_cast<size_t>(_comboIndex + 1)]);
    return;
  }
  // The last hit cancels into guard, charge, KI blast, beam or ultra; it never chains further.
  guardChargeAndSkills(false);
}

void PlayerAtkComboState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(_comboIndex);
  h.add(_atkSpeed);
  h.add(_isHitOP);
  h.add(_isHitBlock);
  h.add(_atkDirection);
}

// ------------------------------------------------------------------------------- KI blast

void PlayerNormalMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  stateData = _parent.currentPowerData().normalMoveData;
  if (_parent.effectSpam && !stateData.particleFx.prefab.empty())
    _parent.effectSpam->AddNewPrefab(stateData.particleFx.prefab, 3, 10);
}

bool PlayerNormalMoveState::CanEnterState() {
  return _parent.KI() >= stateData.kiCost;
}

void PlayerNormalMoveState::EnterState() {
  _parent.setKI(_parent.KI() - stateData.kiCost);
  _parent.ForceFacingEnemy();
  _parent.PlaySound(core::SoundIndex::NORMAL_SKILL);
  _parent.PlayAnimation(isLeftHand ? stateData.anim0 : stateData.anim1);
  isSpawnParticle = isSpawnProjectile = false;
  _runStateTime = 0;
}

void PlayerNormalMoveState::ExcuseState() {
  _runStateTime += dt();
  if (!isSpawnParticle && _runStateTime > stateData.particleFx.timeCreate) {
    isSpawnParticle = true;
    spawnAt(_parent, stateData.particleFx, _parent.GetOpDirection());
  }
  if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
    isSpawnProjectile = true;
    const engine::Vec3 d = _parent.GetOpDirection();
    castSkill(_parent, stateData.projectile, engine::Vec2{d.x, d.y});
  }
}

void PlayerNormalMoveState::ExitState() {
  isLeftHand = !isLeftHand;  // consecutive blasts alternate the hands
}

void PlayerNormalMoveState::CheckNextState() {
  if (_runStateTime > stateData.endTime) _parent.ChangeState(_parent.states.idleState);
}

void PlayerNormalMoveState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(isLeftHand);
  h.add(isSpawnParticle);
  h.add(isSpawnProjectile);
}

// -------------------------------------------------------------------------------- counter

void PlayerCounterState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  stateData = _parent.currentPowerData().counterStateData;
  if (_parent.effectSpam)
    for (const auto& fx : stateData.particleFx)
      if (!fx.prefab.empty()) _parent.effectSpam->AddNewPrefab(fx.prefab, 1, 10);
}

void PlayerCounterState::EnterState() {
  _parent.canCounterAtk = true;
  _parent.PlayAnimation("Counter_prepare");
  trailOn(_parent);
  _parent.PlaySound(core::SoundIndex::COUNTER);
  counterActive_ = false;
  _runStateTime = 0;
  spawnProjectileIndex = spawnFXIndex = 0;
  _counterSpeed = stateData.spd;
  const engine::Vec3 d = _parent.GetAtkDirection();
  _counterDirection = {d.x, d.y};
}

void PlayerCounterState::ReloadState(const ReloadStateParam*) {
  counterActive_ = true;
  _runStateTime = 0;
  _parent.PlayAnimation("Push");
  trailOff(_parent);
  _parent.ForceFacingEnemy();
}

void PlayerCounterState::ExcuseState() {
  if (counterActive_) {
    const auto fxCount = static_cast<int>(stateData.particleFx.size());
    for (int i = spawnFXIndex; i < fxCount; ++i) {
      const core::ParticleEffect& fx = stateData.particleFx[static_cast<size_t>(i)];
      if (fx.timeCreate >= _runStateTime) break;
      spawnAt(_parent, fx, _parent.GetAtkDirection());
      ++spawnFXIndex;
    }
    const auto shots = static_cast<int>(stateData.projectile.size());
    while (spawnProjectileIndex < shots &&
           stateData.projectile[static_cast<size_t>(spawnProjectileIndex)].timeCreate < _runStateTime) {
      const engine::Vec3 d = _parent.GetAtkDirection();
      castSkill(_parent, stateData.projectile[static_cast<size_t>(spawnProjectileIndex)],
                engine::Vec2{d.x, d.y});
      ++spawnProjectileIndex;
    }
  } else if (_runStateTime < stateData.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->moveATK(_counterDirection * (_counterSpeed * dt()));
    _counterSpeed *= stateData.friction;
  } else {
    trailOff(_parent);
  }
  _runStateTime += dt();
}

void PlayerCounterState::ExitState() {
  _parent.canCounterAtk = false;
  trailOff(_parent);
}

void PlayerCounterState::CheckNextState() {
  FighterStates& s = _parent.states;
  if (counterActive_) {
    if (_runStateTime > stateData.counterTime) _parent.ChangeState(s.idleState);
    return;
  }
  if (_runStateTime > stateData.endTime)
    _parent.ChangeState(_parent.inputCtr.blockHold ? s.blockState : s.idleState);
}

void PlayerCounterState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(_counterSpeed);
  h.add(_counterDirection);
  h.add(counterActive_);
  h.add(spawnProjectileIndex);
  h.add(spawnFXIndex);
}

// ---------------------------------------------------------------------------- hit states

void PlayerHitState::faceAndPush() {
  const engine::Vec3 d = _parent.GetOpDirection();
  hitDirection = {-d.x, -d.y};
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
}

void PlayerHitState::EnterState() {
  if (hard_) {
    _parent.canBeDashAtk = true;
    _parent.ForceFacingEnemy();
    _parent.PlayAnimation("Hit_Normal_1");
    trailOn(_parent);
    spriteOrder(_parent, 0);
  } else {
    spriteOrder(_parent, 0);
    _parent.ForceFacingEnemy();
    if (hitData.hitDirection == core::HitDirection::Horizontal)
      _parent.PlayAnimation("Hit_Normal_1");
    else if (hitData.hitDirection == core::HitDirection::Vertical)
      _parent.PlayAnimation("Hit_Normal_0");
  }
  faceAndPush();
}

void PlayerHitState::ReloadState(const ReloadStateParam*) {
  _parent.ForceFacingEnemy();
  if (hard_) {
    trailOn(_parent);
    _parent.PlayAnimation("Hit_Normal_1");
    _parent.UpdateFacingEnemy();
  } else if (hitData.hitDirection == core::HitDirection::Horizontal) {
    _parent.PlayAnimation("Hit_Normal_1");
  } else if (hitData.hitDirection == core::HitDirection::Vertical) {
    _parent.PlayAnimation("Hit_Normal_0");
  }
  faceAndPush();
}

void PlayerHitState::ExcuseState() {
  const auto step = static_cast<float>(_parent.engine().time().deltaTime);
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
    _hitSpeed = _hitSpeed > 0 ? _hitSpeed - _hitSpeed * hitData.friction * step : 0;
  } else if (hard_) {
    trailOff(_parent);
  }
  if (hard_ && landedThisFrame(_parent)) {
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
  if (_parent.isDead()) return _parent.ChangeState(_parent.states.deadState);
  if (_runStateTime > hitData.stunTime) _parent.ChangeState(_parent.states.idleState);
}

void PlayerHitState::hashInto(FightHasher& h) const {
  h.add(_runStateTime);
  h.add(_hitSpeed);
  h.add(hitDirection);
  h.add(hitData.index);
}

// ------------------------------------------------------------------------------ dead, win

void PlayerDeadState::landed() {
  trailOff(_parent);
  groundSmash(_parent);
  if (InGameGUI* gui = InGameGUI::current()) gui->startShowDeadOne = true;
}

void PlayerDeadState::EnterState() {
  _velocity = {};
  falling_ = airborne(_parent);
  if (!falling_) {
    groundSmash(_parent);
    if (InGameGUI* gui = InGameGUI::current()) gui->startShowDeadOne = true;
    return;
  }
  trailOn(_parent);
  _parent.PlayAnimation("Hit_die");
  _velocity.x = _parent.isFacingRight ? -kFallSpeed : kFallSpeed;
}

void PlayerDeadState::ExcuseState() {
  if (!falling_) return;
  if (!airborne(_parent)) {
    falling_ = false;
    return landed();
  }
  const float step = dt();
  _velocity.y -= gravity * step;
  _velocity.x = _velocity.x > 0 ? _velocity.x - friction * step : 0;
  if (_parent.moveHandler) {
    _parent.moveHandler->move(_velocity * step);
    _velocity = _parent.moveHandler->velocity;
  }
}

void PlayerDeadState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

void PlayerWinState::EnterState() {
  if (auto* gm = core::GameManager::I()) {
    gm->isWin = true;
    gm->currentHP = _parent.HP();  // carried into the next fight of a survival run
  }
  _velocity = {};
  _parent.StopFacingEnemy();
  falling_ = airborne(_parent);
  if (falling_)
    _parent.PlayAnimation("Move_Down");
  else if (_parent.animator)
    _parent.animator->Play("idle_2_1", true);
}

void PlayerWinState::ExcuseState() {
  if (!falling_) return;
  if (!airborne(_parent)) {
    falling_ = false;
    if (_parent.animator) _parent.animator->Play("idle_2_1", true);
    return;
  }
  const float step = dt();
  _velocity.y -= gravity * step;
  if (_parent.moveHandler) {
    _parent.moveHandler->move(_velocity * step);
    _velocity = _parent.moveHandler->velocity;
  }
}

void PlayerWinState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

// ----------------------------------------------------------------------- strong rush, skills

void PlayerSuperMoveState::LoadData() {
  rush_.load(_parent);
}

void PlayerSuperMoveState::EnterState() {
  _runStateTime = 0;
  rush_.enter(_parent, _parent.rankColor());
}

void PlayerSuperMoveState::ReloadState(const ReloadStateParam* param) {
  if (rush_.connect(_parent, param)) _runStateTime = 0;  // the strike lasts endAtkTime from now
}

void PlayerSuperMoveState::ExcuseState() {
  rush_.step(_parent, dt(), _runStateTime);
  _runStateTime += dt();
}

void PlayerSuperMoveState::CheckNextState() {
  if (_runStateTime > (rush_.connected() ? rush_.data().endAtkTime : rush_.data().endMoveTime))
    _parent.ChangeState(_parent.states.idleState);
}

void PlayerSuperMoveState::ExitState() {
  rush_.stop(_parent);
}

void PlayerSuperMoveState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  rush_.hashInto(h);
}

namespace {
void setPushButton(bool shown) {
  if (InGameGUI* gui = InGameGUI::current(); gui && gui->pushBtn) gui->pushBtn->setActive(shown);
}
void hapticPulse(PlayerControl& f) {
  if (auto* data = core::DataManager::I(); data && data->isVibrateOn())
    engine::Haptics::of(f.engine()).mediumImpact();
}
float easeInOutQuad(float t) {
  return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
}
}  // namespace

const core::SkillMoveData& PlayerSkillMoveState::stateData() const {
  return isUltra() ? static_cast<const core::SkillMoveData&>(ultra_) : ultimate_;
}

BaseSkill* PlayerSkillMoveState::superSkill() const {
  return superSkill_.get();
}

void PlayerSkillMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& info = _parent.currentPowerData();
  ultimate_ = info.ultimateMoveData;
  ultra_ = info.ultraMoveData;
  const core::SkillMoveData& d = stateData();
  if (!_parent.effectSpam) return;
  for (const auto* list : {&d.prepareFx, &d.auraFx})
    for (const core::ParticleEffect& fx : *list)
      if (!fx.prefab.empty()) _parent.effectSpam->AddNewPrefab(fx.prefab, 1, 5);
  if (!d.projectile.prefab.empty()) _parent.effectSpam->AddNewPrefab(d.projectile.prefab, 1, 1);
  for (const core::TimedSpawn& entry : d.projectiles)
    if (!entry.prefab.empty()) _parent.effectSpam->AddNewPrefab(entry.prefab, 1, 1);
}

bool PlayerSkillMoveState::CanEnterState() {
  return _parent.KI() >= stateData().kiCost;
}

void PlayerSkillMoveState::EnterState() {
  const core::SkillMoveData& d = stateData();
  _parent.ForceFacingEnemy();
  _parent.setKI(_parent.KI() - d.kiCost);
  _parent.PlaySound(core::SoundIndex::FINAL_SKILL_CHARGE);
  if (const std::string& anim = castAnimation(d, _parent.rankUp); !anim.empty()) _parent.PlayAnimation(anim);
  if (d.isUpSorting && _parent.animator) _parent.animator->UpSorting(true);
  atkDirection = _parent.GetOpDirection();
  _runStateTime = 0;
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

void PlayerSkillMoveState::spawnEffect(const core::ParticleEffect& fx,
                                       std::vector<engine::SceneObject*>& keep) {
  spawnCastEffect(_parent, fx, atkDirection, keep);
}

void PlayerSkillMoveState::ExcuseState() {
  const core::SkillMoveData& d = stateData();
  if (_runStateTime < d.chargeEnergyTime) {
    if (!_parent.canBeDashAtk)
      if (BaseCharacter* op = _parent.opponent()) op->AlertUltimateMove();
    _parent.canBeDashAtk = true;
  } else {
    _parent.canBeDashAtk = false;
  }
  while (spawnAuraFxIndex < static_cast<int>(d.auraFx.size()) &&
         d.auraFx[static_cast<size_t>(spawnAuraFxIndex)].timeCreate < _runStateTime)
    spawnEffect(d.auraFx[static_cast<size_t>(spawnAuraFxIndex++)], auraFxSpawn);
  const std::vector<const core::ParticleEffect*> prepare = castPrepareEffects(d, _parent.rankUp);
  while (spawnPrepareFxIndex < static_cast<int>(prepare.size()) &&
         prepare[static_cast<size_t>(spawnPrepareFxIndex)]->timeCreate < _runStateTime)
    spawnEffect(*prepare[static_cast<size_t>(spawnPrepareFxIndex++)], prepareFxSpawn);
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
    if (d.flash && !isUltra() && ultimate_.flashTime > 0) {
      // Started once; the skill comes out when it ends (isSpawnProjectile keeps it from restarting).
      isSpawnProjectile = gliding_ = true;
      glideTime_ = 0;
      glideFrom_ = _parent.transform().position();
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
  if (hitUltimateMove && _parent.inputCtr.screenTab)
    if (BaseSkill* skill = superSkill_.get()) skill->OwnerPushSpeed(d.pushSpeed);
  _runStateTime += dt();
}

void PlayerSkillMoveState::SpawnProjectile(const core::TimedSpawn& entry) {
  const core::SkillMoveData& d = stateData();
  isSpawnProjectile = true;
  if (CameraFxHandle* camera = CameraFxHandle::current()) {
    camera->ShakeNormal();
    camera->ChangeOrthographicMaxSize(d.viewSize);
  }
  _parent.PlaySound(core::SoundIndex::FINAL_SKILL_LAUNCH);
  const bool faceRight = !isUltra() || ultra_.rightProjectile;
  engine::SceneObject* made = nullptr;
  superSkill_ = castSkill(_parent, entry, faceRight ? std::optional(_parent.Right()) : std::nullopt, &made);
  if (made && !entry.isAutoDestroy) auraFxSpawn.push_back(made);
  if (_parent.effectSpam) _parent.effectSpam->DespawnPrefabs(prepareFxSpawn);
  prepareFxSpawn.clear();
}

void PlayerSkillMoveState::ReloadState(const ReloadStateParam* param) {
  const auto* report = dynamic_cast<const SuperSkillReloadParam*>(param);
  if (!report) return;
  if (report->isLosehitFight) {
    setPushButton(false);
    const core::HitDataIndexName slot =
        isUltra() ? core::HitDataIndexName::ULTRA_MOVE : core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
    if (const core::HitData* lose = _parent.GetHitData(slot))
      _parent.OnGetHit(*lose, _parent.transform().position());
  } else if (report->isEndSkill) {
    _parent.ChangeState(_parent.states.idleState);
  } else if (report->isHitSuperSkill) {
    hitUltimateMove = true;
    if (!core::TutorialState::isTutorial) setPushButton(true);
  }
}

void PlayerSkillMoveState::CheckNextState() {
  if (!hitUltimateMove && _runStateTime > stateData().endTime) _parent.ChangeState(_parent.states.idleState);
}

void PlayerSkillMoveState::returnEffects() {
  returnCastEffects(_parent, auraFxSpawn, prepareFxSpawn);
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
    camera->skipUseFightSpace = false;
  }
  if (InGameManager* igm = InGameManager::current()) igm->OnHightLightSkill(true, false);
  if (stateData().isUpSorting && _parent.animator) _parent.animator->UpSorting(false);
  _parent.canBeDashAtk = false;
  returnEffects();
  hapticPulse(_parent);
  _parent.setStrongSkill(false);
}

void PlayerSkillMoveState::hashInto(FightHasher& h) const {
  PlayerState::hashInto(h);
  h.add(hitUltimateMove);
  h.add(isSpawnProjectile);
  h.add(spawnPrepareFxIndex);
  h.add(spawnAuraFxIndex);
  h.add(resetView);
  h.add(gliding_);
  h.add(glideTime_);
}

}  // namespace battle
