// The menu's gifts dot shows while some gift can be taken and goes out once each is taken: an
// online reward due, a video left on every free gift today, a login gift still to take.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/data/data_manager.h"
#include "core/time/true_time.h"
#include "shell/menu/menu_checks.h"
#include "tests/support/data_manager_fixture.h"

namespace shell::menu {
namespace {

struct GiftsCase {
  std::string name;
  bool todayTaken, tomorrowTaken;
  std::array<int, 4> freeVideosToday;  ///< "daily_freegift_0".."3"; the caps are 5, 3, 5, 5
  int onlineSeconds = 0;
  int onlineTaken = 0;  ///< online rewards taken today
  bool shown;
};
void PrintTo(const GiftsCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr std::array<int, 4> kFreeUsedUp{5, 0, 0, 0};  // the first free gift has no video left

class GiftsDot : public ::testing::TestWithParam<GiftsCase> {};

TEST_P(GiftsDot, ShowsWhileAGiftCanBeTaken) {
  const GiftsCase& c = GetParam();
  testing_support::DataManagerFixture f;
  core::DataManager& data = f.start();
  auto& clock = f.engine.createObject("TrueTime").addComponent<core::TrueTime>();
  clock.time_get_online_reward = c.onlineSeconds;
  data.saveData->get_online_reward_counter = c.onlineTaken - 1;
  f.prefs().setInt("isCollectDailyGift", c.todayTaken ? 1 : 0);
  f.prefs().setInt("isCollectNextDailyGiftByAds", c.tomorrowTaken ? 1 : 0);
  for (int i = 0; i < 4; ++i)
    f.prefs().setInt("daily_freegift_" + std::to_string(i), c.freeVideosToday[static_cast<size_t>(i)]);
  EXPECT_EQ(giftsDotShown(data), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Menu, GiftsDot,
                         ::testing::Values(
                             // The login calendar, the free and online gifts used up.
                             GiftsCase{"TodaysGiftToTake", false, false, kFreeUsedUp, 0, 0, true},
                             GiftsCase{"TomorrowsGiftByVideoToTake", true, false, kFreeUsedUp, 0, 0, true},
                             GiftsCase{"BothLoginGiftsTaken", true, true, kFreeUsedUp, 0, 0, false},
                             // The free gifts: every one with a video left today, or one at its cap.
                             GiftsCase{"EveryFreeGiftHasAVideoLeft", true, true, {4, 2, 4, 4}, 0, 0, true},
                             GiftsCase{"TheSecondFreeGiftAtItsCap", true, true, {0, 3, 0, 0}, 0, 0, false},
                             GiftsCase{"TheLastFreeGiftAtItsCap", true, true, {0, 0, 0, 5}, 0, 0, false},
                             // The online chain: 240 s played and fewer than ten taken today.
                             GiftsCase{"AnOnlineRewardDue", true, true, kFreeUsedUp, 240, 9, true},
                             GiftsCase{"OnlineSecondsShort", true, true, kFreeUsedUp, 239, 0, false},
                             GiftsCase{"OnlineChainDoneToday", true, true, kFreeUsedUp, 600, 10, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace shell::menu
