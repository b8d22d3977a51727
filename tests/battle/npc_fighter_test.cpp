// The NPC fighter and its states on the shipped templates: its squad's energy, the damage booster
// for one fight, its last knock-out, the idle's pause before thinking, the teleport, the KI
// blast's animation fallback; and whole fights against a scripted player and the bot, which
// replay exactly and end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "battle/ai/ai_control.h"
#include "battle/anim/ravenet_animator.h"
#include "battle/frame_order.h"
#include "battle/npc/npc_control.h"
#include "battle/npc/npc_states.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/log.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::NpcControl;
using battle::StateID;
using battle::TaskIndex;

// Tests the NPC together with its states in full arenas. The helpers take the arena or the NPC as
// an argument, because some tests build more than one arena.
class NpcFighter : public testing_support::FightFixture {
 protected:
  NpcControl& npcOf(battle::Arena& a) { return *static_cast<NpcControl*>(a.npc); }
  /// The AI does nothing of its own (every rate 0, the row's ranges).
  void quiet(NpcControl& npc) {
    // Replaces the whole row, so a test that needs a rate or an idle time has to set it after this
    // call.
    core::ConfigAIRecord r;
    r.melee_range = 150;
    r.defend_move_range = 260;
    r.strong_atk_range = 320;
    npc.aiControl->aiParam = r;
  }
  void place(battle::Arena& a, float distance) {
    const float y = a.npc->transform().position().y;
    a.player->transform().setPosition({-distance / 2, y, 0});
    a.npc->transform().setPosition({distance / 2, y, 0});
  }
};

TEST_F(NpcFighter, ThreeVersusThreeReservesStartFullTheFirstEmptyAndACampaignSquadEmpty) {
  for (auto mode : {core::GameMode::MODE_3VS3, core::GameMode::VERSUS}) {
    SCOPED_TRACE(mode == core::GameMode::MODE_3VS3 ? "three against three" : "campaign");
    battle::Arena a = battle::buildArena(engine, {.enemies = {15, 16, 17}, .mode = mode});
    ASSERT_TRUE(a);
    const auto& squad = a.npc->baseCharInfos;
    // The first member is the one fighting and starts empty in both modes. Only the reserves, from
    // index 1 on, depend on the mode.
    EXPECT_EQ(a.npc->KI(), 0);
    EXPECT_EQ(squad[0].ki, 0);
    for (size_t i = 1; i < squad.size(); ++i)
      EXPECT_EQ(squad[i].ki, mode == core::GameMode::MODE_3VS3 ? squad[i].maxKI : 0) << "member " << i;
  }
}

TEST_F(NpcFighter, TheDamageBoosterLastsOneFight) {
  gm->BoostPower = true;
  // Building the arena uses the flag up: it goes over to the NPC and is cleared in the manager, so
  // the second arena finds nothing to take.
  battle::Arena first = battle::buildArena(engine, {});
  EXPECT_TRUE(first.npc->isBoosterPower);
  EXPECT_FALSE(gm->BoostPower);
  battle::Arena second = battle::buildArena(engine, {});
  EXPECT_FALSE(second.npc->isBoosterPower);
}

struct LastKnockOut {
  // Also becomes part of the test's name, where GoogleTest accepts no spaces.
  const char* name;
  core::GameMode mode;
  int beaten;  ///< enemies of the survival run already beaten
  bool playerWins;
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added.
class NpcLastKnockOut : public NpcFighter, public testing::WithParamInterface<LastKnockOut> {};

TEST_P(NpcLastKnockOut, LetsThePlayerWinAfterItsStrongSkillUnlessASurvivalRunGoesOn) {
  const LastKnockOut& c = GetParam();
  auto& a = fight({.mode = c.mode});
  // The length of this list is the number of enemies beaten. With 1 the current enemy is the
  // second and the run goes on; with 4 it is the fifth and the player wins.
  gm->arcadeLastEnemy.assign(static_cast<size_t>(c.beaten), 15);
  NpcControl& npc = npcOf(a);
  // Set before the HP reach 0, because the knock-out is held back only while the strong skill is
  // on. One frame after it ends, the NPC goes down.
  a.player->setStrongSkill(true);
  npc.setHP(0);
  EXPECT_TRUE(npc.deathPending()) << "the knock-out waits for the strong skill";
  frames(30);
  EXPECT_FALSE(npc.isDead());
  a.player->setStrongSkill(false);
  frames(1);
  EXPECT_TRUE(npc.isDead());
  EXPECT_EQ(npc.currentState, npc.states.deadState);
  EXPECT_EQ(a.player->currentState == a.player->states.winState, c.playerWins);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, NpcLastKnockOut,
    testing::Values(LastKnockOut{"Campaign", core::GameMode::VERSUS, 0, true},
                    LastKnockOut{"SurvivalWithMoreToCome", core::GameMode::SURVIVAL, 1, false},
                    LastKnockOut{"SurvivalsFifthEnemy", core::GameMode::SURVIVAL, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

class NpcIdleWait : public NpcFighter, public testing::WithParamInterface<bool> {};

TEST_P(NpcIdleWait, AnIdleThatWaitsThinksOnlyOnceTheRowsIdleTimeHasPassed) {
  const bool wait = GetParam();
  auto& a = fight({});
  NpcControl& npc = npcOf(a);
  quiet(npc);
  npc.aiControl->aiParam.melee_rate = 100;
  npc.aiControl->aiParam.atk_combo_rate = 100;
  npc.aiControl->aiParam.idle_time = 0.5f;
  place(a, 100);
  // A task left from the set-up would be pursued by the idle state, and no new one would be
  // chosen.
  npc.aiControl->ForceStopTask();
  npc.ChangeState(npc.states.idleState);
  npc.idleState->wait = wait;
  // The idle time of 0.5 s is 30 frames: after 29 the NPC must not have thought yet, and two more
  // carry it past the mark. Without the wait, one frame is enough.
  frames(wait ? 29 : 1);
  EXPECT_EQ(npc.aiControl->currentTask, wait ? TaskIndex::None : TaskIndex::WantToAtk);
  frames(2);
  EXPECT_EQ(npc.aiControl->currentTask, TaskIndex::WantToAtk);
}

INSTANTIATE_TEST_SUITE_P(Entries, NpcIdleWait, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Waits" : "ThinksAtOnce"); });

TEST_F(NpcFighter, ATeleportNeedsAPlayerInAHardHitInTheAirAndLandsFifteenUnitsFromItOnItsOwnSide) {
  auto& a = fight({});
  NpcControl& npc = npcOf(a);
  quiet(npc);
  // The energies are multiples of the cost in the state's data, so the test still holds when that
  // cost changes.
  const float cost = npc.dashState->stateData().kiCost;
  // With a cost of 0 the entry holding half of it would no longer be short of energy.
  ASSERT_GT(cost, 0);
  const struct {
    bool playerOpen;
    float ki;
    // Both conditions are needed, and energy of exactly the cost is enough.
    bool canEnter;
  } entries[] = {{false, 2 * cost, false}, {true, cost / 2, false}, {true, cost, true}};
  for (const auto& e : entries) {
    a.player->canBeDashAtk = e.playerOpen;
    npc.setKI(e.ki);
    EXPECT_EQ(npc.dashState->CanEnterState(), e.canEnter) << e.playerOpen << " " << e.ki;
  }

  place(a, 200);
  a.player->canBeDashAtk = true;
  npc.setKI(3 * cost);
  npc.ChangeState(npc.states.dashState);
  // The cost is paid on entering: of three times the cost, two are left.
  EXPECT_FLOAT_EQ(npc.KI(), 2 * cost);
  // The arrival shows in the animation: the NPC goes straight into one of these three attacks.
  const auto landed = [&] {
    const std::string anim = npc.animator->currentAnimation();
    return anim == "Atk_Combo_1" || anim == "Atk_Combo_4" || anim == "Atk_Combo_5";
  };
  // Stops at the first frame of the attack, so the distance is measured before the attack can move
  // either fighter.
  for (int i = 0; i < 30 && !landed(); ++i) frames(1);
  ASSERT_TRUE(landed());
  const float dx = npc.transform().position().x - a.player->transform().position().x;
  EXPECT_NEAR(dx, 15, 0.5f) << "still on the right of the player";
}

TEST_F(NpcFighter, TheKiBlastFallsBackToTheFirstNormalSkillAnimationOfTheSkeletonOrPlaysNothing) {
  auto& a = fight({});
  NpcControl& npc = npcOf(a);
  quiet(npc);
  engine::AnimatedSkeleton& skeleton = *npc.animator->mSkeleton;
  std::string firstNormalSkill;
  // Keeps the first match in the skeleton's own order, which is the one the fallback is expected
  // to pick.
  for (const std::string& name : skeleton.animationNames())
    if (firstNormalSkill.empty() && name.find("Normal_Skill") != std::string::npos) firstNormalSkill = name;
  ASSERT_FALSE(firstNormalSkill.empty());
  // A reference, so the names written below reach the data that LoadData reads.
  auto& blast = npc.levelPowerInfo[0]->normalMoveData;
  // A copy, because the loop overwrites the original and later cases need it back.
  const std::string hand = blast.anim1;
  ASSERT_TRUE(skeleton.hasAnimation(hand));

  const struct Case {
    const char* name;
    bool handMissing;
    bool skeletonWithoutBlasts;
    std::string expected;
  } cases[] = {{"the hand's own", false, false, hand},
               {"the first with Normal_Skill", true, false, firstNormalSkill},
               {"none: nothing", true, true, "idle_3_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both hands get the same name, so it does not matter which of them the blast uses.
    blast.anim0 = blast.anim1 = c.handMissing ? "No_Such_Hand" : hand;
    npc.normalMoveState->LoadData();
    // The skeleton is not restored afterwards, so this case has to be the last.
    if (c.skeletonWithoutBlasts) {
      auto bare = std::make_shared<engine::SkeletonData>();
      bare->name = "bare";
      bare->skins = {"default"};
      bare->defaultSkin = "default";
      bare->animations = {{"idle_3_1", 1.0, "", {}}, {"Atk_Combo_0", 0.4, "", {}}};
      skeleton.setSkeletonData(bare);
      skeleton.initialize(true);
    }
    for (bool again : {false, true}) {  // on entry, then for the next blast of the series
      npc.setKI(1000);
      // A known animation plays first. If the blast plays nothing, this one is still current, so
      // the bare skeleton needs it too.
      npc.animator->Play("idle_3_1", true);
      if (again)
        npc.normalMoveState->ResetMove();
      else
        npc.ChangeState(npc.states.normalMoveState);
      EXPECT_EQ(npc.animator->currentAnimation(), c.expected) << (again ? "ResetMove" : "entry");
    }
    // Leaves the blast state, so the next case enters it anew.
    npc.ChangeState(npc.states.idleState);
  }
}

/// A player that walks in, swings a combo, backs off, guards and waits, over and over.
class ScriptedPlayer : public battle::FightInputSource {
 public:
  // Repeats a cycle of 4 s: 1 s walking in to within 60 units, 0.8 s attacking, 0.8 s backing off,
  // 0.6 s guarding and 0.8 s without input.
  battle::ControlFrame read(const battle::PlayerControl& fighter) override {
    // Runs on the engine's frame time, not a clock, so a fight can be replayed. Each call adds one
    // frame, so it has to be read once per frame.
    t_ += fighter.engine().time().deltaTime;
    battle::ControlFrame in;
    const battle::BaseCharacter* op = fighter.opponent();
    if (!op) return in;
    const double phase = std::fmod(t_, 4.0);
    const float dx = op->transform().position().x - fighter.transform().position().x;
    const float towards = dx > 0 ? 1.0f : -1.0f;
    namespace controls = battle::controls;
    if (phase < 1.0) {
      if (std::fabs(dx) > 60) in.axes.x = towards;
    } else if (phase < 1.8) {
      // The window of 0.02 s is just longer than a frame of 1/60 s, so the button is down for a
      // frame or two in every 0.2 s, giving separate presses.
      const bool down = std::fmod(phase, 0.2) < 0.02;
      in[controls::kAtk] = {down, down};
    } else if (phase < 2.6) {
      in.axes.x = -towards;
    } else if (phase < 3.2) {
      // The first value is true only at the start of the guard, the second for as long as it
      // lasts.
      in[controls::kBlock] = {phase < 2.62, true};
    }
    return in;
  }

 private:
  double t_ = 0;
};

TEST_F(NpcFighter, AgainstAScriptedPlayerTheNpcRunsItsTasksAndHitsBack) {
  auto& a = fight({.heroes = {0}, .enemies = {15}, .seed = 5, .chapter = 3, .level = 3});
  static_cast<battle::PlayerControl*>(a.player)->inputCtr.setSource(std::make_shared<ScriptedPlayer>());
  for (battle::BaseCharacter* f : {a.player, a.npc}) {
    // The maximum is raised before the HP are filled up to it.
    f->maxHP = 1000000;  // nobody falls: the minute is all tasks
    f->setHP(f->maxHP);
  }
  NpcControl& npc = npcOf(a);
  std::set<TaskIndex> tasks;
  std::set<StateID> states;
  // 3600 frames are one minute. Task and state are noted after each frame, so the order in which
  // they come does not matter.
  for (int i = 0; i < 60 * 60; ++i) {
    frames(1);
    tasks.insert(npc.aiControl->currentTask);
    states.insert(npc.stateID());
  }
  for (TaskIndex t : {TaskIndex::WantToChargeEnergy, TaskIndex::WantToAtk, TaskIndex::WantToStrongAtk,
                      TaskIndex::WantToCounter})
    EXPECT_TRUE(tasks.count(t)) << core::EnumName(t);
  for (StateID s : {StateID::IdleStateID, StateID::ChargeEnergyStateID, StateID::MoveStateID,
                    StateID::AtkComboStateID, StateID::CounterStateID, StateID::HitNormalStateID})
    EXPECT_TRUE(states.count(s)) << core::EnumName(s);
  EXPECT_LT(a.player->HP(), a.player->maxHP) << "the NPC's attacks land";
}

// A fixture used as an ordinary object, so one test can run several fights. The empty TestBody is
// needed because the base class leaves it abstract.
class BotFight : public testing_support::FightFixture {
 public:
  void TestBody() override {}
  battle::Arena& start(std::uint64_t seed) {
    auto& a = fight({.heroes = {3, 1}, .enemies = {17, 18}, .seed = seed, .chapter = 0, .level = 3});
    addBots();
    return a;
  }
};

TEST(NpcFight, TheSameSeedReplaysTheAiFightToTheSameHashAtEveryFrame) {
  std::vector<std::uint64_t> runs[2];
  for (auto& hashes : runs) {
    // A new fixture for each run, so the second fight takes over nothing from the first.
    BotFight f;
    f.start(11);
    for (int i = 0; i < 1200; ++i) {
      f.frames(1);
      hashes.push_back(f.arena.battle->StateHash());
    }
  }
  // Compares frame by frame and stops at the first difference, which is where the two fights part.
  for (size_t i = 0; i < runs[0].size(); ++i)
    ASSERT_EQ(runs[0][i], runs[1][i]) << "the runs part at frame " << i;
}

TEST(NpcFight, TheAiAgainstTheBotEndsWithOneSideDownWellWithinFiveMinutes) {
  // The setting outlives the fights, so it is switched back at the end. The checks in the loop do
  // not leave the test when they fail, so that line is still reached.
  engine::log::setQuiet(true);
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    BotFight f;
    auto& a = f.start(seed);
    while (!a.player->isDead() && !a.npc->isDead() && a.battle->fightTime < 300) f.frames(30);
    EXPECT_TRUE(a.player->isDead() || a.npc->isDead()) << "seed " << seed;
    // The fight is looked at every 30 frames. If it runs into the 300 s instead of a knock-out,
    // this check and the one above both fail.
    EXPECT_LT(a.battle->fightTime, 300) << "seed " << seed;
  }
  engine::log::setQuiet(false);
}

}  // namespace
