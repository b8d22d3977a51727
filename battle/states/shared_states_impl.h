/*
 * Carries a fighter through idle, walking, guard, dash, combo, blast, counter, rush, casts and hit
 * reactions with the same code for each side's type. LoadData copies the tuning of the fighter's
 * current power level and has to run before EnterState, which relies on it for costs, speeds and
 * animations. ExcuseState then moves the fighter and spawns what is due by the state's clock,
 * ReloadState takes in hits and skill reports, and ExitState ends what must not outlast the state.
 * State objects keep their fields between entries, so a value that EnterState does not reset
 * carries over.
 */
#pragma once
// The bodies of shared_states.h. Included only by the sides' states files, which build the
// templates for their fighter type (`template class ComboStateOf<PlayerControl>;`).
#include <cmath>
#include <optional>

#include "battle/anim/ravenet_animator.h"
#include "battle/fighter/base_character.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "battle/skills/base_skill.h"
#include "battle/skills/casting.h"
#include "battle/skills/skill_types.h"
#include "battle/states/shared_states.h"
#include "core/game/tutorial_state.h"

namespace battle {

// ------------------------------------------------------------------------------------ idle

template <class Fighter>
void IdleStateOf<Fighter>::EnterState() {
  _runStateTime = 0;
  _down = false;
  _runAnim = false;
  // In the air the idle animation waits: _runAnim stays false and ExcuseState plays it on the
  // first grounded step. With levelPowerInfo empty there is no power data to take the animation
  // from, so none is asked for.
  if (!airborne() && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

template <class Fighter>
void IdleStateOf<Fighter>::ExcuseState() {
  _runStateTime += dt();
  _parent.UpdateFacingEnemy();
  // _down lets the fall animation start once per entry. The landing check comes after it, so when
  // both hold in one step the idle animation is the one requested last.
  if (_parent.moveHandler && _parent.moveHandler->jumpForce() < 0 && !_down) {
    _down = true;
    _parent.PlayAnimation(AnimationIndex::JUMP_DOWN);
  }
  if (!_runAnim && !airborne() && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

template <class Fighter>
void IdleStateOf<Fighter>::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(_runAnim);
  h.add(_down);
}

// ------------------------------------------------------------------------------------ move

template <class Fighter>
void MoveStateOf<Fighter>::EnterState() {
  _runStateTime = 0;
  // Taking over the mover's velocity lets the walk begin at the speed the fighter already has;
  // without a mover it begins from rest.
  _velocity = _parent.moveHandler ? _parent.moveHandler->velocity : engine::Vec2{};
  _parent.PlayAnimation("run");
}

template <class Fighter>
void MoveStateOf<Fighter>::startJump() {
  // Needs a moveHandler, which is used here without a test. Clearing isDown lets followJump play
  // the falling animation again for this jump.
  isDown = false;
  _parent.moveHandler->setJump(true);
  isJump = true;
  _parent.PlayAnimation("Jump_Up_1");
  if (_parent.animator) _parent.animator->Add(AnimationIndex::JUMP_UP);
}

template <class Fighter>
void MoveStateOf<Fighter>::followJump() {
  FighterMoveController2D* mover = _parent.moveHandler;
  if (!isJump || !mover) return;
  if (!isDown && mover->jumpForce() < 0) {
    isDown = true;
    _parent.PlayAnimation(AnimationIndex::JUMP_DOWN);
  }
  // The mover decides when the jump is over. isJump falls with it, so the landing plays once and
  // kickDust, which does nothing during a jump, works again.
  if (!mover->isJump()) {
    isJump = false;
    _parent.PlayAnimation("Jump_Down_1");
    if (_parent.animator) _parent.animator->Add("run");
  }
}

template <class Fighter>
void MoveStateOf<Fighter>::walk(float dx) {
  _velocity.y = 0;
  if (FighterMoveController2D* mover = _parent.moveHandler) {
    // dx is this frame's distance, not a speed. The velocity is read back after the move, so that
    // a stop made by the mover reaches _velocity and the hash.
    mover->move({dx, 0});
    _velocity = mover->velocity;
  }
}

template <class Fighter>
void MoveStateOf<Fighter>::kickDust() {
  if (isJump) return;
  FighterMoveController2D* mover = _parent.moveHandler;
  // The timer must fall below 0 before the next puff. With a frame of 0.03 s, a puff sets 0.2 and
  // the same call already lowers it to 0.17; after seven calls it is at -0.01 and the eighth puffs
  // again, about 0.21 s later. During a jump the timer stands still because of the early return.
  if (mover && mover->isGrounded() && timeSpamFX < 0) {
    if (_parent.effectSpam) _parent.effectSpam->SpawnSmokeFX();
    timeSpamFX = kDustSeconds;
  }
  if (timeSpamFX >= 0) timeSpamFX -= dt();
}

template <class Fighter>
void MoveStateOf<Fighter>::hashStride(FightHasher& h) const {
  h.add(_velocity);
  h.add(timeSpamFX);
  h.add(isJump);
  h.add(isDown);
}

template <class Fighter>
void MoveStateOf<Fighter>::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  hashStride(h);
}

// ----------------------------------------------------------------------------------- guard

template <class Fighter>
void BlockStateOf<Fighter>::EnterState() {
  _runStateTime = 0;
  _parent.PlaySound(core::SoundIndex::JUMP);
  _parent.PlayAnimation(AnimationIndex::BLOCK);
}

template <class Fighter>
void BlockStateOf<Fighter>::ReloadState(const ReloadStateParam*) {
  // The report's contents are not read: whatever arrives turns the fighter, while the guard's
  // clock and animation carry on.
  _parent.ForceFacingEnemy();
}

// ------------------------------------------------------------------------------------ dash

template <class Fighter>
void DashStateOf<Fighter>::LoadData() {
  // Without power data stateData_ keeps what it held before.
  if (!_parent.levelPowerInfo.empty()) stateData_ = _parent.currentPowerData().dashStateData;
}

template <class Fighter>
void DashStateOf<Fighter>::EnterState() {
  _parent.PlayAnimation(AnimationIndex::TELEPORT);
  _runStateTime = 0;
  isAtk = false;
  _parent.PlaySound(core::SoundIndex::TELEPORT);
  // The cost is paid once per entry, whether or not strike follows.
  _parent.setKI(_parent.KI() - stateData_.kiCost);
}

template <class Fighter>
void DashStateOf<Fighter>::strike(engine::Vec2 dashed) {
  // The facing is worked out again first, since the teleport may have put the fighter on the
  // opponent's other side.
  _parent.UpdateFacingEnemy();
  if (_parent.animator) _parent.animator->Clear();
  const engine::Vec2 d = dashed;
  _parent.PlayAnimation(
      std::fabs(d.x) > std::fabs(d.y)
          ? (d.x > 0 ? AnimationIndex::TELEPORT_ATK_BACK : AnimationIndex::TELEPORT_ATK_UP)
          : (d.y > 0 ? AnimationIndex::TELEPORT_ATK_DOWN : AnimationIndex::TELEPORT_ATK_UP));
  isAtk = true;
}

template <class Fighter>
void DashStateOf<Fighter>::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(isAtk);
}

// ----------------------------------------------------------------------------------- combo

template <class Fighter>
void ComboStateOf<Fighter>::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const auto& atk = _parent.currentPowerData().atkData;
  // An index beyond the tuning's list leaves stateData_ as it was; a negative one turns into a
  // huge size_t and fails the same test.
  if (static_cast<size_t>(_comboIndex) < atk.size()) stateData_ = atk[static_cast<size_t>(_comboIndex)];
}

template <class Fighter>
void ComboStateOf<Fighter>::EnterState() {
  _runStateTime = 0;
  _atkSpeed = stateData_.spdMax;
  // The direction is read once per entry, so the lunge keeps a straight line even when the
  // opponent moves meanwhile.
  const engine::Vec3 d = _parent.GetAtkDirection();
  _atkDirection = {d.x, d.y};
  _isHitOP = _isHitBlock = false;
  _parent.PlayAnimation(stateData_.animATK(_comboIndex));
  _parent.UpdateFacingEnemy();
  trailOn(_parent, trailColor(_parent));
  _parent.PlaySound(stateData_.atkSound);
}

template <class Fighter>
void ComboStateOf<Fighter>::ReloadState(const ReloadStateParam* param) {
  // The cast gives null for a null param and for another kind of report, and both leave the flags
  // alone. A matching report overwrites both flags, so the latest one counts.
  if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) {
    _isHitOP = atk->isHitOP;
    _isHitBlock = atk->isHitBlock;
  }
}

template <class Fighter>
void ComboStateOf<Fighter>::ExcuseState() {
  // The move uses the speed from before this frame's friction, and the clock advances last, so the
  // first step runs at the full spdMax. With spdMax 10, friction 20 and dt 0.02 the first step
  // covers 0.2, the speed drops to 9.6 and the second covers 0.192. A hit, a guard contact or
  // moveTime ends the lunge and its trail, but the state itself goes on.
  if (!_isHitOP && !_isHitBlock && _runStateTime < stateData_.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->moveATK(_atkDirection * (_atkSpeed * dt()));
    _atkSpeed = _atkSpeed > 0 ? _atkSpeed - stateData_.friction * dt() : 0;
  } else {
    trailOff(_parent);
  }
  _runStateTime += dt();
}

template <class Fighter>
void ComboStateOf<Fighter>::ExitState() {
  // The refill waits until the state is left and needs _isHitOP; a guard contact alone gives none.
  // The trail is stopped here too, because another state can take over in the middle of the lunge.
  if (_isHitOP && belowMaxKi(_parent)) _parent.RecoveryKI();
  trailOff(_parent);
}

template <class Fighter>
void ComboStateOf<Fighter>::hashLunge(FightHasher& h) const {
  h.add(_atkSpeed);
  h.add(_isHitOP);
  h.add(_isHitBlock);
  h.add(_atkDirection);
}

template <class Fighter>
void ComboStateOf<Fighter>::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  // The hits of the combo share one StateID, so the index is what tells them apart in the hash.
  h.add(_comboIndex);
  hashLunge(h);
}

// -------------------------------------------------------------------------------- KI blast

template <class Fighter>
void BlastStateOf<Fighter>::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  stateData_ = _parent.currentPowerData().normalMoveData;
  if (_parent.effectSpam && !stateData_.particleFx.prefab.empty())
    _parent.effectSpam->AddNewPrefab(stateData_.particleFx.prefab, 3, 10);
}

template <class Fighter>
bool BlastStateOf<Fighter>::CanEnterState() {
  // Guards the cost that EnterState subtracts: with kiCost 30, a fighter at 30 KI may enter and
  // one at 29 may not.
  return _parent.KI() >= stateData_.kiCost;
}

template <class Fighter>
void BlastStateOf<Fighter>::playHand() {
  _parent.PlayAnimation(isLeftHand ? stateData_.anim0 : stateData_.anim1);
}

template <class Fighter>
engine::Vec3 BlastStateOf<Fighter>::aim() const {
  return _parent.GetOpDirection();
}

template <class Fighter>
void BlastStateOf<Fighter>::EnterState() {
  _parent.setKI(_parent.KI() - stateData_.kiCost);
  _parent.ForceFacingEnemy();
  _parent.PlaySound(core::SoundIndex::NORMAL_SKILL);
  playHand();
  isSpawnParticle = isSpawnProjectile = false;
  _runStateTime = 0;
}

template <class Fighter>
void BlastStateOf<Fighter>::ExcuseState() {
  _runStateTime += dt();
  // The clock has already advanced, so a timeCreate of 0 is due on the first step with a dt above
  // 0. The flags hold the flash and the projectile to one each per entry. aim() is asked again for
  // the projectile, so its direction is the one at its own time, not the flash's.
  if (!isSpawnParticle && _runStateTime > stateData_.particleFx.timeCreate) {
    isSpawnParticle = true;
    spawnTurned(_parent, stateData_.particleFx, aim());
  }
  if (!isSpawnProjectile && _runStateTime > stateData_.projectile.timeCreate) {
    isSpawnProjectile = true;
    const engine::Vec3 d = aim();
    castSkill(_parent, stateData_.projectile, engine::Vec2{d.x, d.y});
  }
}

template <class Fighter>
void BlastStateOf<Fighter>::ExitState() {
  // isLeftHand starts false, so the first blast plays anim1 and the next anim0. The flip sits in
  // the exit, so a blast that is interrupted changes hands as well. EnterState must not reset the
  // flag, or the hands would stop alternating.
  isLeftHand = !isLeftHand;
}

template <class Fighter>
void BlastStateOf<Fighter>::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(isLeftHand);
  h.add(isSpawnParticle);
  h.add(isSpawnProjectile);
}

// --------------------------------------------------------------------------------- counter

template <class Fighter>
void CounterStateOf<Fighter>::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  // The tuning is copied before the effect pool is checked, so a fighter without effectSpam still
  // gets its times and its shots.
  stateData_ = _parent.currentPowerData().counterStateData;
  if (!_parent.effectSpam) return;
  for (const auto& fx : stateData_.particleFx)
    if (!fx.prefab.empty()) _parent.effectSpam->AddNewPrefab(fx.prefab, 1, 10);
}

template <class Fighter>
void CounterStateOf<Fighter>::EnterState() {
  // Stays raised through both the wait and the strike; ExitState lowers it, however the state is
  // left.
  _parent.canCounterAtk = true;
  _parent.PlayAnimation(AnimationIndex::COUNTER_PREPARE);
  trailOn(_parent, trailColor(_parent));
  _parent.PlaySound(core::SoundIndex::COUNTER);
  counterActive_ = false;
  _runStateTime = 0;
  spawnProjectileIndex = spawnFXIndex = 0;
  _counterSpeed = stateData_.spd;
  const engine::Vec3 d = _parent.GetAtkDirection();
  _counterDirection = {d.x, d.y};
}

template <class Fighter>
void CounterStateOf<Fighter>::ReloadState(const ReloadStateParam*) {
  counterActive_ = true;
  // Restarting the clock makes each timeCreate count from the catch, not from the entry. The spawn
  // indices are left alone, so a second report during the strike replays the animation without
  // repeating entries already spawned.
  _runStateTime = 0;
  _parent.PlayAnimation(AnimationIndex::COUNTER);
  trailOff(_parent);
  _parent.ForceFacingEnemy();
}

template <class Fighter>
void CounterStateOf<Fighter>::spawnDueFlashes() {
  const auto flashes = static_cast<int>(stateData_.particleFx.size());
  // The loop catches up on several entries when a long frame passes their times. It stops at the
  // first entry that is not due, so the list must be sorted by timeCreate: a late entry placed
  // first would hold back the ones behind it. The clock advances after the spawning, so with dt
  // 0.04 the steps see 0, 0.04, 0.08 and 0.12, and an entry at 0.1 comes out on the fourth.
  while (spawnFXIndex < flashes &&
         stateData_.particleFx[static_cast<size_t>(spawnFXIndex)].timeCreate < _runStateTime) {
    spawnTurned(_parent, stateData_.particleFx[static_cast<size_t>(spawnFXIndex)], _parent.GetAtkDirection());
    ++spawnFXIndex;
  }
}

template <class Fighter>
void CounterStateOf<Fighter>::fireDueShots() {
  const auto shots = static_cast<int>(stateData_.projectile.size());
  // Follows the same rule as the flashes, with its own index, so shots and flashes advance
  // independently. The direction is read for each shot.
  while (spawnProjectileIndex < shots &&
         stateData_.projectile[static_cast<size_t>(spawnProjectileIndex)].timeCreate < _runStateTime) {
    const engine::Vec3 d = _parent.GetAtkDirection();
    castSkill(_parent, stateData_.projectile[static_cast<size_t>(spawnProjectileIndex)],
              engine::Vec2{d.x, d.y});
    ++spawnProjectileIndex;
  }
}

template <class Fighter>
void CounterStateOf<Fighter>::ExcuseState() {
  if (counterActive_) {
    if (flashesFirst_) spawnDueFlashes();
    fireDueShots();
    if (!flashesFirst_) spawnDueFlashes();
  } else if (_runStateTime < stateData_.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->moveATK(_counterDirection * (_counterSpeed * dt()));
    // friction is a factor applied once per step here, where the combo subtracts an amount per
    // second: spd 10 with friction 0.9 gives 10, 9, then 8.1.
    _counterSpeed *= stateData_.friction;
  } else {
    trailOff(_parent);
  }
  _runStateTime += dt();
}

template <class Fighter>
void CounterStateOf<Fighter>::ExitState() {
  _parent.canCounterAtk = false;
  trailOff(_parent);
}

// ----------------------------------------------------------------------------- strong rush

template <class Fighter>
void RushStateOf<Fighter>::LoadData() {
  rush_.load(_parent);
}

template <class Fighter>
void RushStateOf<Fighter>::EnterState() {
  _runStateTime = 0;
  rush_.enter(_parent, trailColor(_parent));
}

template <class Fighter>
void RushStateOf<Fighter>::ReloadState(const ReloadStateParam* param) {
  if (rush_.connect(_parent, param)) _runStateTime = 0;  // the strike lasts endAtkTime from now
}

template <class Fighter>
void RushStateOf<Fighter>::ExcuseState() {
  // The rush sees the time before this frame is added: 0 on the first step, and 0 again on the
  // step after a hit connects.
  rush_.step(_parent, dt(), _runStateTime);
  _runStateTime += dt();
}

template <class Fighter>
void RushStateOf<Fighter>::ExitState() {
  rush_.stop(_parent);
}

template <class Fighter>
void RushStateOf<Fighter>::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  rush_.hashInto(h);
}

// ----------------------------------------------------------------------------- beam, ultra

template <class Fighter>
const core::SkillMoveData& CastStateOf<Fighter>::stateData() const {
  // The cast gives both arms the same base type, so the result refers to the member itself and not
  // to a temporary copy.
  return isUltra() ? static_cast<const core::SkillMoveData&>(ultra_) : ultimate_;
}

template <class Fighter>
BaseSkill* CastStateOf<Fighter>::superSkill() const {
  return superSkill_.get();
}

template <class Fighter>
bool CastStateOf<Fighter>::loadTiers() {
  if (_parent.levelPowerInfo.empty()) return false;
  const core::CharacterInfo& info = _parent.currentPowerData();
  ultimate_ = info.ultimateMoveData;
  ultra_ = info.ultraMoveData;
  // Refers to the copies just made, so only this tier's effects are pooled. They are made before
  // the pool check, so the tuning is there even when the result is false.
  const core::SkillMoveData& d = stateData();
  if (!_parent.effectSpam) return false;
  for (const auto* list : {&d.prepareFx, &d.auraFx})
    for (const core::ParticleEffect& fx : *list)
      if (!fx.prefab.empty()) _parent.effectSpam->AddNewPrefab(fx.prefab, 1, 5);
  return true;
}

template <class Fighter>
void CastStateOf<Fighter>::spawnEffect(const core::ParticleEffect& fx,
                                       std::vector<engine::SceneObject*>& keep) {
  spawnCastEffect(_parent, fx, atkDirection, keep);
}

namespace detail {
// These two overloads let spawnDue walk a list of effects and a list of pointers to effects with
// the same loop. The pointers must not be null.
inline const core::ParticleEffect& effectOf(const core::ParticleEffect& fx) {
  return fx;
}
inline const core::ParticleEffect& effectOf(const core::ParticleEffect* fx) {
  return *fx;
}
}  // namespace detail

template <class Fighter>
template <class List>
void CastStateOf<Fighter>::spawnDue(const List& list, int& index, std::vector<engine::SceneObject*>& keep) {
  // Needs a list sorted by timeCreate, since an entry that is not yet due stops the loop. index
  // moves past each spawned entry, so none comes out twice while the caller keeps it.
  while (index < static_cast<int>(list.size()) &&
         detail::effectOf(list[static_cast<size_t>(index)]).timeCreate < _runStateTime)
    spawnEffect(detail::effectOf(list[static_cast<size_t>(index++)]), keep);
}

template <class Fighter>
void CastStateOf<Fighter>::launch(const core::TimedSpawn& entry) {
  _parent.PlaySound(core::SoundIndex::FINAL_SKILL_LAUNCH);
  // The beam always passes the fighter's Right(); the ultra does so only with rightProjectile set
  // and otherwise passes no direction.
  const bool faceRight = !isUltra() || ultra_.rightProjectile;
  engine::SceneObject* made = nullptr;
  superSkill_ = castSkill(_parent, entry, faceRight ? std::optional(_parent.Right()) : std::nullopt, &made);
  // An instance that does not destroy itself joins the aura effects, so returnEffects covers it
  // too. The prepare list is emptied after its despawn so that returnEffects does not hand over
  // the same objects again.
  if (made && !entry.isAutoDestroy) auraFxSpawn.push_back(made);
  if (_parent.effectSpam) _parent.effectSpam->DespawnPrefabs(prepareFxSpawn);
  prepareFxSpawn.clear();
}

template <class Fighter>
void CastStateOf<Fighter>::ReloadState(const ReloadStateParam* param) {
  const auto* report = dynamic_cast<const SuperSkillReloadParam*>(param);
  if (!report) return;
  // The order matters when a report carries several flags: a lost clash comes before the skill's
  // end, and the end before a new clash. A missing lose hit is skipped, and the push button is
  // hidden either way.
  if (report->isLosehitFight) {
    showPushButton(false);
    if (const core::HitData* lose = _parent.GetHitData(loseSlot()))
      _parent.OnGetHit(*lose, _parent.transform().position());
  } else if (report->isEndSkill) {
    _parent.ChangeState(_parent.states.idleState);
  } else if (report->isHitSuperSkill) {
    hitUltimateMove = true;
    if (!core::TutorialState::isTutorial) showPushButton(true);
  }
}

template <class Fighter>
void CastStateOf<Fighter>::CheckNextState() {
  // A clash suspends endTime: once hitUltimateMove is set, time alone no longer ends the cast.
  if (!hitUltimateMove && _runStateTime > stateData().endTime) _parent.ChangeState(_parent.states.idleState);
}

template <class Fighter>
void CastStateOf<Fighter>::returnEffects() {
  returnCastEffects(_parent, auraFxSpawn, prepareFxSpawn);
}

template <class Fighter>
void CastStateOf<Fighter>::hashInto(FightHasher& h) const {
  FighterState::hashInto(h);
  h.add(hitUltimateMove);
  h.add(isSpawnProjectile);
  h.add(spawnPrepareFxIndex);
  h.add(spawnAuraFxIndex);
}

// ----------------------------------------------------------------------------- hit states

template <class Fighter>
void HitStateOf<Fighter>::playHitAnimation() {
  if (hard_)
    _parent.PlayAnimation(AnimationIndex::HIT_HARD);
  else if (hitData.hitDirection == core::HitDirection::Horizontal)
    _parent.PlayAnimation(AnimationIndex::HIT_NORMAL_1);
  else if (hitData.hitDirection == core::HitDirection::Vertical)
    _parent.PlayAnimation(AnimationIndex::HIT_NORMAL_0);
}

template <class Fighter>
void HitStateOf<Fighter>::push() {
  const engine::Vec3 d = _parent.GetOpDirection();
  // An opponent in direction (1, 0) gives a push of (-1, 0). The direction stays fixed until the
  // next push, which also restarts the clock that the hit's times are measured against.
  hitDirection = {-d.x, -d.y};
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
}

template <class Fighter>
void HitStateOf<Fighter>::slowDown(float dt) {
  // The loss is a share of the current speed: from 10 with friction 5 and dt 0.02 it goes to 9,
  // then 8.1. The speed thins out without a fixed end, so the caller has to limit the push by
  // time.
  _hitSpeed = _hitSpeed > 0 ? _hitSpeed - _hitSpeed * hitData.friction * dt : 0;
}

template <class Fighter>
bool HitStateOf<Fighter>::endIfDead() {
  if (!_parent.isDead()) return false;
  // The state has already changed when this returns true, so the caller must leave without
  // choosing another one.
  _parent.ChangeState(_parent.states.deadState);
  return true;
}

template <class Fighter>
void HitStateOf<Fighter>::hashInto(FightHasher& h) const {
  // This class has its own clock, since it derives from HitReactionState and not from
  // FighterState, and therefore hashes it itself.
  h.add(_runStateTime);
  h.add(_hitSpeed);
  h.add(hitDirection);
  h.add(hitData.index);
}

}  // namespace battle
