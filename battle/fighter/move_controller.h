#pragma once
// Moves a fighter: gravity and jumps against the stage's ground line, the arena's contact flags,
// moves clamped to the camera's fight space (or the stage during an ultra), and attack lunges
// that stop where the bodies touch. One ray per lunge frame, no allocation per frame.
#include <functional>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/physics_world.h"

namespace engine {
class BoxCollider;
}

namespace battle {

class FightHasher;
class MapInfo;

struct CharacterCollisionState2D {
  bool right = false, left = false, above = false, below = false;
  bool becameGroundedThisFrame = false;
  bool wasGroundedLastFrame = false;
  bool hasCollision() const { return right || left || above || below; }
  void reset() { becameGroundedThisFrame = right = left = above = below = false; }
};

class FighterMoveController2D : public engine::Component {
 public:
  static constexpr float kSpaceGround = 1.99f;  ///< resting height above the ground line
  static constexpr float kContactMargin = 2.0f;
  static constexpr float kDashLength = 20.0f;

  FighterMoveController2D();

  engine::LayerMask EnemyMask = 0;  ///< layers that stop an attack lunge (the opponent's body)
  engine::Vec2 colliderSize{40, 110};
  float gravity = 1400;  ///< units per second²
  float maxForce = 560;  ///< initial upward speed of a jump
  std::function<void()> becameGroundedAction;

  CharacterCollisionState2D collisionState;
  engine::Vec2 velocity{};

  bool isGrounded() const { return collisionState.below; }
  bool becameGroundedThisFrame() const { return collisionState.becameGroundedThisFrame; }
  bool wasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
  bool hitWall() const { return collisionState.left || collisionState.right; }
  bool hitSky() const { return collisionState.above; }
  bool isJump() const { return _isJumping; }
  /// True launches a jump at maxForce; false stops the upward speed.
  void setJump(bool on);
  float jumpForce() const { return _jumpForce; }
  /// The resting height of the fighter's centre above the ground line.
  float restY() const;

  void move(engine::Vec2 delta);
  void moveATK(engine::Vec2 delta);
  /// A random direction of length 20 from the fight's generator (the argument is not used).
  engine::Vec2 CalDashPosition(engine::Vec2 opponentPosition);

  MapInfo* mapInfo() const { return mapInfo_.get(); }
  void setMapInfo(MapInfo* map);

  void onCreated() override;
  void onUpdate() override;
  std::string typeName() const override { return "FighterMoveController2D"; }
  void hashInto(FightHasher& h) const;

 private:
  struct Bounds {
    float left, right, top;
  };
  Bounds bounds() const;
  engine::Vec2 clamp(engine::Vec2 delta) const;
  float halfWidth() const;
  float halfHeight() const;
  void translate(engine::Vec2 delta);
  void applyGravity(double dt);
  void updateContacts();

  engine::Handle<MapInfo> mapInfo_;
  engine::BoxCollider* bodyBoxCollider_ = nullptr;
  bool _isJumping = false;
  float _jumpForce = 0;
  engine::Vec2 _vector{};
};

}  // namespace battle
