/*
 * Checks that a claimed reward flies to its counter as icons and is credited piece by piece as
 * they land, without losing or doubling any amount. LaunchClaim starts the icons and
 * ClaimsInFlight keeps a stored record of what is still owed. If a run stops early,
 * CreditLeftInFlight or the next scene load pays the rest in a later run. The tests imitate
 * restarts by building several AppRun objects over one storage backend, and step the engine by
 * hand so that landing times are exact.
 */
#include "shell/fx/claim_flight.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/time/life_system_task.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "shell/fx/claims_in_flight.h"
#include "shell/fx/fx_clamp_item.h"
#include "shell/fx/fx_register.h"
#include "tests/support/data_manager_fixture.h"
#include "tests/support/device_storage.h"

using namespace shell;

namespace {

const char* kCoinIcon = "ui/Fx/FxClaimCoin";

using testing_support::DeviceStorage;

// One run of the app: a wallet over the shared storage, a profile for the lives, a parent for icons.
struct AppRun {
  engine::LogCapture quiet;  // the wallet's start-up chatter
  // Declared after the log capture, so it is built while logging is already captured and destroyed
  // before the capture ends.
  testing_support::DataManagerFixture env;
  engine::SceneObject* parent = nullptr;
  // Without an argument the run starts on empty storage. Passing the backend of an earlier run
  // makes this one a restart that sees only what was stored there.
  explicit AppRun(
      std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>())
      : env(std::make_unique<DeviceStorage>(std::move(disk))) {
    registerFx(env.engine);
    // Time and the main profile are process-wide, so they are reset here and again in the
    // destructor to keep one run from leaking into the next.
    core::TrueTime::ResetForNewRun();
    env.start();
    core::CurrentUser::setMain(std::make_shared<core::CurrentUser>());
    parent = &env.engine.createObject("DialogManager");
  }
  ~AppRun() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
  }
  core::DataManager& wallet() { return *env.data; }
  // Adding 0.5 rounds to the nearest step count, since 0.03 / 0.01 may come out just below 3 and
  // would be cut to 2. Steps of 0.01 s are finer than the gap between landings, so each landing
  // can be observed separately.
  void run(double seconds, double step = 0.01) {
    for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) env.engine.step(step);
  }
  size_t iconsAlive() const { return env.engine.findAll<Fx_ClampItem>().size(); }
};

// Reads the balance that a claim of the given currency raises. Lives do not come from the wallet
// passed in but from the life system, which is why a run needs a main profile.
int amountOf(core::DataManager& w, ClaimCurrency c) {
  switch (c) {
    case ClaimCurrency::Coin:
      return w.zeni();
    case ClaimCurrency::Diamond:
      return w.diamond();
    case ClaimCurrency::TicketSpin:
      return w.ticket_spin();
    case ClaimCurrency::Dogtag:
      return core::LifeSystemTask::LifeCurrent();
  }
  return 0;
}

// A value of ten or more is split over ten icons by integer division, and the last icon adds the
// remainder: 125 gives nine pieces of 12, which is 108, and a last one of 17. A value of 1 gets
// one icon; zero and negative values get none.
TEST(ClaimFlight, EachLandingCreditsItsPieceAndTheLastCarriesTheRest) {
  struct Case {
    int value;
    std::vector<int> pieces;  // credited per landing, in landing order
  } cases[] = {
      {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
      {20, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {29, {2, 2, 2, 2, 2, 2, 2, 2, 2, 11}},
      {125, {12, 12, 12, 12, 12, 12, 12, 12, 12, 17}},
      {1, {1}},
      {0, {}},
      {-4, {}},
  };
  for (const auto& c : cases) {
    AppRun r;
    std::vector<int> credited;
    int last = r.wallet().zeni();
    // Turns each wallet change into the amount added since the previous one, so the list shows
    // single credits and not just the final sum.
    r.wallet().OnItemChange.add([&] {
      credited.push_back(r.wallet().zeni() - last);
      last = r.wallet().zeni();
    });
    int ones = 0, alls = 0;
    LaunchClaim(
        *r.parent, kCoinIcon, ClaimCurrency::Coin, c.value, "Test", {0, 0, 0}, {300, 200, 0}, [&] { ++ones; },
        [&] {
          // The finishing callback must come after the last per-icon callback, so the count is
          // compared here and not only at the end.
          ++alls;
          EXPECT_EQ(ones, static_cast<int>(c.pieces.size())) << "the last landing ends the claim";
        });
    EXPECT_EQ(r.iconsAlive(), c.pieces.size()) << c.value;
    EXPECT_TRUE(credited.empty()) << "nothing is credited before an icon lands";
    r.run(2);
    EXPECT_EQ(credited, c.pieces) << c.value;
    EXPECT_EQ(ones, static_cast<int>(c.pieces.size())) << c.value;
    // An empty claim does not report completion either, so a caller cannot wait on this callback
    // for a value of zero.
    EXPECT_EQ(alls, c.pieces.empty() ? 0 : 1) << c.value;
    EXPECT_EQ(r.iconsAlive(), 0u) << "icons remove themselves on arrival";
    EXPECT_TRUE(ClaimsInFlight(r.env.engine).Claims().empty()) << c.value;
  }
}

// A flight takes one second and the icons start 0.05 s apart, so icon n lands at 1.00 + 0.05 * (n
// - 1) seconds. The ninth is due at 1.40 s and the tenth at 1.45 s, which is why the checks sit at
// 1.43 s and 1.47 s.
TEST(ClaimFlight, IconsLandOneStaggerApartEachReportedWithTheLocation) {
  AppRun r;
  LaunchClaim(*r.parent, kCoinIcon, ClaimCurrency::Coin, 10, "PopupWin", {0, 0, 0}, {300, 200, 0}, nullptr,
              nullptr);
  const int start = r.wallet().zeni();
  r.run(0.99);
  EXPECT_EQ(r.wallet().zeni() - start, 0);
  r.run(0.03);  // 1.02 s: the first has landed, the second (due at 1.05 s) has not
  EXPECT_EQ(r.wallet().zeni() - start, 1);
  r.run(0.41);  // 1.43 s
  EXPECT_EQ(r.wallet().zeni() - start, 9);
  r.run(0.04);  // 1.47 s: the last started 0.45 s after the first
  EXPECT_EQ(r.wallet().zeni() - start, 10);
  int reports = 0;
  // Each matching report adds one, so ten landings must be reported as ten separate earnings.
  for (const auto& rep : r.env.reporter->reports) reports += rep.earn && rep.location == "PopupWin";
  EXPECT_EQ(reports, 10);
}

TEST(ClaimFlight, IconsFlyFromNearTheStartIntoTheTarget) {
  AppRun r;
  // Moved away from the origin so that world and local coordinates differ: the start is given in
  // world space, the target in the parent's space.
  r.parent->transform().setPosition({100, 50, 0});
  // Where the first icon is as it lands: its arrival credits and calls back before it goes.
  engine::Handle<Fx_ClampItem> first;
  std::optional<engine::Vec3> landedAt;
  // Runs at each landing but keeps only the first position. The handle is checked because the icon
  // removes itself after arriving.
  auto oneDone = [&] {
    if (auto* fx = first.get(); fx && !landedAt) landedAt = fx->transform().localPosition();
  };
  LaunchClaim(*r.parent, kCoinIcon, ClaimCurrency::Coin, 3, "Test", {400, 300, 0}, {-200, 120, 0}, oneDone,
              nullptr);
  auto icons = r.env.engine.findAll<Fx_ClampItem>();
  ASSERT_EQ(icons.size(), 3u);
  for (auto* fx : icons) {
    // The icons are scattered by up to 50 units around the start: x lies between 350 and 450 for a
    // start of 400.
    const engine::Vec3 p = fx->transform().position();
    EXPECT_GE(p.x, 350);
    EXPECT_LT(p.x, 450);
    EXPECT_GE(p.y, 250);
    EXPECT_LT(p.y, 350);
    EXPECT_EQ(fx->object().parent(), r.parent);
  }
  // Filled in only now, which works because the callback captured the handle by reference. It
  // relies on the first icon in the list also being the first to land.
  first = icons[0];
  r.run(1.2);
  ASSERT_TRUE(landedAt.has_value());
  EXPECT_NEAR(landedAt->x, -200, 1) << "at the target in the parent's space";
  EXPECT_NEAR(landedAt->y, 120, 1);
}

// The callback throws at each of the ten landings. The exception is logged and the credits of 5 go
// on until all 50 have arrived.
TEST(ClaimFlight, FailingActionsDoNotStopLaterCredits) {
  AppRun r;
  engine::LogCapture logs;
  const int start = r.wallet().zeni();
  LaunchClaim(
      *r.parent, kCoinIcon, ClaimCurrency::Coin, 50, "Test", {0, 0, 0}, {0, 0, 0},
      [] { throw std::runtime_error("caller broke"); }, nullptr);
  r.run(2);
  EXPECT_EQ(r.wallet().zeni() - start, 50);
  EXPECT_TRUE(logs.contains(engine::LogKind::Exception, "caller broke"));
}

// With no icon to fly, the full amount is credited inside LaunchClaim itself, before any engine
// step. The completion callback still runs once and no record stays behind that could pay again.
TEST(ClaimFlight, BrokenIconTemplateStillCreditsTheWholeAmount) {
  AppRun r;
  engine::LogCapture logs;
  const int start = r.wallet().zeni();
  int alls = 0;
  LaunchClaim(*r.parent, "ui/Fx/NoSuchIcon", ClaimCurrency::Coin, 125, "Test", {0, 0, 0}, {0, 0, 0}, nullptr,
              [&] { ++alls; });
  EXPECT_EQ(r.wallet().zeni() - start, 125);
  EXPECT_EQ(alls, 1);
  EXPECT_TRUE(ClaimsInFlight(r.env.engine).Claims().empty());
}

// By 1.17 s four icons have landed, at 1.00, 1.05, 1.10 and 1.15 s. For 125 coins that is 4 * 12 =
// 48, leaving 77 for the next run; 29 diamonds leave 21, 5 tickets leave 1 and 30 lives leave 18.
TEST(ClaimFlight, AmountStillInTheAirWhenTheAppStopsIsCreditedOnceAtTheNextStart) {
  struct Case {
    ClaimCurrency currency;
    int value;
    int landedBeforeStop;  // four icons land in the first 1.17 s
  } cases[] = {
      {ClaimCurrency::Coin, 125, 48},
      {ClaimCurrency::Diamond, 29, 8},
      {ClaimCurrency::TicketSpin, 5, 4},
      {ClaimCurrency::Dogtag, 30, 12},
  };
  for (const auto& c : cases) {
    auto disk = std::make_shared<engine::MemoryPrefsBackend>();
    int before = 0;
    {
      AppRun first(disk);
      before = amountOf(first.wallet(), c.currency);
      LaunchClaim(*first.parent, kCoinIcon, c.currency, c.value, "PopupWin", {0, 0, 0}, {0, 0, 0}, nullptr,
                  nullptr);
      first.run(1.17);
      // The result is the number of claims paid, not an amount. Claims of the running app have to
      // be skipped, or their icons would credit the same pieces again on landing.
      EXPECT_EQ(ClaimsInFlight::CreditLeftInFlight(first.env.engine), 0)
          << "this run's icons are still flying";
      EXPECT_EQ(amountOf(first.wallet(), c.currency) - before, c.landedBeforeStop)
          << ClaimCurrencyName(c.currency);
      // The app is killed here: no quit, no focus loss, only what was made durable survives.
    }
    AppRun next(disk);
    // Starting up shows exactly the pieces that had landed: each landing was stored at once, and
    // the rest is not paid until it is asked for.
    EXPECT_EQ(amountOf(next.wallet(), c.currency) - before, c.landedBeforeStop)
        << ClaimCurrencyName(c.currency);
    EXPECT_EQ(ClaimsInFlight::CreditLeftInFlight(next.env.engine), 1);
    EXPECT_EQ(amountOf(next.wallet(), c.currency) - before, c.value) << ClaimCurrencyName(c.currency);
    EXPECT_EQ(ClaimsInFlight::CreditLeftInFlight(next.env.engine), 0) << "credited once only";
    // Opened while the previous run still exists, so the amount it reads was stored by the credit
    // itself and not by a shutdown.
    AppRun third(disk);
    EXPECT_EQ(amountOf(third.wallet(), c.currency) - before, c.value) << "the credit was durable";
  }
}

// The first run is never stepped, so all 125 coins are still owed. Nothing here calls
// CreditLeftInFlight: loading a scene has to trigger the payment.
TEST(ClaimFlight, TheNextSceneLoadCreditsWhatTheLastRunLeftInFlight) {
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  int before = 0;
  {
    AppRun first(disk);
    before = first.wallet().zeni();
    LaunchClaim(*first.parent, kCoinIcon, ClaimCurrency::Coin, 125, "A", {0, 0, 0}, {0, 0, 0}, nullptr,
                nullptr);
  }
  AppRun next(disk);
  next.wallet().object().keepAcrossLoads();  // as the boot scene's managers are
  next.env.engine.registerScene(2, "Main", [](engine::Engine&) {});
  next.env.engine.loadScene(2);
  next.env.engine.step(0.01);
  EXPECT_EQ(next.wallet().zeni() - before, 125);
}

// Two claims in different currencies are in the air together. Each must remove its own record when
// it ends, leaving nothing to pay at the restart.
TEST(ClaimFlight, LandedClaimsLeaveNothingForTheNextStart) {
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  int total = 0;
  {
    AppRun first(disk);
    LaunchClaim(*first.parent, kCoinIcon, ClaimCurrency::Coin, 125, "A", {0, 0, 0}, {0, 0, 0}, nullptr,
                nullptr);
    LaunchClaim(*first.parent, kCoinIcon, ClaimCurrency::Diamond, 7, "B", {0, 0, 0}, {0, 0, 0}, nullptr,
                nullptr);
    first.run(2);
    total = first.wallet().zeni();
  }
  AppRun next(disk);
  EXPECT_EQ(ClaimsInFlight::CreditLeftInFlight(next.env.engine), 0);
  EXPECT_EQ(next.wallet().zeni(), total);
}

// The record breaks off in the middle. Nothing is credited from it, its text moves to the separate
// key, and the normal key is cleared for new claims.
TEST(ClaimFlight, UnreadableRecordIsKeptAsideNotOverwritten) {
  AppRun r;
  engine::LogCapture logs;
  r.env.prefs().setString(ClaimsInFlight::kKey, "[{\"id\":1,");
  const int start = r.wallet().zeni();
  EXPECT_EQ(ClaimsInFlight::CreditLeftInFlight(r.env.engine), 0);
  EXPECT_EQ(r.wallet().zeni(), start);
  EXPECT_EQ(r.env.prefs().getString(ClaimsInFlight::kUnreadableKey), "[{\"id\":1,");
  EXPECT_FALSE(r.env.prefs().has(ClaimsInFlight::kKey));
}

// Each damaged record gets a kept copy of its own: before, the second replaced the first, and a
// record owing 500 coins was lost that way. Numbers beyond the record's fields ("left": 1e300
// was cast, undefined) and records not stored as text count as damaged.
TEST(ClaimFlight, EveryDamagedRecordKeepsItsOwnCopy) {
  AppRun r;
  engine::LogCapture logs;
  // In order: text that breaks off, a number far too large, 2 to the power of 32, which is one
  // more than 32 bits can hold, and a plain number where text is expected.
  const engine::PrefValue damaged[] = {
      std::string(R"([{"id":1,"currency":"coin","location":"A","left":500},)"),
      std::string(R"([{"id":2,"currency":"coin","location":"B","left":1e300}])"),
      std::string(R"([{"id":3,"currency":"coin","location":"C","left":4294967296}])"),
      engine::PrefValue(500),
  };
  const int start = r.wallet().zeni();
  for (const auto& record : damaged) {
    r.env.prefs().set(ClaimsInFlight::kKey, record);
    EXPECT_EQ(ClaimsInFlight::CreditLeftInFlight(r.env.engine), 0);
  }
  // A fifth one, damaged while a claim opens: kept too, and the new claim is recorded.
  r.env.prefs().setString(ClaimsInFlight::kKey, "not json");
  // Opening a claim also reads the stored record first, so the damaged text has to be moved aside
  // before the new claim is written under the same key.
  ClaimsInFlight(r.env.engine).Open(ClaimCurrency::Coin, "D", 5);

  EXPECT_EQ(r.wallet().zeni(), start);
  const std::string base = ClaimsInFlight::kUnreadableKey;
  // Copies are numbered in order of arrival, the first without a suffix. Comparing the stored
  // values, not their text, also proves that the plain number kept its type.
  EXPECT_EQ(*r.env.prefs().find(base), damaged[0]);
  EXPECT_EQ(*r.env.prefs().find(base + ".1"), damaged[1]);
  EXPECT_EQ(*r.env.prefs().find(base + ".2"), damaged[2]);
  EXPECT_EQ(*r.env.prefs().find(base + ".3"), damaged[3]);
  EXPECT_EQ(r.env.prefs().getString(base + ".4"), "not json");
  ASSERT_EQ(ClaimsInFlight(r.env.engine).Claims().size(), 1u);
  EXPECT_EQ(ClaimsInFlight(r.env.engine).Claims()[0].left, 5);
}

}  // namespace
