#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assert.h"
#include "engine/engine.h"

namespace engine {
namespace {

Vec2 perp(Vec2 v) {
  return {-v.y, v.x};
}
bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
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

// Insertion sort while it stays cheap (the usual case: a few neighbours swapped since the last
// rebuild), else the general sort.
template <typename Key>
void sortNearlySorted(std::vector<Key>& keys) {
  size_t budget = 8 * keys.size();
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key k = keys[i];
    size_t j = i;
    for (; j > 0 && k < keys[j - 1]; --j) {
      if (budget-- == 0) {
        keys[j] = k;  // back to a whole permutation before the general sort takes over
        std::sort(keys.begin(), keys.end());
        return;
      }
      keys[j] = keys[j - 1];
    }
    keys[j] = k;
  }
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

PhysicsWorld::~PhysicsWorld() {
  for (auto& e : entries_)
    if (e.collider) e.collider->world_ = nullptr;
}

void PhysicsWorld::add(Collider& collider) {
  ENGINE_ASSERT(!collider.world_, "a collider joins a physics world twice");
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  entries_[slot] = {&collider, {}, Place::Loose};
  loose_.push_back(slot);
  collider.world_ = this;
  collider.slot_ = slot;
  collider.moved_ = false;
  moved(collider);  // shaped at the next query
}

void PhysicsWorld::remove(Collider& collider) {
  ENGINE_ASSERT(collider.world_ == this && entries_[collider.slot_].collider == &collider,
                "a collider leaves a physics world it is not in");
  const std::uint32_t slot = collider.slot_;
  Entry& e = entries_[slot];
  if (e.place == Place::Sorted) ++skipped_;
  if (e.place == Place::Loose) dropFrom(loose_, slot);
  if (e.place == Place::Wide) dropFrom(wide_, slot);
  e = {};
  freeSlots_.push_back(slot);  // a slot still listed in the packed arrays is skipped there
  collider.world_ = nullptr;
}

void PhysicsWorld::moved(Collider& collider) {
  if (collider.moved_) return;
  collider.moved_ = true;
  moved_.push_back(collider.slot_);
}

void PhysicsWorld::dropFrom(std::vector<std::uint32_t>& list, std::uint32_t slot) {
  auto it = std::find(list.begin(), list.end(), slot);
  ENGINE_ASSERT(it != list.end(), "a physics entry is missing from the list its place names");
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

void PhysicsWorld::refresh() {
  for (std::uint32_t slot : moved_) {
    Entry& e = entries_[slot];
    if (!e.collider || !e.collider->moved_) continue;  // gone, or listed twice
    e.collider->moved_ = false;
    e.shape = e.collider->worldShape();
    if (e.place == Place::Sorted) {
      e.place = Place::Loose;
      loose_.push_back(slot);
      ++skipped_;
    }
  }
  moved_.clear();
  // Loose entries cost every query a test; skipped ones cost the queries that pass over them.
  // Past a share of the world, sorting it again is the cheaper way.
  const size_t live = entries_.size() - freeSlots_.size();
  const auto limit = static_cast<size_t>(16 + std::sqrt(static_cast<double>(live)));
  if (loose_.size() + skipped_ > limit) rebuild();
}

void PhysicsWorld::rebuild() {
  // Sweep along x: shapes sorted by their left edge, so a query only scans the ones whose left
  // edge lies within [its left - the widest shape, its right]. Shapes far wider than usual
  // (a floor, a wall) would widen that window for everyone, so they are kept aside.
  scratch_.clear();
  for (const auto& e : entries_)
    if (e.collider) scratch_.push_back(e.shape.boundsMax.x - e.shape.boundsMin.x);
  const size_t n = scratch_.size();
  wideLimit_ = kInfiniteDistance;
  if (n >= 8) {
    auto mid = scratch_.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(scratch_.begin(), mid, scratch_.end());
    wideLimit_ = std::max(8.0f * *mid, 1e-3f);
  }
  // Start from the last order (things move a little between rebuilds, so it is nearly right),
  // then the ones that were not in it.
  keys_.clear();
  const auto take = [&](std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.collider || e.place == Place::Sorted) return;  // free, or taken already
    const bool wide = e.shape.boundsMax.x - e.shape.boundsMin.x > wideLimit_;
    e.place = wide ? Place::Wide : Place::Sorted;
    if (!wide) keys_.push_back({e.shape.boundsMin.x, slot});
  };
  for (auto& e : entries_)
    if (e.place == Place::Sorted) e.place = Place::Loose;  // taken again below, in the old order
  for (std::uint32_t slot : sorted_) take(slot);
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) take(slot);
  sortNearlySorted(keys_);
  sorted_.clear();
  wide_.clear();
  loose_.clear();
  skipped_ = 0;
  for (const auto& k : keys_) sorted_.push_back(k.slot);
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot)
    if (entries_[slot].place == Place::Wide) wide_.push_back(slot);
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
}

namespace {
// Branch-free tests over packed bounds, so the compiler runs them several shapes at a time.
void markBounds(const PhysicsWorld::Query& q, const float* x0, const float* y0, const float* x1,
                const float* y1, size_t n, std::uint8_t* out) {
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
  for (std::uint32_t i : loose_)
    if (boundsMeet(q, entries_[i].shape)) consider(entries_[i]);

  const auto lo = static_cast<size_t>(
      std::lower_bound(minX_.begin(), minX_.end(), q.boundsMin.x - maxWidth_) - minX_.begin());
  const auto hi =
      static_cast<size_t>(std::upper_bound(minX_.begin(), minX_.end(), q.boundsMax.x) - minX_.begin());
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
    for (size_t k = w * 8; k < w * 8 + 8; ++k) {
      if (!flags[k]) continue;
      const Entry& e = entries_[sorted_[lo + k]];
      if (e.place == Place::Sorted) consider(e);  // else moved or gone since the arrays were built
    }
  }
}

template <typename Test>
PhysicsHit PhysicsWorld::first(const Query& q, Test&& test) {
  PhysicsHit best;
  Contact contact;
  forEachCandidate(q, [&](const Entry& e) {
    if (!test(e.shape, contact)) return;
    const PhysicsHit hit{e.collider, contact.point, contact.normal, contact.distance};
    if (!best || earlier(hit, best)) best = hit;
  });
  return best;
}

template <typename Test>
size_t PhysicsWorld::all(const Query& q, Test&& test, std::vector<PhysicsHit>& out) {
  out.clear();
  Contact contact;
  forEachCandidate(q, [&](const Entry& e) {
    if (!test(e.shape, contact)) return;
    out.push_back({e.collider, contact.point, contact.normal, contact.distance});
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
  return [r](const WorldShape& s, Contact& hit) {
    return geometry::rayCast(r.origin, r.dir, r.distance, s, hit);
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
  a.box = geometry::makeBox(center, x * (std::fabs(size.x) * 0.5f), perp(x) * (std::fabs(size.y) * 0.5f));
  a.valid = finite(center) && finite(size) && std::isfinite(angleDegrees) && finite(direction) &&
            !std::isnan(distance);
  a.dir = direction.normalized();
  a.distance = a.dir.sqrLength() > 0 ? std::max(0.0f, distance) : 0.0f;
  return a;
}
auto boxTest(const BoxArgs& a) {
  return
      [&a](const WorldShape& s, Contact& hit) { return geometry::boxCast(a.box, a.dir, a.distance, s, hit); };
}
Bounds boxBounds(const BoxArgs& a) {
  return sweptBounds(a.box.boundsMin, a.box.boundsMax, a.dir, a.distance);
}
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
               [&](const WorldShape& s, Contact& hit) { return geometry::circleOverlap(center, r, s, hit); });
}

size_t PhysicsWorld::overlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                      std::vector<PhysicsHit>& out) {
  if (!finite(center) || !std::isfinite(radius)) {
    out.clear();
    return 0;
  }
  const float r = std::fabs(radius);
  return all(
      {{center.x - r, center.y - r}, {center.x + r, center.y + r}, mask},
      [&](const WorldShape& s, Contact& hit) { return geometry::circleOverlap(center, r, s, hit); }, out);
}

}  // namespace engine
