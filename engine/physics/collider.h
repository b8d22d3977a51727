#pragma once
// 2D colliders: shapes that physics queries can find. They have no dynamics; the game moves
// their objects and asks questions (ray, box and circle queries, see physics_world.h).
//
// A collider's shape follows its object's current world transform: position, rotation about
// z and scale (a negative x scale mirrors the offset). Layer and tag are the object's.
#include <cstdint>
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class PhysicsWorld;

/// A collider's shape in world space: a parallelogram (center ± axisX ± axisY) or a circle.
struct WorldShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center{};
  Vec2 axisX{}, axisY{};  ///< box: half extents as world vectors (local +x and +y)
  Vec2 normal[2]{{1, 0}, {0, 1}};  ///< box: unit face normals (the two slabs)
  float halfWidth[2]{0, 0};  ///< box: half thickness of each slab along its normal
  float radius = 0;  ///< circle, world units
  Vec2 boundsMin{}, boundsMax{};
};

class Collider : public Component {
 public:
  Collider();

  /// Centre of the shape in the object's local frame (world units before scaling).
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  int layer() const { return object().layer(); }
  const std::string& tag() const { return object().tag(); }
  /// Order in which colliders were made; the tie-break of every query result.
  std::uint64_t creationIndex() const { return creationIndex_; }
  /// Enabled, on an active object that is not being destroyed.
  bool hittable() const;
  /// The shape now, on the current transforms.
  WorldShape worldShape() const;

  // Join and leave the engine's physics world; a subclass that overrides them calls these.
  void onCreated() override;
  void onDestroyed() override;

  /// Grows with every size, offset or radius change of any collider.
  static std::uint64_t shapeChangeCount() { return shapeChanges_; }

 protected:
  virtual WorldShape computeShape() const = 0;
  static void markShapeChanged() { ++shapeChanges_; }

 private:
  inline static std::uint64_t shapeChanges_ = 0;
  inline static std::uint64_t nextCreationIndex_ = 0;
  Vec2 offset_{};
  std::uint64_t creationIndex_;
  bool registered_ = false;
};

/// A rectangle of `size` (local units) centred at `offset`.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size, Vec2 offset = {}) : size_(size) { setOffset(offset); }
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  std::string typeName() const override { return "BoxCollider"; }

 protected:
  WorldShape computeShape() const override;

 private:
  Vec2 size_{1, 1};
};

/// A circle of `radius` (local units, scaled by the larger of |scale x| and |scale y|).
class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius, Vec2 offset = {}) : radius_(radius) { setOffset(offset); }
  float radius() const { return radius_; }
  void setRadius(float radius);
  std::string typeName() const override { return "CircleCollider"; }

 protected:
  WorldShape computeShape() const override;

 private:
  float radius_ = 0.5f;
};

namespace physics_detail {
/// The box shape for a centre, half-extent vectors and the derived normals and bounds.
WorldShape makeBox(Vec2 center, Vec2 axisX, Vec2 axisY);
WorldShape makeCircle(Vec2 center, float radius);
}  // namespace physics_detail

}  // namespace engine
