#include "battle/npc/npc_states.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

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
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"

namespace battle {

namespace {
float frameTime(const BaseCharacter& f) {
  return static_cast<float>(f.engine().time().deltaTime);
}
bool isAirborne(const BaseCharacter& f) {
  return f.moveHandler && f.moveHandler->isJump();
}
engine::Color ghostColor(const BaseCharacter& f) {
  return f.levelPowerInfo.empty() ? engine::Color::white() : f.currentPowerData().ghostColor;
}
void ghostOn(const BaseCharacter& f) {
  if (f.ghostEffect) f.ghostEffect->RunGhostFx(ghostColor(f));
}
void ghostOff(const BaseCharacter& f) {
  if (f.ghostEffect) f.ghostEffect->StopGhostFx();
}
void groundSmash(BaseCharacter& f) {
  f.PlayAnimation(AnimationIndex::DEAD);
  if (f.effectSpam) f.effectSpam->SpawnGroundSmashFX();
  f.UpdateFacingEnemy();
  f.PlaySound(core::SoundIndex::GROUND_SMASH);
}
/// A spawn record's template at its offset, turned towards `right`; cosmetic flashes only.
void spawnFlash(BaseCharacter& f, const core::TimedSpawn& spawn, engine::Vec3 right) {
  if (spawn.prefab.empty() || !f.effectSpam) return;
  if (engine::SceneObject* fx = f.effectSpam->SpawnPrefab(spawn.prefab)) {
    fx->transform().setPosition(f.CalculatorSpawnPos(spawn.offset));
    if (right.length() > 0) fx->transform().setRight({right.x, right.y});
  }
}
}  // namespace

// ---------------------------------------------------------------------------------- common

AIControl* NpcState::ai() const {
  return _parent.aiControl;
}
engine::Random& NpcState::random() {
  return AIControl::random();
}
float NpcState::dt() const {
  return frameTime(_parent);
}
bool NpcState::airborne() const {
  return isAirborne(_parent);
}
void NpcState::hashInto(FightHasher& h) const {
  h.add(_runStateTime);
}

// ------------------------------------------------------------------------------------ idle

void NPCIdleState::EnterState() {
  _runStateTime = 0;
  wait = random().range(0, 4) == 1;
  _down = false;
  _runAnim = false;
  if (!airborne() && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void NPCIdleState::ExcuseState() {
  _runStateTime += dt();
  _parent.UpdateFacingEnemy();
  if (_parent.moveHandler && _parent.moveHandler->jumpForce() < 0 && !_down) {
    _down = true;
    _parent.PlayAnimation(AnimationIndex::JUMP_DOWN);
  }
  if (!_runAnim && !airborne() && !_parent.levelPowerInfo.empty()) {
    _parent.PlayAnimation(_parent.currentPowerData().animIdle);
    _runAnim = true;
  }
}

void NPCIdleState::CheckNextState() {
  AIControl* a = ai();
  if (!a) return;
  if (wait && _runStateTime < a->AIParam().idle_time) return;
  a->IdleStateThinking();
}

void NPCIdleState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(wait);
  h.add(_runAnim);
  h.add(_down);
}

// ------------------------------------------------------------------------------------ move

void NPCMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& data = _parent.currentPowerData();
  moveSpeed = {data.getMoveSpeed_X_NPC(), data.getMoveSpeed_Y_NPC()};
}

void NPCMoveState::EnterState() {
  _runStateTime = 0;
  _velocity = _parent.moveHandler ? _parent.moveHandler->velocity : engine::Vec2{};
  canJump = random().range(0, 2) == 1;
  isJump = isDown = false;
  _parent.PlayAnimation("run");
}

void NPCMoveState::ExcuseState() {
  _runStateTime += dt();
  const BaseCharacter* op = _parent.opponent();
  const bool opStrong = op && op->isStrongSkill();
  // The NPC slows down while the player runs a strong skill.
  const float d = opStrong ? dt() * 0.25f : dt();
  const auto unscaled = static_cast<float>(_parent.engine().time().unscaledDeltaTime);
  const float a = std::clamp(unscaled * smoothedMovementFactor, 0.0f, 1.0f);
  _velocity.x += (moveDirection.x * moveSpeed.x - _velocity.x) * a;

  FighterMoveController2D* mover = _parent.moveHandler;
  if (mover && canJump && !mover->isJump() && !opStrong && op &&
      (op->transform().position() - _parent.transform().position()).length() >= kJumpMinDistance &&
      random().range(0, 5) == 1) {
    isDown = false;
    mover->setJump(true);
    isJump = true;
    _parent.PlayAnimation("Jump_Up_1");
    if (_parent.animator) _parent.animator->Add(AnimationIndex::JUMP_UP);
  }
  if (isJump && mover) {
    if (!isDown && mover->jumpForce() < 0) {
      isDown = true;
      _parent.PlayAnimation(AnimationIndex::JUMP_DOWN);
    }
    if (!mover->isJump()) {
      isJump = false;
      _parent.PlayAnimation("Jump_Down_1");
      if (_parent.animator) _parent.animator->Add("run");
    }
  }
  _velocity.y = 0;
  if (mover) {
    mover->move({_velocity.x * d, 0});
    _velocity = mover->velocity;
  }
  _parent.UpdateFacingEnemy(moveDirection.x);
  if (!isJump) {
    if (mover && mover->isGrounded() && timeSpamFX < 0) {
      if (_parent.effectSpam) _parent.effectSpam->SpawnSmokeFX();
      timeSpamFX = 0.2f;
    }
    if (timeSpamFX >= 0) timeSpamFX -= dt();
  }
}

void NPCMoveState::CheckNextState() {
  if (AIControl* a = ai()) a->MoveStateThinking();
}

void NPCMoveState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(moveDirection);
  h.add(canJump);
  h.add(moveSpeed);
  h.add(_velocity);
  h.add(timeSpamFX);
  h.add(isJump);
  h.add(isDown);
}

// ----------------------------------------------------------------------------------- guard

void NPCBlockState::SetBlockTime(float seconds) {
  if (seconds > blockTime) blockTime = seconds;
}

void NPCBlockState::EnterState() {
  // blockTime is not set here: the AI raises it before it enters the guard.
  _runStateTime = 0;
  _parent.PlaySound(core::SoundIndex::JUMP);
  _parent.PlayAnimation(AnimationIndex::BLOCK);
}

void NPCBlockState::ReloadState(const ReloadStateParam*) {
  _parent.ForceFacingEnemy();
  if (AIControl* a = ai()) a->BlockStateThinking();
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
  if (blockTime < 0)
    if (AIControl* a = ai()) a->EndCurrentTask();
}

void NPCBlockState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(blockTime);
}

// ---------------------------------------------------------------------------------- charge

void NPCChargeEnergyState::EnterState() {
  _runStateTime = 0;
  isMaxKi = false;
  isActiveCharge = false;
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

void NPCChargeEnergyState::ExcuseState() {
  _runStateTime += dt();
  if (!isMaxKi && !_parent.levelPowerInfo.empty()) {
    const core::CharacterInfo& data = _parent.currentPowerData();
    if (isActiveCharge) {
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
  const engine::Color c =
      _parent.levelPowerInfo.empty() ? engine::Color::white() : _parent.currentPowerData().kiColor;
  _parent.effectSpam->ShowAuraTranform(false, c);
  _parent.effectSpam->ShowAura(false, c);
}

void NPCChargeEnergyState::CheckNextState() {
  if (AIControl* a = ai()) a->ChargeEnergyStateThinking(isMaxKi);
}

void NPCChargeEnergyState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(isMaxKi);
  h.add(isActiveCharge);
  h.add(waitTime);
}

// ------------------------------------------------------------------------------------ dash

void NPCDashState::LoadData() {
  if (!_parent.levelPowerInfo.empty()) stateData_ = _parent.currentPowerData().dashStateData;
}

bool NPCDashState::CanEnterState() {
  const BaseCharacter* op = _parent.opponent();
  return op && op->canBeDashAtk && _parent.KI() >= stateData_.kiCost;
}

void NPCDashState::begin() {
  _parent.PlayAnimation(AnimationIndex::TELEPORT);
  _runStateTime = 0;
  isAtk = false;
  _parent.PlaySound(core::SoundIndex::TELEPORT);
  _parent.setKI(_parent.KI() - stateData_.kiCost);
}

void NPCDashState::EnterState() {
  begin();
}

void NPCDashState::ResetDash() {
  begin();
}

void NPCDashState::ExcuseState() {
  const BaseCharacter* op = _parent.opponent();
  if (!isAtk && _runStateTime > stateData_.waitTime && op) {
    const engine::Vec3 opAt = op->transform().position();
    const engine::Vec2 d =
        _parent.moveHandler ? _parent.moveHandler->CalDashPosition({opAt.x, opAt.y}) : engine::Vec2{1, 0};
    // Lands next to the opponent on the side it jumped from.
    const engine::Vec3 towards = opAt - _parent.transform().position();
    const engine::Vec3 unit = towards.length() < 0.00001f ? engine::Vec3{} : towards.normalized();
    _parent.transform().setPosition(opAt - unit * kLandingDistance);
    _parent.UpdateFacingEnemy();
    if (_parent.animator) _parent.animator->Clear();
    const char* anim = std::fabs(d.x) > std::fabs(d.y)
                           ? (d.x > 0 ? AnimationIndex::TELEPORT_ATK_BACK : AnimationIndex::TELEPORT_ATK_UP)
                           : (d.y > 0 ? AnimationIndex::TELEPORT_ATK_DOWN : AnimationIndex::TELEPORT_ATK_UP);
    _parent.PlayAnimation(anim);
    isAtk = true;
  }
  _runStateTime += dt();
}

void NPCDashState::CheckNextState() {
  AIControl* a = ai();
  if (!a) return;
  if (_runStateTime > stateData_.endTime) return a->EndCurrentTask();
  if (_runStateTime > stateData_.changeTime) a->DashAtkThinging();
}

void NPCDashState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(isAtk);
}

// ----------------------------------------------------------------------------------- combo

void NPCAtkComboState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const auto& atk = _parent.currentPowerData().atkData;
  if (static_cast<size_t>(_comboIndex) < atk.size()) stateData_ = atk[static_cast<size_t>(_comboIndex)];
}

void NPCAtkComboState::EnterState() {
  _runStateTime = 0;
  isAiThinking = false;
  _atkSpeed = stateData_.spdMax;
  const engine::Vec3 d = _parent.GetAtkDirection();
  _atkDirection = {d.x, d.y};
  _isHitOP = _isHitBlock = false;
  _parent.PlayAnimation(stateData_.animATK(_comboIndex));
  _parent.UpdateFacingEnemy();
  ghostOn(_parent);
  _parent.PlaySound(stateData_.atkSound);
}

void NPCAtkComboState::ReloadState(const ReloadStateParam* param) {
  if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) {
    _isHitOP = atk->isHitOP;
    _isHitBlock = atk->isHitBlock;
  }
}

void NPCAtkComboState::ExcuseState() {
  if (!_isHitOP && !_isHitBlock && _runStateTime < stateData_.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->moveATK(_atkDirection * (_atkSpeed * dt()));
    _atkSpeed = _atkSpeed > 0 ? _atkSpeed - stateData_.friction * dt() : 0;
  } else {
    ghostOff(_parent);
  }
  _runStateTime += dt();
}

void NPCAtkComboState::ExitState() {
  if (_isHitOP && !_parent.levelPowerInfo.empty() && _parent.KI() < _parent.currentPowerData().getMaxKI_NPC())
    _parent.RecoveryKI();
  ghostOff(_parent);
}

void NPCAtkComboState::CheckNextState() {
  // The hit ends in idle at its end whatever the AI did; in between the AI is asked once.
  if (_runStateTime > stateData_.endTime) return _parent.ChangeState(_parent.states.idleState);
  if (_runStateTime > stateData_.changeTime && !isAiThinking) {
    isAiThinking = true;
    if (AIControl* a = ai()) a->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock);
  }
}

void NPCAtkComboState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(_comboIndex);
  h.add(isAiThinking);
  h.add(_atkSpeed);
  h.add(_isHitOP);
  h.add(_isHitBlock);
  h.add(_atkDirection);
}

// -------------------------------------------------------------------------------- KI blast

void NPCNormalMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  stateData_ = _parent.currentPowerData().normalMoveData;
  if (_parent.effectSpam && !stateData_.particleFx.prefab.empty())
    _parent.effectSpam->AddNewPrefab(stateData_.particleFx.prefab, 3, 10);
}

bool NPCNormalMoveState::CanEnterState() {
  return _parent.KI() >= stateData_.kiCost;
}

void NPCNormalMoveState::playHand() {
  const std::string& hand = isLeftHand ? stateData_.anim0 : stateData_.anim1;
  const engine::AnimatedSkeleton* skeleton = _parent.animator ? _parent.animator->mSkeleton : nullptr;
  if (!skeleton) return;
  if (skeleton->hasAnimation(hand)) return _parent.PlayAnimation(hand);
  for (const std::string& name : skeleton->animationNames())
    if (name.find(kFallbackAnimation) != std::string::npos) return _parent.PlayAnimation(name);
}

void NPCNormalMoveState::EnterState() {
  _parent.setKI(_parent.KI() - stateData_.kiCost);
  _parent.ForceFacingEnemy();
  _parent.PlaySound(core::SoundIndex::NORMAL_SKILL);
  playHand();
  isSpawnParticle = isSpawnProjectile = false;
  _runStateTime = 0;
}

void NPCNormalMoveState::ResetMove() {
  isLeftHand = !isLeftHand;
  _parent.setKI(_parent.KI() - stateData_.kiCost);
  _parent.ForceFacingEnemy();
  _parent.PlaySound(core::SoundIndex::NORMAL_SKILL);
  playHand();
  isSpawnParticle = isSpawnProjectile = false;
  _runStateTime = 0;
}

void NPCNormalMoveState::ExcuseState() {
  _runStateTime += dt();
  if (!isSpawnParticle && _runStateTime > stateData_.particleFx.timeCreate) {
    isSpawnParticle = true;
    spawnFlash(_parent, stateData_.particleFx, _parent.GetSkillDirection());
  }
  if (!isSpawnProjectile && _runStateTime > stateData_.projectile.timeCreate) {
    isSpawnProjectile = true;
    const engine::Vec3 d = _parent.GetSkillDirection();
    castSkill(_parent, stateData_.projectile, engine::Vec2{d.x, d.y});
  }
}

void NPCNormalMoveState::ExitState() {
  isLeftHand = !isLeftHand;
}

void NPCNormalMoveState::CheckNextState() {
  if (_runStateTime > stateData_.endTime)
    if (AIControl* a = ai()) a->NormalMoveThinging();
}

void NPCNormalMoveState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(isLeftHand);
  h.add(isSpawnParticle);
  h.add(isSpawnProjectile);
}

// --------------------------------------------------------------------------------- counter

void NPCCounterState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  stateData_ = _parent.currentPowerData().counterStateData;
  if (!_parent.effectSpam) return;
  for (const auto& fx : stateData_.particleFx)
    if (!fx.prefab.empty()) _parent.effectSpam->AddNewPrefab(fx.prefab, 1, 10);
}

void NPCCounterState::EnterState() {
  _parent.canCounterAtk = true;
  _parent.PlayAnimation(AnimationIndex::COUNTER_PREPARE);
  ghostOn(_parent);
  _parent.PlaySound(core::SoundIndex::COUNTER);
  counterActive_ = false;
  _runStateTime = 0;
  spawnProjectileIndex = spawnFXIndex = 0;
  _counterSpeed = stateData_.spd;
  const engine::Vec3 d = _parent.GetAtkDirection();
  _counterDirection = {d.x, d.y};
}

void NPCCounterState::ReloadState(const ReloadStateParam*) {
  counterActive_ = true;
  _runStateTime = 0;
  _parent.PlayAnimation(AnimationIndex::COUNTER);
  ghostOff(_parent);
  _parent.ForceFacingEnemy();
}

void NPCCounterState::ExcuseState() {
  if (counterActive_) {
    const auto shots = static_cast<int>(stateData_.projectile.size());
    while (spawnProjectileIndex < shots &&
           stateData_.projectile[static_cast<size_t>(spawnProjectileIndex)].timeCreate < _runStateTime) {
      const engine::Vec3 d = _parent.GetAtkDirection();
      castSkill(_parent, stateData_.projectile[static_cast<size_t>(spawnProjectileIndex)],
                engine::Vec2{d.x, d.y});
      ++spawnProjectileIndex;
    }
    const auto flashes = static_cast<int>(stateData_.particleFx.size());
    while (spawnFXIndex < flashes &&
           stateData_.particleFx[static_cast<size_t>(spawnFXIndex)].timeCreate < _runStateTime) {
      spawnFlash(_parent, stateData_.particleFx[static_cast<size_t>(spawnFXIndex)],
                 _parent.GetAtkDirection());
      ++spawnFXIndex;
    }
  } else if (_runStateTime < stateData_.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->moveATK(_counterDirection * (_counterSpeed * dt()));
    _counterSpeed *= stateData_.friction;
  } else {
    ghostOff(_parent);
  }
  _runStateTime += dt();
}

void NPCCounterState::ExitState() {
  _parent.canCounterAtk = false;
  ghostOff(_parent);
}

void NPCCounterState::CheckNextState() {
  AIControl* a = ai();
  if (!a) return;
  if (counterActive_) {
    if (_runStateTime > stateData_.counterTime) a->CounterThinging();
  } else if (_runStateTime > stateData_.endTime) {
    a->EndCurrentTask();
  }
}

void NPCCounterState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(counterActive_);
  h.add(_counterSpeed);
  h.add(_counterDirection);
  h.add(spawnProjectileIndex);
  h.add(spawnFXIndex);
}

// ----------------------------------------------------------------------- strong rush, skills

void NPCSuperMoveState::LoadData() {
  rush_.load(_parent);
}

void NPCSuperMoveState::EnterState() {
  _runStateTime = 0;
  rush_.enter(_parent, ghostColor(_parent));
}

void NPCSuperMoveState::ReloadState(const ReloadStateParam* param) {
  if (rush_.connect(_parent, param)) _runStateTime = 0;  // the strike lasts endAtkTime from now
}

void NPCSuperMoveState::ExcuseState() {
  rush_.step(_parent, dt(), _runStateTime);
  _runStateTime += dt();
}

void NPCSuperMoveState::CheckNextState() {
  AIControl* a = ai();
  if (!a) return;
  if (rush_.connected() && _runStateTime > rush_.data().endAtkTime)
    a->StrongAtkThinging();
  else if (!rush_.connected() && _runStateTime > rush_.data().endMoveTime)
    a->EndCurrentTask();
}

void NPCSuperMoveState::ExitState() {
  rush_.stop(_parent);
}

void NPCSuperMoveState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  rush_.hashInto(h);
}

const core::SkillMoveData& NPCSkillMoveState::stateData() const {
  return isUltra() ? static_cast<const core::SkillMoveData&>(ultra_) : ultimate_;
}

void NPCSkillMoveState::LoadData() {
  if (_parent.levelPowerInfo.empty()) return;
  const core::CharacterInfo& info = _parent.currentPowerData();
  ultimate_ = info.ultimateMoveData;
  ultra_ = info.ultraMoveData;
  const core::SkillMoveData& d = stateData();
  if (!_parent.effectSpam) return;
  for (const auto* list : {&d.prepareFx, &d.auraFx})
    for (const core::ParticleEffect& fx : *list)
      if (!fx.prefab.empty()) _parent.effectSpam->AddNewPrefab(fx.prefab, 1, 5);
  if (!d.projectile.prefab.empty())
    _parent.effectSpam->AddNewPrefab(d.projectile.prefab, 1, 1);
  else if (isUltra())
    engine::log::error("hero: " + _parent.object().name() + " not have data ultra skill");
}

bool NPCSkillMoveState::CanEnterState() {
  const core::SkillMoveData& d = stateData();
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
  _pushUltimateMoveSpd = -1;
  superSkill_.reset();
  // The player's cast keeps the camera and its overlay: the NPC's cast then runs unseen.
  InGameManager* igm = InGameManager::current();
  tookCamera_ = takesCamera() && !(igm && igm->isHightLightSkill());
  if (!tookCamera_) return;
  if (igm) igm->OnHightLightSkill(false, true);
  if (CameraFxHandle* camera = CameraFxHandle::current()) {
    camera->ShowP2(d.zoomSize, false);
    camera->skipUseFightSpace = true;
  }
  if (InGameGUI* gui = InGameGUI::current()) gui->OnHideUI();
}

void NPCSkillMoveState::spawnEffect(const core::ParticleEffect& fx, std::vector<engine::SceneObject*>& keep) {
  spawnCastEffect(_parent, fx, atkDirection, keep);
}

void NPCSkillMoveState::ExcuseState() {
  const core::SkillMoveData& d = stateData();
  _parent.canBeDashAtk = _runStateTime < d.chargeEnergyTime;
  for (auto [list, index, keep] : {std::tuple{&d.prepareFx, &spawnPrepareFxIndex, &prepareFxSpawn},
                                   std::tuple{&d.auraFx, &spawnAuraFxIndex, &auraFxSpawn}})
    while (*index < static_cast<int>(list->size()) &&
           (*list)[static_cast<size_t>(*index)].timeCreate < _runStateTime)
      spawnEffect((*list)[static_cast<size_t>((*index)++)], *keep);
  if (!isSpawnProjectile && d.projectile.timeCreate < _runStateTime) {
    if (d.flash) {
      if (const BaseCharacter* op = _parent.opponent())
        _parent.transform().setPosition(
            flashPoint(op->transform().position(), _parent.transform().position(), d.flashDelta));
      if (CameraFxHandle* camera = CameraFxHandle::current(); camera && tookCamera_) camera->Flash();
    }
    if (CameraFxHandle* camera = CameraFxHandle::current()) camera->ShakeNormal();
    SpawnProjectile();
    isSpawnProjectile = true;
  }
  if (hitUltimateMove) {
    if (_pushUltimateMoveSpd < 0) {
      _pushUltimateMoveSpd = random().range(0.0f, 0.4f);
      if (BaseSkill* skill = superSkill_.get()) skill->OwnerPushSpeed(d.pushSpeed);
    } else {
      _pushUltimateMoveSpd -= dt();
    }
  }
  _runStateTime += dt();
}

void NPCSkillMoveState::SpawnProjectile() {
  const core::SkillMoveData& d = stateData();
  if (tookCamera_)
    if (CameraFxHandle* camera = CameraFxHandle::current()) camera->ResetShow();
  _parent.PlaySound(core::SoundIndex::FINAL_SKILL_LAUNCH);
  const bool faceRight = !isUltra() || ultra_.rightProjectile;
  engine::SceneObject* made = nullptr;
  superSkill_ =
      castSkill(_parent, d.projectile, faceRight ? std::optional(_parent.Right()) : std::nullopt, &made);
  if (made && !d.projectile.isAutoDestroy) auraFxSpawn.push_back(made);
  if (_parent.effectSpam) _parent.effectSpam->DespawnPrefabs(prepareFxSpawn);
  prepareFxSpawn.clear();
}

void NPCSkillMoveState::ReloadState(const ReloadStateParam* param) {
  const auto* report = dynamic_cast<const SuperSkillReloadParam*>(param);
  if (!report) return;
  if (report->isLosehitFight) {
    if (const core::HitData* lose = _parent.GetHitData(core::HitDataIndexName::ULTIMATE_MOVE_LOSE))
      _parent.OnGetHit(*lose, _parent.transform().position());
  } else if (report->isEndSkill) {
    _parent.ChangeState(_parent.states.idleState);
  } else if (report->isHitSuperSkill) {
    hitUltimateMove = true;
  }
}

void NPCSkillMoveState::CheckNextState() {
  if (!hitUltimateMove && _runStateTime > stateData().endTime) _parent.ChangeState(_parent.states.idleState);
}

void NPCSkillMoveState::returnEffects() {
  returnCastEffects(_parent, auraFxSpawn, prepareFxSpawn);
}

void NPCSkillMoveState::ExitState() {
  _parent.setStrongSkill(false);
  _parent.canBeDashAtk = false;
  if (AIControl* a = ai()) a->CompleteTask();
  if (stateData().isUpSorting && _parent.animator) _parent.animator->UpSorting(false);
  returnEffects();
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
  NpcState::hashInto(h);
  h.add(hitUltimateMove);
  h.add(isSpawnProjectile);
  h.add(spawnPrepareFxIndex);
  h.add(spawnAuraFxIndex);
  h.add(_pushUltimateMoveSpd);
}

// ----------------------------------------------------------------------------- hit states

void NPCHitState::begin(bool entering) {
  _parent.ForceFacingEnemy();
  if (hard_) {
    _parent.PlayAnimation(AnimationIndex::HIT_HARD);
    ghostOn(_parent);
    if (!entering) _parent.UpdateFacingEnemy();
  } else if (hitData.hitDirection == core::HitDirection::Horizontal) {
    _parent.PlayAnimation(AnimationIndex::HIT_NORMAL_1);
  } else if (hitData.hitDirection == core::HitDirection::Vertical) {
    _parent.PlayAnimation(AnimationIndex::HIT_NORMAL_0);
  }
  const engine::Vec3 d = _parent.GetOpDirection();
  hitDirection = {-d.x, -d.y};
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
  if (hard_)
    engine::log::info("---------------->>>>(" + std::to_string(hitDirection.x) + ", " +
                      std::to_string(hitDirection.y) + ")");
}

void NPCHitState::EnterState() {
  // Being hit drops the AI's intention and any change it was about to make.
  if (AIControl* a = _parent.aiControl) a->ForceStopTask();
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
  const float dt = frameTime(_parent);
  if (hard_) bounceAndLand();
  if (_runStateTime < hitData.moveTime) {
    if (_parent.moveHandler) _parent.moveHandler->move(hitDirection * (_hitSpeed * dt));
    _hitSpeed = _hitSpeed > 0 ? _hitSpeed - _hitSpeed * hitData.friction * dt : 0;
  } else if (hard_) {
    ghostOff(_parent);
  }
  _runStateTime += dt;
}

void NPCHitState::ExitState() {
  if (hard_) {
    _parent.canBeDashAtk = false;
    ghostOff(_parent);
  }
  if (_parent.ghostEffect) _parent.ghostEffect->SetSprSortingOrder(1);
}

void NPCHitState::CheckNextState() {
  if (_parent.isDead()) return _parent.ChangeState(_parent.states.deadState);
  if (_runStateTime > hitData.stunTime)
    if (AIControl* a = _parent.aiControl) a->EndCurrentTask();
}

void NPCHitState::hashInto(FightHasher& h) const {
  h.add(_runStateTime);
  h.add(_hitSpeed);
  h.add(hitDirection);
  h.add(hitData.index);
}

// ---------------------------------------------------------------------------- dead and win

void NPCDeadState::landed() {
  ghostOff(_parent);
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
  _velocity.y -= gravity * dt();
  _velocity.x = _velocity.x > 0 ? _velocity.x - friction * dt() : 0;
  if (_parent.moveHandler) {
    _parent.moveHandler->move(_velocity * dt());
    _velocity = _parent.moveHandler->velocity;
  }
  if (!airborne()) {
    falling_ = false;
    landed();
  }
}

void NPCDeadState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

void NPCWinState::EnterState() {
  _runStateTime = 0;
  if (auto* gm = core::GameManager::I()) gm->isWin = false;
  _parent.StopFacingEnemy();
  falling_ = airborne();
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
  _velocity.y -= gravity * dt();
  if (_parent.moveHandler) {
    _parent.moveHandler->move(_velocity * dt());
    _velocity = _parent.moveHandler->velocity;
  }
  if (!airborne()) {
    falling_ = false;
    if (_parent.animator) _parent.animator->Play("idle_2_1", true);
  }
}

void NPCWinState::hashInto(FightHasher& h) const {
  NpcState::hashInto(h);
  h.add(_velocity);
  h.add(falling_);
}

}  // namespace battle
