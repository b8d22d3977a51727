// Two fighters in an arena, built from the shipped templates and tuning assets: an attack
// connects, the defender loses HP by the formula, enters its hit state, the spark comes from the
// effect pool and the panel shows the loss; and a fight replays to the same state hash every frame.
#include <gtest/gtest.h>

#include <vector>

#include "battle/fighter/base_character.h"
#include "battle/hud/hub.h"
#include "battle/in_game_manager.h"
#include "engine/pool/object_pool.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::StateID;
using core::HitDataIndexName;

class FightTest : public testing_support::FightFixture {};

TEST_F(FightTest, AComboHitConnectsByTheFormulaIntoTheHitStateWithASparkAndThePanel) {
  auto& a = fight({.heroes = {0}, .enemies = {15}, .chapter = 0, .level = 1});
  // Face to face, inside the reach of the first hit.
  a.player->transform().setPosition({-30, a.player->transform().position().y, 0});
  a.npc->transform().setPosition({30, a.npc->transform().position().y, 0});
  frames(2);
  const int before = a.npc->HP();
  ASSERT_GT(before, 0);
  const core::HitData* hit = a.player->GetHitData(HitDataIndexName::ATK_COMBO_1);
  ASSERT_NE(hit, nullptr);
  const int expected = hit->getDamage(a.player->Level, gm->player());

  controls().press(battle::controls::kAtk);
  frames(1);
  ASSERT_EQ(a.player->stateID(), StateID::AtkComboStateID);
  for (int i = 0; i < 40 && a.npc->HP() == before; ++i) frames(1);

  EXPECT_EQ(before - a.npc->HP(), expected);
  EXPECT_EQ(a.npc->stateID(), StateID::HitNormalStateID);
  EXPECT_EQ(a.player->currentHitDataIndex, HitDataIndexName::ATK_COMBO_1);
  engine::ObjectPool* pool = a.battle->effectPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->spawnedCount(hit->hitFx), 1u) << hit->hitFx;
  ASSERT_NE(a.npc->hub, nullptr);
  EXPECT_FLOAT_EQ(a.npc->hub->hpFill(), static_cast<float>(a.npc->HP()) / static_cast<float>(a.npc->maxHP));
  EXPECT_EQ(a.npc->hub->hitCount(), 1);
}

std::vector<std::uint64_t> replay(testing_support::FightFixture& f, int frameCount) {
  std::vector<std::uint64_t> hashes;
  for (int i = 0; i < frameCount; ++i) {
    f.frames(1);
    hashes.push_back(f.arena.battle->StateHash());
  }
  return hashes;
}

class FightReplay : public testing_support::FightFixture {
 public:
  void TestBody() override {}
  std::vector<std::uint64_t> run(std::uint64_t seed) {
    fight({.heroes = {3, 1}, .enemies = {17, 18}, .seed = seed, .chapter = 0, .level = 3});
    addBots();
    return replay(*this, 900);
  }
};

TEST(FightDeterminism, TheSameSeedGivesTheSameHashAtEveryFrameAndAnotherSeedDiverges) {
  std::vector<std::uint64_t> first, second, other;
  {
    FightReplay f;
    first = f.run(42);
  }
  {
    FightReplay f;
    second = f.run(42);
  }
  {
    FightReplay f;
    other = f.run(43);
  }
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "the runs part at frame " << i;
  EXPECT_NE(first, other);
}

}  // namespace
