/*
 * Runs five ultras that strike through a circle test and one ultimate that strikes the opponent
 * directly. StartSkill has to come first in each activation: it stores the owner, copies the hit
 * records and clears the timers, and onUpdate does nothing without an owner. The circle skills
 * then fill hits_ from the physics world, let walkHits filter it and, except for UltraTenrow with
 * its single hit, ask SkillTicks whether a contact is a tick, the final hit or nothing. isEndSkill
 * stops further hits, while the end reaches the casting state through Report, from the final hit,
 * a timer or both.
 */
#include "battle/skills/area_skills.h"

#include <algorithm>
#include <cmath>

#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "engine/engine.h"
#include "engine/tween/ease.h"

namespace battle {

namespace {
// Null without a running battle or a map, so each caller brings its own fallback: UltraBrannoc
// takes ground 0, UltraTenrow skips the clamp and UltraVorin stays put.
const MapInfo* stage() {
  const InGameManager* battle = InGameManager::current();
  return battle ? battle->currentMap : nullptr;
}
void focusOnPlayer() {
  if (auto* camera = CameraFxHandle::current()) camera->ShowP1(100, true);
}
void resetView() {
  if (auto* camera = CameraFxHandle::current()) camera->ResetShow();
}
// A null fighter gives the origin, so a probe made without an owner tests around (0, 0) instead of
// reading through null.
engine::Vec2 centreOf(const BaseCharacter* f) {
  return f ? f->transform().position().xy() : engine::Vec2{};
}
}  // namespace

// ---------------------------------------------------------------------------------- Morvel

void UltimateMorvel::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  // ownerHit reads the owner that the base call has just stored, so the base call must stay first.
  hitData = ownerHit(hitdataIndexName);
  hitNormal = ownerHit(hitDataIndexNameNormal);
  isEndSkill = false;
  ticks.reset();
}

void UltimateMorvel::onUpdate() {
  if (isEndSkill || !owner()) return;
  BaseCharacter* op = opponent();
  if (!op) return;
  // No shape: the strikes land wherever the opponent stands.
  const engine::Vec3 at = op->transform().position();
  // finalDue looks only at the count, so with five ticks 0.15 s apart the final hit comes on the
  // update after the fifth tick, not another 0.15 s later. With isOneHit it comes on the first
  // update that finds an opponent.
  if (ticks.finalDue()) {
    isEndSkill = true;
    op->OnGetHit(hitData, at);
    spawnFx(hitData.hitFx, at);
    Report(true, false, false);
    return;
  }
  if (ticks.tickDue(now())) {
    ticks.land(now());
    op->OnGetHit(hitNormal, at);
    spawnFx(hitNormal.hitFx, at);
  }
  // Keeps the casting state in its clash mode (and its push button up) until the final hit.
  Report(false, true, false);
}

void UltimateMorvel::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  ticks.hashInto(h);
  h.add(isEndSkill);
}

// ----------------------------------------------------------------------------------- Orbis

void UltraOrbis::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  if (ownerIsPlayer()) focusOnPlayer();
  moveDirection_ = towardOpponent();
  // The direction is fixed here for the whole flight. It is zero when there is no opponent or both
  // stand on the same point; the skill then keeps its rotation and Move leaves it in place.
  if (moveDirection_.length() > 0) transform().setRight(moveDirection_);
  hitData = ownerHit(hitdataIndexName);
  hitNormal = ownerHit(hitDataIndexNameNormal);
  transform().setLocalScale({0, 0, 0});
  growElapsed_ = 0;
  oppSpeed = 0;
  ticks.reset();
  isEndSkill = false;
  currentSpeed = moveSpeed;
  _coolDown = delay;
  isCheckHitKiBeam = canHitOp = false;
}

void UltraOrbis::onUpdate() {
  if (isEndSkill || !owner()) return;
  growElapsed_ += dt();
  // OutBack overshoots 1 before settling, so the ball swells briefly past full size. The min holds
  // the progress at 1 once the delay is over, and a delay of 0 gives full size without a division
  // by zero.
  const float s =
      delay > 0 ? engine::evaluateEase(engine::Ease::OutBack, std::min(1.0f, growElapsed_ / delay)) : 1;
  transform().setLocalScale({s, s, s});
  // The update that uses up the delay still returns, so moving and hitting begin one update later:
  // with a delay of 0.5 and frames of 0.25 s, two updates only grow the ball and the third moves
  // it.
  if (_coolDown > 0) {
    _coolDown -= dt();
    if (_coolDown <= 0 && ownerIsPlayer()) resetView();
    return;
  }
  Move();
  CheckHit();
}

void UltraOrbis::Move() {
  // At speed 200 against a pressure of 50, a frame of 0.02 s gives a step of 3, or 6 when it is
  // applied twice below. Pressure above the ball's own speed drives it backwards.
  const float step = dt() * (currentSpeed - oppSpeed);
  const engine::Vec2 d = moveDirection_ * step;
  engine::Vec3 p = transform().position() + engine::Vec3{d.x, d.y, 0};
  // Two steps a frame until a tick lands with hitStopMove set, one after.
  if (!(hitStopMove && ticks.hitTime > 0)) p = p + engine::Vec3{d.x, d.y, 0};
  transform().setPosition(p);
  // Pressure counts for one move, so an opposing skill has to push again before the next one to
  // keep slowing the ball.
  oppSpeed = 0;
}

void UltraOrbis::CheckHit() {
  physics().overlapCircleAll(transform().position().xy(), height, targetMask, hits_);
  const double time = now();
  const int rank = owner() ? owner()->rankUp : 0;
  walkHits(hits_, [&](BaseCharacter& fighter, const engine::PhysicsHit& hit) {
    // Applies on each contact, also between ticks, and so discards speed gained through
    // OwnerPushSpeed.
    if (slowWhenHit) currentSpeed = slowSpeed;
    const engine::Vec3 point = at(hit.point);
    if (ticks.finalDue()) {
      isEndSkill = true;
      fighter.OnGetHit(hitData, point);
      spawnFx(hitData.hitFx, point);
      Report(true, false, false);
    } else if (ticks.tickDue(time)) {
      ticks.land(time);
      fighter.OnGetHit(hitNormal, point);
      spawnFx(rankedHitFx(hitNormal, rank), point);
    }
    return true;
  });
}

bool UltraOrbis::CanHitOppenent() {
  return probeCircle(transform().position().xy(), height);
}

// moveDirection_ is not added itself, but the base adds position and rotation, and StartSkill
// turned the skill along that direction.
void UltraOrbis::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(currentSpeed);
  h.add(oppSpeed);
  h.add(_coolDown);
  h.add(growElapsed_);
  ticks.hashInto(h);
  h.add(isEndSkill);
}

// --------------------------------------------------------------------------------- Brannoc

engine::Vec3 UltraBrannoc::centre() const {
  return tfFx ? tfFx->transform().position() : transform().position();
}

void UltraBrannoc::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  hitData = ownerHit(hitName);
  hitNormal = ownerHit(hitNormalName);
  ticks.useHitTimerCustom = false;
  ticks.reset();
  isEndSkill = false;
  _coolDown = timeLeft + 0.2f;
  if (tfFx) {
    tfFx->transform().setRotation(0);
    const CameraFxHandle* camera = CameraFxHandle::current();
    const MapInfo* map = stage();
    // Centred on the camera's x and standing on the stage's ground; without a camera the skill's
    // own x serves.
    tfFx->transform().setPosition({camera ? camera->transform().position().x : transform().position().x,
                                   map ? map->ground : 0.0f, 200});
  }
}

void UltraBrannoc::onUpdate() {
  if (!owner()) return;
  if (!isEndSkill) {
    physics().overlapCircleAll(centre().xy(), kRadius, targetMask, hits_);
    const double time = now();
    const int rank = owner()->rankUp;
    walkHits(hits_, [&](BaseCharacter& fighter, const engine::PhysicsHit& hit) {
      // The hit lands at the contact point, but its effect appears at the fighter's own position.
      landAreaContact(ticks.areaContact(time, isEndSkill), fighter, at(hit.point),
                      fighter.transform().position(), hitNormal, hitData, rank);
      return true;
    });
  }
  // The timer runs on after the final hit has stopped the hit test. If that hit already reported
  // the end, Report drops this one, as it drops the repeats on later frames. With timeLeft 2 it
  // falls due after 2.2 s.
  _coolDown -= dt();
  if (_coolDown <= 0) Report(true, false, false);
}

void UltraBrannoc::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  ticks.hashInto(h);
  h.add(_coolDown);
  h.add(isEndSkill);
}

// ---------------------------------------------------------------------------------- Tenrow

engine::Vec3 UltraTenrow::GetTargetPos() const {
  const engine::Vec2 r = transform().right();
  engine::Vec3 p = transform().position() + engine::Vec3{r.x * space, r.y * space, 0};
  if (const MapInfo* map = stage()) {
    // From x 100, facing right with space 300, the target is 400, cut to 350 if that is
    // map->right. std::clamp needs left <= right and ground <= sky.
    p.x = std::clamp(p.x, map->left, map->right);
    p.y = std::clamp(p.y, map->ground, map->sky);
  }
  return {p.x, p.y, 0};
}

void UltraTenrow::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  const core::HitData source = ownerHit(hitName);
  // The only hit carries double the raw damage, 40 becoming 80, while deriveHitData cuts the push
  // force to a hundredth.
  hitUnit = deriveHitData(source, source.dame * 2);
  isCheckHitKiBeam = canHitOp = isEndSkill = false;
  hitTime = 0;
  lastHitTime = 0;
  oppSpeed = 0;
  // Reads the skill's position and right axis, so the caster must have placed and turned the skill
  // before StartSkill.
  target_ = GetTargetPos();
  skillFrom_ = transform().position();
  ownerFrom_ = owner.transform().position();
  // 300 units at 600 a second take 0.5 s, which makes the end timer 0.7 s.
  dashSeconds_ = speed > 0 ? engine::Vec3::distance(skillFrom_, target_) / speed : 0;
  dashElapsed_ = 0;
  _coolDown = dashSeconds_ + 0.2f;
}

void UltraTenrow::onUpdate() {
  BaseCharacter* o = owner();
  if (!o) return;
  if (dashElapsed_ < dashSeconds_ || dashSeconds_ <= 0) {
    dashElapsed_ += dt();
    // The min keeps the last frame from overshooting: 0.53 s of a 0.5 s dash still gives t = 1,
    // exactly the target. Skill and caster start from their own points but share t, so they arrive
    // together.
    const float t = dashSeconds_ > 0 ? std::min(1.0f, dashElapsed_ / dashSeconds_) : 1.0f;
    transform().setPosition(skillFrom_ + (target_ - skillFrom_) * t);
    o->transform().setPosition(ownerFrom_ + (target_ - ownerFrom_) * t);
    if (dashSeconds_ <= 0) dashSeconds_ = -1;  // an instant dash is done
  }
  if (!isEndSkill) {
    // The circle follows the caster, which has already been moved this frame, not the skill
    // object.
    physics().overlapCircleAll(centreOf(o), height, targetMask, hits_);
    walkHits(hits_, [&](BaseCharacter& fighter, const engine::PhysicsHit& hit) {
      // One hit an activation; the end comes from the timer.
      isEndSkill = true;
      const engine::Vec3 point = at(hit.point);
      playOwnerSound(hitUnit.hitSound);
      fighter.OnGetHit(hitUnit, point);
      spawnFx(hitUnit.hitFx, point);
      // Stops the walk, so colliders later in the list, KI blasts included, are left alone this
      // frame. isEndSkill only means that the hit is spent; the dash and the timer go on.
      return false;
    });
  }
  _coolDown -= dt();
  if (_coolDown <= 0) Report(true, false, false);
}

bool UltraTenrow::CanHitOppenent() {
  return probeCircle(centreOf(owner()), height);
}

void UltraTenrow::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(target_);
  h.add(dashElapsed_);
  h.add(_coolDown);
  h.add(isEndSkill);
}

// ----------------------------------------------------------------------------------- Vorin

void UltraVorin::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  hitData = ownerHit(hitName);
  hitNormal = ownerHit(hitNormalName);
  ticks.useHitTimerCustom = false;
  ticks.reset();
  oppSpeed = 0;
  isEndSkill = false;
  moveDirect = owner.Right();
  _coolDown = timeLeft + 0.2f;
}

void UltraVorin::onUpdate() {
  BaseCharacter* o = owner();
  if (!o) return;
  if (!isEndSkill) {
    physics().overlapCircleAll(centreOf(o), height, targetMask, hits_);
    const double time = now();
    const int rank = o->rankUp;
    walkHits(hits_, [&](BaseCharacter& fighter, const engine::PhysicsHit& hit) {
      const engine::Vec3 point = at(hit.point);
      landAreaContact(ticks.areaContact(time, isEndSkill), fighter, point, point, hitNormal, hitData, rank);
      return true;
    });
    const MapInfo* map = stage();
    const float x = transform().position().x;
    // The position is tested before the step. With a right edge of 500 the limit is 460, so a
    // skill at 459 moving 6 units reaches 465 and then stops. Without a map it does not move.
    if (map && x > map->left + kEdgeMargin && x < map->right - kEdgeMargin) {
      const engine::Vec2 d = moveDirect * (speed * dt());
      const engine::Vec3 step{d.x, d.y, 0};
      transform().setPosition(transform().position() + step);
      o->transform().setPosition(o->transform().position() + step);
      // Once a tick has landed the opponent gets the same step as the caster, which keeps the
      // distance between them while the ticks go on.
      if (ticks.hitTime > 0)
        if (BaseCharacter* op = opponent()) op->transform().setPosition(op->transform().position() + step);
    }
  }
  _coolDown -= dt();
  if (_coolDown <= 0) Report(true, false, false);
}

bool UltraVorin::CanHitOppenent() {
  return probeCircle(centreOf(owner()), height);
}

void UltraVorin::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  ticks.hashInto(h);
  h.add(_coolDown);
  h.add(isEndSkill);
}

// ----------------------------------------------------------------------------------- Holvi

void UltraHolvi::SplitHitData(const core::HitData& source, core::HitData& tick, core::HitData& end) {
  // The receiver scales each record by its side's formula, so the split is of the raw damage;
  // five ticks and the rest add up to the record's own.
  tick = deriveHitData(source, source.dame / kShares);
  // A damage of 52 gives ticks of 10 and an end of 2, and 5 * 10 + 2 = 52. This holds only while
  // ticks.hitCount equals kShares. A damage of 50 leaves an end hit of 0, which still carries the
  // push.
  end = deriveHitData(source, source.dame % kShares);
  // onUpdate spawns the effect from the unsplit hitData, so the two parts carry none.
  tick.hitFx.clear();
  end.hitFx.clear();
  // deriveHitData left a hundredth of the push force; the end hit gets the full force back, so
  // only the ticks push weakly.
  end.pushForce = source.pushForce;
}

void UltraHolvi::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  if (ownerIsPlayer()) focusOnPlayer();
  hitData = ownerHit(hitName);
  SplitHitData(hitData, hitNormal, hitEnd);
  ticks.useHitTimerCustom = false;
  ticks.reset();
  oppSpeed = 0;
  isEndSkill = false;
  currentSpeed = moveSpeed;
  _coolDown = delay;
  isCheckHitKiBeam = canHitOp = false;
}

void UltraHolvi::onUpdate() {
  BaseCharacter* o = owner();
  if (isEndSkill || !o) return;
  if (_coolDown > 0) {
    _coolDown -= dt();
    if (_coolDown <= 0 && ownerIsPlayer()) resetView();
    return;
  }
  physics().overlapCircleAll(centreOf(o), height, targetMask, hits_);
  const double time = now();
  walkHits(hits_, [&](BaseCharacter& fighter, const engine::PhysicsHit& hit) {
    // Asked only when a hitbox is in the circle, so the count waits while nobody is near. This
    // skill has no end timer: its end report comes with the final contact.
    const auto contact = ticks.areaContact(time, isEndSkill);
    if (contact == SkillTicks::Contact::None) return true;
    const engine::Vec3 point = at(hit.point);
    playOwnerSound(hitData.hitSound);
    fighter.OnGetHit(contact == SkillTicks::Contact::Tick ? hitNormal : hitEnd, point);
    if (contact == SkillTicks::Contact::Final) Report(true, false, false);
    spawnFx(hitData.hitFx, point);
    return true;
  });
}

bool UltraHolvi::CanHitOppenent() {
  return probeCircle(centreOf(owner()), height);
}

void UltraHolvi::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  ticks.hashInto(h);
  h.add(_coolDown);
  h.add(isEndSkill);
}

}  // namespace battle
