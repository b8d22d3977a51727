/*
 * Checks how a player profile is written as XML text with a checksum, read back, and replaced by a
 * fresh one when the stored text cannot be used. ProfileText gives the text; saving puts it and
 * its checksum in the preferences, and ReadProfileFromDevice accepts it only if checksum, size,
 * structure and values all hold. A rejected text is first copied to a key of its own, so the next
 * save of the fresh profile does not destroy it. A fresh profile is stored only once the clock has
 * started.
 */
#include "core/profile/current_user.h"

#include <gtest/gtest.h>

#include "core/profile/user_utils.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "tests/support/game_clock.h"

using namespace core;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // The device id ends up in the profile text, so it is fixed here to make that text predictable.
  ProfileTest() { env.engine.app().setDeviceUniqueIdentifier("device-1"); }
  testing_support::GameClockEngine env;
  engine::Preferences& prefs() { return env.engine.prefs(); }
  std::string storedText() { return prefs().getString(UserUtils::userSaveKey); }
  // Stores the text with a checksum that matches it, so a test reaches the XML parser instead of
  // stopping at the checksum.
  void storeRaw(const std::string& text) {
    prefs().setString(UserUtils::userSaveKey, text);
    prefs().setString(UserUtils::userCheckSumKey, UserUtils::ChecksumText(UserUtils::TextChecksum(text)));
  }
};

// Schedules without a time still write their element, just without the time attribute. The reader
// rejects a profile that lacks an element, so the empty ones are part of the format and may not be
// dropped.
TEST_F(ProfileTest, TextLayoutIsExact) {
  CurrentUser u;
  u.userID = "u7";
  u.name = "Kai";
  u.currentMaxRank = 4;
  u.lastSave = DateTime{42};
  u.lifeSystem->nextLifeTime = DateTime{100};
  u.lifeSystem->unlimitedLivesEnd = DateTime{200};
  u._OnedaySchedule->ExpiredTime = DateTime{300};
  EXPECT_EQ(
      UserUtils::ProfileText(u),
      "<user lastSave=\"42\" id=\"u7\" device=\"device-1\" name=\"Kai\" cc=\"un\" currentMaxRank=\"4\">\n"
      "  <life time=\"100\" unlimited=\"200\" />\n"
      "  <onlineReward_Element />\n"
      "  <freeCoinScheduleElement />\n"
      "  <freeCoinVideoScheduleElement />\n"
      "  <freeGemScheduleElement />\n"
      "  <freeGemVideoScheduleElement />\n"
      "  <commonChestScheduleElement />\n"
      "  <epicChestScheduleElement />\n"
      "  <FreeSpinVideoScheduleElement />\n"
      "  <OnedayScheduleElement time=\"300\" />\n"
      "  <FreeX2SuperSaleScheduleElement />\n"
      "  <HeroSaleScheduleElement />\n"
      "</user>");
}

TEST_F(ProfileTest, NothingStoredGivesAFreshProfileWrittenOnceTheTimeIsKnown) {
  env.startProfile();
  auto& u = env.user();
  EXPECT_EQ(u.name, "Player");
  EXPECT_EQ(u.cc, "un");
  EXPECT_EQ(u.currentMaxRank, 1);
  EXPECT_TRUE(u.userID.empty());
  EXPECT_EQ(u.hardwareID, "device-1");
  // Nothing may be stored before the clock starts; the first write comes with startClock below.
  EXPECT_FALSE(prefs().has(UserUtils::userSaveKey));

  env.startClock();
  ASSERT_TRUE(prefs().has(UserUtils::userSaveKey));
  EXPECT_EQ(prefs().getString(UserUtils::userCheckSumKey),
            UserUtils::ChecksumText(UserUtils::TextChecksum(storedText())));
  EXPECT_EQ(storedText(), UserUtils::ProfileText(u));
  EXPECT_FALSE(prefs().dirty());  // flushed
}

TEST_F(ProfileTest, RoundTripsAndSavesTheSameTextTwice) {
  env.boot();
  auto& u = env.user();
  // The name holds characters with a meaning in XML and a non-ASCII letter, so escaping and
  // encoding both have to survive the round trip.
  u.name = "Rin <&\"> Ō";
  u.cc = "jp";
  u.currentMaxRank = 7;
  u.userID = "acc-9";
  u.lastSave = DateTime::fromCivil(2026, 12, 24, 18, 30);
  u.lifeSystem->nextLifeTime = TrueTime::Now() + TimeSpan::fromMinutes(2);
  u.Save();
  const std::string text = storedText();
  const std::string sum = prefs().getString(UserUtils::userCheckSumKey);
  // Saving again without a change must give the same bytes, so Save may not put anything into the
  // text that differs from call to call.
  u.Save();
  EXPECT_EQ(storedText(), text);
  EXPECT_EQ(prefs().getString(UserUtils::userCheckSumKey), sum);

  auto back = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(back->name, u.name);
  EXPECT_EQ(back->cc, "jp");
  EXPECT_EQ(back->currentMaxRank, 7);
  EXPECT_EQ(back->userID, "acc-9");
  EXPECT_EQ(back->lastSave, u.lastSave);
  EXPECT_EQ(back->lifeSystem->nextLifeTime, u.lifeSystem->nextLifeTime);
  EXPECT_EQ(back->_EpicChestSchedule->ExpiredTime, u._EpicChestSchedule->ExpiredTime);
  EXPECT_EQ(back->_OnedaySchedule->ExpiredTime, u._OnedaySchedule->ExpiredTime);
  // Comparing the whole text also covers the schedules that are not compared one by one above.
  EXPECT_EQ(UserUtils::ProfileText(*back), text);
}

TEST_F(ProfileTest, DamagedOrIncompleteStoredTextGivesAFreshProfileAndIsKeptAside) {
  CurrentUser stored;
  stored.name = "Kai";
  stored._EpicChestSchedule->ExpiredTime = DateTime{123456};
  const std::string good = UserUtils::ProfileText(stored);
  // The searched text must occur in the good profile: for a missing one, find returns npos and
  // replace throws out_of_range. A change to the layout therefore shows up here first.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Only the first case carries a wrong checksum, that of the good text. The others have a
  // matching one, so the parser or the size check must reject them. 4294967296 is 2^32, which a
  // plain cast to 32 bits would turn into 0. Cutting three characters leaves the text ending in
  // "</us". Trailing spaces are legal XML, so the size limit alone can refuse the last case.
  struct Case {
    const char* what;
    std::string text;
    bool validChecksum;
  } cases[] = {
      {"one changed character", replaced("Kai", "Kal"), false},
      {"element missing", replaced("  <HeroSaleScheduleElement />\n", ""), true},
      {"time not a number", replaced("123456", "12x456"), true},
      {"tick count out of range", replaced("123456", "3155378976000000000"), true},
      {"rank not a number", replaced("currentMaxRank=\"1\"", "currentMaxRank=\"one\""), true},
      {"rank beyond 32 bits", replaced("currentMaxRank=\"1\"", "currentMaxRank=\"4294967296\""), true},
      {"not well-formed", good.substr(0, good.size() - 3), true},
      {"too large", good + std::string(UserUtils::kMaxProfileBytes, ' '), true},
  };
  for (const auto& c : cases) {
    testing_support::GameClockEngine run;
    auto& p = run.engine.prefs();
    p.setString(UserUtils::userSaveKey, c.text);
    p.setString(UserUtils::userCheckSumKey, c.validChecksum
                                                ? UserUtils::ChecksumText(UserUtils::TextChecksum(c.text))
                                                : UserUtils::ChecksumText(UserUtils::TextChecksum(good)));
    // Lives are stored under their own key outside the profile text, so they must still be 42
    // after the profile has been rejected.
    p.setInt(LifeSystemTask::kLifeKey, 42);
    engine::LogCapture log;
    run.startProfile();
    EXPECT_EQ(run.user().name, "Player") << c.what;
    // The good text sets this time, so an empty one shows that nothing from a half-read profile
    // was carried over.
    EXPECT_FALSE(run.user()._EpicChestSchedule->ExpiredTime) << c.what;
    EXPECT_TRUE(log.contains(engine::LogKind::Warning, "fresh")) << c.what;
    EXPECT_EQ(p.getString(UserUtils::rejectedSaveKey), c.text) << c.what;
    EXPECT_EQ(LifeSystemTask::LifeCurrent(), 42) << c.what;
  }
}

// Each rejected profile keeps a copy of its own, with its checksum; before, the next rejection
// replaced the one kept. A profile stored as a number is rejected and kept as it is.
TEST(ProfileRejections, EachRejectedProfileIsKeptUnderItsOwnKey) {
  testing_support::GameClockEngine run;
  auto& p = run.engine.prefs();
  const engine::PrefValue rejected[] = {std::string("<user first"), std::string("<user second"),
                                        engine::PrefValue(7)};
  // The write at the end of the round puts a valid profile in the main key, which the next round
  // overwrites with another bad value. The rejected ones must therefore land on the base key, then
  // .1, then .2, and the checksum goes to the same key with an added @.
  for (const auto& value : rejected) {
    p.set(UserUtils::userSaveKey, value);
    p.setString(UserUtils::userCheckSumKey, "1");
    engine::LogCapture log;
    auto user = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(user->name, "Player");
    UserUtils::WriteProfileOnDevice(*user);  // the fresh profile's first save takes the main key
  }
  const std::string base = UserUtils::rejectedSaveKey;
  EXPECT_EQ(*p.find(base), rejected[0]);
  EXPECT_EQ(*p.find(base + ".1"), rejected[1]);
  EXPECT_EQ(*p.find(base + ".2"), rejected[2]);
  EXPECT_EQ(p.getString(base + ".1@"), "1");
  // The fresh profile written last reads back as itself, with nothing more set aside.
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->name, "Player");
  EXPECT_FALSE(p.has(base + ".3"));
}

// The profile was written as device-2 but is read on device-1. The id must stay device-2, which
// also proves the text was accepted, since a fresh profile would carry device-1. The length 13
// covers name="Player" with its quotes.
TEST_F(ProfileTest, StoredDeviceIsKeptAndEntitiesAreNotExpanded) {
  CurrentUser other;
  other.hardwareID = "device-2";
  std::string text = UserUtils::ProfileText(other);
  text = "<!DOCTYPE user [<!ENTITY big \"boom\">]>\n" + text;
  text.replace(text.find("name=\"Player\""), 13, "name=\"&big;\"");
  storeRaw(text);
  env.startProfile();
  EXPECT_EQ(env.user().hardwareID, "device-2");
  EXPECT_EQ(env.user().name.find("boom"), std::string::npos);
}

TEST_F(ProfileTest, ClearDataInstallsAFreshProfileInItsFirstStartStates) {
  env.boot();
  auto& assistant = *ProfileAssistant::main;
  env.user().name = "Kai";
  // Starts the common chest's countdown, so that finding it stopped after ClearData means the
  // state was really reset. The epic chest is the opposite case and counts down from the start.
  env.user()._CommonChestSchedule->OnResetTimer();
  assistant.ClearData();
  EXPECT_EQ(env.user().name, "Player");
  EXPECT_FALSE(env.user()._CommonChestSchedule->IsCounDown());
  EXPECT_TRUE(env.user()._EpicChestSchedule->IsCounDown());
  env.user().Save();
  auto back = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(back->name, "Player");
  EXPECT_FALSE(back->_CommonChestSchedule->ExpiredTime);
  // The new profile's tasks replaced the old ones in the clock.
  EXPECT_EQ(TrueTime::tasks.size(), 12u);
}

}  // namespace
