// The gifts' rules without a screen: the online chain and its video twins, the gifts' values, the
// free gifts' caps and costs, the tabs' dots and the login calendar's days and cells.
#include "shop/gifts/gift_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop::gifts {
namespace {

using S = ItemState;

// The taken value is the index of the last gift collected, -1 for none, and the next gift is ready
// at 240 seconds. Extra seconds do not open more than one: with gift 3 taken and 500 seconds
// played, only gift 4 is ready. Once index 4 is taken, all five stay collected whatever the
// seconds.
TEST(OnlineChain, OneGiftCountsDownAfterTheLastTakenTheRestWait) {
  struct Case {
    int taken, seconds;
    std::vector<S> states;
  };
  const Case cases[] = {
      {-1,
       0,
       {S::TIMER_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
      {-1,
       240,
       {S::WAIT_COLLECT, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
      {0, 100, {S::COLLECTED, S::TIMER_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
      {3, 500, {S::COLLECTED, S::COLLECTED, S::COLLECTED, S::COLLECTED, S::WAIT_COLLECT}},
      {4, 500, {S::COLLECTED, S::COLLECTED, S::COLLECTED, S::COLLECTED, S::COLLECTED}},
  };
  for (const Case& c : cases) EXPECT_EQ(OnlineStates(5, c.taken, c.seconds), c.states) << "taken " << c.taken;
}

TEST(OnlineChain, AVideoTwinOpensOnlyAfterItsPredecessor) {
  struct Case {
    const char* what;
    // Both counters hold the index of the last gift taken in their own chain, with -1 for none.
    int taken, videoCounter, seconds;
    std::vector<bool> videoTaken;
    std::vector<S> states;
  };
  const Case cases[] = {
      {"after the reset the first twin follows its online gift",
       -1,
       -1,
       10,
       {},
       {S::TIMER_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
      {"online gift 0 taken: its twin is ready",
       0,
       -1,
       10,
       {},
       {S::WAIT_COLLECT, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
      {"twin 1 waits for twin 0 although online gift 1 is ready",
       1,
       -1,
       300,
       {},
       {S::WAIT_COLLECT, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
      {"twin 0 taken: twin 1 is ready once online gift 1 is",
       1,
       0,
       300,
       {true},
       {S::COLLECTED, S::WAIT_COLLECT, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
      {"twin 0 taken, online gift 1 counting: twin 1 counts with it",
       0,
       0,
       100,
       {true},
       {S::COLLECTED, S::TIMER_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN, S::WAIT_COUNTDOWN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<S> video(5, S::WAIT_COUNTDOWN);
    std::vector<bool> taken = c.videoTaken;
    // Rows list only the leading twins, so {true} becomes twin 0 taken and the other four not.
    taken.resize(5, false);
    // The twins are derived from the online chain's states, so those are computed first; the
    // result is written into the vector passed in. With online gift 0 taken and 100 seconds
    // played, online gift 1 is counting, and twin 1 shows the same countdown because twin 0 is
    // taken.
    VideoStates(video, OnlineStates(5, c.taken, c.seconds), taken, c.taken, c.videoCounter);
    EXPECT_EQ(video, c.states);
  }
}

TEST(OnlineChain, ValuesGrowWithTheChapterAndTheTimerCountsDown) {
  using core::CurrencyType;
  // Coins grow by the base value per chapter: 500 * (2 + 1) = 1500. Gems follow a steeper rule,
  // and keys do not grow at all.
  EXPECT_EQ(OnlineValue(CurrencyType::ZENIE, 500, 2), 1500);
  EXPECT_EQ(OnlineValue(CurrencyType::GEM, 10, 2), 50);
  EXPECT_EQ(OnlineValue(CurrencyType::KEY_EPIC, 1, 2), 1);
  struct Case {
    S state;
    int seconds;
    const char* text;
  };
  // The text is 240 minus the seconds played, so 61 gives 179 seconds, or 02:59. A gift still
  // waiting for its turn shows the full 04:00 even though 100 seconds have passed, and a count
  // beyond 240 stops at 00:00.
  for (const Case c : {Case{S::WAIT_COUNTDOWN, 100, "04:00"}, Case{S::TIMER_COUNTDOWN, 0, "04:00"},
                       Case{S::TIMER_COUNTDOWN, 61, "02:59"}, Case{S::TIMER_COUNTDOWN, 239, "00:01"},
                       Case{S::TIMER_COUNTDOWN, 900, "00:00"}})
    EXPECT_EQ(OnlineTimer(c.state, c.seconds), c.text) << c.seconds;
}

// A gift with cost 3 pays on the third video of the day; paid once a day, it is then used up.
TEST(FreeGifts, AGiftPaysOnTheVideoThatCompletesItsCost) {
  struct Case {
    const char* what;
    // The rule's values are the daily cap, the cost in videos and whether it pays once a day.
    FreeGiftRule rule;
    int total, today;
    bool pays, exhausted;
  };
  const Case cases[] = {
      {"first of three", {3, 3, true}, 0, 0, false, false},
      {"second of three", {3, 3, true}, 1, 1, false, false},
      {"third of three", {3, 3, true}, 2, 2, true, false},
      {"paid today", {3, 3, true}, 3, 3, true, true},
      {"one video a gift pays each time", {5, 1, false}, 2, 2, true, false},
      {"the daily cap", {5, 1, false}, 5, 5, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The totals are counted before the video being judged, so a cost of 3 pays at total 2. The
    // answer stays true at total 3, so a caller must also ask whether the gift is exhausted; that
    // check is what blocks a further payment.
    EXPECT_EQ(FreeGiftPays(c.rule, c.total), c.pays);
    EXPECT_EQ(FreeGiftExhausted(c.rule, c.total, c.today), c.exhausted);
  }
  // Free coins add twice the base per chapter, 500 + 2 * 1000 = 2500, while free gems stay at
  // their base value.
  EXPECT_EQ(FreeValue(core::CurrencyType::ZENIE, 500, 2), 2500);
  EXPECT_EQ(FreeValue(core::CurrencyType::GEM, 20, 2), 20);
}

TEST(GiftDots, EachTabsDotMeansSomethingIsLeftToTake) {
  // Online: the seconds are played and the chain has a gift after the last one taken.
  struct OnlineCase {
    int seconds, taken, gifts;
    bool dot;
  };
  // The taken value is an index, so the last gift of five is 4 and of ten is 9; the dot needs 240
  // seconds and an index below that last one.
  for (const OnlineCase c :
       {OnlineCase{239, -1, 5, false}, OnlineCase{240, -1, 5, true}, OnlineCase{240, 3, 5, true},
        OnlineCase{240, 4, 5, false}, OnlineCase{240, 8, 10, true}, OnlineCase{240, 9, 10, false}})
    EXPECT_EQ(OnlineDot(c.seconds, c.taken, c.gifts), c.dot)
        << c.seconds << " s, taken " << c.taken << " of " << c.gifts;
  // Free: every gift (daily caps 5, 3, 5, 5) still has a video today.
  const std::vector<FreeGiftRule> rules{{5, 1, false}, {3, 3, true}, {5, 2, true}, {5, 1, false}};
  EXPECT_TRUE(FreeDot(rules, {4, 2, 4, 4}));
  // A single gift at its cap turns the dot off, even with the other three untouched.
  EXPECT_FALSE(FreeDot(rules, {0, 3, 0, 0}));
  EXPECT_FALSE(FreeDot(rules, {0, 0, 0, 5}));
  // Daily: today's gift, or tomorrow's by video.
  EXPECT_TRUE(DailyDot(false, false));
  EXPECT_TRUE(DailyDot(true, false));
  EXPECT_FALSE(DailyDot(true, true));
}

// From day 28 on, the entry is 21 plus the day modulo 7: day 40 gives 21 + 5 = 26, and the week
// stays at 3. Negative days are treated as day 0.
TEST(LoginCalendar, TheFourthWeekRepeatsFromTheFifth) {
  struct Case {
    int playedDay, week, entry;
  };
  for (const Case c : {Case{0, 0, 0}, Case{6, 0, 6}, Case{7, 1, 7}, Case{27, 3, 27}, Case{28, 3, 21},
                       Case{40, 3, 26}, Case{-3, 0, 0}}) {
    EXPECT_EQ(Week(c.playedDay), c.week) << c.playedDay;
    EXPECT_EQ(CalendarDay(c.playedDay), c.entry) << c.playedDay;
  }
  EXPECT_EQ(CalendarDay(40) % kWeekDays, 5) << "day 40 is the week's sixth cell";
}

TEST(LoginCalendar, CellsBeforeTodayAreDoneTodayCollectsTomorrowWaitsForAVideo) {
  struct Case {
    int cell;
    bool todayTaken, tomorrowTaken;
    // In these rows 0 is a later day, 1 can be collected now, 2 is done and 3 is open by video.
    int state;
    bool claims;
  };
  const Case cases[] = {
      {1, false, false, 2, false}, {2, false, false, 1, true}, {2, true, false, 2, false},
      {3, false, false, 3, true},  {3, true, false, 3, true},  {3, true, true, 2, false},
      {4, true, false, 0, false},
  };
  for (const Case& c : cases) {
    // Today is fixed at cell 2, so cell 3 is tomorrow. It can be claimed by video even while
    // today's gift is still untaken, as the row with both flags false shows.
    const CellView v = CalendarCell(c.cell, 2, c.todayTaken, c.tomorrowTaken);
    EXPECT_EQ(v.state, c.state) << "cell " << c.cell;
    EXPECT_EQ(v.claims, c.claims) << "cell " << c.cell;
  }
}

}  // namespace
}  // namespace shop::gifts
