// A real headless run: the runtime's engine with the stand-ins in a data folder, the ad
// manager as the boot scene holds it, and a script that waits for the house ads and asks for
// rewarded videos.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"
#include "app/runtime.h"
#include "engine/engine.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"

namespace fs = std::filesystem;

namespace {

TEST(RealRun, HouseAdsLoadAndRewardedRequestsAreAnswered) {
  const fs::path dir = fs::temp_directory_path() / ("auraclash-real-run-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "ads.txt") << "ads ready 10\n"
                                    "# watched to its end: the house ad ends by itself with the reward\n"
                                    "ads rewarded X2_Win\n"
                                    "ads answer 30\n"
                                    "ads ready 10\n"
                                    "# closed early: no reward\n"
                                    "ads rewarded Casino\n"
                                    "frames 30\n"
                                    "ad close\n"
                                    "ads answer 5\n"
                                    "quit\n";
  app::Options options;
  options.headless = true;
  options.dataDir = dir.string();
  options.script = (dir / "ads.txt").string();
  app::HeadlessExtras extras;
  extras.install = [](engine::Engine& e, engine::Script&) {
    e.createObject("NubrixAnalyticsManager").addComponent<services::NubrixAnalyticsManager>();
    e.createObject("AdsManager").addComponent<services::AdsManager>();
  };

  ::testing::internal::CaptureStdout();
  const int status = app::runHeadless(options, "", extras);
  const std::string output = ::testing::internal::GetCapturedStdout();
  fs::remove_all(dir);

  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("ads ready: interstitial yes, rewarded yes"), std::string::npos) << output;
  EXPECT_NE(output.find("rewarded X2_Win: true"), std::string::npos) << output;
  EXPECT_NE(output.find("rewarded Casino: false"), std::string::npos) << output;
}

}  // namespace
