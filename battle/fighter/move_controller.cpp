/*
 * Settles a fighter's height once per update, then measures its contacts with the stage edges, and
 * carries out the moves requested by other code. Gravity has to run before the contacts are
 * measured, and the old ground flag is saved before the reset, so that a landing shows as a change
 * from false to true. Requested moves are clamped and then applied by translate, which also
 * records the velocity; gravity writes the position directly and leaves velocity alone. Without a
 * stage map, gravity and contacts do nothing.
 */
#include "battle/fighter/move_controller.h"

#include <cmath>

#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/frame_order.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace battle {

FighterMoveController2D::FighterMoveController2D() {
  setExecutionOrder(frame_order::kMover);
}

void FighterMoveController2D::onCreated() {
  mapInfo_ = MapInfo::find(engine());
  if (engine::SceneObject* body = object().find("BODY"))
    bodyBoxCollider_ = body->getComponent<engine::BoxCollider>();
  _vector = colliderSize * 0.5f;
}

void FighterMoveController2D::setMapInfo(MapInfo* map) {
  mapInfo_ = map;
}

// Only the upward speed changes here; the fighter leaves the ground in the next applyGravity.
// Passing false in mid-air lets it fall from its current height.
void FighterMoveController2D::setJump(bool on) {
  _isJumping = on;
  _jumpForce = on ? maxForce : 0;
}

// With the ground at 0 and a collider 110 high, the centre rests at 0 + 55 + 1.99 = 56.99.
float FighterMoveController2D::restY() const {
  const MapInfo* map = mapInfo_.get();
  return (map ? map->ground : 0) + _vector.y + kSpaceGround;
}

void FighterMoveController2D::onUpdate() {
  // Taken afresh each update, so a changed colliderSize takes effect at once.
  _vector = colliderSize * 0.5f;
  applyGravity(engine().time().deltaTime);
  collisionState.wasGroundedLastFrame = collisionState.below;
  collisionState.reset();
  updateContacts();
  if (!collisionState.wasGroundedLastFrame && collisionState.below) {
    collisionState.becameGroundedThisFrame = true;
    if (becameGroundedAction) becameGroundedAction();
  }
}

void FighterMoveController2D::applyGravity(double dtSeconds) {
  const MapInfo* map = mapInfo_.get();
  if (!map) return;
  // The resting height is a sum of floats: a thousandth of slack keeps a fighter standing on it
  // from reading as airborne every other frame.
  constexpr float kSlack = 1e-3f;
  const float dt = static_cast<float>(dtSeconds);
  engine::Vec3 p = transform().position();
  // The gap between the feet (centre minus half height) and the ground line. It reads p by
  // reference, so it follows each change below.
  auto height = [&] { return p.y - _vector.y - map->ground; };
  // On the launch frame the height is still the resting one, so the upward speed alone has to
  // count as jumping.
  _isJumping = height() > kSpaceGround + kSlack || _jumpForce > 0;
  if (_isJumping) {
    // The position moves with the old speed before gravity reduces it: at 560 and 0.02 s it rises
    // 11.2, then the speed drops by 28 to 532.
    p.y += dt * _jumpForce;
    _jumpForce -= dt * gravity;
    _isJumping = height() > kSpaceGround + kSlack;
    // Landing snaps to the exact resting height and clears the speed, so the next fall does not
    // start with this one's.
    if (!_isJumping) {
      p.y = restY();
      _jumpForce = 0;
    }
    transform().setPosition(p);
  }
  // Lifts a fighter found below the resting height, for instance after the collider has grown.
  if (height() < kSpaceGround - kSlack) {
    p.y = restY();
    transform().setPosition(p);
  }
}

void FighterMoveController2D::updateContacts() {
  const MapInfo* map = mapInfo_.get();
  if (!map) return;
  const engine::Vec3 p = transform().position();
  // The margin of 2.0 lies just above the resting gap of 1.99, so a standing fighter counts as
  // grounded.
  collisionState.below = p.y - _vector.y - map->ground < kContactMargin;
  collisionState.above = map->sky - (p.y + _vector.y) < kContactMargin;
  collisionState.left = p.x - _vector.x - map->left < kContactMargin;
  collisionState.right = map->right - (p.x + _vector.x) < kContactMargin;
}

float FighterMoveController2D::halfWidth() const {
  if (!bodyBoxCollider_) return _vector.x;
  return bodyBoxCollider_->size().x * std::fabs(bodyBoxCollider_->transform().lossyScale().x) * 0.5f;
}

float FighterMoveController2D::halfHeight() const {
  if (!bodyBoxCollider_) return _vector.y;
  return bodyBoxCollider_->size().y * std::fabs(bodyBoxCollider_->transform().lossyScale().y) * 0.5f;
}

// These bounds have no floor; clamp takes that from the stage map. With neither camera nor map the
// limits are too far out to matter.
FighterMoveController2D::Bounds FighterMoveController2D::bounds() const {
  const MapInfo* map = mapInfo_.get();
  const CameraFxHandle* cam = CameraFxHandle::current();
  // The camera's frame is the wall, unless an ultra runs (or there is no framing yet): the stage.
  if (cam && cam->hasFightSpace() && !cam->skipUseFightSpace) return {cam->left(), cam->right(), cam->top()};
  if (map) return {map->left, map->right, map->sky};
  return {-1e9f, 1e9f, 1e9f};
}

engine::Vec2 FighterMoveController2D::clamp(engine::Vec2 d) const {
  const engine::Vec3 p = transform().position();
  const Bounds b = bounds();
  if (d.x != 0) {
    const float hw = halfWidth();
    // With the edge at 300, the centre at 270 and a half width of 20, a step of 15 is cut to 10.
    // From 290 the same step becomes -10, which brings a fighter already outside back to the edge.
    if (d.x > 0 && p.x + hw + d.x > b.right) d.x = b.right - (p.x + hw);
    if (d.x < 0 && p.x - hw + d.x < b.left) d.x = b.left - (p.x - hw);
  }
  if (d.y != 0) {
    const float hh = halfHeight();
    const MapInfo* map = mapInfo_.get();
    if (d.y > 0 && p.y + hh + d.y > b.top) d.y = b.top - (p.y + hh);
    if (d.y < 0 && map && p.y - hh + d.y < map->ground) d.y = map->ground - (p.y - hh);
  }
  return d;
}

void FighterMoveController2D::translate(engine::Vec2 delta) {
  transform().translate({delta.x, delta.y, 0});
  const double dt = engine().time().deltaTime;
  // A zero frame time would divide by zero, so velocity then keeps its last value.
  if (dt > 0) velocity = delta / static_cast<float>(dt);
}

void FighterMoveController2D::move(engine::Vec2 delta) {
  translate(clamp(delta));
}

void FighterMoveController2D::moveATK(engine::Vec2 delta) {
  delta = clamp(delta);
  const float length = delta.length();
  if (length > 0) {
    const float hw = halfWidth();
    const engine::Vec3 p = transform().position();
    // The ray starts at the centre, so it is longer by half a width to cover what the front edge
    // will reach.
    engine::PhysicsHit hit =
        engine::PhysicsWorld::of(engine()).raycast(p.xy(), delta, length + hw, EnemyMask);
    // For a lunge of 60 with a half width of 20 and a hit at 50, the factor is (50 - 20) / 60, so
    // it moves 30. When the front edge already touches, it does not move.
    if (hit) delta = hw < hit.distance ? delta * ((hit.distance - hw) / length) : engine::Vec2{};
  }
  translate(delta);
}

engine::Vec2 FighterMoveController2D::CalDashPosition(engine::Vec2) {
  InGameManager* battle = InGameManager::current();
  engine::Random& random = battle ? battle->random() : engine::logicRandom();
  // Each call takes two draws, x before y; changing their number or order shifts what later users
  // of the generator get.
  const float x = random.range(-1.0f, 1.0f);
  const float y = random.range(-1.0f, 1.0f);
  engine::Vec2 v{x, y};
  // A vector this close to zero has no usable direction, so the dash is zero.
  v = v.length() > 0.00001f ? v.normalized() : engine::Vec2{};
  return v * kDashLength;
}

void FighterMoveController2D::hashInto(FightHasher& h) const {
  h.add(velocity);
  h.add(_isJumping);
  h.add(_jumpForce);
  h.add(collisionState.below);
  h.add(collisionState.above);
  h.add(collisionState.left);
  h.add(collisionState.right);
  h.add(collisionState.becameGroundedThisFrame);
  h.add(collisionState.wasGroundedLastFrame);
}

}  // namespace battle
