/*
 * Pins down how a player's save record turns into JSON text and back, what a new record holds, and
 * which values are derived from the played-day count. Records are built with a fixed time, so no
 * result depends on the device clock. Reading starts from a newly constructed record and
 * overwrites it with the members that fit, while text that is not a JSON object yields no record.
 * The last test covers the date text that the record's three date members rely on.
 */
#include "core/data/game_save_data.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace core {
namespace {

// The odd 123 milliseconds are there to show up in the dates derived from this time, so a lost
// fraction or offset would be noticed.
const SaveDate kNow =
    SaveDate::fromLocal(engine::DeviceClock::breakDown(1798761600123, 60));  // 2027-01-01 01:00:00.123 +01:00

// A save as the game writes it: "playedDay_" first, the derived members, "dt" and the three date forms.
const char* kHandWritten =
    R"({"playedDay_":9,"cv":0,"stone_0":1,"stone_1":2,"stone_2":3,"stone_3":4,"stone_4":5,"stone_5":6,"stone_6":7,)"
    R"("isGetFreeVideoReward":true,"isUnlockAds":false,"get_online_reward_counter":2,"get_online_reward_counter_video":-1,)"
    R"("freeRevival":3,"commonkey":4,"epickey":5,"ticket_spin":6,"zeni":-100,"diamond":250,"buffgold":false,"dayLogin":0,)"
    R"("playedDay":9,"Week":1,"DailyGiftDay":9,"ratingCounter":1,"rewardVideoView":0,"doubleDailyTaskReward":false,)"
    R"("refreshDailyTaskReward":false,"dailyDiamondRemain":0,"zolvaneAdsWatched":0,"futureAdsWatched":0,)"
    R"("zolvane3AdsWatched":0,"blueSarnekAdsWatched":0,"totalAdsWatched":0,"totalIapPurchased":2,)"
    R"("dt":{"11":{"n":1,"ic":false},"5":{"n":5,"ic":true}},"lastHeroChoose":3,"lastLogin":"0001-01-01T00:00:00",)"
    R"("lastFreeCasino":"2025-12-27T13:33:33.1234567+07:00","starterPackTime":"2026-12-27T13:33:33.5-02:30"})";

// Comparing whole texts fixes member order and number form as well as values. Date fractions must
// keep their length: .5 stays one digit and .1234567 stays seven. The derived members have to
// agree with playedDay too: 9 gives Week 1 and DailyGiftDay 9.
TEST(GameSaveData, HandWrittenSaveReadsAndWritesBackEqual) {
  auto save = GameSaveData::fromJson(kHandWritten, kNow);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->zeni, -100);
  EXPECT_EQ(save->stone_6, 7);
  EXPECT_EQ(save->totalIapPurchased, 2);
  EXPECT_EQ(save->ratingCounter, 1);
  ASSERT_EQ(save->dailyTask.size(), 2u);
  // Task 11 stays ahead of task 5: entries keep the order of the text and are not sorted by id,
  // otherwise the written text would differ.
  EXPECT_EQ(save->dailyTask.entries()[0].first, 11);
  EXPECT_EQ((save->dailyTask.find(5)->number), 5);
  EXPECT_TRUE(save->dailyTask.find(5)->isClaimed);
  EXPECT_EQ(save->toJson(), kHandWritten);
}

TEST(GameSaveData, NewRecordAndFirstLaunchValues) {
  GameSaveData s(kNow);
  EXPECT_EQ(s.get_online_reward_counter, -1);
  EXPECT_EQ(s.get_online_reward_counter_video, -1);
  EXPECT_EQ(s.lastLogin.toText(), "0001-01-01T00:00:00");
  EXPECT_EQ(s.starterPackTime, kNow);
  // A new record dates this one year before the given time, 2027 becoming 2026, with the time of
  // day and offset unchanged.
  EXPECT_EQ(s.lastFreeCasino.toText(), "2026-01-01T01:00:00.123+01:00");
  s.ratingCounter = 4;
  s.zeni = 77;
  s.dailyTask.getOrAdd(3).number = 2;
  // Run on a record that already holds values, to show what it resets: zeni returns to 0, while
  // ratingCounter and the task entry survive.
  s.InitData(kNow);
  EXPECT_EQ(s.zeni, 0);
  EXPECT_EQ(s.ratingCounter, 4);  // kept by InitData
  EXPECT_EQ(s.dailyTask.size(), 1u);
}

// Day 9 lies in week 9 / 7 = 1 and is its own gift day. The week stops at 3: days 28 and 30 would
// be in week 4 by division, but stay in week 3 with gift days 21 and 23.
TEST(GameSaveData, DerivedWeekAndGiftDay) {
  struct Case {
    int played, week, gift;
  };
  for (auto c : {Case{0, 0, 0}, Case{9, 1, 9}, Case{30, 3, 23}, Case{28, 3, 21}}) {
    GameSaveData s(kNow);
    s.playedDay = c.played;
    EXPECT_EQ(s.Week(), c.week) << c.played;
    EXPECT_EQ(s.DailyGiftDay(), c.gift) << c.played;
  }
}

// A bad member costs only itself. The string "12" is not converted, so zeni stays 0, yet diamond
// after it is still read. The unreadable date leaves lastLogin at tick 0, which is 0001-01-01.
TEST(GameSaveData, ReadingKeepsConstructionValuesForAbsentOrMistypedMembers) {
  auto s = GameSaveData::fromJson(R"({"zeni":"12","diamond":5,"Week":3,"unknown":1,"lastLogin":"yesterday"})",
                                  kNow);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->zeni, 0);
  EXPECT_EQ(s->diamond, 5);
  EXPECT_EQ(s->Week(), 0);  // derived, never taken from the text
  EXPECT_EQ(s->get_online_reward_counter, -1);
  EXPECT_TRUE(s->dailyTask.empty());
  EXPECT_EQ(s->lastLogin.ticks, 0);
}

// Both names fill the same field, so the order in the text decides. A written save has playedDay_
// first, which makes playedDay the one that counts.
TEST(GameSaveData, LaterOfTheTwoPlayedDayMembersWins) {
  EXPECT_EQ(GameSaveData::fromJson(R"({"playedDay_":4,"playedDay":6})", kNow)->playedDay, 6);
  EXPECT_EQ(GameSaveData::fromJson(R"({"playedDay":6,"playedDay_":4})", kNow)->playedDay, 4);
}

// The array and the number are valid JSON and are still refused. The caller gets an empty result,
// not a default record that could pass for a new player's save.
TEST(GameSaveData, NonObjectTextIsNotASave) {
  for (const char* text : {"", "not json", "[1,2,3]", "{\"zeni\":", "42"})
    EXPECT_FALSE(GameSaveData::fromJson(text, kNow)) << text;
}

// Seven fraction digits are the limit, so eight are refused, as are a space in place of T, an
// offset without minutes, and 29 February in 2023, which is no leap year. Accepted text must come
// back unchanged, including its Z or offset.
TEST(SaveDate, TextForms) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (auto c : {Case{"0001-01-01T00:00:00", true}, Case{"2026-02-28T23:59:59.9999999Z", true},
                 Case{"2024-02-29T00:00:00+14:00", true}, Case{"2026-12-27T13:33:33.01-05:00", true},
                 Case{"2023-02-29T00:00:00", false}, Case{"2026-12-27 13:33:33", false},
                 Case{"2026-12-27T13:33:33.12345678", false}, Case{"2026-12-27T13:33:33+5", false}}) {
    auto d = SaveDate::parse(c.text);
    EXPECT_EQ(d.has_value(), c.ok) << c.text;
    if (d) {
      EXPECT_EQ(d->toText(), c.text);
    }
  }
  // The year before has no 29 February, so the day drops to the 28th instead of rolling over into
  // March.
  EXPECT_EQ(SaveDate::parse("2024-02-29T10:00:00")->minusOneYear().toText(), "2023-02-28T10:00:00");
}

}  // namespace
}  // namespace core
