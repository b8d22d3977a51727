/*
 * Checks the countdown timers that a CurrentUser owns: whether they count, what text they show,
 * when a restart is honoured and how they are stored. The timers hang on an optional ExpiredTime
 * compared with TrueTime::Now(), so a test moves either the expiry or the clock. Tests that need a
 * running clock call env.boot() first and then env.run(n), which plays n seconds; the others build
 * a bare CurrentUser. Saving is observed through the profile key in the engine's preferences.
 */
#include "core/time/schedules.h"

#include <gtest/gtest.h>

#include "core/profile/user_utils.h"
#include "tests/support/game_clock.h"

using namespace core;

namespace {

class SchedulesTest : public ::testing::Test {
 protected:
  testing_support::GameClockEngine env;
  engine::Preferences& prefs() { return env.engine.prefs(); }
};

TEST_F(SchedulesTest, FreshProfileFirstStartStates) {
  env.boot();
  auto& u = env.user();
  // The states are read while this array is initialised, straight after boot() and before a frame
  // runs, so the later env.run(1) cannot change them.
  struct Case {
    const char* name;
    bool counting;
  } cases[] = {
      {"CommonChest", u._CommonChestSchedule->IsCounDown()},
      {"EpicChest", u._EpicChestSchedule->IsCounDown()},
      {"FreeCoin", u._freeCoinSchedule->IsCounDown()},
      {"FreeCoinVideo", u._freeCoinVideoSchedule->IsCounDown()},
      {"FreeGem", u._freeGemSchedule->IsCounDown()},
      {"FreeGemVideo", u._freeGemVideoSchedule->IsCounDown()},
      {"FreeSpinVideo", u._FreeSpinVideoSchedule->IsCounDown()},
      {"OnlineReward", u.onlineRewardSchedule->IsCounDown()},
      {"SaleHero", u._SaleHeroSchedule->IsCountDown()},
      {"X2SuperSale", u._X2SuperSaleSchedule->IsCounDown()},
      {"Oneday", u._OnedaySchedule->IsCountDown()},
  };
  // Matched to cases by index, so a new timer needs its entry at the same place in both lists.
  const bool expected[] = {false, true, true, false, true, false, false, true, false, false, true};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].counting, expected[i]) << cases[i].name;

  // The idle-and-saved timers wrote the profile at registration.
  ASSERT_TRUE(prefs().has(UserUtils::userSaveKey));
  EXPECT_EQ(u._EpicChestSchedule->ExpiredTime, TrueTime::Now() + TimeSpan::fromDays(3));
  env.run(1);
  // One second off three days leaves 2 days 23:59:59, and the text cuts the seconds off rather
  // than rounding up to 3D.
  EXPECT_EQ(u._EpicChestSchedule->GetTimer(), "2D 23H 59M");
}

TEST_F(SchedulesTest, TimerTextsForSpansLeft) {
  env.boot();
  auto& u = env.user();
  struct Case {
    TimeSpan left;
    // Hours run past 24 here: 26 h 5 min gives 26:05:00, while the days form gives 1D 02H 05M and
    // the hms form drops the day and shows 02:05:00.
    const char* wholeHours;
    const char* days;
    const char* hms;
    const char* hmsLetters;
    const char* hm;
  } cases[] = {
      {TimeSpan::fromHours(5) + TimeSpan::fromMinutes(40) + TimeSpan::fromSeconds(12), "05:40:12",
       "0D 05H 40M", "05:40:12", "05H 40M 12S", "05:40"},
      {TimeSpan::fromHours(26) + TimeSpan::fromMinutes(5), "26:05:00", "1D 02H 05M", "02:05:00",
       "02H 05M 00S", "02:05"},
      {TimeSpan::fromMinutes(45) + TimeSpan::fromSeconds(3), "00:45:03", "0D 00H 45M", "00:45:03",
       "00H 45M 03S", "00:45"},
      {TimeSpan::fromDays(2) + TimeSpan::fromHours(3) + TimeSpan::fromMinutes(4) + TimeSpan::fromSeconds(59),
       "51:04:59", "2D 03H 04M", "03:04:59", "03H 04M 59S", "03:04"},
      {TimeSpan::fromMinutes(30), "00:30:00", "0D 00H 30M", "00:30:00", "00H 30M 00S", "00:30"},
      {TimeSpan::fromMinutes(90), "01:30:00", "0D 01H 30M", "01:30:00", "01H 30M 00S", "01:30"},
      // At the very instant of expiry the timer still counts.
      {TimeSpan{}, "00:00:00", "0D 00H 00M", "00:00:00", "00H 00M 00S", "00:00"},
      // Passed: the plain forms print negative fields, the others stop at "Timeup".
      {TimeSpan::fromSeconds(-65), "Timeup", "Timeup", "00:-01:-05", "00H -01M -05S", "00:-01"},
  };
  for (const auto& c : cases) {
    // No frame runs inside the loop, so Now() stands still and the span left is exactly c.left for
    // the reads below.
    const DateTime expiry = TrueTime::Now() + c.left;
    u._freeCoinSchedule->ExpiredTime = expiry;
    u._EpicChestSchedule->ExpiredTime = expiry;
    u._CommonChestSchedule->ExpiredTime = expiry;
    u._OnedaySchedule->ExpiredTime = expiry;
    EXPECT_EQ(u._freeCoinSchedule->GetTimer(), c.wholeHours);
    EXPECT_EQ(u._EpicChestSchedule->GetTimer(), c.days);
    EXPECT_EQ(u._CommonChestSchedule->GetTimer(), c.hms);
    EXPECT_EQ(u._OnedaySchedule->GetTimerMinutesAndHourAndSecond(), c.hms);
    EXPECT_EQ(u._OnedaySchedule->GetTimer(), c.hmsLetters);
    EXPECT_EQ(u._OnedaySchedule->GetTimerMinutesAndHour(), c.hm);
    EXPECT_EQ(u._OnedaySchedule->IsCountDown(), c.left.ticks >= 0);
  }
  // An absent expiry reads as three dots, which keeps it apart from a passed one.
  u._freeCoinSchedule->ExpiredTime.reset();
  EXPECT_EQ(u._freeCoinSchedule->GetTimer(), "...");
}

TEST_F(SchedulesTest, TextsBeforeTheTimeIsKnown) {
  CurrentUser u;
  // The expiry is set so that the dots below come from the unknown time and not from a missing
  // expiry.
  u._EpicChestSchedule->ExpiredTime = DateTime::fromCivil(2027, 1, 2);
  EXPECT_FALSE(u._EpicChestSchedule->IsCounDown());
  EXPECT_EQ(u._EpicChestSchedule->GetTimer(), "...");
  EXPECT_EQ(u._OnedaySchedule->GetTimer(), "...");
  EXPECT_THROW(u._OnedaySchedule->OnResetTimer(), std::runtime_error);
}

TEST_F(SchedulesTest, RestartOnlyWhenNotCounting) {
  env.boot();
  auto& u = env.user();
  // Counting: nothing changes and nothing is saved.
  const auto before = u._EpicChestSchedule->ExpiredTime;
  // The key is removed first because boot() already wrote it; only then does its absence below
  // show that the refused restart saved nothing.
  prefs().remove(UserUtils::userSaveKey);
  u._EpicChestSchedule->OnResetTimer();
  EXPECT_EQ(u._EpicChestSchedule->ExpiredTime, before);
  EXPECT_FALSE(prefs().has(UserUtils::userSaveKey));

  // Idle: counts from now and saves.
  u._CommonChestSchedule->OnResetTimer();
  EXPECT_EQ(u._CommonChestSchedule->ExpiredTime, TrueTime::Now() + TimeSpan::fromDays(1));
  EXPECT_TRUE(prefs().has(UserUtils::userSaveKey));

  // The super sale refills its counter only when it really restarts.
  u._X2SuperSaleSchedule->OnResetTimer();
  EXPECT_EQ(prefs().getInt(X2SuperSaleSchedule::kCounterKey), 50);
  // A counter of 7 differs from the refill value. The sale is counting by now, so the second reset
  // must leave it alone; a refill would show 50 again.
  prefs().setInt(X2SuperSaleSchedule::kCounterKey, 7);
  u._X2SuperSaleSchedule->OnResetTimer();
  EXPECT_EQ(prefs().getInt(X2SuperSaleSchedule::kCounterKey), 7);
}

TEST_F(SchedulesTest, RegisteredTimerClearsAtExpiryAndARestartedOneJustPasses) {
  env.boot();
  // A fresh profile's timers are dropped at their first tick; a loaded one stays registered.
  env.run(1);
  CurrentUser::setMain(UserUtils::ReadProfileFromDevice());
  // Taken after setMain(), because the main user is now the profile read from the device and a
  // reference from before would name the old one.
  auto& u = env.user();
  ASSERT_TRUE(u.onlineRewardSchedule->IsCounDown());  // 30 s from the first start
  // With the second already played, this makes 31 s since the first start, past the 30 s length,
  // so the expiry is cleared and the text falls back to dots.
  env.run(30);
  EXPECT_FALSE(u.onlineRewardSchedule->ExpiredTime);
  EXPECT_EQ(u.onlineRewardSchedule->GetTimer(), "...");

  // Restarted after its expiry in this run: counts again, unregistered, and stays passed.
  u.onlineRewardSchedule->OnResetTimer();
  EXPECT_TRUE(u.onlineRewardSchedule->IsCounDown());
  env.run(31);
  EXPECT_FALSE(u.onlineRewardSchedule->IsCounDown());
  // The expiry is still there, since no registration is left to clear it; hence Timeup and not the
  // dots.
  EXPECT_TRUE(u.onlineRewardSchedule->ExpiredTime);
  EXPECT_EQ(u.onlineRewardSchedule->GetTimer(), "Timeup");
}

TEST_F(SchedulesTest, XmlAndMapForms) {
  CurrentUser u;
  pugi::xml_document doc;
  auto e = doc.append_child("e");
  u._OnedaySchedule->Serialize(e);
  EXPECT_FALSE(e.attribute("time"));
  u._OnedaySchedule->ExpiredTime = DateTime{638'000'000'000'000'000};
  auto f = doc.append_child("f");
  u._OnedaySchedule->Serialize(f);
  EXPECT_STREQ(f.attribute("time").value(), "638000000000000000");

  OnedaySchedule back(&u);
  EXPECT_TRUE(back.Deserialize(f));
  EXPECT_EQ(back.ExpiredTime, u._OnedaySchedule->ExpiredTime);
  // Element e has no attribute, which counts as a valid empty timer: the call succeeds and clears
  // the expiry read before.
  EXPECT_TRUE(back.Deserialize(e));
  EXPECT_FALSE(back.ExpiredTime);
  // Refused are trailing letters, empty text, a negative number, a value too large for 64 bits,
  // and one that fits in 64 bits but is over the accepted range.
  for (const char* bad : {"12x", "", "-1", "99999999999999999999", "3155378976000000000"}) {
    f.attribute("time").set_value(bad);
    EXPECT_FALSE(back.Deserialize(f)) << bad;
  }

  const engine::Json map = u._OnedaySchedule->Serialize();
  EXPECT_EQ(map["time"], 638'000'000'000'000'000);
  // The map goes through text and back, so the number must survive printing and parsing, not just
  // copying.
  back.Deserialize(engine::parseJson(map.dump()));
  EXPECT_EQ(back.ExpiredTime, u._OnedaySchedule->ExpiredTime);
  back.Deserialize(engine::parseJson(R"({"time":null})"));
  EXPECT_FALSE(back.ExpiredTime);
}

}  // namespace
