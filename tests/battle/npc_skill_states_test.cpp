// The NPC's beam and ultra casting states on the shipped tuning of a beam-casting enemy: what
// lets it in, a whole cast with its one skill, a clash that holds it past its time with pushes at
// random intervals, its own lose hit, reports it ignores, and when it takes the camera; and its
// strong rush: the speed's decay, a late connection, and what counts as one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "battle/ai/ai_control.h"
#include "battle/anim/ravenet_animator.h"
#include "battle/camera/camera_fx_handle.h"
#include "battle/fighter/move_controller.h"
#include "battle/npc/npc_control.h"
#include "battle/npc/npc_states.h"
#include "battle/skills/beam_skills.h"
#include "battle/skills/projectile_skills.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "tests/support/rush_check.h"
#include "tests/support/skill_fixture.h"

namespace {

using battle::NpcControl;
using battle::NPCSkillMoveState;
using battle::StateID;
using core::HitDataIndexName;

constexpr int kIronSentinel = 19;  ///< a growing beam and a beam ultra

// Sets up a fight at standing height with the fighters 240 apart and the NPC's AI silenced, so a
// state changes because the test asked for it. All of this happens in the constructor, which lets
// a test build further fixtures by hand.
class NpcCasting : public testing_support::SkillFixture {
 public:
  NpcCasting() : SkillFixture(kIronSentinel) {
    core::ConfigAIRecord quiet;  // every rate 0: the AI does nothing of its own
    // The gap of 240 is outside the melee range of 150 but inside the other two, 260 and 320.
    quiet.melee_range = 150;
    quiet.defend_move_range = 260;
    quiet.strong_atk_range = 320;
    npc().aiControl->aiParam = quiet;
    npc().maxKI = 400;  // a late chapter's NPC: enough for the ultra
    const float y = npc().transform().position().y;
    arena.player->transform().setPosition({-120, y, 0});
    npc().transform().setPosition({120, y, 0});
    frames(1);
  }
  NpcControl& npc() { return *static_cast<NpcControl*>(arena.npc); }
  // Any tier other than the ultimate resolves to the ultra, so pass nothing but these two IDs.
  NPCSkillMoveState& state(StateID tier) {
    return *(tier == StateID::UltimateMoveStateID ? npc().ultimateMoveState : npc().ultraMoveState);
  }
  /// Edits the tier's record of every power level, then the state reloads it.
  void edit(StateID tier, const std::function<void(core::SkillMoveData&)>& change) {
    // Writing to every power level keeps the edit in force whichever level is current. The cast
    // lets both arms of the conditional bind to the same record type.
    for (auto& info : npc().levelPowerInfo)
      change(tier == StateID::UltimateMoveStateID ? static_cast<core::SkillMoveData&>(info->ultimateMoveData)
                                                  : info->ultraMoveData);
    state(tier).LoadData();
  }
  /// Enters the tier with full KI and runs frames until its skill is out.
  battle::BaseSkill* castUntilSpawned(StateID tier) {
    // Entry takes the cost out of the KI, so the refill comes first. CanEnterState is not asked
    // here; the entry test covers it.
    npc().setKI(npc().maxKI);
    npc().ChangeState(&state(tier));
    // The cap of 120 frames is two seconds. If no skill is out by then the result is null, so
    // callers assert on it before going on.
    for (int i = 0; i < 120 && !state(tier).superSkill(); ++i) frames(1);
    return state(tier).superSkill();
  }
};

const char* tierName(StateID tier) {
  return tier == StateID::UltimateMoveStateID ? "Ultimate" : "Ultra";
}

class NpcCastingTier : public NpcCasting, public testing::WithParamInterface<StateID> {};

// Follows one cast from entry to exit: the cost and flags at once, the dash window after a frame,
// then the spawn time, and finally that everything set on entry has been cleared.
TEST_P(NpcCastingTier, PaysItsKiSpawnsOneSkillAtItsTimeAndLeavesWhenItEnds) {
  const StateID tier = GetParam();
  NPCSkillMoveState& s = state(tier);
  const core::SkillMoveData& d = s.stateData();
  npc().setKI(npc().maxKI);
  // The task is forced to the one that belongs to the tier, so the last check, that the task has
  // become None, shows a real change.
  npc().aiControl->ForceChangeTask(tier == StateID::UltimateMoveStateID
                                       ? battle::TaskIndex::WantToUltimateMove
                                       : battle::TaskIndex::WantToUltraMove);
  ASSERT_TRUE(s.CanEnterState());
  npc().ChangeState(&s);
  ASSERT_EQ(npc().stateID(), tier);
  EXPECT_FLOAT_EQ(npc().KI(), npc().maxKI - d.kiCost);
  EXPECT_TRUE(npc().isStrongSkill());
  frames(1);
  EXPECT_EQ(npc().canBeDashAtk, d.chargeEnergyTime > 0) << "open to a dash attack while it charges";
  // One frame has already run since ChangeState, so its 1/60 s is taken off to get the moment of
  // entry.
  const double entered = engine.time().time - 1 / 60.0;
  battle::BaseSkill* skill = nullptr;
  double spawnedAt = 0;
  int frame = 0;
  // The cap of 480 frames, eight seconds, ends the loop even if the state hangs. The stateID check
  // after the loop tells the two exits apart.
  for (; frame < 60 * 8 && npc().stateID() == tier; ++frame) {
    frames(1);
    // A null after the skill has ended is skipped, and the same pointer seen again is not a new
    // skill. A different pointer after the first one fails the test.
    if (battle::BaseSkill* now = s.superSkill(); now && now != skill) {
      EXPECT_EQ(skill, nullptr) << "a second skill";
      skill = now;
      spawnedAt = engine.time().time;
    }
  }
  ASSERT_NE(skill, nullptr);
  // The spawn must come strictly after timeCreate and less than 2.5 frames, about 0.042 s, later.
  // With a timeCreate of 1 s that allows spawns between 1 s and about 1.042 s.
  EXPECT_GT(spawnedAt - entered, d.projectile.timeCreate);
  EXPECT_LT(spawnedAt - entered, d.projectile.timeCreate + 2.5 / 60) << "on the first frame past its time";
  EXPECT_NE(npc().stateID(), tier) << "it never left";
  EXPECT_FALSE(playerHits.empty()) << "the skill never connected";
  EXPECT_FALSE(npc().isStrongSkill());
  EXPECT_FALSE(npc().canBeDashAtk);
  EXPECT_EQ(npc().aiControl->currentTask, battle::TaskIndex::None) << "the task is complete";
}

INSTANTIATE_TEST_SUITE_P(Tiers, NpcCastingTier,
                         testing::Values(StateID::UltimateMoveStateID, StateID::UlTraMoveStateID),
                         [](const testing::TestParamInfo<StateID>& info) { return tierName(info.param); });

// Each row changes one condition from a standing NPC with full KI, so a refusal can be put down to
// that condition alone.
TEST_F(NpcCasting, EntryWantsTheKiTheRangeTheGroundAndForTheUltraAnUnlockedTemplate) {
  const struct Case {
    const char* name;
    StateID tier;
    std::function<void(NpcCasting&)> set;
    bool enters;
  } cases[] = {
      {"full KI", StateID::UltimateMoveStateID, [](NpcCasting&) {}, true},
      {"KI one short", StateID::UltimateMoveStateID,
       [](NpcCasting& f) { f.npc().setKI(f.state(StateID::UltimateMoveStateID).stateData().kiCost - 1); },
       false},
      {"within its range", StateID::UltimateMoveStateID,
       [](NpcCasting& f) {
         // The fighters stand 240 apart, so a range of 300 lets the NPC in.
         f.edit(StateID::UltimateMoveStateID,
                [](core::SkillMoveData& d) { d.hasRanger = true, d.ranger = 300; });
       },
       true},
      {"out of its range", StateID::UltimateMoveStateID,
       [](NpcCasting& f) {
         // The same gap of 240 is now 40 beyond the range, and entry is refused.
         f.edit(StateID::UltimateMoveStateID,
                [](core::SkillMoveData& d) { d.hasRanger = true, d.ranger = 200; });
       },
       false},
      {"in the air", StateID::UltimateMoveStateID, [](NpcCasting& f) { f.npc().moveHandler->setJump(true); },
       false},
      {"ultra", StateID::UlTraMoveStateID, [](NpcCasting&) {}, true},
      {"ultra locked", StateID::UlTraMoveStateID, [](NpcCasting& f) { f.npc().LockUltraSkill = true; },
       false},
      {"ultra without its template", StateID::UlTraMoveStateID,
       [](NpcCasting& f) {
         f.edit(StateID::UlTraMoveStateID, [](core::SkillMoveData& d) { d.projectile.prefab = ""; });
       },
       false},
  };
  // TestBody is pure virtual in the test base class, so a fixture built by hand has to define it.
  // The framework does not run SetUp for such an object, so it relies on the constructors alone.
  struct Fresh : NpcCasting {  // an arena of its own for each case
    void TestBody() override {}
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh f;
    // The KI is filled before the row's own change, otherwise the row that leaves it one short
    // would be overwritten.
    f.npc().setKI(f.npc().maxKI);
    c.set(f);
    EXPECT_EQ(f.state(c.tier).CanEnterState(), c.enters);
  }
}

TEST_F(NpcCasting, AClashHoldsItPastItsTimeWithPushesAtRandomUntilALossCostsItsOwnLoseHit) {
  // The cast gives null both when no skill came out and when it is of another kind, so one
  // assertion covers both.
  auto* beam = dynamic_cast<battle::GrowingBeam*>(castUntilSpawned(StateID::UltimateMoveStateID));
  ASSERT_NE(beam, nullptr);
  // With its speed at zero, whatever speed the beam has later is the sum of the pushes, which
  // makes them countable below.
  beam->moveSpeed = beam->currentSpeed = 0;
  arena.player->transform().setPosition(
      {-100000, arena.player->transform().position().y, 0});  // out of reach
  NPCSkillMoveState& s = state(StateID::UltimateMoveStateID);
  // The flags are false, true, false for a clash that has begun and true, true, true further down
  // for one that is lost.
  const battle::SuperSkillReloadParam clash(false, true, false);
  s.ReloadState(&clash);
  const float endTime = s.stateData().endTime, push = s.stateData().pushSpeed;
  ASSERT_GT(push, 0);
  seconds(endTime + 1);
  ASSERT_EQ(npc().stateID(), StateID::UltimateMoveStateID) << "in a clash only a report ends it";
  // Each push adds pushSpeed, so the division gives their number, and a fraction would mean
  // something else changed the speed.
  const float pushes = beam->currentSpeed / push;
  EXPECT_FLOAT_EQ(pushes, std::round(pushes)) << "whole pushes";
  // With an endTime of 2 s, for example, three seconds pass: at least 3 / 0.4 - 1 = 6.5 pushes are
  // required, and fewer than 3 * 60 / 2 = 90 allowed. The one taken off covers an interval still
  // running at the end.
  EXPECT_GE(pushes, (endTime + 1) / 0.4f - 1) << "a push at least every 0.4 s";
  EXPECT_LT(pushes, (endTime + 1) * 60 / 2) << "not every frame";
  const battle::SuperSkillReloadParam lost(true, true, true);
  s.ReloadState(&lost);
  EXPECT_EQ(hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_LOSE), 1) << "its own lose hit";
  EXPECT_EQ(npc().stateID(), StateID::HitNormalStateID) << "the hit, not the report, moves it on";
}

// A report of another type and a null one must both be harmless: the cast goes on and
// hitUltimateMove, the clash flag, stays down.
TEST_F(NpcCasting, ReportsOfOtherKindsAndAnEndAfterTheStateAreIgnored) {
  ASSERT_NE(castUntilSpawned(StateID::UltimateMoveStateID), nullptr);
  NPCSkillMoveState& s = state(StateID::UltimateMoveStateID);
  const battle::GrabReloadParam other;
  s.ReloadState(&other);
  s.ReloadState(nullptr);
  EXPECT_EQ(npc().stateID(), StateID::UltimateMoveStateID);
  EXPECT_FALSE(s.hitUltimateMove);
}

TEST_F(NpcCasting, TakesTheCameraOnlyOnTheFinalBossLevelOrInTheTutorial) {
  battle::CameraFxHandle* camera = battle::CameraFxHandle::current();
  ASSERT_NE(camera, nullptr);
  const struct Case {
    int level;
    bool tutorial, takes;
  } cases[] = {{3, false, false}, {14, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.tutorial ? ", tutorial" : ""));
    // Level and tutorial flag are static, so each row sets both, and does so before ChangeState
    // because the camera is checked straight after entry.
    core::MapSelection::LevelSelected = c.level;
    core::TutorialState::isTutorial = c.tutorial;
    // Each round pays for another cast, so the KI is filled again.
    npc().setKI(npc().maxKI);
    npc().ChangeState(npc().ultimateMoveState);
    EXPECT_EQ(camera->skipUseFightSpace, c.takes);
    npc().ChangeState(npc().states.idleState);
    EXPECT_FALSE(camera->skipUseFightSpace) << "given back on leaving";
  }
}

// ------------------------------------------------------------------------ the strong rush

using testsupport::RushCase;

class NpcRush : public NpcCasting, public testing::WithParamInterface<RushCase> {};

TEST_P(NpcRush, DecaysItsSpeedAndAConnectionStrikesForEndAtkTimeFromThen) {
  const RushCase& c = GetParam();
  battle::NPCSuperMoveState& rush = *npc().superMoveState;
  // Friction goes into every power level and LoadData follows, so the rush runs on the edited
  // value rather than on what it loaded earlier.
  for (auto& info : npc().levelPowerInfo) info->superMoveData.friction = c.friction;
  rush.LoadData();
  const core::SuperMoveData& d = npc().currentPowerData().superMoveData;
  // The player is at -120, which puts 2120 between them; a connection can then come only from the
  // check itself.
  npc().transform().setPosition({2000, npc().transform().position().y, 0});  // nothing to hit
  frames(1);
  npc().aiControl->ForceChangeTask(battle::TaskIndex::WantToStrongAtk);
  npc().ChangeState(&rush);
  // The check gets the frame step as a callable, so the same one serves the NPC's and the player's
  // rush.
  testsupport::checkRush(npc(), rush, c, d, [this] { frames(1); });
}

// The numbers are the friction and the time of the connection in seconds, with -1 in the cases
// that have none. The last case connects at 0.45 s, after the rush's move time has passed.
INSTANTIATE_TEST_SUITE_P(Cases, NpcRush,
                         testing::Values(RushCase{"NoFrictionKeepsItsSpeed", 0, -1},
                                         RushCase{"ShippedDecayRunsOut", 2.5f, -1},
                                         RushCase{"ADecayPastTheSpeedInOneFrameStops", 120, -1},
                                         RushCase{"ConnectsEarly", 2.5f, 0.1},
                                         RushCase{"ConnectsAfterItsMoveTime", 2.5f, 0.45}),
                         testsupport::rushCaseName);

// A null report is what the rush takes as its own hit. Reports from a skill or a combo carry a
// parameter and must leave it unconnected, even with their first flag set.
TEST_F(NpcCasting, OnlyTheRushsOwnHitCountsAsItsConnection) {
  battle::NPCSuperMoveState& rush = *npc().superMoveState;
  npc().ChangeState(&rush);
  const battle::SuperSkillReloadParam skill(true, false, false);
  const battle::AtkReloadParam combo(true, false);
  rush.ReloadState(&skill);
  rush.ReloadState(&combo);
  EXPECT_FALSE(rush.connected());
  rush.ReloadState(nullptr);
  EXPECT_TRUE(rush.connected());
  EXPECT_EQ(npc().animator->currentAnimation(), battle::AnimationIndex::SUPER_ATK);
}

TEST_F(NpcCasting, TheKiBlastFiresItsShotAtItsTimeAndTheShotHitsThePlayer) {
  npc().setKI(npc().maxKI);
  ASSERT_TRUE(npc().normalMoveState->CanEnterState());
  npc().ChangeState(npc().normalMoveState);
  // No frame has run since ChangeState, so the current time is the moment of entry and needs no
  // correction.
  const double entered = engine.time().time;
  std::vector<battle::KiBlast*> shots;
  for (int i = 0; i < 60 && shots.empty(); ++i) {
    frames(1);
    // Inactive blasts and those of another owner are left out. The search stops at the first frame
    // with a match, so the size check means one shot in that frame.
    for (battle::KiBlast* b : engine.findAll<battle::KiBlast>())
      if (b->object().activeInHierarchy() && b->owner() == &npc()) shots.push_back(b);
  }
  ASSERT_EQ(shots.size(), 1u) << "one shot";
  EXPECT_GT(engine.time().time - entered, npc().normalMoveState->stateData().projectile.timeCreate);
  npc().setKI(0);  // no blast after this one
  // Gives the shot time to cross the 240 to the player. A count of exactly one also rules out a
  // second hit by the same shot.
  seconds(1.5);
  EXPECT_EQ(hitsOf(playerHits, HitDataIndexName::NORMAL_MOVE), 1);
}

}  // namespace
