#pragma once
// Melee hit detection: the attack collider tests one oriented box against the opponent's layers
// every frame while armed, and hits at most once per activation; the body's hitbox lets code that
// holds a collider reach its fighter.
#include "engine/object.h"
#include "engine/physics/physics_world.h"

namespace engine {
class BoxCollider;
}

namespace battle {

class BaseCharacter;

/// On the fighter's "ATK_COLLIDER" object (switched on by the animation bridge).
class CheckAtkCollider : public engine::Component {
 public:
  CheckAtkCollider();
  BaseCharacter* parent = nullptr;
  engine::BoxCollider* collider = nullptr;
  engine::LayerMask opMask = 0;  ///< layers of the opponent (template)
  bool isChecked = false;        ///< this activation has already hit

  /// One box test; a contact calls the fighter's hitOpponent and switches the object off.
  void CheckHit();

  void onCreated() override;
  void onEnabled() override;
  void onUpdate() override;
  std::string typeName() const override { return "CheckAtkCollider"; }
};

/// On a fighter's body collider: the fighter it belongs to.
class HitboxArea : public engine::Component {
 public:
  BaseCharacter* parent = nullptr;
  void onCreated() override;
  std::string typeName() const override { return "HitboxArea"; }
};

}  // namespace battle
