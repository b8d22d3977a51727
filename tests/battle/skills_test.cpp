// Every shipped skill template fired at an opponent on a real arena: it connects, sends its caster
// one terminal report and does nothing after; and the framework's own rules (the report filter,
// the tick model, the shares of units, lists read past their end).
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "battle/demo/fight_demo.h"
#include "battle/map_info.h"
#include "battle/skills/area_skills.h"
#include "battle/skills/beam_skills.h"
#include "battle/skills/projectile_skills.h"
#include "battle/skills/spawner_skills.h"
#include "engine/pool/object_pool.h"
#include "engine/templates/templates.h"
#include "tests/support/skill_fixture.h"

namespace {

using core::HitDataIndexName;
using testing_support::SkillFixture;

// One row of the template table. The last two members have defaults, so a row that names a path
// and an offset is cast at 240 apart and watched for 6 seconds; UltraHolvi overrides the distance
// with 60.
struct SkillCase {
  const char* path;
  engine::Vec3 offset;
  float apart = 240;  ///< centre distance of the fighters when it is cast
  double seconds = 6;
};

// GoogleTest finds this by argument-dependent lookup and prints the path for a failing case;
// without it the parameter would appear as raw bytes.
void PrintTo(const SkillCase& c, std::ostream* os) {
  *os << c.path;
}

// The bool picks the caster: false casts from the player at the NPC, true from the NPC at the
// player.
class EverySkill : public SkillFixture, public testing::WithParamInterface<std::tuple<SkillCase, bool>> {};

// The roles and the hit logs are swapped together: playerHits holds what landed on the player, so
// it is the target's log when the NPC casts and the caster's log otherwise.
TEST_P(EverySkill, ConnectsReportsItsEndOnceAndStopsThere) {
  const auto& [c, fromNpc] = GetParam();
  battle::BaseCharacter& caster = fromNpc ? *arena.npc : *arena.player;
  battle::BaseCharacter& target = fromNpc ? *arena.player : *arena.npc;
  const std::vector<testing_support::LoggedHit>& targetHits = fromNpc ? playerHits : npcHits;
  const std::vector<testing_support::LoggedHit>& casterHits = fromNpc ? npcHits : playerHits;
  const float y = caster.transform().position().y;
  // The NPC casts from the right of its target and the player from the left, so with the target at
  // x 100 and 240 apart the caster stands at 340 or at -140. The height stays the caster's own.
  caster.transform().setPosition({target.transform().position().x + (fromNpc ? c.apart : -c.apart), y, 0});
  frames(1);
  // The caster is turned after it has been placed and before the cast, so that the skill leaves
  // toward the target.
  caster.ForceFacingEnemy();
  ASSERT_NE(cast(caster, c.path, c.offset), nullptr);
  seconds(c.seconds);
  EXPECT_FALSE(targetHits.empty()) << "it never connected";
  EXPECT_TRUE(casterHits.empty()) << "it hit its own caster";
  // This has to stop the test on failure: the loop below takes endedAt from the terminal report,
  // which has one meaning only if there is exactly one.
  ASSERT_EQ(terminalReports(caster), 1) << "terminal reports";
  int clash = 0;
  double endedAt = 0;
  for (const auto& r : reportsOf(caster)) {
    if (r.terminal()) endedAt = r.time;
    // A report that is not terminal counts as a clash report; the bool adds 0 or 1.
    clash += !r.terminal();
    EXPECT_FALSE(r.isLosehitFight) << "no clash to lose";
  }
  EXPECT_LE(clash, 1) << "a clash report repeats";
  // A hit in the same frame as the end report is allowed, and the small margin keeps rounding of
  // equal times from failing it.
  for (const auto& h : targetHits)
    EXPECT_LE(h.time, endedAt + 1e-9) << "a hit after the end report, slot " << core::EnumName(h.index);
}

// Combine crosses the 23 rows with both casters, which gives 46 tests.
INSTANTIATE_TEST_SUITE_P(
    Templates, EverySkill,
    testing::Combine(testing::Values(SkillCase{"Skills/Beam/SurgeBeam", {34, 12, 0}},
                                     SkillCase{"Skills/Beam/SurgeBeamWide", {34, 12, 0}},
                                     SkillCase{"Skills/Beam/SurgeBeamFade", {34, 12, 0}},
                                     SkillCase{"Skills/Beam/UltraTovanel", {36, 10, 0}},
                                     SkillCase{"Skills/Beam/SurgeTeska", {20, 40, 0}},
                                     SkillCase{"Skills/Beam/UltraTeska", {20, 40, 0}},
                                     SkillCase{"Skills/Beam/UltraTeskaTop", {20, 40, 0}},
                                     SkillCase{"Skills/Beam/SkillLighNight", {34, 14, 0}},
                                     SkillCase{"Skills/Beam/UltraBeamKrastel", {8, -25, 0}},
                                     SkillCase{"Skills/Area/UltimateMorvel", {0, 0, 0}},
                                     SkillCase{"Skills/Area/UltraOrbis", {0, 110, 0}},
                                     SkillCase{"Skills/Area/UltraBrannoc", {0, 0, 0}},
                                     SkillCase{"Skills/Area/UltraTenrow", {0, 0, 0}},
                                     SkillCase{"Skills/Area/UltraVorin", {0, 0, 0}},
                                     SkillCase{"Skills/Area/UltraHolvi", {0, 0, 0}, 60},
                                     SkillCase{"Skills/Spawner/SurgeTovanel", {30, 10, 0}},
                                     SkillCase{"Skills/Spawner/UltraDS", {30, 10, 0}},
                                     SkillCase{"Skills/Spawner/UltraDreb", {30, 10, 0}},
                                     SkillCase{"Skills/Spawner/SurgeCaldor", {30, 10, 0}},
                                     SkillCase{"Skills/Spawner/SurgeDreb", {30, 10, 0}},
                                     SkillCase{"Skills/Spawner/UltraDarvik", {30, 10, 0}},
                                     SkillCase{"Skills/Spawner/UltraQuessa", {30, 10, 0}},
                                     SkillCase{"Skills/Spawner/UltraQuib", {30, 10, 0}}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<SkillCase, bool>>& info) {
      // Test names may not contain a slash, so the name is what follows the last one:
      // "Skills/Beam/SurgeBeam" becomes SurgeBeamFromThePlayer or SurgeBeamFromTheNpc. Two rows
      // whose paths end alike would clash, even from different folders.
      const std::string path = std::get<0>(info.param).path;
      return path.substr(path.rfind('/') + 1) + (std::get<1>(info.param) ? "FromTheNpc" : "FromThePlayer");
    });

// ------------------------------------------------------------------------- the reports

class SkillReports : public SkillFixture {};

// Compares two counts of the same event: playerReports holds what reached the casting state,
// reportsSent what the skill itself sent. Leaving the casting state must empty the first without
// changing the second, and must not stop the beam from hitting.
TEST_F(SkillReports, GoOnlyToTheStateThatCastWhileItIsCurrent) {
  auto* beam = cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeam", {34, 12, 0});
  ASSERT_NE(beam, nullptr);
  // The caster moves on before the end: the idle state it is in now never hears of the skill.
  arena.player->ChangeState(arena.player->states.idleState);
  seconds(4);
  EXPECT_TRUE(playerReports.empty());
  EXPECT_EQ(beam->reportsSent(), 1) << "the end was still sent once, to nobody";
  EXPECT_FALSE(npcHits.empty());
}

// The beam points straight up so that it meets no opponent, and the pressure is applied by hand in
// place of an opposing skill.
TEST_F(SkillReports, ABeamPushedToNothingReportsItsLossOnceAndRests) {
  auto* beam =
      cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeam", {34, 12, 0}, engine::Vec2{0, 1});
  ASSERT_NE(beam, nullptr);
  // Both speeds go to zero so that the beam has no growth of its own to set against the pressure.
  beam->moveSpeed = beam->currentSpeed = 0;
  // The pushing runs for all 30 frames, past the moment the length is used up, so the single
  // report below also shows that pressure on a finished beam brings no second one.
  for (int i = 0; i < 30; ++i) {
    beam->OppenentPushSpeed(100);
    frames(1);
  }
  ASSERT_EQ(playerReports.size(), 1u);
  // The three flags are end, clash and lose, in that order: a terminal report, caused by a clash,
  // that was lost.
  EXPECT_TRUE(playerReports[0].same(true, true, true));
  EXPECT_TRUE(beam->isEndSkill);
}

// Covers the end by time alone: with the opponent moved away there is no contact that could end
// the area earlier, and the report carries neither a clash nor a loss.
TEST_F(SkillReports, TimedAreasReportTheirEndOnceWhenTheTimeIsUp) {
  auto* field = cast<battle::UltraBrannoc>(*arena.player, "Skills/Area/UltraBrannoc");
  ASSERT_NE(field, nullptr);
  arena.npc->transform().setPosition({900, 57, 0});  // out of the area: no final hit, the time ends it
  seconds(field->timeLeft + 1.5);
  ASSERT_EQ(playerReports.size(), 1u);
  EXPECT_TRUE(playerReports[0].same(true, false, false));
  // The end is due 0.2 seconds and one frame after timeLeft, give or take three frames. timeLeft
  // is read again after the run, so it has to remain the configured duration and not count down.
  EXPECT_NEAR(playerReports[0].time, field->timeLeft + 0.2 + 1.0 / 60, 0.05);
}

// ------------------------------------------------------------------------- the tick model

struct TickCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int hitCount;
  // Drops the ticks altogether: the OneHit row sets hitCount to 5 and still expects none, just the
  // final hit.
  bool isOneHit;
  std::vector<float> custom;     ///< empty: the plain hitTimer
  // Entry i is matched with entry i + 1 of the custom list: {0.1, 0.3, 0.2} gives the gaps 0.3 and
  // 0.2, because the first entry lies before no second tick.
  std::vector<double> tickGaps;  ///< seconds between ticks, from the second on
  // Ticks expected in the log. The final hit is not counted here, so the log holds one more.
  int ticks;
};

void PrintTo(const TickCase& c, std::ostream* os) {
  *os << c.name;
}

class TickModel : public SkillFixture, public testing::WithParamInterface<TickCase> {};

// The opponent stays in contact throughout, so the times in the log show the tick rules alone and
// not the movement of the fighters.
TEST_P(TickModel, TicksThenTheFinalHitOnTheNextContact) {
  const TickCase& c = GetParam();
  // The opponent right in front: every frame is a contact frame.
  arena.npc->transform().setPosition({arena.player->transform().position().x + 60, 57, 0});
  frames(1);
  auto* beam = cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeam", {34, 12, 0});
  ASSERT_NE(beam, nullptr);
  // The tick settings are replaced between the cast and the next frame, so that the run goes by
  // the case's values and not by the template's.
  beam->ticks.hitCount = c.hitCount;
  beam->ticks.isOneHit = c.isOneHit;
  // An empty list switches the custom intervals off rather than leaving them on with nothing to
  // read.
  beam->ticks.useHitTimerCustom = !c.custom.empty();
  beam->ticks.hitTimerCustom = c.custom;
  seconds(3);
  // The slots run against their numbers: the final hit uses ULTIMATE_MOVE_0 and the ticks before
  // it ULTIMATE_MOVE_1.
  ASSERT_EQ(hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_0), 1) << "one final hit";
  EXPECT_EQ(hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_1), c.ticks);
  // With the two counts above this rules out hits from any other slot, so neighbouring entries in
  // the log are neighbouring ticks and the gaps below mean something.
  ASSERT_EQ(npcHits.size(), static_cast<size_t>(c.ticks + 1));
  EXPECT_EQ(npcHits.back().index, HitDataIndexName::ULTIMATE_MOVE_0) << "the final hit comes last";
  // The gap before the final hit is left out here and checked on its own below: five ticks make
  // four gaps, and the final hit follows a different rule.
  for (size_t i = 0; i < c.tickGaps.size() && i + 1 < npcHits.size(); ++i) {
    const double gap = npcHits[i + 1].time - npcHits[i].time;
    // A tick lands on the first frame strictly past its interval.
    EXPECT_GT(gap, c.tickGaps[i] - 1e-6) << "gap " << i;
    // The two bounds accept either side of a rounding edge. An interval of 0.15 is nine frames at
    // 60 a second, so a tick on the ninth or on the tenth frame passes, and one on the eleventh
    // fails.
    EXPECT_LT(gap, c.tickGaps[i] + 1.0 / 60 + 1e-6) << "gap " << i;
  }
  // At least one tick plus the final hit means at least two entries, so size() - 2 cannot wrap
  // around.
  if (c.ticks > 0 && !c.tickGaps.empty()) {
    const double last = npcHits[npcHits.size() - 1].time - npcHits[npcHits.size() - 2].time;
    EXPECT_NEAR(last, 1.0 / 60, 1e-6) << "the final hit on the next contact frame";
  }
}

// OneHit and NoTicks reach the same result by different settings, the flag and a count of zero.
// Their empty gap lists skip both timing checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickModel,
    testing::Values(TickCase{"Defaults", 5, false, {}, {0.15, 0.15, 0.15, 0.15}, 5},
                    TickCase{"OneHit", 5, true, {}, {}, 0}, TickCase{"NoTicks", 0, false, {}, {}, 0},
                    TickCase{"CustomIntervals", 3, false, {0.1f, 0.3f, 0.2f}, {0.3, 0.2}, 3},
                    // Tick 3 and 4 read past the end of the list: its last entry.
                    TickCase{"ShortCustomList", 4, false, {0.1f, 0.25f}, {0.25, 0.25, 0.25}, 4}),
    [](const testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// The index is clamped at both ends: 3 and 9 read the last entry, 6, and -1 reads the first, 4.
// The fallback serves an empty list only.
TEST(SkillLists, AnIndexPastTheEndReadsTheLastEntryAndAnEmptyListTheFallback) {
  const std::vector<int> list{4, 5, 6};
  struct Case {
    int index, expected;
  } cases[] = {{0, 4}, {2, 6}, {3, 6}, {9, 6}, {-1, 4}};
  // The fallback passed here is 0, which is not in the list, so a result taken from it by mistake
  // could not pass for a clamped entry.
  for (const auto& c : cases) EXPECT_EQ(battle::entryOrLast(list, c.index, 0), c.expected) << c.index;
  EXPECT_EQ(battle::entryOrLast(std::vector<int>{}, 2, 7), 7);

  // The effect is chosen in steps: the plain hitFx while the flag is off, still hitFx when the
  // flag is on and the list is empty, and otherwise the listed entry, clamped as in entryOrLast.
  // With two entries, rank 4 reads entry 1.
  core::HitData hit;
  hit.hitFx = "Effects/HitSpark";
  EXPECT_EQ(battle::rankedHitFx(hit, 3), "Effects/HitSpark") << "rank-up effects off";
  hit.useFxWithRankUp = true;
  EXPECT_EQ(battle::rankedHitFx(hit, 3), "Effects/HitSpark") << "on, but none listed";
  hit.hitFxs = {"Effects/RankSpark0", "Effects/RankSpark1"};
  EXPECT_EQ(battle::rankedHitFx(hit, 1), "Effects/RankSpark1");
  EXPECT_EQ(battle::rankedHitFx(hit, 4), "Effects/RankSpark1") << "a rank-up past the list";
}

// --------------------------------------------------------------------- shares of units

TEST(UnitShares, SplitTheRecordsOwnDamageTruncatedAndNothingOverNoUnits) {
  // Division truncates toward zero, so -7 over 2 is -3 and not -4, and the remainder is dropped:
  // 100 over 3 gives 33 each, 99 in all. Zero units give 0 instead of a division by zero.
  struct Case {
    int dame, units, each;
  } cases[] = {{100, 3, 33}, {50, 4, 12}, {7, 0, 0}, {-7, 2, -3}};
  for (const auto& c : cases) EXPECT_EQ(battle::shareOf(c.dame, c.units), c.each) << c.dame << "/" << c.units;

  core::HitData source;
  source.dame = 23;
  source.pushForce = 300;
  source.hitType = core::HitType::Broken;
  source.useFxWithRankUp = true;
  source.hitFxs = {"x"};
  core::HitData tick, end;
  // The damage is split five ways with the remainder in the end record, so nothing is lost to
  // truncation. The push is not split that way: a tick gets a hundredth, 300 to 3, and the end
  // record keeps all 300. The tick keeps the hit type but drops the rank-up effects.
  battle::UltraHolvi::SplitHitData(source, tick, end);
  EXPECT_EQ(tick.dame, 4);
  EXPECT_EQ(end.dame, 3) << "five ticks of 4 and the rest: 23";
  EXPECT_FLOAT_EQ(tick.pushForce, 3);
  EXPECT_FLOAT_EQ(end.pushForce, 300);
  EXPECT_EQ(tick.hitType, core::HitType::Broken);
  EXPECT_FALSE(tick.useFxWithRankUp);
  EXPECT_TRUE(tick.hitFxs.empty());
  // Darvik: (50 / 4) x 2 per bolt.
  EXPECT_EQ(battle::deriveHitData(source, battle::shareOf(50, 4) * 2).dame, 24);
}

class UnitSharesOnTheArena : public SkillFixture {};

TEST_F(UnitSharesOnTheArena, HolviScalesTheRawSplitOnceOnTheReceiver) {
  // The record carries the raw share; the receiver's formula scales it. The ticks and the rest
  // together cost about what the record itself would, not five times the scaled damage.
  arena.player->transform().setPosition({arena.npc->transform().position().x - 60, 57, 0});
  frames(1);
  const core::HitData* source = arena.player->GetHitData(HitDataIndexName::ULTRA_MOVE);
  ASSERT_NE(source, nullptr);
  // Read before the cast, so that the difference taken later covers all the skill's hits.
  const int before = arena.npc->HP();
  ASSERT_NE(cast<battle::UltraHolvi>(*arena.player, "Skills/Area/UltraHolvi", {0, 0, 0}), nullptr);
  seconds(3);
  // Five ticks and the rest make six hits; the allowance of 6 in the bound below rests on this
  // count.
  ASSERT_EQ(npcHits.size(), 6u);
  // What the undivided record would cost at the player's level. Splitting before scaling should
  // come close to it; scaling first and then landing the result on every tick would go far over
  // the upper bound.
  const int whole = source->getDamage(arena.player->Level, gm->player());
  EXPECT_LE(before - arena.npc->HP(), whole + 6) << "one scaling, truncated six times";
  // The lower bound is loose because truncation in each of the six hits takes something off.
  EXPECT_GE(before - arena.npc->HP(), whole / 2);
}

// The first half checks how a spawner divides its record among its units; the second sets up one
// multi-hit unit by hand, without a spawner, and checks how that divides what it is given.
TEST_F(UnitSharesOnTheArena, TheFanSharesItsRecordAndTheMultiHitUnitLandsThreeHitsOfAThird) {
  auto* fan = cast<battle::SurgeTovanel>(*arena.player, "Skills/Spawner/SurgeTovanel");
  ASSERT_NE(fan, nullptr);
  ASSERT_EQ(fan->tfUnits.size(), 3u);
  // Integer division by the three units asserted above; the push goes down to a hundredth, as for
  // Holvi's ticks.
  EXPECT_EQ(fan->hitUnit.dame, fan->hit.dame / 3);
  EXPECT_FLOAT_EQ(fan->hitUnit.pushForce, fan->hit.pushForce / 100);

  engine::SceneObject* o = engine::Templates::of(engine).instantiate("Skills/Units/Burst", nullptr,
                                                                     arena.npc->transform().position());
  ASSERT_NE(o, nullptr);
  auto* unit = o->getComponent<battle::UltraSkillUnit1>();
  ASSERT_NE(unit, nullptr);
  // The expected 30 a hit comes from this: 90 over the template's 3 hits.
  ASSERT_EQ(unit->hitCount, 3);
  core::HitData record;
  record.index = HitDataIndexName::ULTRA_MOVE;
  record.dame = 90;
  int ended = 0;
  // The callback holds ended by reference, so the frames that lead to it are run while the local
  // is still in scope.
  unit->Init(*arena.player, record, 0, arena.player->opMask, [&] { ++ended; });
  npcHits.clear();
  seconds(2);
  // The fan cast above is still on the arena and may land hits of its own, so the unit's hits are
  // told apart by the slot written into its record.
  int ultra = 0;
  for (const auto& h : npcHits)
    if (h.index == HitDataIndexName::ULTRA_MOVE) {
      ++ultra;
      EXPECT_EQ(h.dame, 30);
    }
  EXPECT_EQ(ultra, 3);
  EXPECT_EQ(ended, 1) << "the third hit calls the end once";
}

// ----------------------------------------------------------------------------- the clash

/// A growing beam from the player toward the NPC 400 away, and a Krastel ray from the NPC at the
/// beam's height turned level toward the player and sweeping down from there. A skill that sends
/// its terminal report goes back, as its casting state would return it.
class Clash : public SkillFixture {
 public:
  battle::SurgeBeam* beam = nullptr;
  battle::UltraBeamKrastel* ray = nullptr;

  void SetUp() override {
    arena.player->transform().setPosition({arena.npc->transform().position().x - 400, 57, 0});
    frames(1);
  }
  // The default height of the ray equals the beam's own offset, 12, so the two meet head on. The
  // speeds and the length are written after the cast and replace what the template gave.
  void start(float beamSpeed, float sweep, engine::Vec2 beamRight = {1, 0}, float rayAbove = 12,
             float length = 200) {
    beam = cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeam", {34, 12, 0}, beamRight);
    ASSERT_NE(beam, nullptr);
    // moveSpeed and currentSpeed are set together here, so that the beam's base speed and its
    // speed at the moment agree when the clash starts.
    beam->moveSpeed = beam->currentSpeed = beamSpeed;
    beam->currentDistance = length;
    ray = cast<battle::UltraBeamKrastel>(*arena.npc, "Skills/Beam/UltraBeamKrastel", {0, rayAbove, 0});
    ASSERT_NE(ray, nullptr);
    ray->moveSpeed = ray->currentSpeed = sweep;  // the sweep is also the ray's push
    ray->_coolDown = 0;
    ray->transform().setRotation(89);
  }
  /// One frame; a skill that has reported its end goes back.
  void frame() {
    // The frame runs to its end before a skill is put away, so whatever else happens in the frame
    // of its report still counts. The objects are switched off rather than destroyed, and the
    // tests go on reading their state through the same pointers.
    frames(1);
    // The casts give the braced list one element type; two different pointer types would not
    // compile.
    for (battle::BaseSkill* s : {static_cast<battle::BaseSkill*>(beam), static_cast<battle::BaseSkill*>(ray)})
      if (s->endReported() && s->object().activeSelf()) s->object().setActive(false);
  }
  // All three flags have to match, so a lost end, which also carries the clash flag, is not
  // counted among plain clash reports.
  static int count(const std::vector<testing_support::SkillReport>& reports, bool end, bool clash,
                   bool lose) {
    int n = 0;
    for (const auto& r : reports) n += r.same(end, clash, lose);
    return n;
  }
};

// One clash: how fast the beam grows, how fast the ray sweeps and so pushes, what its caster adds,
// and how long the beam is at the start.
struct ClashCase {
  const char* name;
  float beamSpeed, sweep;
  float tap;  ///< the ray's caster pushes this much every sixth frame
  float length;
  // Picks the set of outcomes to check, since a lost beam and one that outlasts the ray leave
  // different reports and hits.
  bool beamLoses;
};

void PrintTo(const ClashCase& c, std::ostream* os) {
  *os << c.name;
}

class ClashOutcome : public Clash, public testing::WithParamInterface<ClashCase> {};

// The length changes per frame by (beam speed - ray speed) x 3 / 60. At 150 against 30 the beam
// gains 6 a frame; at 0 against 10 it loses 0.5, so a length of 5 is gone after about ten frames.
TEST_P(ClashOutcome, TheBeamGrowsByItsSpeedLessTheRaysAndLosesAtNothing) {
  const ClashCase& c = GetParam();
  start(c.beamSpeed, c.sweep, {1, 0}, 12, c.length);
  bool checkedGrowth = false;
  // Runs until both skills have reported their end, with a limit of 14 seconds so that a clash
  // that never resolves fails the checks below instead of hanging.
  for (int i = 0; i < 60 * 14 && !(beam->endReported() && ray->endReported()); ++i) {
    // Taps count only while the ray holds the beam; the first can fall on the sixth frame and the
    // next ones six frames apart.
    if (i % 6 == 5 && c.tap > 0 && ray->canHitOp) ray->OwnerPushSpeed(c.tap);
    // Taken before the frame: growth is measured over a frame that began inside the clash, not
    // over the one in which the two first met.
    const bool inClash = ray->canHitOp && !beam->isEndSkill;
    // The ray's speed is sampled before the frame because that is the pressure the beam works with
    // during it.
    const float before = beam->currentDistance, push = ray->currentSpeed;
    frame();
    // One measurement is enough, and it is skipped if the beam ended in this frame, since the
    // length then no longer follows the growth rule.
    if (inClash && !checkedGrowth && beam->object().activeSelf() && !beam->isEndSkill) {
      // Pressure handed on in the frame before counts in this one.
      EXPECT_NEAR(beam->currentDistance - before, (beam->currentSpeed - push) * 3 / 60.0f, 1e-3);
      checkedGrowth = true;
    }
  }
  // The growth check sits behind conditions, so this makes sure that it ran at all.
  EXPECT_TRUE(checkedGrowth) << "the ray never held the beam";
  EXPECT_EQ(count(npcReports, false, true, false), 1) << "the ray's caster hears of the clash once";
  EXPECT_TRUE(ray->endReported()) << "the ray ends";
  // Zero is allowed here because terminalReports counts what reached the NPC's casting state,
  // while endReported is the ray's own record of having sent its end.
  EXPECT_LE(terminalReports(*arena.npc), 1) << "the ray ends once";
  EXPECT_EQ(terminalReports(*arena.player), 1) << "the beam ends once";
  EXPECT_EQ(count(playerReports, false, true, false), 0) << "a growing beam never reports a clash";
  if (c.beamLoses) {
    EXPECT_EQ(count(playerReports, true, true, true), 1) << "the loss";
    EXPECT_EQ(hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_0), 0) << "a lost beam lands no final hit";
    EXPECT_EQ(hitsOf(playerHits, HitDataIndexName::ULTRA_MOVE), 1)
        << "the ray sweeps on into the beam's caster";
    EXPECT_EQ(terminalReports(*arena.npc), 1) << "with its hit";
  } else {
    EXPECT_EQ(count(playerReports, true, false, false), 1) << "the beam's own end";
    EXPECT_EQ(hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_0), 1) << "the beam's final hit";
    // Knocked out of its casting state by the beam, the ray's caster hears nothing more; the ray
    // sweeps on and still ends (on its turn back round into the beam's caster).
  }
}

// The three rows cover a beam faster than the ray, the same beam beaten by added pushes, and a
// beam without speed that the sweep alone wears down.
INSTANTIATE_TEST_SUITE_P(Cases, ClashOutcome,
                         testing::Values(ClashCase{"AStrongerBeamOutlastsTheRay", 150, 30, 0, 200, false},
                                         ClashCase{"TapsPushTheBeamToALoss", 150, 4, 60, 200, true},
                                         ClashCase{"AStandingBeamLosesToTheSweepAlone", 0, 10, 0, 5, true}),
                         [](const testing::TestParamInfo<ClashCase>& info) { return info.param.name; });

// A ray examines a meeting with a beam once per activation. If a fighter is out of reach at that
// moment no clash begins, and a later, better placed meeting does not make up for it.
TEST_F(Clash, AMeetingWhoseProbeFindsNoFighterStartsNoneAndNoLaterMeetingCan) {
  start(150, 4, {0, 1}, 40);  // the beam points up: nothing for it to reach
  // The fighters stand 400 apart, so a ray of 360 falls short of the player and the 430 set
  // further down reaches.
  ray->height = 360;          // the ray crosses the beam but stops short of the player
  frame();
  // The meeting is marked as used although nothing came of it, which is what blocks the second
  // one.
  EXPECT_TRUE(ray->isCheckHitKiBeam) << "the ray met the beam";
  EXPECT_FALSE(ray->canHitOp);
  EXPECT_FLOAT_EQ(beam->oppSpeed, 0) << "no pressure";
  // The beam turns toward the NPC and the ray sweeps back over it, now in reach of both fighters.
  beam->transform().setRight({1, 0});
  ray->height = 430;
  ray->transform().setRotation(89);
  // The ray was cast 40 above its caster; lowering it by 28 puts it at 12, level with the beam.
  ray->transform().setPosition(ray->transform().position() + engine::Vec3{0, -28, 0});
  seconds(0.5);
  EXPECT_EQ(count(npcReports, false, true, false), 0) << "no clash in this activation";
  EXPECT_EQ(terminalReports(*arena.npc), 1) << "the ray went through the beam to its caster";
  EXPECT_EQ(hitsOf(playerHits, HitDataIndexName::ULTRA_MOVE), 1);
}

// ------------------------------------------------------------------------- spawners

class Spawners : public SkillFixture {};

// The launch depends on the rising shot getting up, so without a start speed the units stay unused
// and the skill sends no end report of its own.
TEST_F(Spawners, ARainWhoseRisingShotNeverRisesLaunchesNothing) {
  auto* rain = cast<battle::SurgeDreb>(*arena.player, "Skills/Spawner/SurgeDreb");
  ASSERT_NE(rain, nullptr);
  rain->speedStart = 0;
  seconds(3);
  EXPECT_FALSE(rain->isAttack);
  EXPECT_EQ(rain->unitsOut(), 0u);
  // The units exist from the start and are reused, so not being launched shows as not busy rather
  // than as missing.
  for (const battle::UltraSkillUnit* u : rain->units) EXPECT_FALSE(u->busy());
  EXPECT_TRUE(npcHits.empty());
  EXPECT_TRUE(playerReports.empty()) << "nothing launched, nothing to end: the casting state's time ends it";
}

// Switching the skill off has to undo the strike already out and cancel the one still waiting.
TEST_F(Spawners, ATwoStrikeSkillDisabledBeforeItsSecondStrikeRemovesItsFirstAndNeverStrikesTwice) {
  auto* combo = cast<battle::UltraQuessa>(*arena.player, "Skills/Spawner/UltraQuessa");
  ASSERT_NE(combo, nullptr);
  frames(3);
  // A handle reads as null once its object is gone, which is what the check after the disable
  // relies on; a raw pointer would dangle there.
  engine::Handle<battle::UltraSkillUnit1> first = combo->u1;
  ASSERT_NE(first.get(), nullptr) << "the first strike is out at once";
  // Guards the set-up: three frames are 0.05 seconds, and if the second strike came sooner the
  // test would no longer disable the skill in between.
  ASSERT_LT(3 / 60.0, combo->delaySpawnUnit2);
  combo->object().setActive(false);
  frames(1);
  EXPECT_EQ(first.get(), nullptr) << "the first strike went with the skill";
  // The first strike may have landed during the opening frames; what matters is that nothing lands
  // from here on.
  npcHits.clear();
  seconds(2);
  EXPECT_EQ(combo->u2.get(), nullptr) << "no second strike";
  EXPECT_TRUE(npcHits.empty());
  EXPECT_TRUE(playerReports.empty());
}

TEST_F(Spawners, BoltsFallWhereTheOpponentStoodAndAMissEndsOnTheGroundLine) {
  auto* bolts = cast<battle::UltraDarvik>(*arena.player, "Skills/Spawner/UltraDarvik");
  ASSERT_NE(bolts, nullptr);
  // Taken before the opponent is moved 500 away, since the bolts are aimed at where it stood when
  // they were cast.
  const float stood = arena.npc->transform().position().x;
  arena.npc->transform().setPosition({stood + 500, arena.npc->transform().position().y, 0});
  // The bolts are collected before any frame runs, while all of them still exist.
  std::vector<battle::UltraDarvikUnit*> falling = engine.findAll<battle::UltraDarvikUnit>();
  ASSERT_EQ(falling.size(), static_cast<size_t>(bolts->unitCount));
  std::vector<engine::Handle<battle::UltraDarvikUnit>> live(falling.begin(), falling.end());
  std::vector<engine::Vec3> last(falling.size());
  const float ground = battle::InGameManager::current()->currentMap->ground;
  // Positions are read before each frame, and not from a bolt already due for destruction, so last
  // keeps where a bolt was at the start of the frame that ended it.
  for (int f = 0; f < 60 * 3; ++f) {
    for (size_t i = 0; i < live.size(); ++i)
      if (const auto* u = live[i].get(); u && !u->object().destroyPending())
        last[i] = u->transform().position();
    frames(1);
  }
  for (size_t i = 0; i < live.size(); ++i) {
    EXPECT_EQ(live[i].get(), nullptr) << "bolt " << i << " is gone";
    EXPECT_NEAR(last[i].x, stood, 50.001f) << "bolt " << i;
    // Last seen one fall step or less above the ground: the next step reached the line and ended it.
    EXPECT_GT(last[i].y, ground) << "bolt " << i;
    // A bolt falling at 800 a second drops about 13.3 a frame, so it cannot have been higher than
    // that above the ground before its final step.
    EXPECT_LE(last[i].y, ground + 800 / 60.0f + 0.01f) << "bolt " << i << " stopped before the ground";
  }
  EXPECT_TRUE(npcHits.empty());
  ASSERT_EQ(playerReports.size(), 1u);
  EXPECT_TRUE(playerReports[0].same(true, false, false)) << "all bolts done: the end";
}

// ------------------------------------------------------------------- the debug cast

class DemoCast : public SkillFixture {};

// The result is an empty string on success and the reason otherwise. The two failures are
// distinct: a template that can be made but holds no skill, and one that cannot be made.
TEST_F(DemoCast, CastsATemplateFromEitherSideAndSaysWhatWentWrong) {
  const size_t before = battle::LiveSkillParts::of(engine).size();
  EXPECT_EQ(battle::castDemoSkill(engine, false, "Skills/Beam/SurgeBeam"), "");
  EXPECT_EQ(battle::LiveSkillParts::of(engine).size(), before + 1);
  frames(1);
  EXPECT_EQ(battle::castDemoSkill(engine, true, "Effects/HitSpark"), "Effects/HitSpark carries no skill");
  EXPECT_EQ(battle::castDemoSkill(engine, true, "Skills/NoSuchSkill"),
            "Skills/NoSuchSkill could not be made");
}

// ------------------------------------------------------------------------ edges of the rules

class SkillEdges : public SkillFixture {
 protected:
  const battle::MapInfo& stage() { return *battle::InGameManager::current()->currentMap; }
  // Moves the player to the left of the NPC and leaves the NPC in place, then runs one frame
  // before the caller casts anything.
  void apart(float distance) {
    arena.player->transform().setPosition({arena.npc->transform().position().x - distance, 57, 0});
    frames(1);
  }
};

TEST_F(SkillEdges, TwoBlastsMeetingEndEachOtherAndHitNobody) {
  apart(400);
  arena.npc->ForceFacingEnemy();
  auto* mine = cast<battle::KiBlast>(*arena.player, "Skills/KiBlast", {34, 14, 0});
  auto* theirs = cast<battle::KiBlast>(*arena.npc, "Skills/KiBlast", {34, 14, 0});
  ASSERT_TRUE(mine && theirs);
  seconds(2);
  // A finished blast is switched off, not freed, so its pointer can still be asked for its state.
  EXPECT_FALSE(mine->object().activeInHierarchy());
  EXPECT_FALSE(theirs->object().activeInHierarchy());
  EXPECT_TRUE(playerHits.empty());
  EXPECT_TRUE(npcHits.empty());
}

TEST_F(SkillEdges, ABeamErasesABlastItMeetsAndGoesOn) {
  apart(400);
  arena.npc->ForceFacingEnemy();
  auto* blast = cast<battle::KiBlast>(*arena.npc, "Skills/KiBlast", {34, 14, 0});
  ASSERT_NE(cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeam", {34, 12, 0}), nullptr);
  ASSERT_NE(blast, nullptr);
  seconds(3);
  // The blast is gone although it never hit, and the beam's final hit below shows that the meeting
  // cost the beam nothing essential.
  EXPECT_FALSE(blast->object().activeInHierarchy());
  EXPECT_TRUE(playerHits.empty()) << "the blast never arrived";
  EXPECT_EQ(hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_0), 1) << "the beam went on to its final hit";
}

TEST_F(SkillEdges, ABeamWithoutSpeedKeepsItsTipAtItsFullLength) {
  auto* beam =
      cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeam", {34, 12, 0}, engine::Vec2{0, 1});
  ASSERT_NE(beam, nullptr);
  // With no speed the tip has no travel of its own, so its place must come from the start position
  // and the current length.
  beam->moveSpeed = beam->currentSpeed = 0;
  frames(10);
  EXPECT_FLOAT_EQ(engine::Vec3::distance(beam->startPosition(), beam->tipPosition()), beam->currentDistance);
  EXPECT_GT(beam->currentDistance, 0);
}

TEST_F(SkillEdges, ATipThatStopsAtItsFirstTickLeavesTheBodyGrowing) {
  apart(120);
  auto* beam = cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeamFade", {34, 12, 0});
  ASSERT_NE(beam, nullptr);
  // The rule under test applies only to a template with this flag set, so a changed template fails
  // here with a clear cause.
  ASSERT_TRUE(beam->hitStopMove);
  // Stops at the first tick, or after two seconds if there is none; the assertion that follows
  // tells the two apart.
  for (int i = 0; i < 120 && beam->ticks.hitTime == 0; ++i) frames(1);
  ASSERT_GT(beam->ticks.hitTime, 0);
  const engine::Vec3 tip = beam->tipPosition();
  const float length = beam->currentDistance;
  frames(3);
  // Compared exactly, since a tip that has stopped must not drift even by a rounding step.
  EXPECT_EQ(beam->tipPosition().x, tip.x) << "the tip stands";
  EXPECT_GT(beam->currentDistance, length);
  EXPECT_FLOAT_EQ(beam->boxCollider2D->size().x, beam->currentDistance) << "the body follows the length";
}

TEST_F(SkillEdges, ABeamOfNoLengthAndNoSpeedReportsItsLossOnItsFirstFrame) {
  auto* beam =
      cast<battle::SurgeBeam>(*arena.player, "Skills/Beam/SurgeBeam", {34, 12, 0}, engine::Vec2{0, 1});
  ASSERT_NE(beam, nullptr);
  beam->moveSpeed = beam->currentSpeed = 0;
  // The length makes the difference: a beam without speed but with some length simply stands,
  // while one at zero counts as pushed to nothing.
  beam->currentDistance = 0;
  frames(1);
  ASSERT_EQ(playerReports.size(), 1u);
  EXPECT_TRUE(playerReports[0].same(true, true, true));
}

// The edge test is strict: at left + kEdgeMargin there is no room to move, and one unit further in
// there is.
TEST_F(SkillEdges, ACarryCastExactlyAtItsEdgeMarginStandsStillAndOneUnitInsideMoves) {
  for (float inside : {0.0f, 1.0f}) {
    SCOPED_TRACE(inside);
    auto* carry = cast<battle::UltraVorin>(*arena.player, "Skills/Area/UltraVorin", {0, 0, 0});
    ASSERT_NE(carry, nullptr);
    const float x = stage().left + battle::UltraVorin::kEdgeMargin + inside;
    carry->transform().setPosition({x, carry->transform().position().y, 0});
    frames(20);
    // The exact comparison is intended, as a carry that stands still must keep the very value it
    // was given.
    EXPECT_EQ(carry->transform().position().x == x, inside == 0);
    // Put away so that the first carry is not still at work on the fighters during the second
    // pass.
    carry->object().setActive(false);
  }
}

// The caster stands 100 from the left edge and dashes left, so the aim point is cut back to the
// edge, and both the skill and its caster have to come to rest there.
TEST_F(SkillEdges, ADashAimedPastTheStageEdgeStopsAtTheEdge) {
  arena.player->transform().setPosition({stage().left + 100, 57, 0});
  frames(1);
  auto* dash =
      cast<battle::UltraTenrow>(*arena.player, "Skills/Area/UltraTenrow", {0, 0, 0}, engine::Vec2{-1, 0});
  ASSERT_NE(dash, nullptr);
  EXPECT_FLOAT_EQ(dash->GetTargetPos().x, stage().left);
  seconds(dash->dashSeconds() + 0.3);
  EXPECT_FLOAT_EQ(dash->transform().position().x, stage().left);
  EXPECT_FLOAT_EQ(arena.player->transform().position().x, stage().left) << "the caster dashed with it";
}

TEST_F(SkillEdges, TheDirectStrikeLandsWhereverTheOpponentIs) {
  apart(700);
  ASSERT_NE(cast<battle::UltimateMorvel>(*arena.player, "Skills/Area/UltimateMorvel", {0, 0, 0}), nullptr);
  frames(10);
  // The player stands 700 to the NPC's left, so a move of 1200 puts the NPC 500 behind the player,
  // away from where the strike was started.
  arena.npc->transform().setPosition({arena.npc->transform().position().x - 1200, 57, 0});  // it moves away
  // Hits from before the move are dropped, so the one counted below landed at the new place.
  npcHits.clear();
  seconds(4);
  EXPECT_EQ(hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_0), 1) << "the final hit found it where it went";
}

TEST_F(SkillEdges, TheMultiHitUnitStandsStillAndHitsNothingWhileTheFightIsPaused) {
  engine::SceneObject* o = engine::Templates::of(engine).instantiate(
      "Skills/Units/Burst", nullptr, arena.player->transform().position() + engine::Vec3{40, 0, 0});
  ASSERT_NE(o, nullptr);
  auto* unit = o->getComponent<battle::UltraSkillUnit1>();
  ASSERT_NE(unit, nullptr);
  core::HitData record;
  record.index = HitDataIndexName::ULTRA_MOVE;
  record.dame = 90;
  apart(300);
  unit->speed = 200;  // a travelling one
  // No end callback is passed; the unit has to manage without one.
  unit->Init(*arena.player, record, 0, arena.player->opMask, nullptr);
  unit->transform().setRight({1, 0});
  frames(1);
  const engine::Vec3 at = unit->transform().position();
  // Frames go on being run at a time scale of zero, so this catches movement or hits counted per
  // frame rather than by scaled time.
  engine.setTimeScale(0);
  frames(60);
  engine.setTimeScale(1);
  EXPECT_EQ(unit->transform().position().x, at.x);
  EXPECT_TRUE(npcHits.empty());
  frames(10);
  EXPECT_GT(unit->transform().position().x, at.x) << "and goes on afterwards";
}

TEST_F(SkillEdges, ARayWithNothingToPushOrHitEndsAfterAFullTurn) {
  apart(900);  // the opponent out of the ray's reach
  auto* ray = cast<battle::UltraBeamKrastel>(*arena.player, "Skills/Beam/UltraBeamKrastel", {8, -25, 0});
  ASSERT_NE(ray, nullptr);
  // At 180 degrees a second a full turn takes 2 seconds. The first check falls at 1.9 seconds
  // after the delay, before the ray is round, and the second at 2.2, after it.
  ray->moveSpeed = ray->currentSpeed = 180;  // two seconds a turn
  seconds(ray->delay + 1.9);
  EXPECT_TRUE(playerReports.empty()) << "not yet round";
  seconds(0.3);
  ASSERT_EQ(playerReports.size(), 1u);
  EXPECT_TRUE(playerReports[0].same(true, false, false));
  EXPECT_TRUE(npcHits.empty());
}

}  // namespace
