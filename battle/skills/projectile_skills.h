#pragma once
// Straight projectiles: the KI blast of the normal move (KiBlast, hit slot NORMAL_MOVE) and the
// shot of the counter attack (CounterKi, slot COUNTER_ATK). A projectile flies along its right
// axis, ends on the first collider of its targets that its step would cross (a blast it meets is
// erased without its effect), and goes back to the pool after its life time. Only an ending by a
// collision shows the impact effect.
#include "battle/skills/base_skill.h"
#include "engine/pool/object_pool.h"

namespace battle {

class StraightProjectile : public BaseSkill, public engine::PoolListener {
 public:
  explicit StraightProjectile(core::HitDataIndexName slot) : slot_(slot) {}

  float moveSpeed = 500;  ///< units per second
  float lifeTime = 5;     ///< seconds
  bool isCollider = false;
  core::HitData hitData;

  void StartSkill(BaseCharacter& owner) override;
  void GetDestroy() override;
  void onSpawned(engine::ObjectPool& pool) override;
  void onDespawned(engine::ObjectPool& pool) override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;

 private:
  void returnToPool();
  core::HitDataIndexName slot_;
  engine::Handle<engine::ObjectPool> pool_;
};

class KiBlast final : public StraightProjectile {
 public:
  KiBlast() : StraightProjectile(core::HitDataIndexName::NORMAL_MOVE) {}
  std::string typeName() const override { return "KiBlast"; }
};

class CounterKi final : public StraightProjectile {
 public:
  CounterKi() : StraightProjectile(core::HitDataIndexName::COUNTER_ATK) {}
  std::string typeName() const override { return "CounterKi"; }
};

}  // namespace battle
