/*
 * Steps the computer fighter through its fight on a shared pattern: entry resets clock and flags,
 * ExcuseState moves the fighter and the clock, and CheckNextState compares that clock with the
 * state's timings before calling AIControl. KI links several states, since charging fills it while
 * the dash attack and the skills check it before they may start. The canBeDashAtk mark works
 * between fighters: hard hits and skill charges set it on their owner, and the dash reads it on
 * the opponent. Random choices come from the AI's generator, and the hashInto methods add the
 * fields that steer later frames to the fight hash.
 */
#include "battle/npc/npc_states.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/ai/ai_control.h"
#include "battle/anim/ravenet_animator.h"
#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "battle/npc/npc_control.h"
#include "battle/skills/base_skill.h"
#include "battle/skills/casting.h"
#include "battle/skills/skill_types.h"
#include "battle/states/shared_states_impl.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"

namespace battle {

// White stands in while no power level is loaded, so currentPowerData() is not asked for a level
// that does not exist.
engine::Color trailColor(const NpcControl& f) {
  return f.levelPowerInfo.empty() ? engine::Color::white() : f.currentPowerData().ghostColor;
}

// The comparison is strict: KI exactly at the maximum gives false, and so does a fighter without
// power levels.
bool belowMaxKi(const NpcControl& f) {
  return !f.levelPowerInfo.empty() && f.KI() < f.currentPowerData().getMaxKI_NPC();
}

namespace {
// The draws in these states share the AI's generator, so adding, dropping or reordering one shifts
// the numbers that later draws receive.
engine::Random& random() {
  return AIControl::random();
}
void ghostOn(const NpcControl& f) {
  trailOn(f, trailColor(f));
}
// The landing of a hard hit and the landing of a death both come here, so they look and sound
// alike.
void groundSmash(BaseCharacter& f) {
  f.PlayAnimation(AnimationIndex::DEAD);
  if (f.effectSpam) f.effectSpam->SpawnGroundSmashFX();
  f.UpdateFacingEnemy();
  f.PlaySound(core::SoundIndex::GROUND_SMASH);
}
}  // namespace

// Instantiates the shared state templates for NpcControl, so their member code is emitted here and
// the classes below can build on it.
template class IdleStateOf<NpcControl>;
template class MoveStateOf<NpcControl>;
template class BlockStateOf<NpcControl>;
template class DashStateOf<NpcControl>;
template class ComboStateOf<NpcControl>;
template class BlastStateOf<NpcControl>;
template class CounterStateOf<NpcControl>;
template class RushStateOf<NpcControl>;
template class CastStateOf<NpcControl>;
template class HitStateOf<NpcControl>;

// ------------------------------------------------------------------------------------ idle

void NPCIdleState::EnterState() {
  // Rolled once per entry, so the choice holds for the whole idle. A roll of 1 makes it pause;
  // with another roll the AI may think at the first check.
  wait = random().range(0, 4) == 1;
  IdleStateOf::EnterState();
}

void NPCIdleState::CheckNextState() {
  AIControl* a = _parent.aiControl;
  if (!a) return;
  if (wait && _runStateTime < a->AIParam().idle_time) return;
  a->IdleStateThinking();
}

void NPCIdleState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  // Two idles with equal clocks but different rolls think at different times, so the roll has to
  // be part of the hash.
  h.add(wait);
  h.add(_runAnim);
  h.add(_down);
}

// ------------------------------------------------------------------------------------ move

void NPCMoveState::LoadData() {
  // Without a power level there are no NPC speeds to read, and the speed set at construction stays
  // in use.
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& data = _parent.currentPowerData();
  moveSpeed = {data.getMoveSpeed_X_NPC(), data.getMoveSpeed_Y_NPC()};
}

void NPCMoveState::EnterState() {
  // Allows or forbids jumping for this whole walk. The second roll, in ExcuseState, picks the
  // frame in which an allowed jump starts.
  canJump = random().range(0, 2) == 1;
  isJump = isDown = false;
  MoveStateOf::EnterState();
}

void NPCMoveState::ExcuseState() {
  _runStateTime += dt();
  const BaseCharacter* op = _parent.opponent();
  const bool opStrong = op && op->isStrongSkill();
  // The NPC slows down while the player runs a strong skill.
  const float d = opStrong ? dt() * 0.25f : dt();
  // Easing runs on unscaled time, so the speed nears its target at the same pace when the time
  // scale changes. The clamp to 1 keeps a long frame from overshooting. With a = 0.25 and a target
  // of 160, the speed goes 0, 40, 70.
  const auto unscaled = static_cast<float>(_parent.engine().time().unscaledDeltaTime);
  const float a = std::clamp(unscaled * smoothedMovementFactor, 0.0f, 1.0f);
  _velocity.x += (moveDirection.x * moveSpeed.x - _velocity.x) * a;

  FighterMoveController2D* mover = _parent.moveHandler;
  // The roll stands last, so a number is drawn only in frames where the other conditions hold. It
  // repeats on such frames until a jump starts, and the distance counts height as well as x.
  if (mover && canJump && !mover->isJump() && !opStrong && op &&
      (op->transform().position() - _parent.transform().position()).length() >= kJumpMinDistance &&
      random().range(0, 5) == 1)
    startJump();
  followJump();
  // The quarter step slows the movement alone, not the easing above: at speed 200 and a frame of
  // 0.02 s the fighter moves 1 unit instead of 4.
  walk(_velocity.x * d);
  _parent.UpdateFacingEnemy(moveDirection.x);
  kickDust();
}

void NPCMoveState::CheckNextState() {
  if (AIControl* a = _parent.aiControl) a->MoveStateThinking();
}

void NPCMoveState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(moveDirection);
  h.add(canJump);
  h.add(moveSpeed);
  hashStride(h);
}

// ----------------------------------------------------------------------------------- guard

void NPCBlockState::SetBlockTime(float seconds) {
  if (seconds > blockTime) blockTime = seconds;
}

void NPCBlockState::ReloadState(const ReloadStateParam* param) {
  // The shared reload comes first, so the AI decides on the guard as it stands after the new
  // block.
  BlockStateOf::ReloadState(param);
  if (AIControl* a = _parent.aiControl) a->BlockStateThinking();
}

void NPCBlockState::ExcuseState() {
  _runStateTime += dt();
  blockTime -= dt();
}

void NPCBlockState::ExitState() {
  // A guard cut short (a hit, a counter-attack) leaves nothing for the next one to inherit.
  blockTime = 0;
}

void NPCBlockState::CheckNextState() {
  // Strictly below zero: a guard that was given no time starts at 0 and ends at the first check
  // after a step has taken time off it.
  if (blockTime < 0)
    if (AIControl* a = _parent.aiControl) a->EndCurrentTask();
}

void NPCBlockState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(blockTime);
}

// ---------------------------------------------------------------------------------- charge

void NPCChargeEnergyState::EnterState() {
  _runStateTime = 0;
  isMaxKi = false;
  isActiveCharge = false;
  // Nothing to charge without a power level. Both flags stay false, and the same test in
  // ExcuseState keeps the charge from starting.
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& data = _parent.currentPowerData();
  if (_parent.KI() < data.getMaxKI_NPC()) {
    if (_parent.animator) _parent.animator->Play(AnimationIndex::CHARGE, true);
    waitTime = data.chargeEnergyData.waitTime;
  } else {
    // With one power level a full charge has nothing to transform into: it stands ready.
    isMaxKi = true;
    _parent.PlayAnimation(AnimationIndex::IDLE);
  }
}

// Two flags make three phases: the wait, the active charge, and full. With waitTime 0.1 and frames
// of 0.04 s, three steps leave 0.06, 0.02 and -0.02, the fourth switches to the active charge, and
// the fifth adds the first KI.
void NPCChargeEnergyState::ExcuseState() {
  _runStateTime += dt();
  if (!isMaxKi && !_parent.levelPowerInfo.empty()) {
    const core::CharacterInfo& data = _parent.currentPowerData();
    if (isActiveCharge) {
      // Tested before the gain, so a full charge is noticed on the step after KI reaches the
      // maximum, and the aura stays on until then.
      if (_parent.KI() >= data.getMaxKI_NPC()) {
        isMaxKi = true;
        if (_parent.effectSpam) _parent.effectSpam->ShowAura(false, data.kiColor);
        _parent.PlayAnimation(AnimationIndex::IDLE);
      } else {
        // Also outside the fighting phase: the intro's charge fills the NPC's KI.
        _parent.setKI(_parent.KI() + dt() * data.chargeEnergyData.recoverySpd);
      }
    } else {
      if (waitTime < 0) {
        isActiveCharge = true;
        if (_parent.animator) _parent.animator->Play(AnimationIndex::CHARGE, true);
        if (_parent.effectSpam) {
          _parent.effectSpam->ShowAuraTranform(false, data.kiColor);
          _parent.effectSpam->ShowAura(true, data.kiColor);
        }
      }
      waitTime -= dt();
    }
  }
  _parent.UpdateFacingEnemy();
}

void NPCChargeEnergyState::ExitState() {
  if (!_parent.effectSpam) return;
  // A hit can end the charge in any phase, so both auras are switched off whether or not they were
  // started. The colour needs a fallback because the power levels may be empty.
  const engine::Color c =
      _parent.levelPowerInfo.empty() ? engine::Color::white() : _parent.currentPowerData().kiColor;
  _parent.effectSpam->ShowAuraTranform(false, c);
  _parent.effectSpam->ShowAura(false, c);
}

void NPCChargeEnergyState::CheckNextState() {
  // Asked on each check, full or not, so the AI can also break off an unfinished charge.
  if (AIControl* a = _parent.aiControl) a->ChargeEnergyStateThinking(isMaxKi);
}

void NPCChargeEnergyState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(isMaxKi);
  h.add(isActiveCharge);
  h.add(waitTime);
}

// ------------------------------------------------------------------------------------ dash

bool NPCDashState::CanEnterState() {
  const BaseCharacter* op = _parent.opponent();
  // The mark is read on the opponent, not on this fighter. The KI test comes before entry because
  // a dash must be able to pay its cost.
  return op && op->canBeDashAtk && _parent.KI() >= stateData_.kiCost;
}

void NPCDashState::ExcuseState() {
  const BaseCharacter* op = _parent.opponent();
  if (!isAtk && _runStateTime > stateData_.waitTime && op) {
    // The positions and the strike direction are taken before setPosition, while the fighter still
    // stands where the dash began.
    const engine::Vec3 opAt = op->transform().position();
    const engine::Vec2 d =
        _parent.moveHandler ? _parent.moveHandler->CalDashPosition({opAt.x, opAt.y}) : engine::Vec2{1, 0};
    // Lands next to the opponent on the side it jumped from.
    const engine::Vec3 towards = opAt - _parent.transform().position();
    // Two fighters on the same spot have no direction between them; the zero vector then puts the
    // landing exactly on the opponent instead of dividing by zero.
    const engine::Vec3 unit = towards.length() < 0.00001f ? engine::Vec3{} : towards.normalized();
    // With the opponent at x = 300 and the fighter at x = 100 the unit vector is (1, 0), so it
    // lands at 285, still on its own side.
    _parent.transform().setPosition(opAt - unit * kLandingDistance);
    strike(d);
  }
  _runStateTime += dt();
}

void NPCDashState::CheckNextState() {
  AIControl* a = _parent.aiControl;
  if (!a) return;
  // The end is tested first, so a frame that passes both times ends the task. Between changeTime
  // and endTime the AI is asked on each check, unlike in the combo, which asks once per hit.
  if (_runStateTime > stateData_.endTime) return a->EndCurrentTask();
  if (_runStateTime > stateData_.changeTime) a->DashAtkThinging();
}

// ----------------------------------------------------------------------------------- combo

void NPCAtkComboState::EnterState() {
  // Cleared on entry so that the next hit of a chain gets a question of its own.
  isAiThinking = false;
  ComboStateOf::EnterState();
}

void NPCAtkComboState::CheckNextState() {
  // The hit ends in idle at its end whatever the AI did; in between the AI is asked once.
  if (_runStateTime > stateData_.endTime) return _parent.ChangeState(_parent.states.idleState);
  if (_runStateTime > stateData_.changeTime && !isAiThinking) {
    // Set before the call, because the AI may change state inside it; setting the flag afterwards
    // could overwrite the reset made by a new entry.
    isAiThinking = true;
    if (AIControl* a = _parent.aiControl) a->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock);
  }
}

void NPCAtkComboState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_comboIndex);
  h.add(isAiThinking);
  hashLunge(h);
}

// -------------------------------------------------------------------------------- KI blast

void NPCNormalMoveState::playHand() {
  const std::string& hand = isLeftHand ? stateData_.anim0 : stateData_.anim1;
  const engine::AnimatedSkeleton* skeleton = _parent.animator ? _parent.animator->mSkeleton : nullptr;
  if (!skeleton) return;
  if (skeleton->hasAnimation(hand)) return _parent.PlayAnimation(hand);
  for (const std::string& name : skeleton->animationNames())
    if (name.find(kFallbackAnimation) != std::string::npos) return _parent.PlayAnimation(name);
}

engine::Vec3 NPCNormalMoveState::aim() const {
  return _parent.GetSkillDirection();
}

void NPCNormalMoveState::ResetMove() {
  // Flipped before the entry, so the new blast starts with the other hand already chosen.
  isLeftHand = !isLeftHand;
  EnterState();
}

void NPCNormalMoveState::CheckNextState() {
  // Past endTime the AI is asked on each check until it changes the state or ResetMove restarts
  // the clock.
  if (_runStateTime > stateData_.endTime)
    if (AIControl* a = _parent.aiControl) a->NormalMoveThinging();
}

// --------------------------------------------------------------------------------- counter

void NPCCounterState::CheckNextState() {
  AIControl* a = _parent.aiControl;
  if (!a) return;
  // The two outcomes have separate deadlines: an active counter gives the AI a follow-up after
  // counterTime, while one that stayed inactive ends the task after endTime.
  if (counterActive_) {
    if (_runStateTime > stateData_.counterTime) a->CounterThinging();
  } else if (_runStateTime > stateData_.endTime) {
    a->EndCurrentTask();
  }
}

void NPCCounterState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(counterActive_);
  h.add(_counterSpeed);
  h.add(_counterDirection);
  h.add(spawnProjectileIndex);
  h.add(spawnFXIndex);
}

// ----------------------------------------------------------------------- strong rush, skills

void NPCSuperMoveState::CheckNextState() {
  AIControl* a = _parent.aiControl;
  if (!a) return;
  if (rush_.connected() && _runStateTime > rush_.data().endAtkTime)
    a->StrongAtkThinging();
  else if (!rush_.connected() && _runStateTime > rush_.data().endMoveTime)
    a->EndCurrentTask();
}

void NPCSkillMoveState::LoadData() {
  if (!loadTiers()) return;
  const core::SkillMoveData& d = stateData();
  // An ultra without a projectile is logged here and then refused by CanEnterState; a beam without
  // one is neither logged nor refused there.
  if (!d.projectile.prefab.empty())
    _parent.effectSpam->AddNewPrefab(d.projectile.prefab, 1, 1);
  else if (isUltra())
    engine::log::error("hero: " + _parent.object().name() + " not have data ultra skill");
}

bool NPCSkillMoveState::CanEnterState() {
  const core::SkillMoveData& d = stateData();
  // The range matters only for entries that set hasRanger. Without an opponent such a skill is
  // refused, and a distance exactly equal to ranger passes.
  if (d.hasRanger) {
    const BaseCharacter* op = _parent.opponent();
    if (!op || engine::Vec3::distance(op->transform().position(), _parent.transform().position()) > d.ranger)
      return false;
  }
  if (_parent.KI() < d.kiCost || airborne()) return false;
  return !isUltra() || (!_parent.LockUltraSkill && !d.projectile.prefab.empty());
}

bool NPCSkillMoveState::takesCamera() {
  const core::GameManager* gm = core::GameManager::I();
  return (gm && gm->isFinalBoss(core::MapSelection::LevelSelected)) || core::TutorialState::isTutorial;
}

// Relies on CanEnterState having passed: the KI cost is taken without another test, and leaving
// the state early does not give it back.
void NPCSkillMoveState::EnterState() {
  const core::SkillMoveData& d = stateData();
  _parent.setStrongSkill(true);
  _parent.setKI(_parent.KI() - d.kiCost);
  _parent.PlaySound(core::SoundIndex::FINAL_SKILL_CHARGE);
  _parent.ForceFacingEnemy();
  if (!d.anim.empty()) _parent.PlayAnimation(d.anim);
  if (d.isUpSorting && _parent.animator) _parent.animator->UpSorting(true);
  atkDirection = _parent.GetSkillDirection();
  _runStateTime = 0;
  spawnPrepareFxIndex = spawnAuraFxIndex = 0;
  isSpawnProjectile = hitUltimateMove = false;
  // A negative value means a push is due, so the first one comes on the step that first sees the
  // clash.
  _pushUltimateMoveSpd = -1;
  superSkill_.reset();
  // The player's cast keeps the camera and its overlay: the NPC's cast then runs unseen.
  InGameManager* igm = InGameManager::current();
  // Remembered for the whole cast, because the answer may differ by the time ExitState has to give
  // the camera and the HUD back.
  tookCamera_ = takesCamera() && !(igm && igm->isHightLightSkill());
  if (!tookCamera_) return;
  if (igm) igm->OnHightLightSkill(false, true);
  if (CameraFxHandle* camera = CameraFxHandle::current()) {
    camera->ShowP2(d.zoomSize, false);
    camera->skipUseFightSpace = true;
  }
  if (InGameGUI* gui = InGameGUI::current()) gui->OnHideUI();
}

core::HitDataIndexName NPCSkillMoveState::loseSlot() const {
  return core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
}

void NPCSkillMoveState::ExcuseState() {
  const core::SkillMoveData& d = stateData();
  // Recomputed on each step: with a chargeEnergyTime of 0.6 the fighter is open at 0.59 and closed
  // from 0.6 on.
  _parent.canBeDashAtk = _runStateTime < d.chargeEnergyTime;
  spawnDue(d.prepareFx, spawnPrepareFxIndex, prepareFxSpawn);
  spawnDue(d.auraFx, spawnAuraFxIndex, auraFxSpawn);
  if (!isSpawnProjectile && d.projectile.timeCreate < _runStateTime) {
    // The flash moves the caster before SpawnProjectile, so the launch happens with the fighter
    // already in its new place.
    if (d.flash) {
      if (const BaseCharacter* op = _parent.opponent())
        _parent.transform().setPosition(
            flashPoint(op->transform().position(), _parent.transform().position(), d.flashDelta));
      if (CameraFxHandle* camera = CameraFxHandle::current(); camera && tookCamera_) camera->Flash();
    }
    // Not tied to tookCamera_: the launch shakes the view even when the rest of the cast leaves
    // the camera alone.
    if (CameraFxHandle* camera = CameraFxHandle::current()) camera->ShakeNormal();
    SpawnProjectile();
    isSpawnProjectile = true;
  }
  if (hitUltimateMove) {
    // Counts down between pushes. After a roll of 0.3, frames of 0.125 s leave 0.175, 0.05 and
    // -0.075, and the following step pushes and rolls again.
    if (_pushUltimateMoveSpd < 0) {
      _pushUltimateMoveSpd = random().range(0.0f, 0.4f);
      if (BaseSkill* skill = superSkill_.get()) skill->OwnerPushSpeed(d.pushSpeed);
    } else {
      _pushUltimateMoveSpd -= dt();
    }
  }
  // The clock moves last, so the first step still sees t = 0. As the launch test is strict, a
  // timeCreate of 0 launches on the second step.
  _runStateTime += dt();
}

void NPCSkillMoveState::SpawnProjectile() {
  // The zoom ends at the launch, while the highlight and the hidden HUD last until ExitState,
  // which resets the camera again for a cast cut short before this point.
  if (tookCamera_)
    if (CameraFxHandle* camera = CameraFxHandle::current()) camera->ResetShow();
  launch(stateData().projectile);
}

void NPCSkillMoveState::ExitState() {
  _parent.setStrongSkill(false);
  _parent.canBeDashAtk = false;
  if (AIControl* a = _parent.aiControl) a->CompleteTask();
  if (stateData().isUpSorting && _parent.animator) _parent.animator->UpSorting(false);
  returnEffects();
  // The effects are returned on both paths, but the camera and the overlay only if this cast took
  // them; otherwise it would close the overlay of the player's own cast.
  if (!tookCamera_) return;
  tookCamera_ = false;
  if (CameraFxHandle* camera = CameraFxHandle::current()) {
    camera->ResetShow();
    camera->skipUseFightSpace = false;
  }
  if (InGameManager* igm = InGameManager::current()) igm->OnHightLightSkill(false, false);
  if (InGameGUI* gui = InGameGUI::current()) gui->OnShowUI();
}

void NPCSkillMoveState::hashInto(FightHasher& h) const {
  CastStateOf::hashInto(h);
  h.add(_pushUltimateMoveSpd);
}

// ----------------------------------------------------------------------------- hit states

void NPCHitState::begin(bool entering) {
  // Serves the first hit and further hits during the reaction, so a chain replays the animation
  // and the push without leaving the state.
  _parent.ForceFacingEnemy();
  playHitAnimation();
  if (hard_) {
    ghostOn(_parent);
    if (!entering) _parent.UpdateFacingEnemy();
  }
  push();
  if (hard_)
    engine::log::info("---------------->>>>(" + std::to_string(hitDirection.x) + ", " +
                      std::to_string(hitDirection.y) + ")");
}

void NPCHitState::EnterState() {
  // Being hit drops the AI's intention and any change it was about to make.
  if (AIControl* a = _parent.aiControl) a->ForceStopTask();
  // Set on entry and not in ReloadState, so after the landing has cleared the mark another hit in
  // this state does not open the fighter again.
  if (hard_) _parent.canBeDashAtk = true;
  if (_parent.ghostEffect) _parent.ghostEffect->SetSprSortingOrder(0);
  begin(true);
}

void NPCHitState::ReloadState(const ReloadStateParam*) {
  begin(false);
}

void NPCHitState::bounceAndLand() {
  FighterMoveController2D* mover = _parent.moveHandler;
  if (!mover) return;
  // A wall sets x to a full 1 or -1 away from it, while the ceiling mirrors y. A direction of
  // (-0.8, 0.6) becomes (1, 0.6) at the left wall, and (1, -0.6) if the ceiling is touched too.
  if (mover->collisionState.left) hitDirection.x = 1;
  if (mover->collisionState.right) hitDirection.x = -1;
  if (mover->hitSky()) hitDirection.y = -hitDirection.y;
  if (mover->becameGroundedThisFrame()) {
    hitDirection.x = 0;
    groundSmash(_parent);
    _parent.canBeDashAtk = false;
  }
}

void NPCHitState::ExcuseState() {
  // This local hides the state's dt() helper for the rest of the body.
  const float dt = frameSeconds(_parent);
  // Works on the collisions the previous move left behind, so it must bend the direction before
  // this step moves along it.
  if (hard_) bounceAndLand();
  // With moveTime 0.3 and stunTime 0.8 the fighter slides for 0.3 s, then stays stunned without
  // moving until CheckNextState sees the clock pass 0.8.
  if (_runStateTime < hitData.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->move(hitDirection * (_hitSpeed * dt));
    slowDown(dt);
  } else if (hard_) {
    trailOff(_parent);
  }
  _runStateTime += dt;
}

void NPCHitState::ExitState() {
  if (hard_) {
    _parent.canBeDashAtk = false;
    // Repeated from ExcuseState because the state can be left during the push, while the trail is
    // still on.
    trailOff(_parent);
  }
  if (_parent.ghostEffect) _parent.ghostEffect->SetSprSortingOrder(1);
}

void NPCHitState::CheckNextState() {
  // Tested before the stun time, so a dead fighter is not handed back to the AI.
  if (endIfDead()) return;
  if (_runStateTime > hitData.stunTime)
    if (AIControl* a = _parent.aiControl) a->EndCurrentTask();
}

// ---------------------------------------------------------------------------- dead and win

void NPCDeadState::landed() {
  // Runs once per death: straight from EnterState on the ground, or from the step that ends the
  // fall, which clears falling_ first.
  trailOff(_parent);
  groundSmash(_parent);
  if (auto* gui = InGameGUI::current()) gui->startShowDeadOne = true;
}

void NPCDeadState::EnterState() {
  _runStateTime = 0;
  falling_ = airborne();
  if (!falling_) return landed();
  ghostOn(_parent);
  _parent.PlayAnimation(AnimationIndex::DEAD);
  _velocity = {_parent.isFacingRight ? -500.0f : 500.0f, 0};
}

void NPCDeadState::ExcuseState() {
  _runStateTime += dt();
  if (!falling_) return;
  _velocity.x = _velocity.x > 0 ? _velocity.x - friction * dt() : 0;
  fallStep(_parent, _velocity, gravity, dt());
  if (!airborne()) {
    falling_ = false;
    landed();
  }
}

void NPCDeadState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

void NPCWinState::EnterState() {
  _runStateTime = 0;
  // The NPC winning means the player has lost, so the result is set to false.
  if (auto* gm = core::GameManager::I()) gm->isWin = false;
  _parent.StopFacingEnemy();
  falling_ = airborne();
  // A winner caught in the air starts from zero velocity, drops straight down, and gets the same
  // animation on landing as one that stood on the ground.
  _velocity = {};
  if (!falling_) {
    if (_parent.animator) _parent.animator->Play("idle_2_1", true);
  } else {
    _parent.PlayAnimation(AnimationIndex::MOVE_DOWN);
  }
}

void NPCWinState::ExcuseState() {
  _runStateTime += dt();
  if (!falling_) return;
  fallStep(_parent, _velocity, gravity, dt());
  if (!airborne()) {
    falling_ = false;
    if (_parent.animator) _parent.animator->Play("idle_2_1", true);
  }
}

void NPCWinState::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

}  // namespace battle
