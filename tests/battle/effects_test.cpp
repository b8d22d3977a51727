// A fighter's effects from the battle's pool "InGameEffect", on the shipped fighter templates.
#include <gtest/gtest.h>

#include "battle/fx/fighter_effects.h"
#include "engine/pool/object_pool.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::FighterEffectSpam;

// Exercises the effect spawner of a real player fighter and checks the results in the battle's
// shared pool. The constructor starts a fight first, because both the spawner and the pool come
// from the arena it sets up. Tests then spawn through spam and count or inspect instances through
// pool.
class FighterEffects : public testing_support::FightFixture {
 protected:
  FighterEffects() {
    fight({.heroes = {0}, .enemies = {15}});
    spam = arena.player->effectSpam;
    pool = arena.battle->effectPool();
  }
  FighterEffectSpam* spam = nullptr;
  engine::ObjectPool* pool = nullptr;
};

TEST_F(FighterEffects, ATemplateRegisteredTwiceKeepsOneSubPool) {
  ASSERT_NE(spam, nullptr);
  // The fight has already filled this sub-pool, so the check is against its current size and not a
  // fixed number.
  const size_t before = pool->instanceCount("Effects/HitSpark");
  spam->AddNewPrefab("Effects/HitSpark", 3, 10);  // the NPC registered the same spark already
  EXPECT_EQ(pool->instanceCount("Effects/HitSpark"), before);
  EXPECT_TRUE(pool->hasTemplate("Effects/HitSpark"));
}

TEST_F(FighterEffects, TwoAurasWithoutAHideAreBothReturnedByOneHide) {
  spam->ShowAura(true, {1, 0, 0, 1});
  spam->ShowAura(true, {1, 0, 0, 1});
  // Both auras must be tracked: if the second replaced the first in the list, the hide would leave
  // one spawned in the pool for good.
  EXPECT_EQ(spam->objectSpawn().size(), 2u);
  EXPECT_EQ(pool->spawnedCount("Effects/Aura"), 2u);
  spam->ShowAura(false, {});
  EXPECT_TRUE(spam->objectSpawn().empty());
  EXPECT_EQ(pool->spawnedCount("Effects/Aura"), 0u);
}

TEST_F(FighterEffects, LandingDustSitsAtItsOffsetOnTheSideTheFighterFaces) {
  const engine::Vec3 offset = spam->moveFXPrefab.offset;
  // With an offset of 0 both facings would give the same x, and the mirroring would go untested.
  ASSERT_NE(offset.x, 0);
  for (float facing : {1.0f, -1.0f}) {
    arena.player->UpdateFacingEnemy(facing);
    spam->SpawnMoveFX(facing < 0);
    engine::SceneObject* dust = nullptr;
    for (auto* child : pool->object().children())
      if (child->activeSelf() && child->name() == "RunDust") dust = child;
    ASSERT_NE(dust, nullptr);
    EXPECT_FLOAT_EQ(dust->transform().position().x,
                    arena.player->transform().position().x + facing * offset.x);
    // Clears this pass's dust, since the search above goes by name and active state and could
    // otherwise pick up the old one on the next facing.
    pool->despawnAll();
  }
}

TEST_F(FighterEffects, WithoutASwitchFlashTemplateASwitchSpawnsNoFlashAndPooledSparksReturnOnTheirOwn) {
  spam->fxChangeHero = {};
  const size_t before = pool->spawnedCount("Effects/ChangeFlash");
  spam->SpawnFxChangeHero({0, 0, 0});
  EXPECT_EQ(pool->spawnedCount("Effects/ChangeFlash"), before);
  spam->SpawnBlockFX({0, 50, 0}, {-1, 0});
  EXPECT_EQ(pool->spawnedCount("Effects/BlockSpark"), 1u);
  // Nothing here despawns the spark, so the count can only fall if it returns by itself within
  // this second.
  seconds(1);
  EXPECT_EQ(pool->spawnedCount("Effects/BlockSpark"), 0u) << "its AutoDestroyFX gave it back";
}

}  // namespace
