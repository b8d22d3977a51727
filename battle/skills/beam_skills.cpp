/*
 * Drives beam attacks frame by frame, along with one beam that is only a visual. In the hitting
 * beams, StartSkill loads the hit data and clears the activation's state; onUpdate then places the
 * beam, asks physics what it touches and lands hits. The outcome goes out through Report, and
 * isEndSkill makes later updates do nothing until StartSkill clears it. Beams press on each other
 * through push speeds: during a clash UltraBeamKrastel sends its speed on each contact, and a
 * GrowingBeam spends it in its next Move. The virtual steps stepLaunch, ballTarget and arrive let
 * the ball-launched beams reuse the same update loop.
 */
#include "battle/skills/beam_skills.h"

#include <algorithm>
#include <cmath>

#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "battle/skills/skill_look.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"

namespace battle {

namespace {
// These three helpers accept null because the beam pieces are optional: a missing piece reads as
// the origin, facing right, unrotated.
engine::Vec3 pos(const engine::SceneObject* o) {
  return o ? o->transform().position() : engine::Vec3{};
}
engine::Vec2 rightOf(const engine::SceneObject* o) {
  return o ? o->transform().right() : engine::Vec2{1, 0};
}
float angleOf(const engine::SceneObject* o) {
  return o ? o->transform().rotation() : 0.0f;
}
/// The visible top of the fight: the camera's, or the stage's sky without a camera.
float cameraTop(float fallback) {
  // A camera without a fight space is passed over in favour of the stage, and the caller's
  // fallback serves when there is neither.
  if (const CameraFxHandle* camera = CameraFxHandle::current(); camera && camera->hasFightSpace())
    return camera->top();
  if (const InGameManager* battle = InGameManager::current(); battle && battle->currentMap)
    return battle->currentMap->sky;
  return fallback;
}
}  // namespace

// ============================================================================ growing beams

void GrowingBeam::onCreated() {
  // Remembers where the tip rests in local space, so it can be put back wherever the beam has
  // since been moved or turned.
  if (endPoint) {
    endPointStart_ = endPoint->transform().localPosition();
    hasEndPointStart_ = true;
  }
}

void GrowingBeam::onDisabled() {
  // ResetSkill measures the starting length from the pieces themselves. Without this restore, the
  // next activation would begin at the length the last one had reached.
  if (endPoint && hasEndPointStart_) endPoint->transform().setLocalPosition(endPointStart_);
  BaseSkill::onDisabled();
}

float GrowingBeam::templateLength() const {
  return engine::Vec3::distance(pos(startPoint), pos(endPoint));
}

engine::Vec3 GrowingBeam::startPosition() const {
  return startPoint ? pos(startPoint) : transform().position();
}

engine::Vec3 GrowingBeam::tipPosition() const {
  return endPoint ? pos(endPoint) : transform().position();
}

engine::Vec2 GrowingBeam::direction() const {
  return rightOf(startPoint ? startPoint : &object()) * moveDirection;
}

void GrowingBeam::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  hitData = ownerHit(hitdataIndexName);
  hitNormal = ownerHit(hitDataIndexNameNormal);
  // Mirrors on y, not x: a piece turned to point left would otherwise show its art upside down.
  // Without a startPoint the direction counts as right and the scale is plain.
  if (lockFlip) {
    const engine::Vec3 s = rightOf(startPoint).x > 0 ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1};
    for (engine::SceneObject* piece : {midPoint, endPoint, startPoint})
      if (piece) piece->transform().setLocalScale(s);
  }
  currentSpeed = moveSpeed;
  oppSpeed = 0;
  ticks.reset();
  isCheckHitKiBeam = canHitOp = isEndSkill = false;
  // Comes last because it measures the pieces and sizes the collider for the new activation.
  ResetSkill();
}

void GrowingBeam::ResetSkill() {
  // The side comes from the sign of the object's own x scale, so that scale must be set before
  // StartSkill; zero counts as left.
  moveDirection = transform().localScale().x > 0 ? 1.0f : -1.0f;
  currentDistance = templateLength();
  sizeCollider(currentDistance);
  if (midPoint) {
    const engine::Vec3 s = midPoint->transform().localScale();
    midPoint->transform().setLocalScale({1, s.y, s.z});
  }
  UpdateLinePoint();
}

void GrowingBeam::placeTip(float length) {
  if (!endPoint) return;
  // A negative length is clamped to 0, so a beam pushed back past its start never points out
  // behind the caster.
  const engine::Vec2 d = direction() * std::max(length, 0.0f);
  endPoint->transform().setPosition(startPosition() + engine::Vec3{d.x, d.y, 0});
}

void GrowingBeam::sizeCollider(float length) {
  if (!boxCollider2D) return;
  const float l = std::max(length, 0.0f);
  boxCollider2D->setSize({l, boxCollider2D->size().y});
  // The offset is half the length, so the box begins at the collider's origin and reaches forward:
  // length 60 gives a centre at 30 and a span from 0 to 60.
  boxCollider2D->setOffset({l / 2, 0});
}

void GrowingBeam::UpdateLinePoint() {
  if (!lineRenderer) return;
  lineRenderer->setPositionCount(2);
  lineRenderer->setPosition(0, startPosition());
  lineRenderer->setPosition(1, tipPosition());
}

void GrowingBeam::UpdateLineOffset(float frameTime) {
  if (lineRenderer) lineRenderer->material().textureOffset.x -= 3 * frameTime;
}

void GrowingBeam::onUpdate() {
  if (isEndSkill || !owner()) return;
  // While a launch is in flight the beam neither moves nor hits. The default stepLaunch lets every
  // frame through.
  if (!stepLaunch()) return;
  Move();
  // Move may have just reported a loss; going on to CheckHit could land a hit for a beam that has
  // already lost.
  if (isEndSkill) return;
  CheckHit();
  // Report may already have led to the object being switched off, so it is only hidden here if it
  // is still active.
  if (isEndSkill && waitAnimCompleted && object().activeInHierarchy()) object().setActive(false);
}

void GrowingBeam::Move() {
  if (grows_) {
    // With dt 0.02, own speed 100 and opposing speed 40 the length grows by 0.02 x 60 x 3 = 3.6.
    // When the opposing speed is the larger one, the same line shrinks the beam.
    currentDistance += dt() * (currentSpeed - oppSpeed) * 3;
    // The tip trails the measured length by one unit when moveSpeed is positive: at length 50 it
    // stands at 49 while the collider spans 50. With hitStopMove the tip freezes after the first
    // tick, yet currentDistance keeps changing.
    if (!(hitStopMove && ticks.hitTime > 0)) placeTip(moveSpeed > 0 ? currentDistance - 1 : currentDistance);
    sizeCollider(currentDistance);  // also while the tip stands still
  }
  UpdateLinePoint();
  UpdateLineOffset(dt());
  // Whoever presses on this beam must therefore call OppenentPushSpeed again every frame. Pressure
  // from OwnerPushSpeed is different: it adds to currentSpeed and stays.
  oppSpeed = 0;  // opposing pressure counts for one frame
  if (grows_ && currentDistance <= 0) {
    isEndSkill = true;  // pushed back to nothing: the loss is reported once, then the beam rests
    Report(true, true, true);
  }
}

// Looks for fighters between the start and the visible tip, so a tip held by hitStopMove also
// holds the reach of the hits, although the collider goes on growing. For each contact the final
// hit is tested before a tick, so one contact never lands both.
void GrowingBeam::CheckHit() {
  if (hitsOnlyAfterLaunch_ && !isCheckHitKiBeam) return;
  const engine::Vec2 s = startPosition().xy(), t = tipPosition().xy();
  if (isCircleHit)
    physics().overlapCircleAll(t, height, targetMask, hits_);
  else
    physics().overlapBoxAll((s + t) * 0.5f, {engine::Vec2::distance(s, t), height}, angleOf(startPoint),
                            targetMask, hits_);
  const double time = now();
  const int rank = owner() ? owner()->rankUp : 0;
  walkHits(hits_, [&](BaseCharacter& fighter, const engine::PhysicsHit& hit) {
    // Applies on any contact, even when no tick is due, and replaces currentSpeed outright,
    // including whatever OwnerPushSpeed had added.
    if (slowWhenHit) currentSpeed = slowSpeed;
    const engine::Vec3 point = at(hit.point);
    if (ticks.finalDue()) {
      // The final hit needs strictly more than hitTimer since the last tick; until then contacts
      // are passed over and no further tick lands.
      if (finalWaitsForTimer_ && !(time - ticks.lastHitTime > ticks.hitTimer)) return true;
      // The walk goes on: every hitbox of this cast takes the final hit.
      isEndSkill = true;
      fighter.OnGetHit(hitData, point);
      spawnFx(hitData.hitFx, point);
      if (finalAlwaysEnds_)
        Report(true, false, false);
      else
        Report(!waitAnimCompleted, false, false);
      return true;
    }
    if (!ticks.tickDue(time)) return true;
    ticks.land(time);
    fighter.OnGetHit(hitNormal, point);
    // hitTime is read after land, so the tick that brings it to hitCount is the one that already
    // shows the final hit's effect.
    const std::string& fx = lastTickShowsFinalFx_ && ticks.hitTime == ticks.hitCount
                                ? hitData.hitFx
                                : rankedHitFx(hitNormal, rank);
    spawnFx(fx, tickFxAtPoint_ ? point : fighter.transform().position());
    return true;
  });
}

bool GrowingBeam::CanHitOppenent() {
  const engine::Vec2 d = direction();
  // The box is 2000 long and centred 1000 ahead, so it runs from the start point forward. It asks
  // whether a fighter stands anywhere in the line of fire, not whether the beam has grown that
  // far.
  const engine::Vec2 centre = startPosition().xy() + d * 1000;
  physics().overlapBoxAll(centre, {2000, height}, angleOf(startPoint), targetMask, probeHits_);
  return probeFindsFighter(probeHits_);
}

void GrowingBeam::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(currentSpeed);
  h.add(oppSpeed);
  h.add(currentDistance);
  h.add(moveDirection);
  // The tip is added beside currentDistance because the two part ways once hitStopMove holds the
  // tip.
  h.add(tipPosition());
  ticks.hashInto(h);
  h.add(isCheckHitKiBeam);
  h.add(canHitOp);
  h.add(isEndSkill);
}

// -------------------------------------------------------------------------------- Tovanel

UltraTovanel::UltraTovanel() {
  ticks.hitCount = 4;
  hitdataIndexName = core::HitDataIndexName::ULTRA_MOVE;
  hitDataIndexNameNormal = core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
  finalWaitsForTimer_ = true;
  tickFxAtPoint_ = true;
  lastTickShowsFinalFx_ = true;
  finalAlwaysEnds_ = true;
}

void UltraTovanel::StartSkill(BaseCharacter& owner) {
  // These overrides precede the base call because GrowingBeam::StartSkill reads lockFlip; values
  // set on the object beforehand are replaced at each start.
  isCircleHit = false;  // always the box
  lockFlip = false;
  waitAnimCompleted = false;
  GrowingBeam::StartSkill(owner);
  if (tfFx) {
    const BaseCharacter* op = owner.opponent();
    // Faces the opponent rather than following the caster's flip. No opponent, or one at the same
    // x, counts as right.
    const bool right = !op || op->transform().position().x >= owner.transform().position().x;
    tfFx->transform().setLocalScale(right ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1});
  }
}

// ---------------------------------------------------------------------------------- Teska

SurgeTeska::SurgeTeska() {
  hitdataIndexName = core::HitDataIndexName::ULTRA_MOVE;
  hitDataIndexNameNormal = core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
  // With a fixed length Move skips both growth and the loss at length 0, so opposing pressure
  // cannot push this beam back.
  grows_ = false;
  tickFxAtPoint_ = true;
  finalAlwaysEnds_ = true;
  hitsOnlyAfterLaunch_ = true;
}

void SurgeTeska::StartSkill(BaseCharacter& owner) {
  lockFlip = false;
  waitAnimCompleted = false;
  GrowingBeam::StartSkill(owner);
  // The body stays hidden until arrive places it. The target is taken once here, so an opponent
  // who moves during the flight does not bend the ball's path.
  if (tfMain) tfMain->setActive(false);
  ballFrom_ = transform().position();
  ballTo_ = ballTarget();
  ballTime_ = 0;
  if (tfStartBall) {
    tfStartBall->setActive(true);
    tfStartBall->transform().setPosition(ballFrom_);
  }
}

engine::Vec3 SurgeTeska::ballTarget() const {
  const BaseCharacter* op = opponent();
  const engine::Vec3 here = transform().position();
  return {op ? op->transform().position().x : here.x, cameraTop(here.y + 300), 0};
}

bool SurgeTeska::stepLaunch() {
  // In this family isCheckHitKiBeam means that the ball has landed. The base StartSkill clears it,
  // which starts a new flight.
  if (isCheckHitKiBeam) return true;
  ballTime_ += dt();
  // With a flight of 0.4 seconds, 0.1 elapsed puts the ball a quarter of the way along. A flight
  // time of zero or less lands it on the first frame, without dividing by it.
  const float t = timeStartBall > 0 ? std::min(1.0f, ballTime_ / timeStartBall) : 1.0f;
  const engine::Vec3 at = ballFrom_ + (ballTo_ - ballFrom_) * t;
  if (tfStartBall) tfStartBall->transform().setPosition(at);
  if (t < 1) return false;
  // Returning true on the landing frame lets Move and CheckHit run at once, with the body already
  // placed.
  arrive();
  return true;
}

void SurgeTeska::arrive() {
  isCheckHitKiBeam = true;
  if (!tfMain) return;
  tfMain->transform().setPosition(ballTo_);
  // The body opens from the ball toward the opponent, whichever way the caster faces.
  if (const BaseCharacter* op = opponent()) {
    const engine::Vec2 d = op->transform().position().xy() - ballTo_.xy();
    // Uses the opponent's position at landing, not at launch. The threshold avoids normalising a
    // zero vector when the opponent stands exactly at the target; the body then keeps its
    // rotation.
    if (d.length() > 0.00001f) tfMain->transform().setRight(d.normalized());
  }
  // Shown only after it is placed and turned, so it never appears at its old spot.
  tfMain->setActive(true);
}

void SurgeTeska::hashInto(FightHasher& h) const {
  GrowingBeam::hashInto(h);
  h.add(ballTime_);
  h.add(ballTo_);
}

engine::Vec3 UltraTeska::ballTarget() const {
  const BaseCharacter* op = opponent();
  const engine::Vec3 here = transform().position();
  const float ox = op ? op->transform().position().x : here.x;
  const CameraFxHandle* camera = CameraFxHandle::current();
  if (targetTop) return {ox, (camera ? camera->transform().position().y : here.y) + 120, 0};
  const bool facingRight = !(owner() && owner()->Flip());
  const float edgeRight = camera && camera->hasFightSpace() ? camera->right() : ox + 50;
  const float edgeLeft = camera && camera->hasFightSpace() ? camera->left() : ox - 50;
  // The target lies at least 50 units beyond the opponent. Facing right with the opponent at 300,
  // a screen edge at 320 gives 350, while an edge at 500 gives 500.
  return {facingRight ? std::max(edgeRight, ox + 50) : std::min(edgeLeft, ox - 50), here.y, 0};
}

void UltraTeska::arrive() {
  SurgeTeska::arrive();
  // SurgeTeska leaves its ball visible at the opening point; here it goes away once the body
  // opens.
  if (tfStartBall) tfStartBall->setActive(false);
}

// ------------------------------------------------------------------------- lightning beam

void SkillLighNight::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  hitData = ownerHit(hitdataIndexName);
  hitNormal = ownerHit(hitDataIndexNameNormal);
  ticks.useHitTimerCustom = false;
  ticks.reset();
  isEndSkill = false;
  if (lightningBoltPath) lightningBoltPath->setEnabled(true);
}

void SkillLighNight::onDisabled() {
  if (lightningBoltPath) lightningBoltPath->setEnabled(false);
  BaseSkill::onDisabled();
}

void SkillLighNight::onUpdate() {
  if (isEndSkill || !owner()) return;
  // The ends are read afresh each frame, so the hit box follows the pieces if they move.
  const engine::Vec2 s = pos(startPoint).xy(), t = pos(endPoint).xy();
  physics().overlapBoxAll((s + t) * 0.5f, {engine::Vec2::distance(s, t), height}, angleOf(startPoint),
                          targetMask, hits_);
  const double time = now();
  walkHits(hits_, [&](BaseCharacter& fighter, const engine::PhysicsHit& hit) {
    const engine::Vec3 point = at(hit.point);
    if (ticks.finalDue()) {
      isEndSkill = true;
      fighter.OnGetHit(hitData, point);
      spawnFx(hitData.hitFx, point);
      Report(true, false, false);
    } else if (ticks.tickDue(time)) {
      ticks.land(time);
      fighter.OnGetHit(hitNormal, point);
      // Ticks carry the normal hit's data but show the final hit's effect.
      spawnFx(hitData.hitFx, point);
    }
    return true;
  });
}

bool SkillLighNight::CanHitOppenent() {
  const engine::Vec2 centre = pos(startPoint).xy() + rightOf(startPoint) * 1000;
  physics().overlapBoxAll(centre, {2000, height}, angleOf(startPoint), targetMask, probeHits_);
  return probeFindsFighter(probeHits_);
}

void SkillLighNight::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  ticks.hashInto(h);
  h.add(isEndSkill);
}

// ---------------------------------------------------------------------------- finger beam

void NeedleBeam::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  hitedId.clear();
  ResetSkill();
}

// A pooled effect gets no StartSkill call on this path, so the reset is done here as well;
// otherwise it would reappear at its previous length.
void NeedleBeam::onSpawned(engine::ObjectPool& pool) {
  spawnPool = &pool;
  hitedId.clear();
  ResetSkill();
}

void NeedleBeam::ResetSkill() {
  // The starting length is the three sprites at natural size, which is why the middle piece is set
  // to scale 1 below.
  currentDistance = startSprWidth + midSprWidth + endSprWidth;
  moveDirection = transform().localScale().x > 0 ? 1.0f : -1.0f;
  apply();
  if (midPoint) {
    const engine::Vec3 s = midPoint->transform().localScale();
    midPoint->transform().setLocalScale({1, s.y, s.z});
  }
}

void NeedleBeam::apply() {
  if (endPoint) {
    const engine::Vec3 from = startPoint ? pos(startPoint) : transform().position();
    const engine::Vec2 d = rightOf(startPoint ? startPoint : &object()) * (moveDirection * currentDistance);
    endPoint->transform().setPosition(from + engine::Vec3{d.x, d.y, 0});
  }
  if (boxCollider2D) {
    boxCollider2D->setSize({currentDistance, boxCollider2D->size().y});
    boxCollider2D->setOffset({currentDistance / 2, 0});
  }
}

// Does not ask for an owner, since a pooled effect may have none.
void NeedleBeam::onUpdate() {
  currentDistance += moveSpeed * dt();
  apply();
  if (midPoint && midSprWidth > 0) {
    const engine::Vec3 s = midPoint->transform().localScale();
    // Only the middle stretches, filling what the end pieces leave. With widths 10, 40 and 10, a
    // length of 100 gives (100 - 20) / 40 = 2.
    midPoint->transform().setLocalScale(
        {(currentDistance - startSprWidth - endSprWidth) / midSprWidth, s.y, s.z});
  }
}

void NeedleBeam::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(currentDistance);
}

// =============================================================================== Krastel

void UltraBeamKrastel::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  _skillDirect = owner.Flip() ? -1.0f : 1.0f;
  transform().setUp(owner.Up());
  if (tfStart && tfEnd) {
    const engine::Vec2 up = tfStart->transform().up() * height;
    tfEnd->transform().setPosition(pos(tfStart) + engine::Vec3{up.x, up.y, 0});
  }
  hitData = ownerHit(core::HitDataIndexName::ULTRA_MOVE);
  // Starts at scale zero; onUpdate grows it from there.
  transform().setLocalScale({0, 0, 0});
  growElapsed_ = 0;
  oppSpeed = 0;
  isEndSkill = isCheckHitKiBeam = canHitOp = false;
  currentSpeed = moveSpeed;
  _coolDown = delay;
  sweptSinceContact = 0;
  if (box) {
    box->setSize({15, height});
    // Centres the box half a length above tfStart: with tfStart at local y 20 and height 400 the
    // centre is at 220, covering 20 to 420.
    box->setOffset({0, (tfStart ? tfStart->transform().localPosition().y : 0) + height * 0.5f});
  }
  UpdateLine();
}

engine::Vec2 UltraBeamKrastel::rayDirection() const {
  return tfStart ? tfStart->transform().up() : transform().up();
}

void UltraBeamKrastel::UpdateLine() {
  if (!lineRenderer) return;
  // Local points turn and scale with the object, so setting them once at the start is enough.
  lineRenderer->setUseWorldSpace(false);
  lineRenderer->setPositions({{0, 0, 0}, {0, height, 0}});
}

void UltraBeamKrastel::onUpdate() {
  if (isEndSkill || !owner()) return;
  // Grows in over (delay - delayScale) after a wait of delayScale, whatever else it does.
  growElapsed_ += dt();
  const float span = delay - delayScale;
  // With delay 0.6 and delayScale 0.2, 0.4 seconds elapsed gives (0.4 - 0.2) / 0.4 = half size. If
  // delayScale is not below delay, the size jumps to full once the wait is over.
  const float s = growElapsed_ < delayScale ? 0.0f
                  : span > 0                ? std::min(1.0f, (growElapsed_ - delayScale) / span)
                                            : 1.0f;
  transform().setLocalScale({s, s, s});
  if (_coolDown > 0) {
    // The frame that uses up the delay still returns, so sweeping and hitting begin on the next
    // one.
    _coolDown -= dt();
    return;
  }
  Move();
  CheckHit();
  // Tested after CheckHit, so a hit or clash contact on the last stretch of the turn still counts.
  if (!isEndSkill && sweptSinceContact >= 360) {
    // A full turn with nothing to push or hit: the ray is spent, its caster's state may end.
    isEndSkill = true;
    Report(true, false, false);
  }
}

void UltraBeamKrastel::Move() {
  const float step = dt() * moveSpeed;
  // Turns by moveSpeed, not currentSpeed: OwnerPushSpeed strengthens the push in a clash without
  // speeding up the sweep. With a positive moveSpeed, unflipped casters turn toward smaller angles
  // and flipped ones toward larger.
  transform().setRotation(transform().rotation() - step * _skillDirect);
  sweptSinceContact += std::fabs(step);
}

void UltraBeamKrastel::CheckHit() {
  physics().raycastAll(transform().position().xy(), rayDirection(), height, targetMask, hits_);
  for (const engine::PhysicsHit& hit : hits_) {
    engine::SceneObject* o = hit.object();
    if (!o || isOwn(*o)) continue;
    if (tagged(hit, kKiBlastTag)) {
      // Blasts are destroyed without stopping the ray, which goes on to the next hit.
      if (BaseSkill* blast = of(*o)) blast->GetDestroy();
      continue;
    }
    if (tagged(hit, kKiBeamTag)) {
      if (BaseSkill* other = of(*o)) {
        if (!isCheckHitKiBeam) {
          // Only the first meeting of an activation may start a clash.
          isCheckHitKiBeam = true;
          // If either probe fails, isCheckHitKiBeam stays set while canHitOp stays false, so no
          // later beam contact in this activation can start a clash.
          if (other->CanHitOppenent() && CanHitOppenent()) {
            canHitOp = true;
            other->OppenentPushSpeed(currentSpeed);
            sweptSinceContact = 0;
            Report(false, true, false);
            return;
          }
        } else if (canHitOp) {
          // Repeated on every contact because a GrowingBeam clears its oppSpeed each frame.
          // Returning here also means fighters later in the hit list are spared while the clash
          // holds.
          other->OppenentPushSpeed(currentSpeed);
          sweptSinceContact = 0;
          return;
        }
      }
    }
    BaseCharacter* fighter = fighterOf(hit);
    if (!fighter) continue;
    isEndSkill = true;
    playOwnerSound(hitData.hitSound);
    const engine::Vec3 point = at(hit.point);
    fighter->OnGetHit(hitData, point);
    spawnFx(hitData.hitFx, point);
    Report(true, false, false);
    return;
  }
}

bool UltraBeamKrastel::CanHitOppenent() {
  // Fills its own list because CheckHit calls this while still walking hits_; reusing that list
  // would change it under the loop.
  physics().raycastAll(transform().position().xy(), rayDirection(), height, targetMask, probeHits_);
  return probeFindsFighter(probeHits_);
}

void UltraBeamKrastel::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(currentSpeed);
  h.add(oppSpeed);
  h.add(_coolDown);
  h.add(growElapsed_);
  h.add(sweptSinceContact);
  h.add(isCheckHitKiBeam);
  h.add(canHitOp);
  h.add(isEndSkill);
}

}  // namespace battle
