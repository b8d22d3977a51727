#include "shell/boot/boot_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs.h"

namespace {

using shell::boot::UpdateRoute;

engine::Preferences memoryPrefs() {
  return engine::Preferences(std::make_unique<engine::MemoryPrefsBackend>());
}

TEST(BootLanguage, DeviceLanguageAndStoredValuePickTheSheet) {
  struct Case {
    const char* device;
    std::optional<int> stored;
    int expectedNumber;
    const char* expectedSheet;
  } cases[] = {
      {"Portuguese", std::nullopt, 28, "BDN"},
      {"Japanese", std::nullopt, 22, "Japan"},
      {"Spanish", std::nullopt, 34, "TBN"},
      {"Thai", std::nullopt, 36, "ThaiLan"},
      {"Vietnamese", std::nullopt, 39, "VietNam"},
      {"German", std::nullopt, 10, "English"},
      {"English", std::nullopt, 10, "English"},
      {"", std::nullopt, 10, "English"},
      // A stored choice wins over the device, and a number without a sheet reads English.
      {"Japanese", 39, 39, "VietNam"},
      {"Portuguese", 35, 35, "English"},
  };
  for (const auto& c : cases) {
    auto prefs = memoryPrefs();
    if (c.stored) {
      prefs.setInt("language", *c.stored);
      prefs.save();
    }
    const int chosen = shell::boot::chooseLanguage(prefs, c.device);
    EXPECT_EQ(chosen, c.expectedNumber) << c.device;
    EXPECT_STREQ(shell::boot::sheetForLanguage(chosen), c.expectedSheet) << c.device;
    // Written once when absent, made durable; a stored value is left as it was.
    EXPECT_EQ(prefs.getInt("language", -1), c.expectedNumber) << c.device;
    EXPECT_FALSE(prefs.dirty()) << c.device;
  }
}

TEST(BootPackGemOffers, KeysOneAndFourDefaultAndSaturdayReopensAll) {
  auto key = [](int i) { return "packgemx2" + std::to_string(i); };
  {
    auto prefs = memoryPrefs();
    prefs.setInt(key(1), 0);  // bought already: not reopened on a weekday
    shell::boot::applyPackGemOffers(prefs, false);
    EXPECT_EQ(prefs.getInt(key(1), -1), 0);
    EXPECT_EQ(prefs.getInt(key(4), -1), 1);
    for (int i : {0, 2, 3}) EXPECT_FALSE(prefs.has(key(i))) << i;
  }
  {
    auto prefs = memoryPrefs();
    for (int i = 0; i <= 4; ++i) prefs.setInt(key(i), 0);
    shell::boot::applyPackGemOffers(prefs, true);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(prefs.getInt(key(i), -1), 1) << i;
    EXPECT_FALSE(prefs.has(key(5)));
  }
}

TEST(BootUpdateRoute, ComparesTheBuildWithTheRemoteNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int build;
    double remote, lock;
    UpdateRoute expected;
  } cases[] = {
      {25, 30, 0, UpdateRoute::UpdateOffer},
      {25, 30, 1, UpdateRoute::UpdateLocked},
      {25, 30, 1.9, UpdateRoute::UpdateLocked},  // the lock is truncated
      {25, 30, 2, UpdateRoute::UpdateOffer},
      {25, 30, nan, UpdateRoute::UpdateOffer},
      {25, 25, 1, UpdateRoute::MainScene},
      {25, 25.9, 1, UpdateRoute::MainScene},  // the remote number is truncated too
      {25, 24, 1, UpdateRoute::MainScene},
      {25, 0, 0, UpdateRoute::MainScene},  // the built-in defaults
      // Not a number at all: no update, whatever the lock says.
      {25, inf, 1, UpdateRoute::MainScene},
      {25, -inf, 1, UpdateRoute::MainScene},
      {25, nan, 1, UpdateRoute::MainScene},
      // Beyond the integer range stays defined: far newer asks, far older does not.
      {25, 1e300, 0, UpdateRoute::UpdateOffer},
      {25, -1e300, 0, UpdateRoute::MainScene},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::boot::updateRoute(c.build, c.remote, c.lock), c.expected)
        << c.remote << " lock " << c.lock;
}

TEST(BootStoreLink, AcceptsOnlyPackageNames) {
  const std::string fallback = "com.auraclash.fighters";
  struct Case {
    const char* remote;
    bool valid;
  } cases[] = {
      {"com.auraclash.fighters", true},
      {"org.example.game_2", true},
      {"A.b", true},
      {"single", false},
      {"", false},
      {"com..game", false},
      {".com.game", false},
      {"com.game.", false},
      {"com.2game", false},  // a segment starts with a letter
      {"com._game", false},
      {"com.game&x=1", false},  // no query smuggled into the link
      {"com.game/../../etc", false},
      {"com.game;rm -rf ~", false},
      {"com.game\n", false},
      {"com.gäme", false},
      {"https://elsewhere.example", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::boot::isValidPackageName(c.remote), c.valid) << c.remote;
    EXPECT_EQ(shell::boot::storeLink(c.remote, fallback),
              std::string("market://details?id=") + (c.valid ? c.remote : fallback))
        << c.remote;
  }
}

}  // namespace
