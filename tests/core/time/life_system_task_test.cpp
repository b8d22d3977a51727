/*
 * Drives the lives countdown on a simulated clock, covering spending, regeneration, catch-up after
 * a closed app, the unlimited window and storage. The count is kept in preferences under kLifeKey,
 * while the due time and the end of the window are saved in the user's profile. Tests that need
 * earlier state therefore plant it before boot(), then advance the clock and read the results
 * back. Regeneration is driven by a registered task, so changes to the due time show only after
 * time has run.
 */
#include "core/time/life_system_task.h"

#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "core/profile/user_utils.h"
#include "tests/support/game_clock.h"

using namespace core;

namespace {

class LivesTest : public ::testing::Test {
 protected:
  testing_support::GameClockEngine env;
  engine::Preferences& prefs() { return env.engine.prefs(); }
  LifeSystemTask& lives() { return *env.user().lifeSystem; }
};

TEST_F(LivesTest, NewInstallIsFullAndSpendingStartsRegenerationWithinASecond) {
  env.boot();
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 100);
  EXPECT_TRUE(lives().IsFull());

  int changes = 0;
  DataManager::I()->OnItemChange.add([&] { ++changes; });
  lives().AddLife(-7);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 93);
  EXPECT_EQ(changes, 1);  // the counters showing lives follow
  // Spending does not set the due time itself; the task does so on its next tick, which is why a
  // second has to run first.
  EXPECT_FALSE(lives().nextLifeTime);
  env.run(1);
  ASSERT_TRUE(lives().nextLifeTime);
  const DateTime due = *lives().nextLifeTime;
  EXPECT_EQ(due - TrueTime::Now(), TimeSpan::fromMinutes(3));
  EXPECT_EQ(lives().GetTimer(), "00:03:00");
  // The due time reached storage with the profile.
  EXPECT_NE(prefs().getString(UserUtils::userSaveKey).find("<life time=\"" + due.toString() + "\""),
            std::string::npos);
  // 180 s less 55 s leaves 125 s, shown as 00:02:05. The next 125 s bring the clock exactly to the
  // due time, which is not yet past it.
  env.run(55);
  EXPECT_EQ(lives().GetTimer(), "00:02:05");
  env.run(125);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 93);  // granted on the first tick after the due time
  env.run(1);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 94);
  // The next due time counts from the previous one, not from the later tick that granted the life,
  // so late ticks add no drift.
  EXPECT_EQ(*lives().nextLifeTime, due + TimeSpan::fromMinutes(3));
}

TEST_F(LivesTest, CatchUpAfterTheAppWasClosed) {
  struct Case {
    const char* what;
    int lives;
    TimeSpan closedFor;  // since the stored due time
    int expected;
    std::optional<TimeSpan> nextDueAfterStored;
  } cases[] = {
      {"three missed", 10, TimeSpan::fromMinutes(7), 13, TimeSpan::fromMinutes(9)},
      {"capped at the ceiling", 95, TimeSpan::fromHours(1), 100, std::nullopt},
      {"one due at the load moment", 50, TimeSpan::fromMinutes(3), 52, TimeSpan::fromMinutes(6)},
  };
  // In the first case lives fell due 0, 3 and 6 minutes after the stored time, all within the 7
  // minutes closed: 10 + 3 = 13, with the next at 9. In the last, the dues at 0 and 3 minutes both
  // count, giving 52.
  for (const auto& c : cases) {
    testing_support::GameClockEngine run;
    const DateTime stored = run.deviceStart() - c.closedFor;
    {
      CurrentUser previous;
      previous.lifeSystem->nextLifeTime = stored;
      UserUtils::WriteProfileOnDevice(previous);
    }
    run.engine.prefs().setInt(LifeSystemTask::kLifeKey, c.lives);
    run.boot();
    // A tiny step moves the clock just past the load moment, so a life due exactly then is granted
    // too.
    run.engine.step(0.001);
    auto& l = *run.user().lifeSystem;
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), c.expected) << c.what;
    if (c.nextDueAfterStored) {
      ASSERT_TRUE(l.nextLifeTime) << c.what;
      EXPECT_EQ(*l.nextLifeTime - stored, *c.nextDueAfterStored) << c.what;
    } else {
      EXPECT_FALSE(l.nextLifeTime) << c.what;
    }
  }
}

TEST_F(LivesTest, CountAboveTheCeilingStopsRegeneration) {
  prefs().setInt(LifeSystemTask::kLifeKey, 90);
  env.boot();
  env.run(1);
  ASSERT_TRUE(lives().nextLifeTime);
  // Adding lives is not clamped to the ceiling of 100, so 90 + 30 gives 120.
  lives().AddLife(30);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 120);
  env.run(600);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 120);
  EXPECT_FALSE(lives().nextLifeTime);
  EXPECT_TRUE(lives().IsFull());
}

TEST_F(LivesTest, UnlimitedWindowFreezesTheCountUntilItEnds) {
  prefs().setInt(LifeSystemTask::kLifeKey, 40);
  env.boot();
  lives().SetUnlimitedLives(1, 30);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 100);
  EXPECT_EQ(lives().GetTimer(), "01:30:00");
  EXPECT_DOUBLE_EQ(lives().GetUnlimitedHours(), 1.5);
  lives().AddLife(-7);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 100);
  // The window is stored with the profile.
  EXPECT_NE(prefs().getString(UserUtils::userSaveKey).find("unlimited=\""), std::string::npos);

  // The two extra seconds let the task see that the 90 minutes have passed and clear the window.
  // The count stays at 100 afterwards and does not fall back to 40.
  env.run(90 * 60 + 2);
  EXPECT_FALSE(lives().unlimitedLivesEnd);
  lives().AddLife(-7);
  EXPECT_EQ(LifeSystemTask::LifeCurrent(), 93);
}

TEST_F(LivesTest, TaskOfAProfileNoLongerCurrentRetires) {
  env.boot();
  // Holding the profile here shows that the task retires because the profile is no longer current,
  // not because it was destroyed.
  auto old = CurrentUser::main();  // kept alive, but no longer the current profile
  CurrentUser::setMain(nullptr);
  auto registered = [&] {
    for (const auto& t : TrueTime::tasks)
      if (t == old->lifeSystem) return true;
    return false;
  };
  ASSERT_TRUE(registered());
  env.run(2);
  EXPECT_FALSE(registered());
}

TEST_F(LivesTest, XmlFormWritesTimeThenUnlimited) {
  CurrentUser u;
  u.lifeSystem->nextLifeTime = DateTime{5};
  u.lifeSystem->unlimitedLivesEnd = DateTime{7};
  pugi::xml_document doc;
  auto e = doc.append_child("life");
  u.lifeSystem->Serialize(e);
  EXPECT_EQ(std::string(e.first_attribute().name()), "time");
  EXPECT_EQ(std::string(e.last_attribute().name()), "unlimited");
  LifeSystemTask back(&u);
  ASSERT_TRUE(back.Deserialize(e));
  EXPECT_EQ(back.nextLifeTime, DateTime{5});
  EXPECT_EQ(back.unlimitedLivesEnd, DateTime{7});
  // An attribute that is present but unreadable makes the whole read fail.
  e.attribute("unlimited").set_value("soon");
  EXPECT_FALSE(back.Deserialize(e));
}

}  // namespace
