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

Frame worldFrame(const SceneObject& o) {
  const Transform& t = o.transform();
  const float r = t.localRotation() * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vec3 s = t.localScale();
  const Vec3 p = t.localPosition();
  Frame local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
  if (!o.parent()) return local;
  const Frame w = worldFrame(*o.parent());
  return {w.a * local.a + w.c * local.b, w.b * local.a + w.d * local.b,
          w.a * local.c + w.c * local.d, w.b * local.c + w.d * local.d,
          w.a * local.tx + w.c * local.ty + w.tx, w.b * local.tx + w.d * local.ty + w.ty};
}

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

}  // namespace

namespace physics_detail {

WorldShape makeBox(Vec2 center, Vec2 axisX, Vec2 axisY) {
  constexpr float kTiny = 1e-12f;
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = center;
  s.axisX = axisX;
  s.axisY = axisY;
  // Faces at ±axisX are perpendicular to axisY and the other way round. A box flattened to a
  // segment or a point keeps two usable slabs: along its length and across it.
  if (axisY.sqrLength() > kTiny) s.normal[0] = perp(axisY).normalized();
  else if (axisX.sqrLength() > kTiny) s.normal[0] = axisX.normalized();
  else s.normal[0] = {1, 0};
  if (axisX.sqrLength() > kTiny) s.normal[1] = perp(axisX).normalized();
  else if (axisY.sqrLength() > kTiny) s.normal[1] = axisY.normalized();
  else s.normal[1] = {0, 1};
  for (int k = 0; k < 2; ++k)
    s.halfWidth[k] = std::fabs(Vec2::dot(s.normal[k], axisX)) + std::fabs(Vec2::dot(s.normal[k], axisY));
  const float ex = std::fabs(axisX.x) + std::fabs(axisY.x);
  const float ey = std::fabs(axisX.y) + std::fabs(axisY.y);
  s.boundsMin = {center.x - ex, center.y - ey};
  s.boundsMax = {center.x + ex, center.y + ey};
  return s;
}

WorldShape makeCircle(Vec2 center, float radius) {
  WorldShape s;
  s.kind = WorldShape::Kind::Circle;
  s.center = center;
  s.radius = std::fabs(radius);
  s.boundsMin = {center.x - s.radius, center.y - s.radius};
  s.boundsMax = {center.x + s.radius, center.y + s.radius};
  return s;
}

}  // namespace physics_detail

// ------------------------------------------------------------------------------ Collider

Collider::Collider() : creationIndex_(++nextCreationIndex_) {}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  markShapeChanged();
}

bool Collider::hittable() const { return isActiveAndEnabled() && !object().destroyPending(); }

WorldShape Collider::worldShape() const { return computeShape(); }

void Collider::onCreated() {
  PhysicsWorld::of(engine()).add(*this);
  registered_ = true;
}

void Collider::onDestroyed() {
  if (!registered_) return;
  registered_ = false;
  if (auto* world = engine().service<PhysicsWorld>()) world->remove(*this);
}

// ----------------------------------------------------------------------- BoxCollider

void BoxCollider::setSize(Vec2 size) {
  size_ = size;
  markShapeChanged();
}

WorldShape BoxCollider::computeShape() const {
  const Frame f = worldFrame(object());
  return physics_detail::makeBox(f.apply(offset()), f.applyLinear({size_.x * 0.5f, 0}),
                                 f.applyLinear({0, size_.y * 0.5f}));
}

// --------------------------------------------------------------------- CircleCollider

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  markShapeChanged();
}

WorldShape CircleCollider::computeShape() const {
  const Frame f = worldFrame(object());
  const float sx = std::sqrt(f.a * f.a + f.b * f.b);
  const float sy = std::sqrt(f.c * f.c + f.d * f.d);
  return physics_detail::makeCircle(f.apply(offset()), radius_ * std::max(sx, sy));
}

}  // namespace engine
