#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"

namespace engine {
namespace {

using Kind = WorldShape::Kind;

constexpr float kParallel = 1e-12f;

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const float l = v.length();
  return l > 1e-12f ? v / l : fallback;
}

/// Where a query's hits may lie, for the cheap rejection before the exact test.
struct Bounds {
  Vec2 min, max;
};

// The far end of a travel that may be infinite, axis by axis (no inf × 0).
Vec2 travelEnd(Vec2 from, Vec2 dir, float distance) {
  return {dir.x == 0 ? from.x : from.x + dir.x * distance, dir.y == 0 ? from.y : from.y + dir.y * distance};
}

Bounds sweptBounds(Vec2 lo, Vec2 hi, Vec2 dir, float distance) {
  Vec2 lo2 = travelEnd(lo, dir, distance), hi2 = travelEnd(hi, dir, distance);
  return {{std::min(lo.x, lo2.x), std::min(lo.y, lo2.y)}, {std::max(hi.x, hi2.x), std::max(hi.y, hi2.y)}};
}

void corners(const WorldShape& b, Vec2 out[4]) {
  out[0] = b.center + b.axisX + b.axisY;
  out[1] = b.center - b.axisX + b.axisY;
  out[2] = b.center - b.axisX - b.axisY;
  out[3] = b.center + b.axisX - b.axisY;
}

WorldShape shifted(WorldShape s, Vec2 by) {
  s.center += by;
  s.boundsMin += by;
  s.boundsMax += by;
  return s;
}

float projectedRadius(const WorldShape& s, Vec2 axis) {
  return s.kind == Kind::Circle ? s.radius : std::fabs(dot(axis, s.axisX)) + std::fabs(dot(axis, s.axisY));
}

bool insideBox(const WorldShape& b, Vec2 p) {
  for (int k = 0; k < 2; ++k)
    if (std::fabs(dot(b.normal[k], p - b.center)) > b.halfWidth[k]) return false;
  return true;
}

Vec2 closestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 e = b - a;
  const float l2 = e.sqrLength();
  if (l2 < kParallel) return a;
  return a + e * std::clamp(dot(p - a, e) / l2, 0.0f, 1.0f);
}

/// The point of a box nearest to p (p itself when inside).
Vec2 closestOnBox(const WorldShape& b, Vec2 p) {
  if (insideBox(b, p)) return p;
  Vec2 v[4];
  corners(b, v);
  Vec2 best = v[0];
  float bestD = kInfiniteDistance;
  for (int i = 0; i < 4; ++i) {
    Vec2 q = closestOnSegment(v[i], v[(i + 1) % 4], p);
    float d = (q - p).sqrLength();
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

/// Ray against a box; the hit carries distance, point and normal. Start inside: distance 0.
bool rayBox(Vec2 o, Vec2 d, float maxDistance, const WorldShape& b, PhysicsHit& hit) {
  float tMin = -kInfiniteDistance, tMax = kInfiniteDistance;
  Vec2 normal{};
  for (int k = 0; k < 2; ++k) {
    const Vec2 n = b.normal[k];
    const float h = b.halfWidth[k];
    const float oc = dot(n, o - b.center);
    const float dv = dot(n, d);
    if (std::fabs(dv) < kParallel) {
      if (std::fabs(oc) > h) return false;
      continue;
    }
    float t1 = (-h - oc) / dv, t2 = (h - oc) / dv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tMin) {
      tMin = t1;
      normal = dv > 0 ? -n : n;
    }
    tMax = std::min(tMax, t2);
  }
  if (tMin > tMax || tMax < 0 || tMin > maxDistance) return false;
  if (tMin <= 0) {
    hit.distance = 0;
    hit.point = o;
    hit.normal = -d;
  } else {
    hit.distance = tMin;
    hit.point = o + d * tMin;
    hit.normal = normal;
  }
  return true;
}

bool rayCircle(Vec2 o, Vec2 d, float maxDistance, Vec2 c, float r, PhysicsHit& hit) {
  const Vec2 m = o - c;
  const float b = dot(m, d);
  const float cc = m.sqrLength() - r * r;
  if (cc <= 0) {
    hit.distance = 0;
    hit.point = o;
    hit.normal = -d;
    return true;
  }
  if (b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return false;
  hit.distance = std::max(t, 0.0f);
  hit.point = o + d * hit.distance;
  hit.normal = unitOr(hit.point - c, -d);
  return true;
}

/// Earliest distance at which a ray from o along d comes within r of segment a-b.
float rayCapsule(Vec2 o, Vec2 d, float maxDistance, Vec2 a, Vec2 b, float r) {
  float best = kInfiniteDistance;
  PhysicsHit h;
  if (rayCircle(o, d, maxDistance, a, r, h)) best = std::min(best, h.distance);
  if (rayCircle(o, d, maxDistance, b, r, h)) best = std::min(best, h.distance);
  const Vec2 e = b - a;
  const float len = e.length();
  if (len > 1e-6f) {
    WorldShape rect = physics_detail::makeBox((a + b) * 0.5f, e * 0.5f, perp(e) / len * r);
    if (rayBox(o, d, maxDistance, rect, h)) best = std::min(best, h.distance);
  }
  return best;
}

/// Centre of the region where two boxes overlap (the first clipped by the slabs of the second).
Vec2 overlapCentre(const WorldShape& a, const WorldShape& b) {
  constexpr int kMax = 16;
  Vec2 poly[kMax], next[kMax];
  int n = 4;
  corners(a, poly);
  for (int k = 0; k < 2 && n > 0; ++k) {
    for (int side = -1; side <= 1 && n > 0; side += 2) {
      // keep dot(axis, x) <= limit
      const Vec2 axis = b.normal[k] * static_cast<float>(side);
      const float limit = dot(axis, b.center) + b.halfWidth[k];
      int m = 0;
      for (int i = 0; i < n && m < kMax - 1; ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % n];
        const float dp = dot(axis, p) - limit, dq = dot(axis, q) - limit;
        if (dp <= 0) next[m++] = p;
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) next[m++] = p + (q - p) * (dp / (dp - dq));
      }
      n = m;
      std::copy(next, next + n, poly);
    }
  }
  if (n == 0) return closestOnBox(b, a.center);
  float area = 0;
  Vec2 c{};
  Vec2 avg{};
  for (int i = 0; i < n; ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % n];
    const float cross = p.x * q.y - q.x * p.y;
    area += cross;
    c += (p + q) * cross;
    avg += p;
  }
  if (std::fabs(area) > 1e-9f) return c / (3.0f * area);
  return avg / static_cast<float>(n);
}

/// Contact of a moving box that has just met a resting one: the middle of the touching features.
Vec2 touchPoint(const WorldShape& moving, const WorldShape& rest, Vec2 normal) {
  Vec2 mv[4], rv[4];
  corners(moving, mv);
  corners(rest, rv);
  const Vec2 tangent = perp(normal);
  const float eps = 1e-4f * (1.0f + std::max(moving.halfWidth[0] + moving.halfWidth[1],
                                             rest.halfWidth[0] + rest.halfWidth[1]));
  float restTop = -kInfiniteDistance, movingLow = kInfiniteDistance;
  for (int i = 0; i < 4; ++i) {
    restTop = std::max(restTop, dot(normal, rv[i]));
    movingLow = std::min(movingLow, dot(normal, mv[i]));
  }
  float rlo = kInfiniteDistance, rhi = -kInfiniteDistance, mlo = kInfiniteDistance, mhi = -kInfiniteDistance;
  for (int i = 0; i < 4; ++i) {
    if (dot(normal, rv[i]) >= restTop - eps) {
      const float t = dot(tangent, rv[i]);
      rlo = std::min(rlo, t);
      rhi = std::max(rhi, t);
    }
    if (dot(normal, mv[i]) <= movingLow + eps) {
      const float t = dot(tangent, mv[i]);
      mlo = std::min(mlo, t);
      mhi = std::max(mhi, t);
    }
  }
  const float mid = (std::max(rlo, mlo) + std::min(rhi, mhi)) * 0.5f;
  return normal * restTop + tangent * mid;
}

/// A box (q) swept along d for up to maxDistance against a resting box (t).
bool boxBoxCast(const WorldShape& q, Vec2 d, float maxDistance, const WorldShape& t, PhysicsHit& hit) {
  const Vec2 axes[4] = {q.normal[0], q.normal[1], t.normal[0], t.normal[1]};
  float enter = -kInfiniteDistance, exit = kInfiniteDistance;
  Vec2 enterNormal{};
  float leastOverlap = kInfiniteDistance;
  Vec2 leastNormal{0, 1};
  for (const Vec2& a : axes) {
    const float gap = dot(a, t.center) - dot(a, q.center);
    const float reach = projectedRadius(q, a) + projectedRadius(t, a);
    const float overlap = reach - std::fabs(gap);
    if (overlap < leastOverlap) {
      leastOverlap = overlap;
      leastNormal = gap > 0 ? -a : a;
    }
    const float v = dot(a, d);
    if (std::fabs(v) < kParallel) {
      if (std::fabs(gap) > reach) return false;
      continue;
    }
    float s1 = (gap - reach) / v, s2 = (gap + reach) / v;
    if (s1 > s2) std::swap(s1, s2);
    if (s1 > enter) {
      enter = s1;
      enterNormal = v > 0 ? -a : a;
    }
    exit = std::min(exit, s2);
    if (enter > exit) return false;
  }
  if (exit < 0 || enter > maxDistance) return false;
  if (enter <= 0) {
    hit.distance = 0;
    hit.point = overlapCentre(q, t);
    hit.normal = leastNormal;
  } else {
    hit.distance = enter;
    hit.normal = enterNormal;
    hit.point = touchPoint(shifted(q, d * enter), t, enterNormal);
  }
  return true;
}

/// A box (q) swept along d against a resting circle.
bool boxCircleCast(const WorldShape& q, Vec2 d, float maxDistance, const WorldShape& c, PhysicsHit& hit) {
  const Vec2 near = closestOnBox(q, c.center);
  if ((near - c.center).sqrLength() <= c.radius * c.radius) {
    hit.distance = 0;
    hit.point = near;
    hit.normal = unitOr(near - c.center, unitOr(q.center - c.center, {0, 1}));
    return true;
  }
  if (d.sqrLength() < kParallel || maxDistance <= 0) return false;
  // Seen from the box, the circle's centre travels along -d toward the box grown by the radius.
  Vec2 v[4];
  corners(q, v);
  float best = kInfiniteDistance;
  for (int i = 0; i < 4; ++i) best = std::min(best, rayCapsule(c.center, -d, maxDistance, v[i], v[(i + 1) % 4], c.radius));
  if (!(best <= maxDistance)) return false;
  const Vec2 contact = closestOnBox(shifted(q, d * best), c.center);
  hit.distance = best;
  hit.point = contact;
  hit.normal = unitOr(contact - c.center, -d);
  return true;
}

bool circleOverlap(Vec2 p, float r, const WorldShape& s, PhysicsHit& hit) {
  if (s.kind == Kind::Circle) {
    const Vec2 rel = p - s.center;
    const float dist = rel.length();
    if (dist > r + s.radius) return false;
    hit.normal = unitOr(rel, {0, 1});
    hit.point = dist <= s.radius ? p : s.center + hit.normal * s.radius;
  } else {
    const Vec2 near = closestOnBox(s, p);
    if ((near - p).sqrLength() > r * r) return false;
    hit.point = near;
    hit.normal = unitOr(p - near, unitOr(p - s.center, {0, 1}));
  }
  hit.distance = 0;
  return true;
}

bool earlier(const PhysicsHit& a, const PhysicsHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->creationIndex() < b.collider->creationIndex();
}

}  // namespace

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  if (auto* w = engine.service<PhysicsWorld>()) return *w;
  return engine.setService(std::make_shared<PhysicsWorld>());
}

void PhysicsWorld::add(Collider& collider) {
  // Colliders are usually created in order; keep the list sorted by creation anyway.
  auto pos = std::upper_bound(entries_.begin(), entries_.end(), collider.creationIndex(),
                              [](std::uint64_t idx, const Entry& e) { return idx < e.collider->creationIndex(); });
  entries_.insert(pos, Entry{&collider, {}});
  stale_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
  std::erase_if(entries_, [&](const Entry& e) { return e.collider == &collider; });
  stale_ = true;  // the packed bounds follow the entries
}

void PhysicsWorld::refresh() {
  const auto transforms = Transform::changeCount();
  const auto shapes = Collider::shapeChangeCount();
  if (!stale_ && transforms == transformStamp_ && shapes == shapeStamp_) return;
  const size_t n = entries_.size();
  for (auto& e : entries_) e.shape = e.collider->worldShape();

  // Sweep along x: shapes sorted by their left edge, so a query only scans the ones whose left
  // edge lies within [its left - the widest shape, its right]. Shapes far wider than usual
  // (a floor, a wall) would widen that window for everyone, so they are kept aside.
  scratch_.clear();
  for (const auto& e : entries_) scratch_.push_back(e.shape.boundsMax.x - e.shape.boundsMin.x);
  float wideLimit = kInfiniteDistance;
  if (n >= 8) {
    auto mid = scratch_.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(scratch_.begin(), mid, scratch_.end());
    wideLimit = std::max(8.0f * *mid, 1e-3f);
  }
  sorted_.clear();
  wide_.clear();
  for (std::uint32_t i = 0; i < n; ++i) {
    const WorldShape& sh = entries_[i].shape;
    (sh.boundsMax.x - sh.boundsMin.x > wideLimit ? wide_ : sorted_).push_back(i);
  }
  std::sort(sorted_.begin(), sorted_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return entries_[a].shape.boundsMin.x < entries_[b].shape.boundsMin.x;
  });
  const size_t m = sorted_.size();
  minX_.resize(m);
  minY_.resize(m);
  maxX_.resize(m);
  maxY_.resize(m);
  candidates_.resize(m + 8);
  // A little slack so that rounding in the rejection never drops a shape that just touches.
  // (Monotonic in v, so the padded left edges stay sorted.)
  const auto pad = [](float v) { return 1e-3f + 1e-5f * std::fabs(v); };
  maxWidth_ = 0;
  for (size_t k = 0; k < m; ++k) {
    const WorldShape& sh = entries_[sorted_[k]].shape;
    minX_[k] = sh.boundsMin.x - pad(sh.boundsMin.x);
    minY_[k] = sh.boundsMin.y - pad(sh.boundsMin.y);
    maxX_[k] = sh.boundsMax.x + pad(sh.boundsMax.x);
    maxY_[k] = sh.boundsMax.y + pad(sh.boundsMax.y);
    maxWidth_ = std::max(maxWidth_, maxX_[k] - minX_[k]);
  }
  transformStamp_ = transforms;
  shapeStamp_ = shapes;
  stale_ = false;
}

namespace {
// Branch-free tests over packed bounds, so the compiler runs them several shapes at a time.
void markBounds(const PhysicsWorld::Query& q, const float* x0, const float* y0, const float* x1, const float* y1,
                size_t n, std::uint8_t* out) {
  const float qx0 = q.boundsMin.x, qy0 = q.boundsMin.y, qx1 = q.boundsMax.x, qy1 = q.boundsMax.y;
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::uint8_t>((x1[i] >= qx0) & (x0[i] <= qx1) & (y1[i] >= qy0) & (y0[i] <= qy1));
}

// Slab test of a ray against each box. A zero direction component gets a huge finite inverse
// instead of infinity, so 0 x inverse stays 0 and never turns into NaN.
void markRay(const PhysicsWorld::Query& q, const float* x0, const float* y0, const float* x1, const float* y1,
             size_t n, std::uint8_t* out) {
  const auto inverse = [](float v) { return std::fabs(v) > 1e-20f ? 1.0f / v : std::copysign(1e30f, v); };
  const float ox = q.origin.x, oy = q.origin.y, ix = inverse(q.direction.x), iy = inverse(q.direction.y);
  const float len = q.distance;
  for (size_t i = 0; i < n; ++i) {
    const float ta = (x0[i] - ox) * ix, tb = (x1[i] - ox) * ix;
    const float tc = (y0[i] - oy) * iy, td = (y1[i] - oy) * iy;
    const float enter = std::max(std::max(std::min(ta, tb), std::min(tc, td)), 0.0f);
    const float leave = std::min(std::max(ta, tb), std::max(tc, td));
    out[i] = static_cast<std::uint8_t>((enter <= leave) & (enter <= len));
  }
}

bool boundsMeet(const PhysicsWorld::Query& q, const WorldShape& s) {
  return !(s.boundsMax.x < q.boundsMin.x || s.boundsMin.x > q.boundsMax.x || s.boundsMax.y < q.boundsMin.y ||
           s.boundsMin.y > q.boundsMax.y);
}
}  // namespace

template <typename Visit>
void PhysicsWorld::forEachCandidate(const Query& q, Visit&& visit) {
  refresh();
  const auto consider = [&](const Entry& e) {
    if (!(q.mask & layerBit(e.collider->layer())) || !e.collider->hittable()) return;
    visit(e);
  };
  for (std::uint32_t i : wide_)
    if (boundsMeet(q, entries_[i].shape)) consider(entries_[i]);

  const auto lo = static_cast<size_t>(std::lower_bound(minX_.begin(), minX_.end(), q.boundsMin.x - maxWidth_) -
                                      minX_.begin());
  const auto hi = static_cast<size_t>(std::upper_bound(minX_.begin(), minX_.end(), q.boundsMax.x) - minX_.begin());
  if (lo >= hi) return;
  const size_t count = hi - lo;
  std::uint8_t* flags = candidates_.data();
  if (q.ray)
    markRay(q, minX_.data() + lo, minY_.data() + lo, maxX_.data() + lo, maxY_.data() + lo, count, flags);
  else
    markBounds(q, minX_.data() + lo, minY_.data() + lo, maxX_.data() + lo, maxY_.data() + lo, count, flags);
  const size_t words = (count + 7) / 8;
  std::memset(flags + count, 0, words * 8 - count);
  for (size_t w = 0; w < words; ++w) {
    std::uint64_t word;
    std::memcpy(&word, flags + w * 8, 8);
    if (!word) continue;
    for (size_t k = w * 8; k < w * 8 + 8; ++k)
      if (flags[k]) consider(entries_[sorted_[lo + k]]);
  }
}

template <typename Test>
PhysicsHit PhysicsWorld::first(const Query& q, Test&& test) {
  PhysicsHit best;
  PhysicsHit hit;
  forEachCandidate(q, [&](const Entry& e) {
    if (!test(e.shape, hit)) return;
    hit.collider = e.collider;
    if (!best || earlier(hit, best)) best = hit;
  });
  return best;
}

template <typename Test>
size_t PhysicsWorld::all(const Query& q, Test&& test, std::vector<PhysicsHit>& out) {
  out.clear();
  PhysicsHit hit;
  forEachCandidate(q, [&](const Entry& e) {
    if (!test(e.shape, hit)) return;
    hit.collider = e.collider;
    out.push_back(hit);
  });
  std::sort(out.begin(), out.end(), earlier);
  return out.size();
}

// ------------------------------------------------------------------------------ rays

namespace {
struct RayArgs {
  Vec2 origin, dir;
  float distance;
  bool valid;
};
RayArgs rayArgs(Vec2 origin, Vec2 direction, float distance) {
  RayArgs r{origin, direction.normalized(), std::max(0.0f, distance), finite(origin) && finite(direction)};
  r.valid = r.valid && !std::isnan(distance) && r.dir.sqrLength() > 0;
  return r;
}
PhysicsWorld::Query rayQuery(const RayArgs& r, LayerMask mask) {
  Bounds b = sweptBounds(r.origin, r.origin, r.dir, r.distance);
  return {b.min, b.max, mask, true, r.origin, r.dir, r.distance};
}
auto rayTest(const RayArgs& r) {
  return [r](const WorldShape& s, PhysicsHit& hit) {
    return s.kind == Kind::Circle ? rayCircle(r.origin, r.dir, r.distance, s.center, s.radius, hit)
                                  : rayBox(r.origin, r.dir, r.distance, s, hit);
  };
}
}  // namespace

PhysicsHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  const RayArgs r = rayArgs(origin, direction, distance);
  if (!r.valid) return {};
  return first(rayQuery(r, mask), rayTest(r));
}

size_t PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                std::vector<PhysicsHit>& out) {
  const RayArgs r = rayArgs(origin, direction, distance);
  if (!r.valid) {
    out.clear();
    return 0;
  }
  return all(rayQuery(r, mask), rayTest(r), out);
}

// ------------------------------------------------------------------------- box casts

namespace {
struct BoxArgs {
  WorldShape box;
  Vec2 dir;
  float distance;
  bool valid;
};
BoxArgs boxArgs(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance) {
  const float r = angleDegrees * kDegToRad;
  const Vec2 x{std::cos(r), std::sin(r)};
  BoxArgs a;
  a.box = physics_detail::makeBox(center, x * (std::fabs(size.x) * 0.5f), perp(x) * (std::fabs(size.y) * 0.5f));
  a.valid = finite(center) && finite(size) && std::isfinite(angleDegrees) && finite(direction) &&
            !std::isnan(distance);
  a.dir = direction.normalized();
  a.distance = a.dir.sqrLength() > 0 ? std::max(0.0f, distance) : 0.0f;
  return a;
}
auto boxTest(const BoxArgs& a) {
  return [&a](const WorldShape& s, PhysicsHit& hit) {
    return s.kind == Kind::Circle ? boxCircleCast(a.box, a.dir, a.distance, s, hit)
                                  : boxBoxCast(a.box, a.dir, a.distance, s, hit);
  };
}
Bounds boxBounds(const BoxArgs& a) { return sweptBounds(a.box.boundsMin, a.box.boundsMax, a.dir, a.distance); }
}  // namespace

PhysicsHit PhysicsWorld::boxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                 LayerMask mask) {
  const BoxArgs a = boxArgs(center, size, angleDegrees, direction, distance);
  if (!a.valid) return {};
  const Bounds b = boxBounds(a);
  return first({b.min, b.max, mask}, boxTest(a));
}

size_t PhysicsWorld::boxCastAll(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                LayerMask mask, std::vector<PhysicsHit>& out) {
  const BoxArgs a = boxArgs(center, size, angleDegrees, direction, distance);
  if (!a.valid) {
    out.clear();
    return 0;
  }
  const Bounds b = boxBounds(a);
  return all({b.min, b.max, mask}, boxTest(a), out);
}

PhysicsHit PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
  return boxCast(center, size, angleDegrees, {}, 0, mask);
}

size_t PhysicsWorld::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                   std::vector<PhysicsHit>& out) {
  return boxCastAll(center, size, angleDegrees, {}, 0, mask, out);
}

// ---------------------------------------------------------------------- circles

PhysicsHit PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  if (!finite(center) || !std::isfinite(radius)) return {};
  const float r = std::fabs(radius);
  return first({{center.x - r, center.y - r}, {center.x + r, center.y + r}, mask},
               [&](const WorldShape& s, PhysicsHit& hit) { return circleOverlap(center, r, s, hit); });
}

size_t PhysicsWorld::overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<PhysicsHit>& out) {
  if (!finite(center) || !std::isfinite(radius)) {
    out.clear();
    return 0;
  }
  const float r = std::fabs(radius);
  return all({{center.x - r, center.y - r}, {center.x + r, center.y + r}, mask},
             [&](const WorldShape& s, PhysicsHit& hit) { return circleOverlap(center, r, s, hit); }, out);
}

}  // namespace engine
