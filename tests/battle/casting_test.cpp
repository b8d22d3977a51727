// What both sides' casting states pick for a cast: the skill entry, animation and prepare effects
// by rank-up (lists shorter than the rank-ups use their last entry), the button cooldown with the
// talent's reduction, and the flash point.
#include "battle/skills/casting.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-made skill data and positions to the free functions behind a cast and compares what
// they return, with no engine or scene involved. The data comes from here: a plain entry and
// animation beside three parallel lists indexed by rank-up, with byRank choosing between the two.
// The cooldown and flash tests need none of it and work from small tables of numbers.
core::SkillMoveData rankedMove(bool byRank) {
  core::SkillMoveData m;
  m.useDataWithRankUp = byRank;
  m.projectile.prefab = "Plain";
  m.anim = "Cast";
  for (const char* p : {"Rank0", "Rank1", "Rank2"}) {
    m.projectiles.push_back({p});
    m.anims.push_back(std::string("Cast_") + p);
    m.prepareFx.push_back({std::string("Charge_") + p});
  }
  return m;
}

TEST(Casting, TheRankUpPicksTheEntryAnimationAndTheOnePrepareEffect) {
  // With byRank off the rank-up is ignored and all three prepare effects are returned; with it on
  // exactly one is. Rank-up 4 against lists of three is held at index 2.
  const struct Case {
    bool byRank;
    int rankUp;
    const char *entry, *anim;
    std::vector<std::string> prepare;
  } cases[] = {
      {false, 2, "Plain", "Cast", {"Charge_Rank0", "Charge_Rank1", "Charge_Rank2"}},
      {true, 0, "Rank0", "Cast_Rank0", {"Charge_Rank0"}},
      {true, 2, "Rank2", "Cast_Rank2", {"Charge_Rank2"}},
      {true, 4, "Rank2", "Cast_Rank2", {"Charge_Rank2"}},  // a rank-up past the lists
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.byRank) + " rank-up " + std::to_string(c.rankUp));
    const core::SkillMoveData m = rankedMove(c.byRank);
    EXPECT_EQ(battle::castEntry(m, c.rankUp).prefab, c.entry);
    EXPECT_EQ(battle::castAnimation(m, c.rankUp), c.anim);
    std::vector<std::string> prepare;
    for (const auto* fx : battle::castPrepareEffects(m, c.rankUp)) prepare.push_back(fx->prefab);
    EXPECT_EQ(prepare, c.prepare);
  }
  core::SkillMoveData empty = rankedMove(true);
  // useDataWithRankUp stays on, so it is the empty lists that force the fallback. Prepare effects
  // have no plain counterpart, which leaves none.
  empty.projectiles.clear();
  empty.anims.clear();
  empty.prepareFx.clear();
  EXPECT_EQ(battle::castEntry(empty, 1).prefab, "Plain") << "no ranked entries: the plain one";
  EXPECT_EQ(battle::castAnimation(empty, 1), "Cast");
  EXPECT_TRUE(battle::castPrepareEffects(empty, 1).empty());
}

TEST(Casting, TheCooldownLosesTheTalentButNeverDropsBelowHalfASecond) {
  // 5 - 9 = -4 is raised to the floor, and a cooldown of 0.2 is lengthened to 0.5 even without a
  // talent.
  const struct Case {
    float cooldown, talent, expected;
  } cases[] = {{5, 0, 5}, {5, 1.5f, 3.5f}, {5, 4.5f, 0.5f}, {5, 9, 0.5f}, {0.2f, 0, 0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(battle::castCooldown(c.cooldown, c.talent), c.expected);
}

TEST(Casting, AFlashLandsTheDeltaFromTheOpponentOnItsSideOrOnTheOpponent) {
  const struct Case {
    engine::Vec3 opponent, caster, expected;
  } cases[] = {
      {{100, 0, 0}, {0, 0, 0}, {90, 0, 0}},
      {{0, 0, 0}, {100, 0, 0}, {10, 0, 0}},
      {{0, 0, 0}, {0, 50, 0}, {0, 10, 0}},
      {{5, 5, 0}, {5, 5.000001f, 0}, {5, 5, 0}},  // closer than 0.00001: on the opponent
  };
  for (const auto& c : cases) {
    // The point lies 10 from the opponent towards the caster, so the first row gives 100 - 10 =
    // 90. In the last row the two are too close to give a usable direction, and the offset is
    // dropped.
    const engine::Vec3 at = battle::flashPoint(c.opponent, c.caster, 10);
    EXPECT_NEAR(at.x, c.expected.x, 1e-4);
    EXPECT_NEAR(at.y, c.expected.y, 1e-4);
  }
}

}  // namespace
