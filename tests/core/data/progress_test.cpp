// Progress keys, daily missions and the rolling daily reset.
#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "engine/log.h"
#include "tests/support/game_clock.h"
#include "tests/support/small_tables.h"

namespace core {
namespace {

// Gives the key and reset tests a booted engine, so that a user profile exists, and a DataManager
// on top of it. The data pointer is borrowed from the engine's object and stays usable only while
// env lives.
struct DayFixture {
  testing_support::SmallTables tables;
  testing_support::GameClockEngine env;
  DataManager* data = nullptr;
  DayFixture() {
    env.boot();
    data = &env.engine.createObject("DataManager").addComponent<DataManager>();
    data->Init();
  }
  engine::Preferences& prefs() { return env.engine.prefs(); }
};

TEST(DataManagerKeys, LevelAndChapterKeysHaveTheirExactNames) {
  DayFixture f;
  auto& d = *f.data;
  d.SetCompletedLevel(3, 0, 2);
  EXPECT_EQ(f.prefs().getInt("campaign.complete.level.3.dif.0.map2"), 1);
  EXPECT_TRUE(d.GetCompletedLevel(3, 0, 2));
  f.prefs().setInt("campaign.complete.level.3.dif.0.map2", 2);
  EXPECT_FALSE(d.GetCompletedLevel(3, 0, 2));  // only 1 counts

  d.OnUnlockedLevel(14, 1, 9);
  EXPECT_EQ(f.prefs().getInt("storymode.level.14.dif.1.map9"), 1);
  d.SetStarLevel(0, 1, 4, 2);
  EXPECT_EQ(d.GetStarLevel(0, 1, 4, 2), 1);
  EXPECT_TRUE(f.prefs().has("campaign.star.level.0.dif.1.map4.st2"));
  d.SetCompletedMap3vs3(5, 0);
  EXPECT_TRUE(f.prefs().has("3vs3.complete.map5.dif.0"));
  d.Add3vs3RewardCount(1, 0);
  d.Add3vs3RewardCount(1, 0);
  EXPECT_EQ(f.prefs().getInt("3vs3.claim.count.map1.dif0"), 2);
}

TEST(DataManagerKeys, TicketsAreLimitedAndFlushed) {
  DayFixture f;
  auto& d = *f.data;
  // Each row pairs a setter with its getter, the value passed in and the value that must come
  // back. PvP tickets turn 7 into 5 and -1 into 0, boss tickets turn 4 into 3, while the video
  // count has no such limit here and keeps 9.
  struct Case {
    void (DataManager::*set)(int);
    int (DataManager::*get)() const;
    int in, stored;
  };
  for (auto c :
       {Case{&DataManager::setPvPTicket, &DataManager::PvPTicket, 7, 5},
        Case{&DataManager::setPvPTicket, &DataManager::PvPTicket, -1, 0},
        Case{&DataManager::setTournamentTicket, &DataManager::TournamentTicket, 9, 5},
        Case{&DataManager::setBossModeTicket, &DataManager::BossModeTicket, 4, 3},
        Case{&DataManager::setTotalVideoConvertTodays, &DataManager::totalVideoConvertTodays, 9, 9}}) {
    (d.*c.set)(c.in);
    EXPECT_EQ((d.*c.get)(), c.stored) << c.in;
    // A store that is not dirty right after the setter means the setter flushed by itself, so a
    // later kill cannot lose a spent ticket.
    EXPECT_FALSE(f.prefs().dirty());
  }
}

TEST(DataManagerDailyMissions, CountClaimAndCreate) {
  DayFixture f;
  auto& d = *f.data;
  int raised = 0;
  d.OnDailyQuestUpdate.add([&] { ++raised; });
  d.UpdateDailyMission(5, 2);
  EXPECT_EQ(d.GetDailyMission(5), (DailyTaskData{2, false}));
  d.UpdateDailyMission(5, 3);
  d.ClaimedDailyMission(5);
  EXPECT_EQ(d.GetDailyMission(5), (DailyTaskData{5, true}));
  // Two updates and one claim have run by now, yet the event count is 2: claiming raises nothing.
  EXPECT_EQ(raised, 2);
  // Mission 9 was never counted, so the claim has to create its entry, with number 0.
  d.ClaimedDailyMission(9);
  EXPECT_EQ(d.GetDailyMission(9), (DailyTaskData{0, true}));
  auto stored = GameSaveData::fromJson(f.prefs().getString(DataManager::kSaveKey), SaveDate{});
  EXPECT_EQ(stored->dailyTask.find(5)->number, 5);
}

// Every key the reset writes, with the value it writes.
const std::vector<std::pair<std::string, int>> kResetKeys = [] {
  // Kept as one list because spendTheDay spoils these keys and the reset test then expects the
  // values back; a key added to the daily reset belongs here as well.
  std::vector<std::pair<std::string, int>> k;
  for (int i = 0; i <= 4; ++i) k.emplace_back("mission.complete.id" + std::to_string(i), 0);
  k.emplace_back("mission.all", 0);
  k.emplace_back("counter.removeads", 3);
  k.emplace_back("counter.money", 3);
  for (int i = 0; i <= 9; ++i) k.emplace_back("counter.chapter." + std::to_string(i), 3);
  k.emplace_back("counter.supersale", 50);
  k.emplace_back("counter.combopack", 30);
  for (const char* z :
       {"remaining.spin", "remaining.x2", "remaining.freespin", "casinoview.free.today", "remainning.life"})
    k.emplace_back(z, 0);
  k.emplace_back("remaining.gempack", 5);
  k.emplace_back("remaining.coinpack", 5);
  for (int i = 0; i <= 14; ++i) k.emplace_back("remaining.rankup.hero." + std::to_string(i), 10);
  for (int i = 0; i <= 3; ++i) {
    k.emplace_back("freegift_" + std::to_string(i), 0);
    k.emplace_back("daily_freegift_" + std::to_string(i), 0);
  }
  k.emplace_back("packgemx21", 1);
  k.emplace_back("packgemx24", 1);
  for (int i = 0; i <= 4; ++i) k.emplace_back("onlinereward.itemonline" + std::to_string(i), 0);
  k.emplace_back("sorvek3.pvp.ticket", 5);
  k.emplace_back("kelvora.tournament.ticket", 5);
  k.emplace_back("kelvora.bossmode.ticket", 3);
  k.emplace_back("com.quorvan.video.convert", 5);
  k.emplace_back(TrueTime::kOnlineRewardKey, 0);
  return k;
}();

// Leaves the traces of a used day in stored keys, the saved game, the battle pass and the online
// reward clock. Adding 7 puts each listed key off its reset value, for example counter.money at 10
// instead of 3, so a key the reset skips is noticed.
void spendTheDay(DayFixture& f) {
  auto& d = *f.data;
  for (const auto& [key, value] : kResetKeys) f.prefs().setInt(key, value + 7);
  // Pack 2 is outside the reset list; at 0 it would show up as changed if the reset set it to 1
  // like packs 1 and 4.
  f.prefs().setInt("packgemx22", 0);
  d.setPvPTicket(0);
  d.setBossModeTicket(1);
  d.saveData->get_online_reward_counter = 3;
  d.saveData->get_online_reward_counter_video = 2;
  d.saveData->totalAdsWatched = 4;
  d.saveData->isGetFreeVideoReward = true;
  d.saveData->doubleDailyTaskReward = true;
  d.saveData->refreshDailyTaskReward = true;
  d.saveData->rewardVideoView = 3;
  d.UpdateDailyMission(11, 1);
  d.battlePassData.dailyProgress = 120;
  TrueTime::main->time_get_online_reward = 500;
}

TEST(DataManagerDailyReset, RollingDayRefillsAndClearsOnce) {
  DayFixture f;
  auto& d = *f.data;
  spendTheDay(f);
  d.CheckResetNewDay();  // the first day has not passed yet
  EXPECT_EQ(d.PvPTicket(), 0);
  EXPECT_EQ(d.saveData->playedDay, 0);

  // 86400 - 60 = 86340 seconds pass first, then 120 more below, so the two checks sit one minute
  // on either side of the 24 hours.
  f.env.run(24 * 3600 - 60, 60);
  d.CheckResetNewDay();
  EXPECT_EQ(d.saveData->playedDay, 0);  // a minute short of the rolling day

  f.env.run(120, 60);
  d.CheckResetNewDay();
  // The fallback -99 matches no expected value, so a key that is missing fails instead of passing
  // as 0.
  for (const auto& [key, value] : kResetKeys) EXPECT_EQ(f.prefs().getInt(key, -99), value) << key;
  EXPECT_EQ(f.prefs().getInt("packgemx22"), 0);  // only packs 1 and 4
  EXPECT_EQ(TrueTime::main->time_get_online_reward, 0);
  const auto& s = *d.saveData;
  EXPECT_EQ(s.playedDay, 1);
  EXPECT_EQ(s.get_online_reward_counter, -1);
  EXPECT_EQ(s.get_online_reward_counter_video, -1);
  EXPECT_EQ(s.totalAdsWatched, 0);
  EXPECT_FALSE(s.isGetFreeVideoReward);
  EXPECT_FALSE(s.doubleDailyTaskReward);
  EXPECT_FALSE(s.refreshDailyTaskReward);
  EXPECT_EQ(s.rewardVideoView, 0);
  EXPECT_TRUE(s.dailyTask.empty());
  EXPECT_NE(s.lastLogin.ticks, 0);
  EXPECT_EQ(d.battlePassData.day, 1);
  EXPECT_EQ(d.battlePassData.dailyProgress, 0);
  EXPECT_EQ(d.fragmentData.CoutLst(), 6);
  EXPECT_TRUE(f.env.user()._OnedaySchedule->IsCountDown());
  auto stored = GameSaveData::fromJson(f.prefs().getString(DataManager::kSaveKey), SaveDate{});
  EXPECT_EQ(stored->playedDay, 1);
  EXPECT_FALSE(f.prefs().dirty());

  // A second call within the same rolling day changes nothing.
  spendTheDay(f);
  const std::string saveBefore = d.saveData->toJson();
  const int passDay = d.battlePassData.day;
  f.env.run(3600, 60);
  d.CheckResetNewDay();
  EXPECT_EQ(d.saveData->toJson(), saveBefore);
  EXPECT_EQ(d.PvPTicket(), 0);
  EXPECT_EQ(d.battlePassData.day, passDay);

  // 3600 seconds have passed since the reset; 23 hours and a minute more make 86460, so the next
  // rolling day is over and playedDay goes to 2.
  f.env.run(23 * 3600 + 60, 60);
  d.CheckResetNewDay();
  EXPECT_EQ(d.saveData->playedDay, 2);
}

TEST(DataManagerDailyReset, DailyGiftFlags) {
  // An early collection by ad is used up by the reset and counts as the new day's gift, so
  // collected stays true; without it, yesterday's collected flag is cleared.
  struct Case {
    bool early, collected;
    bool earlyAfter, collectedAfter;
  };
  for (auto c : {Case{true, true, false, true}, Case{false, true, false, false}}) {
    DayFixture f;
    auto& d = *f.data;
    d.setIsCollectNextDailyGiftByAds(c.early);
    d.setIsCollectDailyGift(c.collected);
    f.env.run(24 * 3600 + 60, 60);
    d.CheckResetNewDay();
    EXPECT_EQ(d.isCollectNextDailyGiftByAds(), c.earlyAfter);
    EXPECT_EQ(d.isCollectDailyGift(), c.collectedAfter);
  }
}

TEST(DataManagerDailyReset, WithoutAProfileNothingIsReset) {
  // Built by hand instead of with DayFixture because env.boot() must not run: without it there is
  // no profile, and the reset leaves tickets and playedDay alone.
  testing_support::SmallTables tables;
  testing_support::GameClockEngine env;
  auto& d = env.engine.createObject("DataManager").addComponent<DataManager>();
  d.Init();
  d.setPvPTicket(1);
  engine::LogCapture log;
  d.CheckResetNewDay();
  EXPECT_EQ(d.PvPTicket(), 1);
  EXPECT_EQ(d.saveData->playedDay, 0);
}

}  // namespace
}  // namespace core
