/*
 * Checks the values the remote object answers before a fetch, after a failed one and after a
 * successful one. A test queues a fetch outcome on the RemoteConfig service, calls Init on the
 * remote and steps the engine until the fetch has ended; the getters then give fetched values or
 * defaults. Most tests build a remote of their own, while the coin reward test uses the one inside
 * the analytics manager, because the game manager reads from there.
 */
#include <gtest/gtest.h>

#include "core/game/game_manager.h"
#include "engine/log.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "services/remote/nubrix_remote.h"
#include "support/sdk_fixture.h"

namespace services {
namespace {

using engine::sdk::FetchOutcome;
using engine::sdk::LastFetchStatus;
using engine::sdk::RemoteConfig;
using engine::sdk::TaskState;

// The manager is initialised directly, without the dependency check, so a remote can fetch as soon
// as its Init is called.
struct RemoteFixture : test::SdkFixture {
  RemoteFixture() {
    engine.setService(std::make_shared<engine::sdk::Analytics>(engine));
    config = &engine.setService(std::make_shared<RemoteConfig>(engine));
    manager = &engine.createObject("NubrixAnalyticsManager").addComponent<NubrixAnalyticsManager>();
    manager->InitializeNubrix();
  }
  RemoteConfig* config;
  NubrixAnalyticsManager* manager;
};

// Shared by the tests before a fetch and after failed ones, so both states are held to the same
// defaults.
void expectDefaults(const NubrixRemote& r) {
  EXPECT_EQ(r.TimeShowInter(), 60);
  EXPECT_EQ(r.xCoin_Win(), 200);
  EXPECT_EQ(r.base_CoinWin(), 1500);
  EXPECT_EQ(r.base_CoinMapWin(), 500);
  EXPECT_EQ(r.ShowPackInGame(), 5);
  EXPECT_FALSE(r.isTutorial_SkipAd());
  EXPECT_TRUE(r.SHOW_IS_START_LEVEL());
  EXPECT_TRUE(r.IsSendEvent());
  EXPECT_FALSE(r.IsShowButtonTry());
  EXPECT_EQ(r.app_id_android(), NubrixRemote::RemoteValue::APPID_ANDROID);
  EXPECT_EQ(r.app_id_ios(), NubrixRemote::RemoteValue::APPID_IOS);
  EXPECT_DOUBLE_EQ(r.GetDoubleValue(NubrixRemote::RemoteKey::VersionCurrent, 0), 0);
  EXPECT_DOUBLE_EQ(r.GetDoubleValue(NubrixRemote::RemoteKey::LockUpdate, 0), 0);
  EXPECT_FALSE(r.isTest_IAP());
  EXPECT_FALSE(r.isLockFeature());
}

TEST(NubrixRemote, TwentyFiveKeysAnswerTheirDefaultsBeforeAFetch) {
  RemoteFixture f;
  NubrixRemote remote(f.engine);
  ASSERT_EQ(remote.defaults.size(), 25u);
  EXPECT_EQ(remote.defaults[10].first, "xcoin_win");
  engine::LogCapture log;
  expectDefaults(remote);
  // Asking too early is not an error: the getter logs a warning that names the default it returns,
  // here 60.
  EXPECT_TRUE(log.contains(engine::LogKind::Warning,
                           "[NubrixRemote] GetLongValue: Nubrix chưa khởi tạo hoặc bị null. "
                           "Trả về giá trị mặc định (60)."));
}

TEST(NubrixRemote, FailedFetchesKeepTheDefaultsForTheRun) {
  // For a faulted or cancelled task the state alone decides the message; for a completed one the
  // failure reason picks it.
  struct Case {
    TaskState task;
    LastFetchStatus status;
    engine::sdk::FetchFailureReason reason;
    const char* error;
  };
  for (auto c :
       {Case{TaskState::Faulted,
             LastFetchStatus::Failure,
             {},
             "Nubrix Remote Config fetch encountered an error"},
        Case{TaskState::Cancelled, LastFetchStatus::Failure, {}, "Nubrix Remote Config fetch was canceled."},
        Case{TaskState::Completed, LastFetchStatus::Failure, engine::sdk::FetchFailureReason::Throttled,
             "Fetch throttled until"},
        Case{TaskState::Completed, LastFetchStatus::Failure, engine::sdk::FetchFailureReason::Error,
             "Fetch failed for an unknown reason."}}) {
    RemoteFixture f;
    FetchOutcome o;
    o.task = c.task;
    o.status = c.status;
    o.failureReason = c.reason;
    // The failed outcomes carry values too, and 5 differs from the default of 60, so a value let
    // through by a failed fetch would show.
    o.values = {{"time_show_inter", "5"}, {"lock_feature", "1"}};
    f.config->queueFetch(o);
    NubrixRemote remote(f.engine);
    engine::LogCapture log;
    remote.Init();
    f.step(1.0);
    EXPECT_FALSE(remote.IsInit);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, c.error)) << c.error;
    expectDefaults(remote);
  }
}

TEST(NubrixRemote, SuccessfulFetchAnswersTheFetchedValues) {
  RemoteFixture f;
  FetchOutcome o;
  // One number, some flags and one text that is no number, so a single fetch covers both good
  // values and a bad one. Keys left out, such as xcoin_win, have to fall back to their defaults.
  o.values = {{"time_show_inter", "45"},
              {"show_is_start_level", "0"},
              {"test_iap", "0"},
              {"lock_feature", "1"},
              {"base_coin_win", "not a number"}};
  f.config->queueFetch(o);
  NubrixRemote remote(f.engine);
  remote.Init();
  f.step(1.0);
  ASSERT_TRUE(remote.IsInit);
  EXPECT_EQ(remote.TimeShowInter(), 45);
  EXPECT_FALSE(remote.SHOW_IS_START_LEVEL());
  EXPECT_FALSE(remote.isLockFeature());
  EXPECT_EQ(remote.xCoin_Win(), 200);  // not fetched: the registered default
  engine::LogCapture log;
  // A fetched value that cannot be read as a number gives the default of 1500 and an error in the
  // log, not zero.
  EXPECT_EQ(remote.base_CoinWin(), 1500);
  EXPECT_TRUE(log.contains(engine::LogKind::Error, "[NubrixRemote] Lỗi khi lấy giá trị key 'base_coin_win'"));
  // A repeated Init only logs that the remote is already initialised.
  remote.Init();
  EXPECT_TRUE(log.contains("NubrixRemote already initialized."));
}

// The campaign's coin reward follows the fetched values once they arrive, and the built-in ones
// before; what the game manager reads is the remote object of the live analytics manager.
TEST(NubrixRemote, CampaignCoinRewardFollowsTheFetchedValues) {
  RemoteFixture f;
  auto* gm = core::GameManager::I();
  ASSERT_TRUE(gm);
  // Level 2 on map 1 with the defaults: 1500 as the base, 1 x 500 for the map and (2 + 15) x 200
  // for the level, 5400 in all.
  EXPECT_EQ(gm->GetCoinReward(2, 1), 1500 + 500 + 17 * 200);
  FetchOutcome o;
  o.values = {{"base_coin_win", "3000"}, {"xcoin_win", "100"}, {"base_coinmap_win", "0"}};
  f.config->queueFetch(o);
  // This has to be the manager's own remote; fetching into a separate object would leave the
  // reward unchanged.
  f.manager->remote->Init();
  f.step(1.0);
  ASSERT_TRUE(f.manager->remote->IsInit);
  EXPECT_EQ(gm->GetCoinReward(2, 1), 4700);  // 3000 + 1 x 0 + (2 + 15) x 100
  // Level 0 on map 0 makes both added parts zero, which leaves the fetched base of 3000.
  EXPECT_EQ(gm->GetCoinReward(0, 0), 3000);
}

}  // namespace
}  // namespace services
