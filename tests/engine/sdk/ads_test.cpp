#include "engine/sdk/ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/sdk_fixture.h"

namespace {

namespace AdErrorCode = engine::sdk::AdErrorCode;
using engine::sdk::AdFormat;
using engine::sdk::AdInfo;
using engine::sdk::AdMediation;
using engine::sdk::AdScript;
using engine::sdk::AdStep;

/// Records every callback of one format as a word, with its error code where it has one.
struct Recorder {
  // The handlers capture this, so a Recorder must stay where it was built for as long as ads may
  // call back.
  Recorder(test::SdkFixture& f, AdMediation& ads, AdFormat format) : f(f) {
    auto& ev = ads.events(format);
    ev.loaded.add([this](const AdInfo&) { note("loaded"); });
    ev.loadFailed.add(
        [this](const std::string&, const engine::sdk::AdError& e) { note("loadFailed:" + e.codeName()); });
    ev.displayed.add([this](const AdInfo&) { note("displayed"); });
    ev.displayFailed.add(
        [this](const engine::sdk::AdError& e, const AdInfo&) { note("displayFailed:" + e.codeName()); });
    ev.clicked.add([this](const AdInfo&) { note("clicked"); });
    // The placement is kept too, so a test can check that the name given to showAd is still
    // attached when the ad closes.
    ev.hidden.add([this](const AdInfo& i) { note("hidden"), lastPlacement = i.placement; });
    ev.revenuePaid.add([this](const AdInfo&) { note("revenue"); });
    ev.rewardReceived.add([this](const engine::sdk::AdReward&, const AdInfo&) { note("reward"); });
  }
  void note(std::string what) {
    // A callback raised in the wrong place gets a suffix, so the ordinary comparison with the
    // expected words fails without a check of its own.
    if (!f.onMainThreadOutsideCall()) what += "(inside the call!)";
    seen.push_back(std::move(what));
  }
  test::SdkFixture& f;
  std::vector<std::string> seen;
  std::string lastPlacement;
};

using Seen = std::vector<std::string>;

TEST(AdMediation, HouseAdLifecycleFromInitialiseToRewardAndHidden) {
  test::SdkFixture f;
  AdMediation ads(f.engine);
  Recorder rec(f, ads, AdFormat::Rewarded);
  bool initialised = false;
  ads.initialized.add([&] { initialised = f.onMainThreadOutsideCall(); });
  // f.call marks the span of the request, and a callback arriving within it would leave
  // initialised false.
  f.call([&] { ads.initialize(); });
  f.step(0.6);
  ASSERT_TRUE(initialised);

  f.call([&] { ads.loadAd(AdFormat::Rewarded, "rv-unit"); });
  EXPECT_FALSE(ads.isAdReady(AdFormat::Rewarded, "rv-unit"));
  f.step(1.6);
  EXPECT_TRUE(ads.isAdReady(AdFormat::Rewarded, "rv-unit"));

  f.call([&] { ads.showAd(AdFormat::Rewarded, "rv-unit", "DailyGift"); });
  ASSERT_TRUE(ads.overlay());
  EXPECT_EQ(ads.overlay()->placement, "DailyGift");
  f.step(1.0);
  // One second into the show 4.0 are left, so the house ad runs for 5; the 4.1 stepped below bring
  // the total to 5.1, just past its end.
  EXPECT_NEAR(ads.overlay()->secondsLeft, 4.0, 0.05);
  EXPECT_EQ(rec.seen, (Seen{"loaded", "displayed", "revenue"}));
  f.step(4.1);
  EXPECT_FALSE(ads.overlay());
  EXPECT_EQ(rec.seen, (Seen{"loaded", "displayed", "revenue", "reward", "hidden"}));
  EXPECT_EQ(rec.lastPlacement, "DailyGift");
  EXPECT_FALSE(ads.isAdReady(AdFormat::Rewarded, "rv-unit"));  // spent
}

/// What the game and the player do once the stand-in is initialised (and, when asked, an ad is
/// loaded into "unit"), and the callbacks that follow.
struct PlayCase {
  const char* name;
  AdFormat format;
  // The load comes after the Recorder is attached, so expected then begins with "loaded".
  bool loadFirst;
  std::function<void(test::SdkFixture&, AdMediation&, Recorder&)> play;
  Seen expected;
  // Readiness of "unit" once play has returned. A show spends the ad, so this is true only where
  // play loads another.
  bool readyAfter;
};
// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) {
  *os << c.name;
}

class AdPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(AdPlay, ReachesTheCallbacksOfWhatHappened) {
  const auto& c = GetParam();
  test::SdkFixture f;
  AdMediation ads(f.engine);
  Recorder rec(f, ads, c.format);
  ads.initialize();
  f.step(0.6);
  if (c.loadFirst) {
    ads.loadAd(c.format, "unit");
    f.step(1.6);
  }
  c.play(f, ads, rec);
  EXPECT_EQ(rec.seen, c.expected);
  EXPECT_EQ(ads.isAdReady(c.format, "unit"), c.readyAfter);
  EXPECT_FALSE(ads.overlay());
}

INSTANTIATE_TEST_SUITE_P(
    Plays, AdPlay,
    ::testing::Values(PlayCase{"ClosingARewardedHouseAdEarlyEarnsNothing",
                               AdFormat::Rewarded,
                               true,
                               [](test::SdkFixture& f, AdMediation& ads, Recorder&) {
                                 ads.showAd(AdFormat::Rewarded, "unit", "Casino");
                                 f.step();
                                 // Click and close are made in one call and both callbacks wait
                                 // for the next step. The ad is cut short long before its full
                                 // time, so no "reward" is expected.
                                 f.call([&] {
                                   ads.clickOverlay();
                                   ads.closeOverlay();
                                 });
                                 f.step();
                               },
                               {"loaded", "displayed", "revenue", "clicked", "hidden"},
                               false},
                      PlayCase{"TheNextAdLoadsWhileTheLastOneShows",
                               AdFormat::Interstitial,
                               true,
                               [](test::SdkFixture& f, AdMediation& ads, Recorder&) {
                                 ads.showAd(AdFormat::Interstitial, "unit", "PopupWin");
                                 EXPECT_FALSE(
                                     ads.isAdReady(AdFormat::Interstitial, "unit"));  // taken by the show
                                 f.step();
                                 // The show has already taken the first ad, so a new one can load
                                 // behind it. The 5.1 s cover both: "loaded" comes while the first
                                 // still shows, then "hidden", and the second stays ready.
                                 ads.loadAd(AdFormat::Interstitial, "unit");
                                 f.step(5.1);
                               },
                               {"loaded", "displayed", "revenue", "loaded", "hidden"},
                               true},
                      // Said ready with nothing behind it: the show still fails, and only by its callback.
                      PlayCase{"ShowWithoutALoadedAdFailsOnALaterFrame",
                               AdFormat::Interstitial,
                               false,
                               [](test::SdkFixture& f, AdMediation& ads, Recorder& rec) {
                                 // The queue holds one answer: the first isAdReady takes the true,
                                 // the second falls back to the real state, which is false.
                                 ads.queueReadyAnswers(AdFormat::Interstitial, {true});
                                 EXPECT_TRUE(ads.isAdReady(AdFormat::Interstitial, "unit"));
                                 EXPECT_FALSE(ads.isAdReady(AdFormat::Interstitial, "unit"));
                                 f.call([&] { ads.showAd(AdFormat::Interstitial, "unit", "PauseView"); });
                                 EXPECT_TRUE(rec.seen.empty());
                                 f.step();
                               },
                               {"displayFailed:NotReady"},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
  const char* name;
  AdFormat format;
  bool show;  // else a load
  // Steps with the delay in seconds before each, counted from the previous one: in
  // RewardAfterHidden, Hidden comes at 1 and RewardReceived at 1 + 0.5 = 1.5.
  AdScript script;
  Seen expected;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class AdScriptedOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AdScriptedOrder, ReachesTheCallbacksInTheScriptedOrder) {
  const auto& c = GetParam();
  test::SdkFixture f;
  AdMediation ads(f.engine);
  Recorder rec(f, ads, c.format);
  // Neither initialize nor a load comes first: a queued script answers the request by itself, even
  // a show with no ad loaded.
  if (c.show)
    ads.queueShow(c.format, c.script);
  else
    ads.queueLoad(c.format, c.script);
  f.call([&] {
    if (c.show)
      ads.showAd(c.format, "unit", "X2_Win");
    else
      ads.loadAd(c.format, "unit");
  });
  EXPECT_TRUE(rec.seen.empty());
  // Longer than the longest script, which needs 1.5 s.
  f.step(3);
  EXPECT_EQ(rec.seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, AdScriptedOrder,
    ::testing::Values(
        OrderCase{"NoFill",
                  AdFormat::Interstitial,
                  false,
                  {{AdStep::LoadFailed, 0.5, AdErrorCode::NoFill}},
                  {"loadFailed:NoFill"}},
        OrderCase{"DisplayFailedThenHidden",
                  AdFormat::Rewarded,
                  true,
                  {{AdStep::DisplayFailed, 0, AdErrorCode::Unspecified}, {AdStep::Hidden, 0.1}},
                  {"displayFailed:Unspecified", "hidden"}},
        OrderCase{"RewardAfterHidden",
                  AdFormat::Rewarded,
                  true,
                  {{AdStep::Displayed}, {AdStep::Hidden, 1}, {AdStep::RewardReceived, 0.5}},
                  {"displayed", "hidden", "reward"}},
        OrderCase{"ClickedThenHiddenWithoutReward",
                  AdFormat::Rewarded,
                  true,
                  {{AdStep::Displayed}, {AdStep::Clicked, 0.2}, {AdStep::Hidden, 0.2}},
                  {"displayed", "clicked", "hidden"}},
        OrderCase{"RewardAndHiddenInOneFrame",
                  AdFormat::Rewarded,
                  true,
                  {{AdStep::Displayed}, {AdStep::RevenuePaid}, {AdStep::RewardReceived, 1}, {AdStep::Hidden}},
                  {"displayed", "revenue", "reward", "hidden"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
