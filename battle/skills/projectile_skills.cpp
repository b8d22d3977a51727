/*
 * Moves a pooled shot by testing each frame's step with a ray before taking it. StartSkill fills
 * the hit values from the owner's slot, onSpawned arms the timed return, and onUpdate or
 * GetDestroy can end the flight sooner. The isCollider flag carries the reason for the ending to
 * onDespawned, which reads it to choose whether an effect appears.
 */
#include "battle/skills/projectile_skills.h"

#include <cmath>

#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "engine/engine.h"

namespace battle {

void StraightProjectile::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  hitData = ownerHit(slot_);
}

void StraightProjectile::onSpawned(engine::ObjectPool& pool) {
  pool_ = &pool;
  isCollider = false;
  pool.despawn(&object(), lifeTime);
}

void StraightProjectile::onDespawned(engine::ObjectPool&) {
  if (isCollider) spawnFx(hitData.hitFx, transform().position());
}

void StraightProjectile::returnToPool() {
  if (engine::ObjectPool* pool = pool_.get(); pool && pool->isSpawned(&object()))
    pool->despawn(&object());
  else
    object().setActive(false);  // built outside a pool (a test): just gone
}

void StraightProjectile::GetDestroy() {
  // Cleared before the return, because onDespawned takes a set flag for an impact.
  isCollider = false;
  returnToPool();
}

void StraightProjectile::onUpdate() {
  const engine::Vec2 right = transform().right();
  const float step = moveSpeed * dt();
  const engine::Vec3 from = transform().position();
  // The ray spans the whole step, so a target thinner than a frame's travel is still found.
  physics().raycastAll(from.xy(), right, std::abs(step), targetMask, hits_);
  for (const engine::PhysicsHit& hit : hits_) {
    engine::SceneObject* o = hit.object();
    // Own objects are passed over and the search goes on to the next hit; the first foreign one
    // ends the loop.
    if (!o || isOwn(*o)) continue;
    isCollider = true;
    if (tagged(hit, kKiBlastTag)) {
      if (BaseSkill* other = of(*o)) other->GetDestroy();
    } else if (BaseCharacter* fighter = fighterOf(hit)) {
      fighter->OnGetHit(hitData, from);
    }
    returnToPool();
    break;
  }
  transform().setPosition(from + engine::Vec3{right.x * step, right.y * step, 0});
}

void StraightProjectile::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(isCollider);
}

}  // namespace battle
