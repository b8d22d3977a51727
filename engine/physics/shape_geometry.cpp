/*
 * Finds where a ray, a swept box or a resting circle meets one world shape. makeBox and makeCircle
 * work out the normals, slab widths and bounds once, and the tests read those fields as they are,
 * so a shape edited by hand must keep them in step. A ray is clipped against the two slabs of a
 * box, two boxes are compared along their face normals, and a box swept at a circle is turned
 * round into a ray against the box's rounded edges. The contact is written only when a test
 * answers true.
 */
#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {
namespace {
using Kind = WorldShape::Kind;

// Bounds both a direction's component along a unit normal and, in the segment and sweep tests, a
// squared length.
constexpr float kParallel = 1e-12f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec2 perp(Vec2 v) {
  return {-v.y, v.x};
}
float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// The fallback is returned as it stands, so callers pass one that is already a unit vector.
Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const float l = v.length();
  return l > 1e-12f ? v / l : fallback;
}

// The corners go round the outline, so i and (i + 1) % 4 share an edge. The nearest-point, capsule
// and clipping code rely on that order. With centre 0, axisX (2, 0) and axisY (0, 1) they are (2,
// 1), (-2, 1), (-2, -1), (2, -1).
void corners(const WorldShape& b, Vec2 out[4]) {
  out[0] = b.center + b.axisX + b.axisY;
  out[1] = b.center - b.axisX + b.axisY;
  out[2] = b.center - b.axisX - b.axisY;
  out[3] = b.center + b.axisX - b.axisY;
}

// Normals and half widths do not depend on position, so only the centre and bounds move.
WorldShape shifted(WorldShape s, Vec2 by) {
  s.center += by;
  s.boundsMin += by;
  s.boundsMax += by;
  return s;
}

// Half the length of the shape's shadow on a unit axis. For half extents (2, 0) and (0, 1) on axis
// (0.6, 0.8) it is 1.2 + 0.8 = 2. A circle's radius is right only because the axis has length 1.
float projectedRadius(const WorldShape& s, Vec2 axis) {
  return s.kind == Kind::Circle ? s.radius : std::fabs(dot(axis, s.axisX)) + std::fabs(dot(axis, s.axisY));
}

bool insideBox(const WorldShape& b, Vec2 p) {
  for (int k = 0; k < 2; ++k)
    if (std::fabs(dot(b.normal[k], p - b.center)) > b.halfWidth[k]) return false;
  return true;
}

// Projects p on the segment and clamps to its ends. From (0, 0) to (4, 0) with p (6, 3) the
// fraction is 24 / 16 = 1.5, clamped to 1, giving (4, 0). A segment of almost no length answers
// its start, which avoids dividing by zero.
Vec2 closestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 e = b - a;
  const float l2 = e.sqrLength();
  if (l2 < kParallel) return a;
  return a + e * std::clamp(dot(p - a, e) / l2, 0.0f, 1.0f);
}

/// The point of a box nearest to p (p itself when inside).
Vec2 closestOnBox(const WorldShape& b, Vec2 p) {
  // The edge search below would move an inside point out to the outline, so this case is settled
  // first.
  if (insideBox(b, p)) return p;
  Vec2 v[4];
  corners(b, v);
  Vec2 best = v[0];
  float bestD = kInfinity;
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

}  // namespace

WorldShape makeBox(Vec2 center, Vec2 axisX, Vec2 axisY) {
  constexpr float kTiny = 1e-12f;
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = center;
  s.axisX = axisX;
  s.axisY = axisY;
  // Faces at ±axisX are perpendicular to axisY and the other way round. A box flattened to a
  // segment or a point keeps two usable slabs: along its length and across it.
  if (axisY.sqrLength() > kTiny)
    s.normal[0] = perp(axisY).normalized();
  else if (axisX.sqrLength() > kTiny)
    s.normal[0] = axisX.normalized();
  else
    s.normal[0] = {1, 0};
  if (axisX.sqrLength() > kTiny)
    s.normal[1] = perp(axisX).normalized();
  else if (axisY.sqrLength() > kTiny)
    s.normal[1] = axisY.normalized();
  else
    s.normal[1] = {0, 1};
  // Measured along the normals, since a skewed box is thinner than its axes suggest: axisX (2, 0)
  // with axisY (1, 1) gives halfWidth[0] = 2 / sqrt(2), about 1.41. For a box flattened to axisX
  // (3, 0) the widths are 3 along it and 0 across.
  for (int k = 0; k < 2; ++k)
    s.halfWidth[k] = std::fabs(Vec2::dot(s.normal[k], axisX)) + std::fabs(Vec2::dot(s.normal[k], axisY));
  // The corners are centre ± axisX ± axisY, so the furthest reach on each world axis is the sum of
  // the absolute components.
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

// Intersects the distances at which the ray is within each slab. For a box at (5, 0) with half
// extents 1 and a ray from the origin along (1, 0), the first slab gives 4 to 6 and the second
// sets no limit, so the hit is at 4 with normal (-1, 0).
bool rayBox(Vec2 o, Vec2 d, float maxDistance, const WorldShape& b, Contact& hit) {
  float tMin = -kInfinity, tMax = kInfinity;
  Vec2 normal{};
  for (int k = 0; k < 2; ++k) {
    const Vec2 n = b.normal[k];
    const float h = b.halfWidth[k];
    const float oc = dot(n, o - b.center);
    const float dv = dot(n, d);
    // A ray parallel to the slab never crosses its faces: it either misses altogether or is not
    // limited by this slab.
    if (std::fabs(dv) < kParallel) {
      if (std::fabs(oc) > h) return false;
      continue;
    }
    float t1 = (-h - oc) / dv, t2 = (h - oc) / dv;
    if (t1 > t2) std::swap(t1, t2);
    // The slab entered last is the face that is hit, and its normal is turned against the ray.
    if (t1 > tMin) {
      tMin = t1;
      normal = dv > 0 ? -n : n;
    }
    tMax = std::min(tMax, t2);
  }
  // Rejects slabs that are never occupied together, a box wholly behind the origin and one beyond
  // the range.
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

// Solves t² + 2bt + cc = 0, which holds only for a unit direction. From the origin along (1, 0) to
// a circle at (5, 0) of radius 2: b = -5, cc = 21, disc = 4, so t = 5 - 2 = 3.
bool rayCircle(Vec2 o, Vec2 d, float maxDistance, Vec2 c, float r, Contact& hit) {
  const Vec2 m = o - c;
  const float b = dot(m, d);
  const float cc = m.sqrLength() - r * r;
  if (cc <= 0) {
    hit.distance = 0;
    hit.point = o;
    hit.normal = -d;
    return true;
  }
  // The origin is outside by now, so moving away from the centre can never reach the circle.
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

namespace {

/// Earliest distance at which a ray from o along d comes within r of segment a-b.
float rayCapsule(Vec2 o, Vec2 d, float maxDistance, Vec2 a, Vec2 b, float r) {
  // The capsule is the union of a circle at each end and a rectangle between them, so its first
  // hit is the smallest of the three. Infinity means none was hit.
  float best = kInfinity;
  Contact h;
  if (rayCircle(o, d, maxDistance, a, r, h)) best = std::min(best, h.distance);
  if (rayCircle(o, d, maxDistance, b, r, h)) best = std::min(best, h.distance);
  const Vec2 e = b - a;
  const float len = e.length();
  if (len > 1e-6f) {
    WorldShape rect = makeBox((a + b) * 0.5f, e * 0.5f, perp(e) / len * r);
    if (rayBox(o, d, maxDistance, rect, h)) best = std::min(best, h.distance);
  }
  return best;
}

/// Centre of the region where two boxes overlap (the first clipped by the slabs of the second).
Vec2 overlapCentre(const WorldShape& a, const WorldShape& b) {
  // Cutting a convex polygon by a line adds at most one corner, so four cuts turn 4 corners into
  // at most 8.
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
        // Adds the crossing only when the ends lie strictly on opposite sides, so a corner on the
        // line is not added twice. With dp = -1 and dq = 3 the crossing is a quarter of the way
        // from p to q.
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) next[m++] = p + (q - p) * (dp / (dp - dq));
      }
      n = m;
      std::copy(next, next + n, poly);
    }
  }
  // Rounding can clip away everything when the boxes barely touch, so the nearest point of b
  // stands in.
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
  // `area` is twice the signed area, hence the factor 3, and its sign cancels whichever way the
  // corners run. A sliver has no usable area and takes the average of its corners.
  if (std::fabs(area) > 1e-9f) return c / (3.0f * area);
  return avg / static_cast<float>(n);
}

/// Contact of a moving box that has just met a resting one: the middle of the touching features.
Vec2 touchPoint(const WorldShape& moving, const WorldShape& rest, Vec2 normal) {
  Vec2 mv[4], rv[4];
  corners(moving, mv);
  corners(rest, rv);
  const Vec2 tangent = perp(normal);
  // The tolerance grows with the boxes, so that rounding does not drop one end of a face lying
  // flat against the other.
  const float eps = 1e-4f * (1.0f + std::max(moving.halfWidth[0] + moving.halfWidth[1],
                                             rest.halfWidth[0] + rest.halfWidth[1]));
  // The normal points from the resting box to the moving one, so the touching features are the
  // highest corners of the first and the lowest of the second.
  float restTop = -kInfinity, movingLow = kInfinity;
  for (int i = 0; i < 4; ++i) {
    restTop = std::max(restTop, dot(normal, rv[i]));
    movingLow = std::min(movingLow, dot(normal, mv[i]));
  }
  float rlo = kInfinity, rhi = -kInfinity, mlo = kInfinity, mhi = -kInfinity;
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
  // The middle of the stretch both features share: -5 to 5 against 3 to 9 share 3 to 5, which
  // gives 4.
  const float mid = (std::max(rlo, mlo) + std::min(rhi, mhi)) * 0.5f;
  return normal * restTop + tangent * mid;
}

}  // namespace

// Finds the span of travel in which the shadows overlap on all four face normals, which are enough
// to separate two parallelograms. A zero direction sets no limits on the span, so this becomes a
// plain overlap test.
bool boxBoxCast(const WorldShape& q, Vec2 d, float maxDistance, const WorldShape& t, Contact& hit) {
  const Vec2 axes[4] = {q.normal[0], q.normal[1], t.normal[0], t.normal[1]};
  float enter = -kInfinity, exit = kInfinity;
  Vec2 enterNormal{};
  float leastOverlap = kInfinity;
  Vec2 leastNormal{0, 1};
  for (const Vec2& a : axes) {
    const float gap = dot(a, t.center) - dot(a, q.center);
    const float reach = projectedRadius(q, a) + projectedRadius(t, a);
    const float overlap = reach - std::fabs(gap);
    // Used only when the boxes overlap at the start: the axis of least overlap, pointing from the
    // target toward the moving box.
    if (overlap < leastOverlap) {
      leastOverlap = overlap;
      leastNormal = gap > 0 ? -a : a;
    }
    const float v = dot(a, d);
    if (std::fabs(v) < kParallel) {
      if (std::fabs(gap) > reach) return false;
      continue;
    }
    // The shadows overlap while the remaining gap is within reach: gap 5, reach 2 and v 1 give 3
    // to 7.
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
    // The corners are compared at the place of contact, so the box is moved there first.
    hit.point = touchPoint(shifted(q, d * enter), t, enterNormal);
  }
  return true;
}

bool boxCircleCast(const WorldShape& q, Vec2 d, float maxDistance, const WorldShape& c, Contact& hit) {
  const Vec2 near = closestOnBox(q, c.center);
  if ((near - c.center).sqrLength() <= c.radius * c.radius) {
    hit.distance = 0;
    hit.point = near;
    // The first difference is zero when the circle's centre lies in the box, so the direction to
    // the box's centre serves instead, and up when the centres coincide.
    hit.normal = unitOr(near - c.center, unitOr(q.center - c.center, {0, 1}));
    return true;
  }
  // The overlap test above has settled a cast that does not move, and the rays below need a unit
  // direction.
  if (d.sqrLength() < kParallel || maxDistance <= 0) return false;
  // Seen from the box, the circle's centre travels along -d toward the box grown by the radius.
  Vec2 v[4];
  corners(q, v);
  float best = kInfinity;
  for (int i = 0; i < 4; ++i)
    best = std::min(best, rayCapsule(c.center, -d, maxDistance, v[i], v[(i + 1) % 4], c.radius));
  if (!(best <= maxDistance)) return false;
  const Vec2 contact = closestOnBox(shifted(q, d * best), c.center);
  hit.distance = best;
  hit.point = contact;
  hit.normal = unitOr(contact - c.center, -d);
  return true;
}

bool circleOverlap(Vec2 p, float r, const WorldShape& s, Contact& hit) {
  if (s.kind == Kind::Circle) {
    const Vec2 rel = p - s.center;
    const float dist = rel.length();
    if (dist > r + s.radius) return false;
    hit.normal = unitOr(rel, {0, 1});
    // A centre inside the target is itself a point of the overlap; otherwise the nearest point of
    // the rim is taken.
    hit.point = dist <= s.radius ? p : s.center + hit.normal * s.radius;
  } else {
    const Vec2 near = closestOnBox(s, p);
    if ((near - p).sqrLength() > r * r) return false;
    hit.point = near;
    // When p is inside the box it is its own nearest point, so the normal points away from the
    // box's centre.
    hit.normal = unitOr(p - near, unitOr(p - s.center, {0, 1}));
  }
  hit.distance = 0;
  return true;
}

bool rayCast(Vec2 origin, Vec2 direction, float maxDistance, const WorldShape& target, Contact& out) {
  return target.kind == Kind::Circle
             ? rayCircle(origin, direction, maxDistance, target.center, target.radius, out)
             : rayBox(origin, direction, maxDistance, target, out);
}

// Only the target's kind is looked at. `moving` is read through its axes and normals, so it must
// be a box.
bool boxCast(const WorldShape& moving, Vec2 direction, float maxDistance, const WorldShape& target,
             Contact& out) {
  return target.kind == Kind::Circle ? boxCircleCast(moving, direction, maxDistance, target, out)
                                     : boxBoxCast(moving, direction, maxDistance, target, out);
}

}  // namespace engine::geometry
