/*
 * Drives the analytics manager over the engine's Analytics and RemoteConfig services and reads the
 * recorded events back to see what was sent. Tests about start-up queue a dependency-check
 * outcome, start the manager's routine and step the engine; the others call InitializeNubrix
 * directly and so skip the check. What a service is to answer has to be queued before the routine
 * that asks for it runs. Event parameters are checked by position, so their order is part of what
 * these tests hold fixed.
 */
#include "engine/sdk/analytics.h"

#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sdk/remote_config.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "support/sdk_fixture.h"

namespace services {
namespace {

using engine::sdk::Analytics;
using engine::sdk::DependencyCheckOutcome;
using engine::sdk::DependencyStatus;
using engine::sdk::FetchOutcome;
using engine::sdk::RemoteConfig;

// The three pointers are borrowed: the services and the component are held by the inherited
// engine, which outlives this derived part.
struct AnalyticsFixture : test::SdkFixture {
  AnalyticsFixture() {
    analytics = &engine.setService(std::make_shared<Analytics>(engine));
    config = &engine.setService(std::make_shared<RemoteConfig>(engine));
    manager = &engine.createObject("NubrixAnalyticsManager").addComponent<NubrixAnalyticsManager>();
  }
  // The hook is static and would otherwise carry over into the next test. Clearing it here also
  // covers a test that an ASSERT ends early.
  ~AnalyticsFixture() { NubrixAnalyticsManager::tutorialRunning = nullptr; }
  /// Runs the start-up routine with a dependency check that ends after `seconds`.
  void startUp(double seconds = 0.1, DependencyStatus status = DependencyStatus::Available) {
    DependencyCheckOutcome check;
    check.delaySeconds = seconds;
    check.status = status;
    // Queued before the routine starts, so that the check it makes ends with this outcome.
    analytics->queueDependencyCheck(check);
    manager->startRoutine(manager->OnStartNX());
  }
  // Wallet events carry the item in their name, so callers pass the joined text, such as
  // "earn_virtual_currencygem".
  size_t events(const std::string& name) const { return analytics->events(name).size(); }

  Analytics* analytics;
  RemoteConfig* config;
  NubrixAnalyticsManager* manager;
};

TEST(NubrixAnalytics, StartUpTurnsAnalyticsOnAndEarlierEventsAreLost) {
  AnalyticsFixture f;
  // The check takes 0.5 s and no frame is stepped before the next call, so that event falls inside
  // the check.
  f.startUp(0.5);
  f.manager->tutorial_begin();  // during the check: dropped, not queued
  f.step(1.0);
  ASSERT_TRUE(f.manager->IsInit);
  EXPECT_EQ(f.events("tutorial_begin"), 0u);
  // Nothing in the test sends the login event; it comes from start-up itself.
  EXPECT_EQ(f.events(Analytics::kLoginEvent), 1u);
  EXPECT_DOUBLE_EQ(f.analytics->sessionTimeoutSeconds(), 1800);
  f.manager->tutorial_begin();
  EXPECT_EQ(f.events("tutorial_begin"), 1u);
}

TEST(NubrixAnalytics, DependencyCheckTimeOutAndFailures) {
  // The delays 4.9 and 5.2 lie on either side of the time limit. A missing dependency fails by its
  // status, however quickly the check ends.
  struct Case {
    double seconds;
    DependencyStatus status;
    bool starts;
    const char* error;
  };
  for (auto c :
       {Case{4.9, DependencyStatus::Available, true, nullptr},
        Case{5.2, DependencyStatus::Available, false, "Nubrix dependency check timed out."},
        Case{0.1, DependencyStatus::Missing, false, "Could not resolve all Nubrix dependencies: Missing"}}) {
    AnalyticsFixture f;
    engine::LogCapture log;
    f.startUp(c.seconds, c.status);
    // Six seconds outlast the longest delay, so a check that succeeds at 5.2 s has time to come in
    // late and must still leave the manager off.
    f.step(6.0);
    EXPECT_EQ(f.manager->IsInit, c.starts) << c.seconds;
    if (c.error) {
      EXPECT_TRUE(log.contains(engine::LogKind::Error, c.error)) << c.error;
    }
    // Off or on, the remote answers: defaults until a fetch succeeded.
    ASSERT_TRUE(f.manager->remote);
    if (!c.starts) {
      EXPECT_EQ(f.manager->remote->TimeShowInter(), 60);
    }
  }
}

TEST(NubrixAnalytics, WalletEventFilters) {
  // The limit depends on the item and on the size of the value, sign ignored: gem stops at 100000
  // and coin at 300000, the limit itself included. The ticket_spin case passes with 5000000. Text
  // that is no number, and a coin value too large for 32 bits, are sent all the same.
  struct Case {
    const char* item;
    const char* value;
    bool sent;
  };
  for (auto c :
       {Case{"gem", "99999", true}, Case{"gem", "100000", false}, Case{"gem", "-100000", false},
        Case{"coin", "299999", true}, Case{"coin", "300000", false}, Case{"coin", "-300000", false},
        Case{"ticket_spin", "5000000", true}, Case{"coin", "abc", true}, Case{"coin", "99999999999", true}}) {
    AnalyticsFixture f;
    f.manager->InitializeNubrix();
    f.manager->earn_virtual_currency(c.item, c.value, "", "Shop");
    f.manager->spend_virtual_currency(c.item, c.value, "", "Shop");
    const std::string item = c.item;
    // Earning and spending go through the same limits, so one expectation serves both events.
    EXPECT_EQ(f.events("earn_virtual_currency" + item), c.sent ? 1u : 0u) << c.item << " " << c.value;
    EXPECT_EQ(f.events("spend_virtual_currency" + item), c.sent ? 1u : 0u) << c.item << " " << c.value;
    if (c.sent) {
      // The value arrives as the very text the caller gave, even "abc", followed by the place.
      const auto& p = f.analytics->events("earn_virtual_currency" + item)[0]->parameters;
      ASSERT_EQ(p.size(), 4u);
      EXPECT_EQ(p[0].name, "action");
      EXPECT_EQ(p[1].name, "itemsID");
      EXPECT_EQ(std::get<std::string>(p[2].value), c.value);
      EXPECT_EQ(std::get<std::string>(p[3].value), "Shop");
    }
  }
}

TEST(NubrixAnalytics, RemoteSendEventZeroStopsWalletEvents) {
  AnalyticsFixture f;
  FetchOutcome fetched;
  fetched.values = {{"send_event", "0"}};
  // Start-up makes the fetch itself, as the test never calls the remote's Init, so the values have
  // to be waiting by then.
  f.config->queueFetch(fetched);
  f.startUp();
  f.step(1.0);
  ASSERT_TRUE(f.manager->remote->IsInit);
  EXPECT_FALSE(f.manager->remote->IsSendEvent());
  // A value of 10 is far below the coin limit of 300000, so only the send_event switch can hold
  // this event back.
  f.manager->earn_virtual_currency("coin", "10", "", "Shop");
  EXPECT_EQ(f.events("earn_virtual_currencycoin"), 0u);
  f.manager->tutorial_complete();  // other events still go
  EXPECT_EQ(f.events("tutorial_complete"), 1u);
}

TEST(NubrixAnalytics, WalletReportsReachTheServiceThroughCore) {
  AnalyticsFixture f;
  f.manager->InitializeNubrix();
  auto& data = f.engine.createObject("DataManager").addComponent<core::DataManager>();
  data.Init();
  // Diamonds are reported under the item name "gem", with the amount as text and the source as the
  // place.
  data.AddDiamond(25, "PopupWin");
  // Five coins are well under the size limit, so it is the source "cheat" that keeps this change
  // from being reported.
  data.AddZeni(5, "cheat");
  auto gem = f.analytics->events("earn_virtual_currencygem");
  ASSERT_EQ(gem.size(), 1u);
  EXPECT_EQ(std::get<std::string>(gem[0]->parameters[2].value), "25");
  EXPECT_EQ(std::get<std::string>(gem[0]->parameters[3].value), "PopupWin");
  EXPECT_EQ(f.events("earn_virtual_currencycoin"), 0u);
}

TEST(NubrixAnalytics, EventParameters) {
  AnalyticsFixture f;
  f.manager->InitializeNubrix();
  // Map 2 and level 3 are reported below as 33, which agrees with 15 levels to a map: 2 x 15 + 3.
  f.engine.prefs().setInt("campaign.target.map", 2);
  f.engine.prefs().setInt("campaign.target.level", 3);
  f.engine.prefs().setInt("dif.current", 1);
  // An empty place sends nothing, so the two videoAds calls leave one event.
  f.manager->videoAds("");
  f.manager->videoAds("Daily_X2");
  f.manager->winrate("33", "win", "");
  f.manager->iapPurchased("pack_gem_1");
  auto ads = f.analytics->events("videoAds");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(std::get<std::string>(ads[0]->parameters[1].value), "33");
  auto win = f.analytics->events("winrate");
  ASSERT_EQ(win.size(), 1u);
  // The difficulty is not passed to winrate: "hard" comes from the preference dif.current = 1.
  EXPECT_EQ(std::get<std::string>(win[0]->parameters[2].value), "hard");
  auto iap = f.analytics->events("iapPurchased");
  ASSERT_EQ(iap.size(), 1u);
  // A purchase carries the level as an integer, where videoAds sends it as text; std::get throws
  // if the type differs.
  EXPECT_EQ(std::get<std::int64_t>(iap[0]->parameters[3].value), 33);

  NubrixAnalyticsManager::tutorialRunning = [] { return true; };
  // Held back while the hook reports a running tutorial. A null hook counts as no tutorial, so the
  // same call goes through below.
  f.manager->hero_profile(2, "5");
  EXPECT_EQ(f.events("hero_profile"), 0u);
  NubrixAnalyticsManager::tutorialRunning = nullptr;
  f.manager->hero_profile(2, "5");
  ASSERT_EQ(f.events("hero_profile"), 1u);
  // The hero's number is part of the parameter's name, not of its value.
  EXPECT_EQ(f.analytics->events("hero_profile")[0]->parameters[1].name, "hero_2");
}

TEST(NubrixAnalytics, TournamentRoundIsSentByName) {
  AnalyticsFixture f;
  f.manager->InitializeNubrix();
  auto& data = f.engine.createObject("DataManager").addComponent<core::DataManager>();
  // The round is stored as an index but sent as a readable name: 1 becomes "Round_1_8".
  data.tournamentData.roundCurrent = 1;
  f.manager->winrateTournament("lose");
  auto e = f.analytics->events("winrate_tournament");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(std::get<std::string>(e[0]->parameters[0].value), "Round_1_8");
}

}  // namespace
}  // namespace services
