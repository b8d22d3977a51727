// The missions' and achievements' rules without a screen: what a row shows and pays, the rows'
// order, the medal bar and its milestones, and an achievement's stage.
#include "shop/quests/quest_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop::quests {
namespace {

// Feeds hand-built records and progress to the functions that turn them into rows, row orders and
// medal texts, so the rules are checked without an engine or a saved game. The helpers mission()
// and staged() build the table's side, and note() builds the player's side of an achievement. A
// mission row comes from a record, the day's count and the chapter index; an achievement row comes
// from a record, a stage index and a count. The order functions take finished rows and return
// their indexes, sorted by state, so a row has to be worked out before it can be placed.
MissionRecord mission(TypeMission type, int target, int reward, core::CurrencyType currency) {
  MissionRecord r;
  r.idMission = type;
  r.target = target;
  r.reward = reward;
  r.reward_type = currency;
  return r;
}

// Coins pay the reward times the chapter index plus one: 100 at index 2 pays 100 × 3 = 300, and 10
// at index 0 pays 10. Gems keep the table's number at index 5, and their text has an "x" in front,
// which the coin text lacks.
TEST(MissionRows, EachRowShowsItsProgressAndPaysItsReward) {
  using core::CurrencyType;
  struct Case {
    const char* what;
    MissionRecord record;
    // Holds today's count, then whether the mission is already claimed. The claim flag outranks
    // the count: {2, true} against a target of 2 is Claimed, not Collect.
    core::DailyTaskData task;
    int mapCurrent;
    RowState state;
    std::string progress;
    int payout;
    std::string rewardText;
  };
  const Case cases[] = {
      {"coins scale with the chapter reached",
       mission(TypeMission::CASINO, 2, 100, CurrencyType::ZENIE),
       {2, false},
       2,
       RowState::Collect,
       "2/2",
       300,
       "300"},
      {"coins at the first chapter",
       mission(TypeMission::LOGIN, 1, 10, CurrencyType::ZENIE),
       {1, false},
       0,
       RowState::Collect,
       "1/1",
       10,
       "10"},
      {"gems do not scale",
       mission(TypeMission::STORY_MODE_HARD, 2, 25, CurrencyType::GEM),
       {1, false},
       5,
       RowState::Doing,
       "1/2",
       25,
       "x25"},
      {"a count past the target reads the target",
       mission(TypeMission::REVIVE, 1, 10, CurrencyType::ZENIE),
       {4, false},
       0,
       RowState::Collect,
       "1/1",
       10,
       "10"},
      {"claimed",
       mission(TypeMission::CASINO, 2, 15, CurrencyType::ZENIE),
       {2, true},
       0,
       RowState::Claimed,
       "2/2",
       15,
       "15"},
      {"a reward of no currency",
       mission(TypeMission::ALL, 8, 30, CurrencyType::MISSION_MEDAL),
       {0, false},
       0,
       RowState::Doing,
       "0/8",
       30,
       "x30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MissionRow row = MissionRowOf(c.record, c.task, c.mapCurrent);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.progress, c.progress);
    EXPECT_EQ(row.payout, c.payout);
    EXPECT_EQ(row.rewardText, c.rewardText);
    // The first case pays 300 coins but still gives 100 medals, so medals must come from the
    // record and not from the payout.
    EXPECT_EQ(row.medals, c.record.reward) << "the medals never scale";
  }
}

TEST(MissionRows, CompleteRowsComeFirstTheMissionAllAboveAllClaimedRowsLast) {
  using core::CurrencyType;
  const std::vector<MissionRecord> records{
      mission(TypeMission::LOGIN, 1, 10, CurrencyType::ZENIE),       // 0 claimed
      mission(TypeMission::CASINO, 2, 15, CurrencyType::ZENIE),      // 1 doing
      mission(TypeMission::REVIVE, 1, 10, CurrencyType::ZENIE),      // 2 collect
      mission(TypeMission::ALL, 8, 30, CurrencyType::GEM),           // 3 doing, but the mission ALL
      mission(TypeMission::SPLIT, 1, 10, CurrencyType::ZENIE),       // 4 collect
      mission(TypeMission::TOURNAMENT, 1, 20, CurrencyType::ZENIE),  // 5 claimed
  };
  // Paired with the records by index. The mission ALL stands at 2 of 8, so it leads the order by
  // its type and not by being complete.
  const std::vector<core::DailyTaskData> tasks{{1, true},  {0, false}, {1, false},
                                               {2, false}, {3, false}, {1, true}};
  std::vector<MissionRow> rows;
  for (size_t i = 0; i < records.size(); ++i) rows.push_back(MissionRowOf(records[i], tasks[i], 0));
  // Rows of equal state keep the order of the table: 2 before 4 among the complete ones, 0 before
  // 5 among the claimed ones.
  EXPECT_EQ(MissionOrder(records, rows), (std::vector<int>{3, 2, 4, 1, 0, 5}));
}

// The text prints the raw count while the fill is the count over 150, held at 1: 75 gives 0.5, and
// 200 gives "200/150" with a full bar.
TEST(MedalBar, TheTextMayPassTheBarWhichStopsFull) {
  struct Case {
    int medals;
    std::string text;
    float fill;
  };
  for (const Case& c :
       {Case{0, "0/150", 0}, Case{75, "75/150", 0.5f}, Case{150, "150/150", 1}, Case{200, "200/150", 1}}) {
    EXPECT_EQ(MedalText(c.medals), c.text);
    EXPECT_FLOAT_EQ(MedalFill(c.medals), c.fill);
  }
}

// Milestone i opens at 30 × (i + 1) medals, the threshold included. So 29 opens none, 89 opens the
// first two (30 and 60) but not the third at 90, and 150 opens all five.
TEST(MedalBar, MilestonesOpenEveryThirtyMedals) {
  struct Case {
    int medals;
    // Needs one entry for each of the kMilestones, because the loop below indexes it without a
    // check.
    std::vector<bool> reached;
  };
  const Case cases[] = {
      {29, {false, false, false, false, false}},
      {30, {true, false, false, false, false}},
      {89, {true, true, false, false, false}},
      {150, {true, true, true, true, true}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < kMilestones; ++i)
      EXPECT_EQ(MilestoneReached(i, c.medals), c.reached[static_cast<size_t>(i)])
          << c.medals << " medals, milestone " << i;
}

// Targets and rewards are parallel lists: entry i of each belongs to stage i.
MissionRecord staged(std::vector<int> targets, std::vector<int> rewards) {
  MissionRecord r;
  r.idMission = TypeMission::CASINO;
  r.targets = std::move(targets);
  r.rewards = std::move(rewards);
  r.reward_type = core::CurrencyType::GEM;
  return r;
}

// The stage is an index from 0, and a value equal to the number of stages means that all are
// claimed. The count is a running total that claiming a stage does not lower.
core::AchievementDataNote note(int stage, int count, int stages) {
  core::AchievementDataNote n("CASINO", stages);
  n.currentTarget = stage;
  n.number = count;
  return n;
}

// The stage index picks the target and the reward, and the count is cut to that target for
// display. At stage 1 with a count of 60 the row reads "50/50" and pays 40; at stage 2 no stage is
// left, so the row is Claimed but keeps the texts of stage 1.
TEST(AchievementRows, EachStageReadsItsTargetAndRewardTheLastStaysWhenDone) {
  const MissionRecord record = staged({10, 50}, {20, 40});
  struct Case {
    const char* what;
    core::AchievementDataNote note;
    RowState state;
    std::string description, progress;
    int reward;
  };
  const Case cases[] = {
      {"first stage in progress", note(0, 4, 2), RowState::Doing, "Spin 10 times", "4/10", 20},
      {"first stage reached", note(0, 60, 2), RowState::Collect, "Spin 10 times", "10/10", 20},
      {"second stage reached at once", note(1, 60, 2), RowState::Collect, "Spin 50 times", "50/50", 40},
      {"completed: the last stage's texts", note(2, 60, 2), RowState::Claimed, "Spin 50 times", "50/50", 40},
      {"a stored stage past the table", note(7, 60, 2), RowState::Claimed, "Spin 50 times", "50/50", 40},
      {"a stored stage below 0 reads as the first", note(-3, 4, 2), RowState::Doing, "Spin 10 times", "4/10",
       20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target replaces the "*" in the text, so stage 0 turns "Spin * times" into "Spin 10
    // times".
    const AchievementRow row = AchievementRowOf(record, c.note, "Spin * times");
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.description, c.description);
    EXPECT_EQ(row.progress, c.progress);
    EXPECT_EQ(row.reward, c.reward);
  }
  // Rewards shorter than the stages pay nothing rather than read past the list.
  EXPECT_EQ(AchievementRowOf(staged({10, 50}, {20}), note(1, 0, 2), "*").reward, 0);
}

// Collect comes before Doing and Doing before Claimed. Rows 1 and 3 are both in progress and keep
// their relative order.
TEST(AchievementRows, ClaimableRowsFirstCompletedRowsLast) {
  std::vector<AchievementRow> rows(4);
  rows[0].state = RowState::Claimed;
  rows[1].state = RowState::Doing;
  rows[2].state = RowState::Collect;
  rows[3].state = RowState::Doing;
  EXPECT_EQ(AchievementOrder(rows), (std::vector<int>{2, 1, 3, 0}));
}

}  // namespace
}  // namespace shop::quests
