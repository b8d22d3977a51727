// The NPC's AI on a real arena NPC: its rolls and the melee split, the tasks it picks and how it
// pursues them, the combo follow-ups and their delays, the alerts and the reactions to them, the
// guard time, the blast series, and what a hit or the pause does to a pending decision.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/ai/ai_control.h"
#include "battle/npc/npc_control.h"
#include "battle/npc/npc_states.h"
#include "engine/random.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::AIControl;
using battle::NpcControl;
using battle::StateID;
using battle::TaskIndex;
using core::ConfigAIRecord;

// Runs the AI of an NPC in a full arena, with its random choices silenced. A test raises single
// rates to 100 to make a choice certain, then either calls a thinking method directly or lets
// frames reach it.
class NpcAi : public testing_support::FightFixture {
 protected:
  NpcAi() {
    fight({.heroes = {0}, .enemies = {15}, .chapter = 0, .level = 3});
    npc = static_cast<NpcControl*>(arena.npc);
    ai = npc->aiControl;
    // The row is replaced before the first frame runs, so the arena's own rates cannot start a
    // task during set-up.
    ai->aiParam = quietRow();
    frames(1);
  }
  /// Row 0's ranges, every rate 0: the AI does only what a case switches on.
  static ConfigAIRecord quietRow() {
    ConfigAIRecord r;
    // The cases place the fighters around these three ranges: 100 is within melee, 200 is beyond
    // melee but within the other two, 300 is beyond the defend range only, and 400 is beyond all
    // three.
    r.melee_range = 150;
    r.defend_move_range = 260;
    r.strong_atk_range = 320;
    r.action_delay = 0.5f;
    r.idle_time = 0.5f;
    return r;
  }
  /// The two fighters `distance` apart, the NPC on the right.
  void place(float distance) {
    // Both fighters take the NPC's height, so they differ only in x.
    const float y = npc->transform().position().y;
    arena.player->transform().setPosition({-distance / 2, y, 0});
    npc->transform().setPosition({distance / 2, y, 0});
  }
  /// The task set and the NPC in an idle that thinks on its first frame.
  void idleWith(TaskIndex task) {
    npc->ChangeState(npc->states.idleState);
    ai->ForceChangeTask(task);
    // Cleared after the state change, so that nothing done on entering idle can override it.
    npc->idleState->wait = false;
  }
  /// Frames until `done` holds (at most `limit`), counting the one in which it came true.
  int framesUntil(const std::function<bool()>& done, int limit = 600) {
    // The frame runs before the check, so a condition that already holds still returns 1. A result
    // of -1 means the limit passed without it.
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (done()) return n;
    }
    return -1;
  }
  void strikeNpc() {
    // The hit is chosen first and then delivered directly, without sending the player through an
    // attack state.
    arena.player->currentHitDataIndex = core::HitDataIndexName::ATK_COMBO_1;
    arena.player->hitOpponent(npc->transform().position());
  }

  NpcControl* npc = nullptr;
  AIControl* ai = nullptr;
};

TEST_F(NpcAi, ARollDrawsOnceFromTheFightsGeneratorAndSucceedsWhenTheDrawModHundredIsBelowTheRate) {
  // A copy of the generator, which advances on its own and so predicts each roll without
  // disturbing the fight's.
  engine::Random twin = arena.battle->random();
  // The remainder lies in 0..99, so rate 0 never succeeds and rates 100 and 150 always do. A draw
  // of 4237 leaves 37, which succeeds at rate 99 but not at rate 37.
  for (int rate : {0, 1, 37, 99, 100, 150}) {
    for (int i = 0; i < 300; ++i) {
      const bool expected = twin.range(0, 10000) % 100 < rate;
      ASSERT_EQ(ai->WillActive(rate), expected) << "rate " << rate << " draw " << i;
    }
  }
  // After 1800 rolls the states agree only if the certain rolls, at 0 or at 100 and above, drew a
  // number too. Skipping those draws would shift every later random choice of the fight.
  EXPECT_EQ(arena.battle->random().state(), twin.state()) << "one draw per roll, from the fight's generator";
}

TEST_F(NpcAi, WithComboFiftyAndStrongThirtyTheMeleeSplitIsFiftyThirtyTwenty) {
  // Both rates are shares of the whole. If the strong attack were rolled separately after a failed
  // combo roll, it would get 30 % of the remaining half, and the split would be 50, 15 and 35.
  ai->aiParam.atk_combo_rate = 50;
  ai->aiParam.atk_strong_rate = 30;
  int combo = 0, strong = 0, counter = 0;
  // With 20000 draws the standard deviation of a share is at most about 0.0035, so the tolerance
  // of 0.015 is more than four of them.
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    switch (ai->ChooseMeleeTask()) {
      case TaskIndex::WantToAtk:
        ++combo;
        break;
      case TaskIndex::WantToStrongAtk:
        ++strong;
        break;
      case TaskIndex::WantToCounter:
        ++counter;
        break;
      default:
        FAIL() << "not a melee task";
    }
  }
  EXPECT_NEAR(combo / double(kDraws), 0.5, 0.015);
  EXPECT_NEAR(strong / double(kDraws), 0.3, 0.015);
  EXPECT_NEAR(counter / double(kDraws), 0.2, 0.015);
}

TEST_F(NpcAi, AnIdleNpcWithoutATaskPicksOneByItsRatesDistanceAndEnergy) {
  // A rate is either 0 or 100 here, so the expected task does not depend on the draws. The first
  // two rows differ only in energy: 20 makes the NPC charge, 50 leaves it without a task.
  const struct Case {
    const char* name;
    float distance;
    float ki;
    std::function<void(ConfigAIRecord&)> rates;
    TaskIndex expected;
  } cases[] = {
      {"every rate 0, far, little energy: charges without a roll", 250, 20, [](ConfigAIRecord&) {},
       TaskIndex::WantToChargeEnergy},
      {"every rate 0, far, some energy", 250, 50, [](ConfigAIRecord&) {}, TaskIndex::None},
      {"every rate 0, close", 100, 20, [](ConfigAIRecord&) {}, TaskIndex::None},
      {"far, charge roll", 250, 50, [](ConfigAIRecord& r) { r.charge_rate = 100; },
       TaskIndex::WantToChargeEnergy},
      {"melee, combo", 100, 50,
       [](ConfigAIRecord& r) {
         // The first rate opens the melee choice and the second decides the split. With melee_rate
         // alone both shares are 0, which leaves the counter.
         r.melee_rate = 100;
         r.atk_combo_rate = 100;
       },
       TaskIndex::WantToAtk},
      {"melee, strong", 100, 50,
       [](ConfigAIRecord& r) {
         r.melee_rate = 100;
         r.atk_strong_rate = 100;
       },
       TaskIndex::WantToStrongAtk},
      {"melee, neither combo nor strong: counter", 100, 50, [](ConfigAIRecord& r) { r.melee_rate = 100; },
       TaskIndex::WantToCounter},
      {"close: never a blast", 100, 120, [](ConfigAIRecord& r) { r.normal_skill_rate = 100; },
       TaskIndex::None},
      {"far: blast", 250, 120, [](ConfigAIRecord& r) { r.normal_skill_rate = 100; },
       TaskIndex::WantToNormalMove},
      {"far: beam", 250, 120, [](ConfigAIRecord& r) { r.super_skill_rate = 100; },
       TaskIndex::WantToUltimateMove},
      {"far: ultimate", 250, 120, [](ConfigAIRecord& r) { r.ultra_skill_rate = 100; },
       TaskIndex::WantToUltraMove},
      {"one power level: never transforms", 250, 50, [](ConfigAIRecord& r) { r.transorm_rate = 100; },
       TaskIndex::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row is rebuilt for each case, or a rate raised by an earlier one would still be in
    // force.
    ai->aiParam = quietRow();
    c.rates(ai->aiParam);
    place(c.distance);
    npc->setKI(c.ki);
    idleWith(TaskIndex::None);
    // Called directly, without a frame, so exactly one round of thinking is seen: it may choose a
    // task but must not act on it yet.
    ai->IdleStateThinking();
    EXPECT_EQ(ai->currentTask, c.expected);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID) << "the task is pursued from the next frame on";
  }
}

TEST_F(NpcAi, InTrainingOrOutsideTheFightingPhaseTheIdleNpcThinksNothing) {
  // At this rate and distance a thinking NPC would certainly take a melee task, so finding none
  // shows that it did not think.
  ai->aiParam.melee_rate = 100;
  place(100);
  for (bool training : {true, false}) {
    SCOPED_TRACE(training ? "training" : "not fighting");
    npc->SetTraining(training);
    // Each pass blocks the thinking by one condition alone: first training during a running fight,
    // then no training outside one.
    arena.battle->isFighting = training;
    idleWith(TaskIndex::None);
    ai->IdleStateThinking();
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
  }
}

TEST_F(NpcAi, AnIdleNpcPursuesItsTaskAtOnceOrAfterTheActionDelay) {
  const struct Case {
    TaskIndex task;
    float distance;
    float ki;
    // When the two states differ, the task is one that waits for the action delay. An attack at
    // 100 is within the melee range of 150 and waits; at 200 the NPC walks first. The strong
    // attack does the same around 320, with 200 and 400.
    StateID now;    ///< the state right after thinking
    StateID later;  ///< after the action delay (the same when nothing is pending)
  } cases[] = {
      {TaskIndex::WantToAtk, 100, 0, StateID::IdleStateID, StateID::AtkComboStateID},
      {TaskIndex::WantToAtk, 200, 0, StateID::MoveStateID, StateID::MoveStateID},
      {TaskIndex::WantToStrongAtk, 200, 0, StateID::IdleStateID, StateID::SuperMoveStateID},
      {TaskIndex::WantToStrongAtk, 400, 0, StateID::MoveStateID, StateID::MoveStateID},
      {TaskIndex::WantToCounter, 100, 0, StateID::IdleStateID, StateID::CounterStateID},
      {TaskIndex::WantToNormalMove, 250, 100, StateID::NormalMoveStateID, StateID::NormalMoveStateID},
      {TaskIndex::WantToNormalMove, 250, 0, StateID::ChargeEnergyStateID, StateID::ChargeEnergyStateID},
      {TaskIndex::WantToUltimateMove, 250, 150, StateID::UltimateMoveStateID, StateID::UltimateMoveStateID},
      // Short of the KI the NPC charges instead: the ultra costs more than a first chapter's NPC holds.
      {TaskIndex::WantToUltimateMove, 250, 0, StateID::ChargeEnergyStateID, StateID::ChargeEnergyStateID},
      {TaskIndex::WantToUltraMove, 250, 150, StateID::ChargeEnergyStateID, StateID::ChargeEnergyStateID},
      {TaskIndex::WantToChargeEnergy, 250, 0, StateID::ChargeEnergyStateID, StateID::ChargeEnergyStateID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(core::EnumName(c.task)) + " at " + std::to_string(c.distance));
    place(c.distance);
    // The KI decides between a skill and charging: the blast starts at once with 100 and turns
    // into a charge with 0.
    npc->setKI(c.ki);
    idleWith(c.task);
    ai->IdleStateThinking();
    EXPECT_EQ(npc->stateID(), c.now);
    EXPECT_EQ(ai->isChangingState, c.now != c.later);
    // A task pursued at once has nothing pending, so the delay checks below do not apply to it.
    if (!ai->isChangingState) continue;
    // The pending change runs on the frames' scaled time: 0.5 s is 30 frames.
    EXPECT_EQ(ai->pendingState()->ID(), c.later);
    // One frame short of the delay the NPC must still be idle, and the next frame must change it.
    // Together the two checks pin the change to frame 30.
    frames(29);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    frames(1);
    EXPECT_EQ(npc->stateID(), c.later);
  }
}

TEST_F(NpcAi, AHitDuringTheActionDelayCancelsThePendingAttackAndLeavesNoTask) {
  // The pass without a hit is the control: it shows that the attack would have come within the
  // frames watched.
  for (bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "hit during the delay" : "left alone");
    place(100);
    idleWith(TaskIndex::WantToAtk);
    // Here the idle state does the thinking in its own frame, instead of the test calling it.
    frames(1);
    ASSERT_TRUE(ai->isChangingState);
    // 10 of the delay's 30 frames pass, so the hit lands while the attack is still pending.
    frames(10);
    if (hit) strikeNpc();
    bool attacked = false;
    for (int i = 0; i < 60; ++i) {
      frames(1);
      // Collected over all the frames, because a combo could start and be over before the last
      // one.
      attacked = attacked || npc->stateID() == StateID::AtkComboStateID;
    }
    EXPECT_EQ(attacked, !hit);
    if (hit) {
      EXPECT_FALSE(ai->isChangingState);
      EXPECT_EQ(ai->currentTask, TaskIndex::None);
    }
    // The next pass starts from idle again, whatever the hit or the combo left behind.
    npc->ChangeState(npc->states.idleState);
  }
}

TEST_F(NpcAi, AComboStepThatHitsChainsAtOnceAMissAfterATenthAGuardedOneAfterAFiftieth) {
  const struct Case {
    const char* name;
    bool hitOp, hitGuard;
    // Frames between the step asking the AI and the next step starting: 3 are 0.05 s and 6 are 0.1
    // s.
    int delayFrames;
  } cases[] = {{"hit", true, false, 0}, {"guarded", false, true, 3}, {"missed", false, false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(220);  // out of reach: nothing but the case's flags tells the step what it did
    npc->ChangeState(npc->states.atkComboState[0]);
    const battle::AtkReloadParam outcome(c.hitOp, c.hitGuard);
    // Hands the outcome to the running step, which passes it to the AI when its change time comes.
    npc->currentState->ReloadState(&outcome);
    // The step asks the AI once, on the first frame past its change time.
    const int asked =
        framesUntil([&] { return ai->isChangingState || npc->currentState != npc->states.atkComboState[0]; });
    // A step that never asks gives -1, and the delay checks below would mean nothing.
    ASSERT_GT(asked, 0);
    // On a hit the next step starts in the very frame of the question, so nothing was ever
    // pending.
    if (c.delayFrames == 0) {
      EXPECT_EQ(npc->currentState, npc->states.atkComboState[1]);
      continue;
    }
    EXPECT_EQ(ai->pendingState(), npc->states.atkComboState[1]);
    // Stops one frame before the delay is over: a guarded step has run 2 of its 3 frames and must
    // still be the first step.
    frames(c.delayFrames - 1);
    EXPECT_EQ(npc->currentState, npc->states.atkComboState[0])
        << core::EnumName(npc->stateID()) << " asked at " << asked;
    frames(1);
    EXPECT_EQ(npc->currentState, npc->states.atkComboState[1]);
  }
}

TEST_F(NpcAi, AComboStepCanInsteadStopOrTurnIntoAStrongAttackAndTheLastStepEndsInIdle) {
  const struct Case {
    const char* name;
    // Counts from 0, so 3 is the last of the four steps. There the AI gives up its task but leaves
    // the state alone, which runs on to its own end time.
    int step;
    bool hitOp, hitGuard;
    std::function<void(ConfigAIRecord&)> rates;
    StateID after;
    TaskIndex task;
  } cases[] = {
      {"a miss and the stop roll", 0, false, false, [](ConfigAIRecord& r) { r.stop_atk_rate = 100; },
       StateID::IdleStateID, TaskIndex::None},
      {"a guarded step and the counter-block roll", 1, false, true,
       [](ConfigAIRecord& r) { r.counter_block_rate = 100; }, StateID::IdleStateID,
       TaskIndex::WantToStrongAtk},
      {"the last step without a teleport", 3, true, false, [](ConfigAIRecord&) {}, StateID::AtkComboStateID,
       TaskIndex::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ai->aiParam = quietRow();
    c.rates(ai->aiParam);
    place(220);
    // Each case starts with the attack as its task, so both expected results, no task and the
    // strong attack, show up as a change.
    ai->ForceChangeTask(TaskIndex::WantToAtk);
    npc->ChangeState(npc->states.atkComboState[static_cast<size_t>(c.step)]);
    ai->AtkComboThinking(c.step, c.hitOp, c.hitGuard);
    EXPECT_EQ(npc->stateID(), c.after);
    EXPECT_EQ(ai->currentTask, c.task);
  }
  // The last step still ends in idle at its end time.
  const int ends = framesUntil([&] { return npc->stateID() == StateID::IdleStateID; });
  // The count began with the last case of the loop, which entered step 3 and ran no frame. That
  // case has to stay last, or the time measured would belong to another state.
  const auto& last = static_cast<battle::NPCAtkComboState*>(npc->states.atkComboState[3])->stateData();
  EXPECT_NEAR(ends / 60.0, last.endTime, 2 / 60.0);
}

TEST_F(NpcAi, ThePlayersStateChangesRaiseAlertsThatLiveForExactlyOneNpcFrame) {
  auto& p = *arena.player;
  // The change of state reaches the NPC's AI at once, before a frame has run. The next frame then
  // uses the alert up, whether or not the NPC reacted to it.
  p.ChangeState(p.states.atkComboState[0]);
  EXPECT_TRUE(ai->alertAtkCombo);
  frames(1);
  EXPECT_FALSE(ai->alertAtkCombo);
  const struct {
    StateID id;
    // A pointer to the flag, so that one loop can check a different member for each state.
    bool AIControl::*alert;
  } heard[] = {{StateID::AtkComboStateID, &AIControl::alertAtkCombo},
               {StateID::SuperMoveStateID, &AIControl::alertAtkStrong},
               {StateID::NormalMoveStateID, &AIControl::alertNormalMove},
               {StateID::CounterStateID, &AIControl::alertCounter}};
  for (const auto& h : heard) {
    npc->AlertAI(h.id);
    EXPECT_TRUE(ai->*h.alert) << core::EnumName(h.id);
    // Cleared after each row, so a flag seen in the next one was raised by that row.
    ai->ResetAlertData();
  }
  // The ultimate is announced through a call of its own, so it has no row in the table.
  npc->AlertUltimateMove();
  EXPECT_TRUE(ai->alertUltimateMove);
  ai->ResetAlertData();
  npc->AlertAI(StateID::BlockStateID);
  npc->AlertAI(StateID::IdleStateID);
  // All flags were cleared before the last two calls, so one set here could come only from the
  // block or the idle.
  EXPECT_FALSE(ai->alertAtkCombo || ai->alertAtkStrong || ai->alertNormalMove || ai->alertCounter ||
               ai->alertUltimateMove)
      << "other states are not heard";
}

TEST_F(NpcAi, AWalkingNpcReactsToTheAlertsByItsRates) {
  const struct Case {
    const char* name;
    std::function<void()> alert;
    std::function<void(ConfigAIRecord&)> rates;
    float distance;
    StateID state;
    // Read only when the expected state is the guard. In those rows the task is not checked, and
    // in the others this time is not.
    float blockTime;  ///< for a guard
    TaskIndex task;   ///< otherwise
  } cases[] = {
      {"a blast: guard 1.5 s", [&] { npc->AlertAI(StateID::NormalMoveStateID); },
       [](ConfigAIRecord& r) { r.defend_rate = 100; }, 200, StateID::BlockStateID, 1.5f,
       TaskIndex::WantToAtk},
      {"an ultimate: guard 3.5 s", [&] { npc->AlertUltimateMove(); },
       [](ConfigAIRecord& r) { r.defend_rate = 100; }, 200, StateID::BlockStateID, 3.5f,
       TaskIndex::WantToAtk},
      {"a combo near: guard 1 s", [&] { npc->AlertAI(StateID::AtkComboStateID); },
       [](ConfigAIRecord& r) { r.counter_atk_rate = 100; }, 200, StateID::BlockStateID, 1.0f,
       TaskIndex::WantToAtk},
      {"a combo beyond the defend range", [&] { npc->AlertAI(StateID::AtkComboStateID); },
       [](ConfigAIRecord& r) { r.counter_atk_rate = 100; }, 300, StateID::MoveStateID, 0,
       TaskIndex::WantToAtk},
      {"a strong attack: a combo of its own", [&] { npc->AlertAI(StateID::SuperMoveStateID); },
       [](ConfigAIRecord& r) { r.counter_strong_atk_rate = 100; }, 200, StateID::IdleStateID, 0,
       TaskIndex::WantToAtk},
      {"a counter: a strong attack", [&] { npc->AlertAI(StateID::CounterStateID); },
       [](ConfigAIRecord& r) { r.counter_counter_rate = 100; }, 200, StateID::IdleStateID, 0,
       TaskIndex::WantToStrongAtk},
      {"a blast whose guard roll fails", [&] { npc->AlertAI(StateID::NormalMoveStateID); },
       [](ConfigAIRecord&) {}, 200, StateID::MoveStateID, 0, TaskIndex::WantToAtk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ai->aiParam = quietRow();
    c.rates(ai->aiParam);
    // 200 is beyond the melee range, so the walk does not end in an attack within the one frame,
    // yet it is within the defend range of 260. The case at 300 lies outside that.
    place(c.distance);
    // The walk needs a task to pursue. In the row of the strong attack the expected task equals
    // this one, so there the idle state, instead of the walk, shows that the NPC reacted.
    ai->ForceChangeTask(TaskIndex::WantToAtk);
    npc->ChangeState(npc->states.moveState);
    // Raised after entering the walk and just before the frame, because an alert is gone after one
    // frame of the NPC.
    c.alert();
    frames(1);
    EXPECT_EQ(npc->stateID(), c.state);
    if (c.state == StateID::BlockStateID)
      EXPECT_FLOAT_EQ(npc->blockState->blockTime, c.blockTime);
    else
      EXPECT_EQ(ai->currentTask, c.task);
  }
}

TEST_F(NpcAi, AGuardLastsTheLongestTimeSetForItAndACutGuardLeavesNothingToTheNext) {
  const struct Case {
    const char* name;
    float before;    ///< set before entering
    float during;    ///< set once in the guard
    float cutAfter;  ///< an earlier guard of `before` s cut short after this many s, then `during` alone
    float lasts;
  } cases[] = {
      {"1.5 then 1.0", 1.5f, 1.0f, 0, 1.5f},
      {"1.0 then 1.5", 1.0f, 1.5f, 0, 1.5f},
      {"0.4 alone", 0.4f, 0, 0, 0.4f},
      {"a 3.5 guard cut after 0.5, then 1.0", 3.5f, 1.0f, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(300);
    // A time set before entering counts for the guard that follows. Times set for one guard are
    // not added: the longest wins, so 1.5 and 1.0 give 1.5 in either order.
    npc->blockState->SetBlockTime(c.before);
    npc->ChangeState(npc->states.blockState);
    if (c.cutAfter > 0) {
      // 0.5 s are 30 frames, so 3 s of the first guard are still left when the hit ends it.
      frames(static_cast<int>(c.cutAfter * 60));
      npc->ChangeState(npc->states.hitNormalState);  // a hit ends it early
      npc->ChangeState(npc->states.idleState);
      // If the cut guard left its 3.5 behind, this 1.0 would lose against it and the new guard
      // would last 3.5 s.
      npc->blockState->SetBlockTime(c.during);
      npc->ChangeState(npc->states.blockState);
    } else {
      npc->blockState->SetBlockTime(c.during);
    }
    const int lasted = framesUntil([&] { return npc->stateID() != StateID::BlockStateID; });
    // Allows for one frame more or less at either end of the count.
    EXPECT_NEAR(lasted / 60.0, c.lasts, 1.5 / 60);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID) << "the guard ends through the AI";
  }
}

TEST_F(NpcAi, AtMostThreeBlastsFollowOneAnotherAndAnEndedSeriesStartsTheCountAfresh) {
  // With this much energy neither the KI nor its maximum ends a series. Only the roll and the
  // limit can.
  npc->maxKI = 100000;
  int longest = 0;
  for (int series = 0; series < 200; ++series) {
    npc->setKI(10000);
    ai->ForceChangeTask(TaskIndex::WantToNormalMove);
    npc->ChangeState(npc->states.normalMoveState);
    // Entering the state is the first blast, so the count starts at 1.
    int blasts = 1;
    // The bound of 10 ends the loop if the limit does not hold, and the check below then reports
    // it.
    while (npc->stateID() == StateID::NormalMoveStateID && blasts < 10) {
      ai->NormalMoveThinging();
      // Another blast follows only if the NPC is still in the blast state after thinking.
      if (npc->stateID() == StateID::NormalMoveStateID) ++blasts;
    }
    longest = std::max(longest, blasts);
    ASSERT_LE(blasts, AIControl::kMaxBlastsInARow);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
  }
  // Three blasts need two successful rolls, 0.6 × 0.6 = 36 % of the series, so 200 series without
  // one are practically impossible.
  EXPECT_EQ(longest, AIControl::kMaxBlastsInARow) << "a 60 % roll reaches three in 200 series";

  // However the task of a series ends, the next series counts from nothing.
  const struct {
    const char* name;
    std::function<void()> end;
  } endings[] = {{"a hit", [&] { ai->ForceStopTask(); }},
                 {"the task ended", [&] { ai->EndCurrentTask(); }},
                 {"another task", [&] { ai->ForceChangeTask(TaskIndex::WantToAtk); }},
                 {"the task completed", [&] { ai->CompleteTask(); }}};
  for (const auto& e : endings) {
    SCOPED_TRACE(e.name);
    npc->setKI(10000);
    ai->ForceChangeTask(TaskIndex::WantToNormalMove);
    npc->ChangeState(npc->states.normalMoveState);
    // The count must be above 0 before the ending, or the final check would pass without anything
    // being cleared. A series that ends early is started again until one reaches 2.
    while (ai->normalMoveCount < 2) {
      ai->NormalMoveThinging();
      if (npc->stateID() != StateID::NormalMoveStateID) {  // the roll ended it early: again
        ai->ForceChangeTask(TaskIndex::WantToNormalMove);
        npc->ChangeState(npc->states.normalMoveState);
      }
    }
    e.end();
    EXPECT_EQ(ai->normalMoveCount, 0);
  }
}

TEST_F(NpcAi, WhileTheBattleIsPausedTheNpcNeitherRollsNorStepsNorCountsDownAndTheStateComesBackWhole) {
  place(100);
  idleWith(TaskIndex::WantToAtk);
  frames(1);
  ASSERT_TRUE(ai->isChangingState);
  // Both values are taken with the attack already pending, so the pause has a running delay and a
  // generator state to preserve.
  const double pending = ai->pendingSeconds();
  const std::uint64_t draws = arena.battle->random().state();
  // Only the flag is set and time keeps its normal scale, so it is the flag alone that must hold
  // the delay and the rolls.
  arena.battle->pause = true;
  frames(120);
  EXPECT_EQ(arena.battle->random().state(), draws);
  EXPECT_DOUBLE_EQ(ai->pendingSeconds(), pending);
  EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
  arena.battle->pause = false;
  // The delay goes on from what was left, with nothing lost or restarted. Rounding is needed
  // because the seconds times 60 can fall just below a whole number, and cutting it off would lose
  // a frame.
  EXPECT_EQ(framesUntil([&] { return npc->stateID() == StateID::AtkComboStateID; }),
            static_cast<int>(std::lround(pending * 60)));

  // The pause as the battle makes it (its flag and no scaled time): nothing of the fight moves.
  npc->ChangeState(npc->states.idleState);
  frames(5);
  const std::uint64_t before = arena.battle->StateHash();
  arena.battle->pause = true;
  engine.setTimeScale(0);
  frames(120);
  // The flag and the time scale are put back before comparing, so neither of them can make the
  // hashes differ.
  arena.battle->pause = false;
  engine.setTimeScale(1);
  EXPECT_EQ(arena.battle->StateHash(), before);
}

TEST_F(NpcAi, TheHashSeesTheAisTaskAlertsAndPendingChange) {
  // No frame runs in this test, so a different hash can come only from the change just made.
  const std::uint64_t base = arena.battle->StateHash();
  const std::function<void()> changes[] = {
      [&] { ai->currentTask = TaskIndex::WantToCounter; },
      [&] { ai->alertCounter = true; },
      [&] { ai->normalMoveCount = 2; },
      [&] { ai->ChangeStateAfter(npc->states.atkComboState[1], 0.1f); },
  };
  for (const auto& change : changes) {
    // Brings the AI back to its starting point, which also drops a pending change. The check
    // against the base then shows that nothing from the previous pass is left.
    ai->ForceStopTask();
    ai->ResetAlertData();
    ai->normalMoveCount = 0;
    ASSERT_EQ(arena.battle->StateHash(), base);
    change();
    EXPECT_NE(arena.battle->StateHash(), base);
  }
  ai->ForceStopTask();
  ai->ChangeStateAfter(npc->states.atkComboState[1], 0.1f);
  const std::uint64_t second = arena.battle->StateHash();
  // The same delay with another combo step. Both are combo states, so a hash of the kind of state
  // alone would not tell them apart.
  ai->ChangeStateAfter(npc->states.atkComboState[2], 0.1f);
  EXPECT_NE(arena.battle->StateHash(), second) << "which combo step is pending counts";
}

}  // namespace
