/*
 * Turns an object's chain of local transforms plus a collider's offset and size into a world-space
 * shape. Setters and transform changes only queue the collider with its world; the shape is
 * computed when the next query refreshes the queue. Registration on creation and removal on
 * destruction bracket the time in which changes are reported.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The object's world matrix, columns (a, b) and (c, d) for local x and y, translation (tx, ty).
struct Frame {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
};

// Recurses to the root and applies each parent after the child's own scale, rotation and
// translation. For example, scale (2, 1) turned 90 degrees gives columns (0, 2) and (-1, 0).
Frame worldFrame(const SceneObject& o) {
  const Transform& t = o.transform();
  const float r = t.localRotation() * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vec3 s = t.localScale();
  const Vec3 p = t.localPosition();
  Frame local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
  if (!o.parent()) return local;
  const Frame w = worldFrame(*o.parent());
  return {w.a * local.a + w.c * local.b,          w.b * local.a + w.d * local.b,
          w.a * local.c + w.c * local.d,          w.b * local.c + w.d * local.d,
          w.a * local.tx + w.c * local.ty + w.tx, w.b * local.tx + w.d * local.ty + w.ty};
}

}  // namespace

// ------------------------------------------------------------------------------ Collider

Collider::Collider() : creationIndex_(++nextCreationIndex_) {}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider::shapeChanged() {
  // The world is still null while a subclass constructor calls setOffset; add() queues the
  // collider later, so nothing is lost.
  if (world_) world_->moved(*this);
}

bool Collider::hittable() const {
  // Queries ask this per candidate, so enabling or disabling needs no reshape.
  return isActiveAndEnabled() && !object().destroyPending();
}

WorldShape Collider::worldShape() const {
  return computeShape();
}

void Collider::onCreated() {
  followTransform();
  if (!world_) PhysicsWorld::of(engine()).add(*this);
}

void Collider::onDestroyed() {
  // Null if the world was destroyed first, since its destructor clears this pointer.
  if (world_) world_->remove(*this);
}

void Collider::onTransformChanged() {
  shapeChanged();
}

// ----------------------------------------------------------------------- BoxCollider

void BoxCollider::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

WorldShape BoxCollider::computeShape() const {
  const Frame f = worldFrame(object());
  // The half edges are directions, so they skip the translation that the centre needs.
  return geometry::makeBox(f.apply(offset()), f.applyLinear({size_.x * 0.5f, 0}),
                           f.applyLinear({0, size_.y * 0.5f}));
}

// --------------------------------------------------------------------- CircleCollider

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

WorldShape CircleCollider::computeShape() const {
  const Frame f = worldFrame(object());
  // Column lengths drop rotation and sign: scale (-3, 2) with radius 0.5 gives 1.5.
  const float sx = std::sqrt(f.a * f.a + f.b * f.b);
  const float sy = std::sqrt(f.c * f.c + f.d * f.d);
  return geometry::makeCircle(f.apply(offset()), radius_ * std::max(sx, sy));
}

}  // namespace engine
