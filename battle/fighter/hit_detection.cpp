/*
 * Casts an armed attack box in place on each update until it touches the opponent's layers, then
 * reports the contact to the fighter. Enabling the object clears isChecked and a contact sets it,
 * which limits each activation to one hit.
 */
#include "battle/fighter/hit_detection.h"

#include <cmath>

#include "battle/fighter/base_character.h"
#include "battle/frame_order.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace battle {

CheckAtkCollider::CheckAtkCollider() {
  setExecutionOrder(frame_order::kAttackCollider);
}

void CheckAtkCollider::onCreated() {
  if (!parent) parent = object().getComponentInParent<BaseCharacter>();
  if (!collider) collider = getComponent<engine::BoxCollider>();
}

void CheckAtkCollider::onEnabled() {
  isChecked = false;
}

void CheckAtkCollider::onUpdate() {
  if (!isChecked) CheckHit();
}

void CheckAtkCollider::CheckHit() {
  if (!collider || !parent) return;
  const engine::WorldShape shape = collider->worldShape();
  const engine::Vec3 scale = transform().lossyScale();
  // A mirrored fighter has a negative scale, while a box needs positive sides.
  const engine::Vec2 size{collider->size().x * std::fabs(scale.x), collider->size().y * std::fabs(scale.y)};
  engine::PhysicsHit hit = engine::PhysicsWorld::of(engine()).boxCast(
      shape.center, size, transform().rotation(), {0, 0}, 0, opMask);
  if (!hit) return;
  // Set before hitOpponent runs; switching the object off afterwards leaves the next activation to
  // rearm it.
  isChecked = true;
  parent->hitOpponent({hit.point.x, hit.point.y, 0});
  object().setActive(false);
}

void HitboxArea::onCreated() {
  if (!parent) parent = object().getComponentInParent<BaseCharacter>();
}

}  // namespace battle
