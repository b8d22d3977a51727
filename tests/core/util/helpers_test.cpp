/*
 * Checks small helpers that share no data with one another: the shape of the screen, upper and
 * title casing by culture, the device's local time and a search through scene objects. The screen
 * and clock helpers can ask the running engine::Engine, so those tests build one and install an
 * application or a clock in it before calling. Casing depends on a static culture, which each
 * casing test sets for itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/util/a_extention_method.h"
#include "core/util/date_time_helper.h"
#include "core/util/string_extensions.h"
#include "core/util/this_platform.h"
#include "engine/app.h"
#include "engine/engine.h"

namespace {

struct Screen {
  int width, height;
  bool extraTall, tablet;
};

TEST(ThisPlatform, ScreenShapes) {
  // Extra tall goes by width over height with the limit at 2.1; tablet goes by height over width,
  // rounded to three places, so 768/1024 = 0.75 matches and 800/1280 = 0.625 does not. A screen of
  // size zero must be neither.
  const Screen cases[] = {
      {2340, 1080, true, false},   // about 2.17
      {2160, 1080, false, false},  // exactly 2.0
      {1920, 1080, false, false},  // 1.78
      {2310, 1100, true, false},   // the single-precision 2.1 itself
      {2200, 1100, false, false},  // 2.0
      {1024, 768, false, true},   {2048, 1536, false, true},
      {2732, 2048, false, true},  // 0.7496 rounds to 0.750
      {1280, 800, false, false},  // 0.625
      {0, 0, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(core::ThisPlatform::IsIphoneX(c.width, c.height), c.extraTall) << c.width << "x" << c.height;
    EXPECT_EQ(core::ThisPlatform::IsTablet(c.width, c.height), c.tablet) << c.width << "x" << c.height;
  }
}

TEST(ThisPlatform, ReadsTheRunningAppsScreen) {
  engine::Engine e;
  e.setApplication(std::make_shared<engine::Application>());
  e.app().screenWidth = 2340;
  e.app().screenHeight = 1080;
  EXPECT_TRUE(core::ThisPlatform::IsIphoneX());
  // The size changes after the first call, so the answer has to be worked out afresh and not
  // remembered.
  e.app().screenWidth = 1024;
  e.app().screenHeight = 768;
  EXPECT_FALSE(core::ThisPlatform::IsIphoneX());
  EXPECT_TRUE(core::ThisPlatform::IsTablet());
}

class StringExtensionsTest : public ::testing::Test {
 protected:
  // The culture is static and would otherwise carry over into the next test.
  void TearDown() override { core::StringExtensions::SetCulture(""); }
};

TEST_F(StringExtensionsTest, FirstCharToUpperTouchesOnlyTheFirstCharacter) {
  core::StringExtensions::SetCulture("en_US");
  EXPECT_EQ(core::StringExtensions::FirstCharToUpper("hELLO"), "HELLO");
  EXPECT_EQ(core::StringExtensions::FirstCharToUpper("a"), "A");
  EXPECT_EQ(core::StringExtensions::FirstCharToUpper("hello World"), "Hello World");
  // The first character takes two bytes in UTF-8, so the casing has to work on characters and not
  // on single bytes.
  EXPECT_EQ(core::StringExtensions::FirstCharToUpper("\xC3\xA9lan"), "\xC3\x89lan");  // élan -> Élan
  // The literal is in two pieces because a hex escape would swallow the following e as another
  // digit. Upper casing turns one character into two letters here.
  EXPECT_EQ(core::StringExtensions::FirstCharToUpper("\xC3\x9F"
                                                     "e"),
            "SSe");  // sharp s as text
  // Empty text is refused here, while ToTitleCase() hands it back unchanged.
  EXPECT_THROW(core::StringExtensions::FirstCharToUpper(""), std::invalid_argument);
}

TEST_F(StringExtensionsTest, CasingFollowsTheCulture) {
  core::StringExtensions::SetCulture("tr_TR");
  // Turkish pairs the small dotted i with a dotted capital, so the same word comes out differently
  // than under en_US.
  EXPECT_EQ(core::StringExtensions::FirstCharToUpper("istanbul"), "\xC4\xB0stanbul");  // dotted capital I
  core::StringExtensions::SetCulture("en_US");
  EXPECT_EQ(core::StringExtensions::FirstCharToUpper("istanbul"), "Istanbul");
  EXPECT_EQ(core::StringExtensions::CurrentCulture(), "en_US");
}

TEST_F(StringExtensionsTest, ToTitleCaseOfCapitals) {
  core::StringExtensions::SetCulture("en_US");
  EXPECT_EQ(core::StringExtensions::ToTitleCase("HELLO WORLD"), "Hello World");
  // Letters after the first of each word are lowered too, whereas FirstCharToUpper() leaves them.
  EXPECT_EQ(core::StringExtensions::ToTitleCase("tAP tO pLAY"), "Tap To Play");
  EXPECT_EQ(core::StringExtensions::ToTitleCase(""), "");
}

TEST(DateTimeHelper, ReadsTheEnginesDeviceClock) {
  engine::Engine e;
  auto clock = std::make_shared<engine::ManualClock>(1798761600000, 120);  // 2027-01-01 00:00 UTC, +2 h
  e.setClock(clock);
  engine::LocalDateTime now = core::DateTimeHelper::GetTimeNow();
  EXPECT_EQ(now.year, 2027);
  EXPECT_EQ(now.hour, 2);
  clock->advanceSeconds(90);
  // 90 seconds on, the local time is 02:01:30, so the minute reads 1.
  EXPECT_EQ(core::DateTimeHelper::GetTimeNow().minute, 1);
}

TEST(FindDeepChild, DepthFirstPreOrder) {
  engine::Engine e;
  auto& root = e.createObject("Root");
  auto& a = e.createObject("A", &root);
  // Built as Root, A, A1, Bone: three levels down, but under the first child, so the walk reaches
  // it before the Bone directly under Root.
  auto& deep = e.createObject("Bone", &e.createObject("A1", &a));
  e.createObject("Bone", &root);  // shallower, but under a later child
  EXPECT_EQ(core::Vandframe::AExtentionMethod::FindDeepChild(&root, "Bone"), &deep);
  EXPECT_EQ(core::Vandframe::AExtentionMethod::FindDeepChild(&root, "bone"), nullptr);  // exact match only
  EXPECT_EQ(core::Vandframe::AExtentionMethod::FindDeepChild(&root, "Root"), nullptr);  // descendants only
  EXPECT_EQ(core::Vandframe::AExtentionMethod::FindDeepChild(nullptr, "Bone"), nullptr);
}

}  // namespace
