// A real headless run: the runtime's engine with the stand-ins in a data folder, the game's
// boot scene with its service managers, and a script that waits for the house ads and asks
// for rewarded videos.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"
#include "app/runtime.h"
#include "engine/engine.h"
#include "services/purchases/in_app_manager.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

TEST(RealRun, HouseAdsLoadAndRewardedRequestsAreAnswered) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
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
  // The store is up too, with the game's product list and the catalogue's prices.
  std::string price;
  extras.finish = [&price](engine::Engine&) {
    if (auto* iap = services::InAppManager::Instance(); iap && iap->IsInitialized())
      price = iap->GetPrice("auraclash.gems.tier2", "no price");
    return 0;
  };

  ::testing::internal::CaptureStdout();
  const int status = app::runHeadless(options, "", extras);
  const std::string output = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("ads ready: interstitial yes, rewarded yes"), std::string::npos) << output;
  EXPECT_NE(output.find("rewarded X2_Win: true"), std::string::npos) << output;
  EXPECT_NE(output.find("rewarded Casino: false"), std::string::npos) << output;
  EXPECT_EQ(price, "$4.99");
}

}  // namespace
