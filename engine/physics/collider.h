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
#include "engine/physics/shape_geometry.h"

namespace engine {

class PhysicsWorld;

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
  /// Tells the world this shape moved, so a query reshapes it alone.
  void onTransformChanged() override;

 protected:
  virtual WorldShape computeShape() const = 0;
  /// Size, offset or radius changed.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  inline static std::uint64_t nextCreationIndex_ = 0;
  Vec2 offset_{};
  std::uint64_t creationIndex_;
  PhysicsWorld* world_ = nullptr;  // while registered
  std::uint32_t slot_ = 0;         // the world's entry
  bool moved_ = false;             // queued in the world since its last query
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

}  // namespace engine
