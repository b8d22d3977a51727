#pragma once
// 2D physics queries against the colliders of one engine, always on the current transforms.
//
//   auto& physics = PhysicsWorld::of(engine);
//   PhysicsHit hit = physics.raycast(origin, direction, 50, layerBit(kEnemyLayer));
//   physics.boxCastAll(center, size, angleDegrees, {0, 0}, 0, mask, hits);  // zero travel: overlap
//
// Conventions of every query:
//  - Distances are world units along the unit direction (the direction is normalised; a zero
//    direction or a zero distance makes a cast an overlap test). Shapes that touch count.
//  - Only hittable colliders (enabled, on an active object not being destroyed) whose object's
//    layer is in the mask are found.
//  - A shape that starts inside a collider hits it at distance 0. Its point is then a point of
//    the overlap (the ray's origin for a ray; the centre of the overlap region for a box) and its
//    normal is the reverse of the direction for a ray, else the axis of least overlap.
//  - Normals are unit vectors on the collider's surface, pointing toward the query shape.
//  - "All" results are ordered by distance, then by collider creation order; the single-hit
//    forms answer the first of that order. Overlaps all have distance 0, so they come in
//    creation order.
//  - No allocation per query: the "All" forms clear and fill a vector the caller keeps, so
//    after the first use its capacity is reused. Nested queries (a hit handler that casts
//    again) are safe as long as each uses its own vector.
//  - A query after some colliders moved reshapes those alone: the cost of a move is that of
//    the collider that moved, not of the world.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math.h"
#include "engine/physics/collider.h"

namespace engine {

class Engine;

/// One bit per object layer (0..31).
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct PhysicsHit {
  Collider* collider = nullptr;
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;  ///< along the query's direction; 0 for overlaps

  explicit operator bool() const { return collider != nullptr; }
  SceneObject* object() const { return collider ? &collider->object() : nullptr; }
};

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The engine's world, made on first use and kept as an engine service.
  static PhysicsWorld& of(Engine& engine);

  PhysicsHit raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                     LayerMask mask = kAllLayers);
  size_t raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                    std::vector<PhysicsHit>& out);

  /// A box of `size` turned by `angleDegrees`, swept from `center` along `direction`.
  PhysicsHit boxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                     LayerMask mask = kAllLayers);
  size_t boxCastAll(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                    LayerMask mask, std::vector<PhysicsHit>& out);

  PhysicsHit overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask = kAllLayers);
  size_t overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                       std::vector<PhysicsHit>& out);

  PhysicsHit overlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  size_t overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<PhysicsHit>& out);

  /// Colliders that have been created (whether hittable now or not).
  size_t colliderCount() const { return entries_.size() - freeSlots_.size(); }

  // Kept up to date by the colliders themselves.
  void add(Collider& collider);
  void remove(Collider& collider);
  /// Its shape changed (transform, size, offset): reshaped at the next query.
  void moved(Collider& collider);

  /// Where a query's hits may lie (the first, cheap rejection). Used by the query functions.
  struct Query {
    Vec2 boundsMin, boundsMax;
    LayerMask mask;
    bool ray = false;  // a ray also rejects by its line, not only by its bounds
    Vec2 origin{}, direction{};
    float distance = 0;
  };

 private:
  // Where an entry's bounds are found by a query.
  enum class Place : std::uint8_t {
    Sorted,  // the packed sweep arrays
    Loose,   // moved or new since the arrays were built: scanned always, until the next rebuild
    Wide,    // far wider than most: scanned always, so it does not widen everyone's window
    Free,    // no collider
  };
  struct Entry {
    Collider* collider = nullptr;
    WorldShape shape;
    Place place = Place::Free;
  };
  void refresh();
  void rebuild();
  void dropFrom(std::vector<std::uint32_t>& list, std::uint32_t slot);
  template <typename Visit>
  void forEachCandidate(const Query& q, Visit&& visit);
  template <typename Test>
  PhysicsHit first(const Query& q, Test&& test);
  template <typename Test>
  size_t all(const Query& q, Test&& test, std::vector<PhysicsHit>& out);

  std::vector<Entry> entries_;  // by slot; a collider keeps its slot for life
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> moved_;  // slots to reshape at the next query
  // Built by rebuild(): the Sorted entries by left edge, their bounds packed per side (so the
  // first rejection runs over plain float arrays). An entry that leaves Sorted stays in them,
  // skipped, until the next rebuild; the rebuild comes once the Loose list or the skipped
  // ones grow past a share of the world.
  std::vector<std::uint32_t> sorted_, loose_, wide_;
  std::vector<float> minX_, minY_, maxX_, maxY_;
  float maxWidth_ = 0;
  float wideLimit_ = kInfiniteDistance;
  size_t skipped_ = 0;  // entries in the packed arrays that are no longer Sorted
  std::vector<std::uint8_t> candidates_;
  std::vector<float> scratch_;
  struct SortKey {
    float minX;
    std::uint32_t slot;
    bool operator<(const SortKey& o) const { return minX != o.minX ? minX < o.minX : slot < o.slot; }
  };
  std::vector<SortKey> keys_;
};

}  // namespace engine
