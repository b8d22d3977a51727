/*
 * Drives AdsManager against a scripted mediation service and checks when it asks for ads, when it
 * shows them and what it answers. Each test builds its own AdsFixture, queues load, show or
 * readiness results where it needs them, advances time with step(), then reads call counts, logged
 * events, prefs or answers. Scripts have to be queued before the step or request that uses them.
 * The tests first follow the retries of failed loads, then the cool-down and milestones of
 * interstitials, then rewarded videos, whose callback must come once per request, also across a
 * loss of focus.
 */
#include "services/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "support/sdk_fixture.h"

namespace services {
namespace {

namespace AdErrorCode = engine::sdk::AdErrorCode;
using engine::sdk::AdCall;
using engine::sdk::AdFormat;
using engine::sdk::AdMediation;
using engine::sdk::AdScript;
using engine::sdk::AdSettings;
using engine::sdk::AdStep;
using engine::sdk::Analytics;

struct AdsFixture : test::SdkFixture {
  explicit AdsFixture(AdSettings settings = {}) {
    analytics = &engine.setService(std::make_shared<Analytics>(engine));
    engine.setService(std::make_shared<engine::sdk::RemoteConfig>(engine));
    mediation = &engine.setService(std::make_shared<AdMediation>(engine, settings));
    engine.createObject("NubrixAnalyticsManager").addComponent<NubrixAnalyticsManager>().InitializeNubrix();
    ads = &engine.createObject("AdsManager").addComponent<AdsManager>();
    ads->InterstitialAdUnitId = "inter-unit";
    ads->RewardedAdUnitId = "rv-unit";
  }
  /// Starts the manager and waits until both units hold a house ad.
  void startLoaded() {
    // The first step covers the start of the SDK, the second the loads. An ASSERT in this method
    // returns from this method alone, so the calling test goes on after a failure.
    step(0.6);
    step(1.6);
    ASSERT_TRUE(ads->isInitSdk());
    ASSERT_TRUE(ads->HasInter());
    ASSERT_TRUE(ads->IsVideoReady());
  }
  int calls(AdCall::Kind kind, AdFormat f) const { return mediation->callCount(kind, f); }
  size_t events(const std::string& name) const { return analytics->events(name).size(); }
  int pref(const char* key) { return engine.prefs().getInt(key, 0); }

  Analytics* analytics;
  AdMediation* mediation;
  AdsManager* ads;
};

// --- load retries ------------------------------------------------------------------------

struct RetryCase {
  const char* name;
  AdFormat format;
  int errorCode;
  int failures;                // scripted failing loads in a row
  std::vector<double> delays;  // seconds between one failed load and the next load
};
void PrintTo(const RetryCase& c, std::ostream* os) {
  *os << c.name;
}

class AdsRetry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(AdsRetry, FailedLoadsAreRetriedAfterTheScheduledDelays) {
  const auto& c = GetParam();
  AdsFixture f;
  for (int i = 0; i < c.failures; ++i)
    f.mediation->queueLoad(c.format, {{AdStep::LoadFailed, 0, c.errorCode}});
  // Watch frame by frame for 400 s, noting when each load is asked.
  std::vector<double> loadTimes;
  // 400 seconds at 60 frames each. The longest schedule adds up to 2 + 4 + 8 + 16 + 32 + 64 + 64 =
  // 190 seconds, so the rest of the time would reveal a retry that should not happen.
  for (int frame = 0; frame < 400 * 60; ++frame) {
    const int before = f.calls(AdCall::Kind::Load, c.format);
    f.step();
    if (f.calls(AdCall::Kind::Load, c.format) > before) loadTimes.push_back(f.engine.time().unscaledTime);
  }
  // One load more than there are delays: the first load, then one per retry. A surplus load fails
  // here, as does a missing one, and the indexing below relies on this.
  ASSERT_EQ(loadTimes.size(), c.delays.size() + 1);
  for (size_t i = 0; i < c.delays.size(); ++i)
    EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], c.delays[i], 0.05) << "retry " << i + 1;
}

// The delay doubles with each failure in a row: 2 seconds after the first, 4 after the second, 64
// after the sixth. The two formats differ beyond that: no fill ends the interstitial's attempts
// after one load, while the rewarded unit treats it as another failure.
INSTANTIATE_TEST_SUITE_P(
    Schedules, AdsRetry,
    ::testing::Values(
        // The seventh failure stops the interstitial for the run.
        RetryCase{"InterstitialStopsAfterSixRetries",
                  AdFormat::Interstitial,
                  AdErrorCode::NoNetwork,
                  7,
                  {2, 4, 8, 16, 32, 64}},
        RetryCase{"InterstitialNoFillIsNotRetried", AdFormat::Interstitial, AdErrorCode::NoFill, 1, {}},
        // The eighth load succeeds: the rewarded unit never gives up, its delay capped at 64 s.
        RetryCase{"RewardedRetriesWithACappedDelay",
                  AdFormat::Rewarded,
                  AdErrorCode::NoNetwork,
                  7,
                  {2, 4, 8, 16, 32, 64, 64}},
        RetryCase{"RewardedNoFillIsRetriedToo",
                  AdFormat::Rewarded,
                  AdErrorCode::NoFill,
                  7,
                  {2, 4, 8, 16, 32, 64, 64}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsManager, ASuccessfulLoadResetsTheRetryCount) {
  AdsFixture f;
  f.mediation->queueLoad(AdFormat::Interstitial, {{AdStep::LoadFailed, 0, AdErrorCode::NoNetwork}});
  f.mediation->queueLoad(AdFormat::Interstitial, {{AdStep::LoadFailed, 0, AdErrorCode::NoNetwork}});
  // Each step ends just past an event: the first failure by 0.7 s, the second after the 2-second
  // delay, the third load after the 4-second delay with 1.6 s to finish.
  f.step(0.7);
  EXPECT_EQ(f.ads->interstitialRetryAttempt, 1);
  f.step(2.2);
  EXPECT_EQ(f.ads->interstitialRetryAttempt, 2);
  f.step(4.2 + 1.6);  // the third load is the stand-in's house ad
  EXPECT_EQ(f.ads->interstitialRetryAttempt, 0);
  EXPECT_TRUE(f.ads->HasInter());
}

// --- interstitials -----------------------------------------------------------------------

TEST(AdsManager, InterstitialCoolDownRunsInRealTimeAlsoWhilePaused) {
  AdSettings settings;
  settings.revenuePerImpression = 0.02;
  AdsFixture f(settings);
  f.startLoaded();
  f.ads->ShowIS("PauseView");
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Interstitial), 1);
  EXPECT_EQ(f.pref(AdsManager::kTotalInterKey), 1);
  EXPECT_EQ(f.events("show_inter"), 1u);
  EXPECT_DOUBLE_EQ(f.ads->timeShowInter, 60);  // the remote default, not the 30 s constant

  f.step(10);  // the ad has ended and the next one is loaded
  ASSERT_TRUE(f.ads->HasInter());
  f.ads->ShowIS("PopupWin");
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Interstitial), 1);

  // Stopping the time scale must not stop the cool-down. 10 + 49 = 59 seconds is still below 60,
  // so the first request is refused; another 1.5 makes 60.5 and the next one shows.
  f.engine.setTimeScale(0);
  f.step(49);
  f.ads->ShowIS("PauseView");
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Interstitial), 1);
  f.step(1.5);
  f.ads->ShowIS("PauseView");
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Interstitial), 2);

  // Every paid impression is reported, in this parameter order.
  auto impressions = f.analytics->events("ad_impression");
  ASSERT_FALSE(impressions.empty());
  std::vector<std::string> names;
  for (const auto& p : impressions.front()->parameters) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                             "currency"}));
  // Indexes 2 and 4 are ad_unit_name and value in the order checked above. std::get also fixes the
  // types, as it throws when the variant holds another one.
  EXPECT_EQ(std::get<std::string>(impressions.front()->parameters[2].value), "inter-unit");
  EXPECT_DOUBLE_EQ(std::get<double>(impressions.front()->parameters[4].value), 0.02);
}

TEST(AdsManager, InterstitialNotReadyLeavesNoCoolDownAndRemoveAdsStopsThem) {
  AdsFixture f;
  f.startLoaded();
  f.mediation->queueReadyAnswers(AdFormat::Interstitial, {false});
  f.ads->ShowIS("PauseView");
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Interstitial), 0);
  // A request that showed nothing must not start the cool-down. The zero also makes the next
  // refusal meaningful: it comes from the remove-ads pack, not from waiting.
  EXPECT_DOUBLE_EQ(f.ads->timeShowInter, 0);
  EXPECT_EQ(f.pref(AdsManager::kTotalInterKey), 0);

  f.engine.prefs().setInt(AdsManager::kRemoveAdsKey, 1);
  f.ads->ShowIS("PauseView");
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Interstitial), 0);
  // Rewarded videos still play after the remove-ads pack.
  f.ads->ShowRewardBasedVideo("X2_Win", [](bool) {});
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Rewarded), 1);
}

TEST(AdsManager, MilestonesOfShownInterstitials) {
  struct Case {
    int before;
    const char* event;  // null: none
  };
  // The first number is the count stored ahead of the show, so 4 becomes 5 and reports
  // Inter_Reach_5, while 5 becomes 6 and reports nothing.
  for (const Case& c : {Case{4, "Inter_Reach_5"}, Case{5, nullptr}, Case{9, "Inter_Reach_10"},
                        Case{14, "Inter_Reach_15"}, Case{15, nullptr}}) {
    AdsFixture f;
    f.startLoaded();
    f.engine.prefs().setInt(AdsManager::kTotalInterKey, c.before);
    f.ads->ShowIS("PopupLose");
    EXPECT_EQ(f.pref(AdsManager::kTotalInterKey), c.before + 1);
    size_t reached = 0;
    for (const char* e : {"Inter_Reach_5", "Inter_Reach_10", "Inter_Reach_15"}) reached += f.events(e);
    EXPECT_EQ(reached, c.event ? 1u : 0u) << c.before;
    if (c.event) {
      EXPECT_EQ(f.events(c.event), 1u) << c.before;
    }
  }
}

// --- rewarded videos ---------------------------------------------------------------------

struct VideoCase {
  const char* name;
  AdScript script;
  bool saysReadyWithoutAd;
  // Both lists are running totals: afterFocus repeats the answers of beforeFocus. {false} in both
  // means answered in the background and not again on return.
  std::vector<bool> beforeFocus;  // answers while the app is in the background
  std::vector<bool> afterFocus;   // every answer once it is back
  int totalRv;
};
void PrintTo(const VideoCase& c, std::ostream* os) {
  *os << c.name;
}

class AdsVideoOrder : public ::testing::TestWithParam<VideoCase> {};

TEST_P(AdsVideoOrder, EveryRequestIsAnsweredExactlyOnce) {
  const auto& c = GetParam();
  AdsFixture f;
  f.startLoaded();
  // The mediation first claims an ad and then denies it, so the request passes the readiness check
  // with nothing to play and must still be answered.
  if (c.saysReadyWithoutAd) f.mediation->queueReadyAnswers(AdFormat::Rewarded, {true, false});
  f.mediation->queueShow(AdFormat::Rewarded, c.script);
  std::vector<bool> answers;
  f.ads->ShowRewardBasedVideo("X2_Win", [&](bool ok) { answers.push_back(ok); });
  // Losing focus stands for the ad covering the app. The 3 seconds outlast the scripts, of which
  // the longest takes 1.5. A grant waits for the focus to return, while a refusal is answered
  // straight away.
  f.engine.setFocus(false);
  f.step(3);
  EXPECT_EQ(answers, c.beforeFocus);
  f.engine.setFocus(true);
  f.step(0.5);
  EXPECT_EQ(answers, c.afterFocus);
  EXPECT_EQ(f.pref(AdsManager::kTotalRewardedKey), c.totalRv);
  // The callback is gone after the answer, so a late ad event has nothing left to call.
  EXPECT_FALSE(f.ads->OnVideoClosed);
  // An interstitial cannot follow a rewarded video within the cool-down.
  EXPECT_EQ(f.ads->timeShowInter > 0, c.totalRv > 0);
}

// A click counts as a full view: ClickedAndClosedEarly is granted without a RewardReceived step. A
// reward that arrives after Hidden is too late, because the request was already answered with
// false.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdsVideoOrder,
    ::testing::Values(
        VideoCase{"WatchedToTheEnd",
                  {{AdStep::Displayed}, {AdStep::RewardReceived, 1}, {AdStep::Hidden}},
                  false,
                  {},
                  {true},
                  1},
        VideoCase{"ClickedAndClosedEarly",
                  {{AdStep::Displayed}, {AdStep::Clicked, 0.2}, {AdStep::Hidden, 0.2}},
                  false,
                  {},
                  {true},
                  1},
        VideoCase{
            "ClosedWithoutReward", {{AdStep::Displayed}, {AdStep::Hidden, 1}}, false, {false}, {false}, 0},
        VideoCase{"DisplayFailedThenHidden",
                  {{AdStep::DisplayFailed, 0, AdErrorCode::Unspecified}, {AdStep::Hidden, 0.1}},
                  false,
                  {false},
                  {false},
                  0},
        VideoCase{"RewardAfterHiddenBeforeFocus",
                  {{AdStep::Displayed}, {AdStep::Hidden, 1}, {AdStep::RewardReceived, 0.5}},
                  false,
                  {false},
                  {false},
                  0},
        VideoCase{"SaysReadyWithNoAdBehindIt", {}, true, {false}, {false}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsManager, RewardedRequestsThatSkipTheVideo) {
  AdsFixture f;
  f.startLoaded();
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };

  // Nothing loaded: false at once, without a show.
  f.mediation->queueReadyAnswers(AdFormat::Rewarded, {false});
  f.ads->ShowRewardBasedVideo("Casino", record);
  EXPECT_EQ(answers, (std::vector<bool>{false}));

  // The remove-video-ads pack grants every request at once, without a video or a count.
  f.engine.prefs().setInt(AdsManager::kRemoveVideoAdsKey, 1);
  f.ads->ShowRewardBasedVideo("Casino", record);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Rewarded), 0);
  EXPECT_EQ(f.pref(AdsManager::kTotalRewardedKey), 0);
}

TEST(AdsManager, ASecondRequestAnswersTheFirstBeforeReplacingIt) {
  AdsFixture f;
  f.startLoaded();
  std::vector<std::string> answers;
  f.mediation->queueShow(AdFormat::Rewarded, {{AdStep::Displayed}});  // never ends by itself
  f.ads->ShowRewardBasedVideo("DailyGift",
                              [&](bool ok) { answers.push_back(std::string("first:") + (ok ? "1" : "0")); });
  f.step(0.5);
  f.mediation->queueReadyAnswers(AdFormat::Rewarded, {false});
  // The first video never ends, so its callback is still pending when this request arrives. It
  // gets false before the second is answered; dropping it would leave the first caller waiting for
  // good.
  f.ads->ShowRewardBasedVideo("Casino",
                              [&](bool ok) { answers.push_back(std::string("second:") + (ok ? "1" : "0")); });
  EXPECT_EQ(answers, (std::vector<std::string>{"first:0", "second:0"}));
}

TEST(AdsManager, AnEmptyLocationStillShowsTheVideo) {
  AdsFixture f;
  f.startLoaded();
  f.ads->ShowRewardBasedVideo("", [](bool) {});
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Rewarded), 1);
  EXPECT_EQ(f.events("videoAds"), 0u);
  EXPECT_EQ(f.events("show_video"), 1u);
}

TEST(AdsManager, QuittingMarksTheFirstSessionOver) {
  AdsFixture f;
  f.step();
  f.engine.quit();
  EXPECT_EQ(f.pref(AdsManager::kFirstSessionKey), 1);
}

#ifndef NDEBUG
TEST(AdsManager, DebugSwitchesGrantRewardsAndStopInterstitials) {
  AdsFixture f;
  f.startLoaded();
  bool granted = false;
  f.ads->isCheatVideo = true;
  f.ads->ShowRewardBasedVideo("Casino", [&](bool ok) { granted = ok; });
  EXPECT_TRUE(granted);
  // Switched off before TestAPK goes on, so each switch is tested alone. Neither of the two
  // requests reaches the mediation: the grant came within the call, without a show.
  f.ads->isCheatVideo = false;
  f.ads->TestAPK = true;
  f.ads->ShowIS("PauseView");
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Interstitial), 0);
  EXPECT_EQ(f.calls(AdCall::Kind::Show, AdFormat::Rewarded), 0);
}
#endif

}  // namespace
}  // namespace services
