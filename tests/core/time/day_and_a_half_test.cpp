// A day and a half of headless frames: the lives regenerate and every countdown's text moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/data/data_manager.h"
#include "tests/support/game_clock.h"

using namespace core;

namespace {

using Texts = std::array<std::string, 11>;

Texts texts(const CurrentUser& u) {
  return {u._CommonChestSchedule->GetTimer(),   u._EpicChestSchedule->GetTimer(),
          u._freeCoinSchedule->GetTimer(),      u._freeCoinVideoSchedule->GetTimer(),
          u._freeGemSchedule->GetTimer(),       u._freeGemVideoSchedule->GetTimer(),
          u._FreeSpinVideoSchedule->GetTimer(), u.onlineRewardSchedule->GetTimer(),
          u._SaleHeroSchedule->GetTimer(),      u._X2SuperSaleSchedule->GetTimer(),
          u._OnedaySchedule->GetTimer()};
}

TEST(DayAndAHalf, LivesRegenerateTheDayResetsOnceAndEveryCountdownTextMoves) {
  testing_support::GameClockEngine env;
  env.boot();
  auto& u = env.user();
  auto* data = DataManager::I();
  data->Init();
  data->setTournamentTicket(1);
  const int playedDay = data->saveData->playedDay;
  // The timers idle at first start are started too, so that all eleven count from here.
  u._CommonChestSchedule->OnResetTimer();
  u._freeCoinVideoSchedule->OnResetTimer();
  u._freeGemVideoSchedule->OnResetTimer();
  u._FreeSpinVideoSchedule->OnResetTimer();
  u._SaleHeroSchedule->OnResetTimer();
  u._X2SuperSaleSchedule->OnResetTimer();
  u.lifeSystem->AddLife(-100);
  ASSERT_EQ(LifeSystemTask::LifeCurrent(), 0);

  struct Checkpoint {
    int elapsedSeconds;
    Texts expected;
  };
  // Order: common chest, epic chest, free coin, coin video, free gem, gem video, spin video,
  // online, hero sale, super sale, one day.
  const Checkpoint checkpoints[] = {
      {20,
       {"23:59:40", "2D 23H 59M", "05:59:40", "00:01:40", "05:59:40", "00:01:40", "00:00:40", "00:00:10",
        "23H 59M 40S", "23:59:40", "23H 59M 40S"}},
      {3600,
       {"23:00:00", "2D 23H 00M", "05:00:00", "Timeup", "05:00:00", "Timeup", "Timeup", "Timeup",
        "23H 00M 00S", "23:00:00", "23H 00M 00S"}},
      {12 * 3600 + 125,
       {"11:57:55", "2D 11H 57M", "Timeup", "Timeup", "Timeup", "Timeup", "Timeup", "Timeup", "11H 57M 55S",
        "11:57:55", "11H 57M 55S"}},
      // Passed but unregistered: the plain forms count on below zero. The day was restarted by
      // the first reset check after it ran out, at 24 h 10 min.
      {25 * 3600,
       {"-01:00:00", "1D 23H 00M", "Timeup", "Timeup", "Timeup", "Timeup", "Timeup", "Timeup", "-01H 00M 00S",
        "Timeup", "23H 10M 00S"}},
      {36 * 3600,
       {"-12:00:00", "1D 12H 00M", "Timeup", "Timeup", "Timeup", "Timeup", "Timeup", "Timeup", "-12H 00M 00S",
        "Timeup", "12H 10M 00S"}},
  };

  // The routine notices the spend within a second; each life falls due 3 minutes after the
  // previous and is granted on the first tick after its due time.
  auto expectedLives = [](int s) { return s < 182 ? 0 : std::min(100, (s - 2) / 180); };
  int elapsed = 0;
  int maxSeen = 0;
  for (const auto& c : checkpoints) {
    while (elapsed < c.elapsedSeconds) {
      env.engine.step(1.0);
      ++elapsed;
      const int lives = LifeSystemTask::LifeCurrent();
      maxSeen = std::max(maxSeen, lives);
      // The main menu checks for a new day whenever it is set up: here every 10 minutes.
      if (elapsed % 600 == 0) {
        data->CheckResetNewDay();
        ASSERT_EQ(data->saveData->playedDay - playedDay, elapsed > 86400 ? 1 : 0) << "at " << elapsed << " s";
      }
      if (elapsed % 60 == 0) {
        ASSERT_EQ(lives, expectedLives(elapsed)) << "at " << elapsed << " s";
      }
    }
    EXPECT_EQ(texts(u), c.expected) << "at " << elapsed << " s";
  }
  EXPECT_EQ(maxSeen, 100);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 100);
  EXPECT_FALSE(u.lifeSystem->nextLifeTime);
  EXPECT_EQ(data->TournamentTicket(), 5);  // refilled by the one reset
}

}  // namespace
