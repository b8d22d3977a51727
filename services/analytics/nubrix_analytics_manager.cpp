/*
 * Sends named events and user properties to the analytics service, and holds the remote
 * configuration that other code reads. OnStartNX waits for the service's dependency check, makes a
 * fresh remote object, starts it and calls InitializeNubrix, which sets IsInit; until then
 * LogEvent and OnSetProperty drop what they are given. The methods for single events build their
 * parameters and end in LogEvent, where an exception from the service stops. onCreated also
 * registers two small adapters as engine services, so that core code reaches the live manager
 * through core's own interfaces, and onDestroyed withdraws them.
 */
#include "services/analytics/nubrix_analytics_manager.h"

#include <charconv>
#include <cstdlib>
#include <exception>

#include "core/data/currency_report.h"
#include "core/data/data_manager.h"
#include "core/game/remote_values.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/config_tables.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace services {

namespace {
// Does not own the manager. Both onDestroyed and the destructor reset it when it points at the
// object going away, so the next instance() searches the scene again instead of returning a dead
// pointer.
NubrixAnalyticsManager* gCached = nullptr;

engine::sdk::Parameter text(std::string name, std::string value) {
  return {std::move(name), std::move(value)};
}

// The live data manager, without creating one: analytics never brings game state into being.
core::DataManager* liveData(engine::Engine& e) {
  return e.findFirst<core::DataManager>();
}

// The campaign levels cleared (the chapter's 15 levels each, plus the level within it).
int totalLevel(engine::Engine& e) {
  // Map 2 and level 7 give 7 + 15 * 2 = 37. A key that was never saved counts as 0, so a new
  // player is at 0.
  auto& p = e.prefs();
  return p.getInt("campaign.target.level", 0) + 15 * p.getInt("campaign.target.map", 0);
}
}  // namespace

/// Core's wallet reports its changes through this; it forwards to the live manager.
class WalletReports final : public core::CurrencyReporter {
 public:
  void earnVirtualCurrency(const std::string& itemsID, const std::string& value, const std::string& action,
                           const std::string& location) override {
    // Looked up on each report, so the adapter holds no pointer that could outlive the manager.
    // With no manager in the scene the change goes unreported.
    if (auto* m = NubrixAnalyticsManager::instance())
      m->earn_virtual_currency(itemsID, value, action, location);
  }
  void spendVirtualCurrency(const std::string& itemsID, const std::string& value, const std::string& action,
                            const std::string& location) override {
    if (auto* m = NubrixAnalyticsManager::instance())
      m->spend_virtual_currency(itemsID, value, action, location);
  }
};

/// Core's game manager reads its remote integers through this: the live manager's remote values,
/// else the built-in default, as every accessor answers before the remote object exists.
class RemoteIntegers final : public core::RemoteValues {
 public:
  int intValue(const char* key, int fallback) const override {
    auto* m = NubrixAnalyticsManager::instance();
    if (!m || !m->remote) return fallback;
    return static_cast<int>(m->remote->GetLongValue(key, fallback));  // truncated to 32 bits
  }
};

void NubrixMessage::OnInit() {
  engine::log::info("---------------- Nubrix Messaging Init success ---------------");
}

NubrixAnalyticsManager::NubrixAnalyticsManager() = default;

NubrixAnalyticsManager::~NubrixAnalyticsManager() {
  if (gCached == this) gCached = nullptr;
}

NubrixAnalyticsManager* NubrixAnalyticsManager::instance() {
  // A failed search is not remembered: while no manager exists, each call looks again, so one
  // created later is found.
  if (gCached) return gCached;
  if (auto* e = engine::Engine::current()) gCached = e->findFirst<NubrixAnalyticsManager>();
  return gCached;
}

void NubrixAnalyticsManager::onCreated() {
  // Gives the remote accessors an object to ask before start-up has run. OnStartNX replaces it
  // when the dependency check succeeds, so no raw pointer to it may be kept across start-up.
  if (!remote) remote = std::make_unique<NubrixRemote>(engine());
  walletReports_ = std::make_shared<WalletReports>();
  engine().setService<core::CurrencyReporter>(walletReports_);
  remoteValues_ = std::make_shared<RemoteIntegers>();
  engine().setService<core::RemoteValues>(remoteValues_);
}

void NubrixAnalyticsManager::onDestroyed() {
  // Withdraws a service only while the registered one is still this manager's own. If another
  // manager has registered since, clearing without the test would remove its adapter.
  if (engine().service<core::CurrencyReporter>() == walletReports_.get())
    engine().clearService<core::CurrencyReporter>();
  if (engine().service<core::RemoteValues>() == remoteValues_.get())
    engine().clearService<core::RemoteValues>();
  if (gCached == this) gCached = nullptr;
}

engine::sdk::Analytics* NubrixAnalyticsManager::sdk() const {
  return engine().service<engine::sdk::Analytics>();
}

// Each way out sets StartUpEnded first, failures included, because RemoteSettled answers false
// until then and whoever waits for it would wait on.
engine::Routine NubrixAnalyticsManager::OnStartNX() {
  message = std::make_unique<NubrixMessage>();
  auto* service = sdk();
  if (!service) {
    engine::log::error("Nubrix dependency check failed.");
    StartUpEnded = true;
    co_return;
  }
  auto check = service->checkAndFixDependencies();
  const double started = engine().time().time;
  while (!check->done()) {
    // Tested once a frame, and only beyond the limit: at exactly 5.0 seconds the loop still waits,
    // and the next frame later than that gives up.
    if (engine().time().time - started > kDependencyTimeoutSeconds) {
      engine::log::error("Nubrix dependency check timed out.");
      StartUpEnded = true;
      co_return;
    }
    co_await engine::wait::nextFrame();
  }
  // A check can be done without having completed, so this comes before result() is read.
  if (!check->completed()) {
    engine::log::error("Nubrix dependency check failed.");
    StartUpEnded = true;
    co_return;
  }
  if (check->result() != engine::sdk::DependencyStatus::Available) {
    engine::log::error(std::string("Could not resolve all Nubrix dependencies: ") +
                       engine::sdk::dependencyStatusName(check->result()));
    StartUpEnded = true;
    co_return;
  }
  remote = std::make_unique<NubrixRemote>(engine());
  // Set only on this path. It tells RemoteSettled to wait for the remote object's own answer
  // instead of accepting the defaults as final.
  remoteStarted_ = true;
  remote->Init();
  InitializeNubrix();
  // Start-up ends here even if the first fetch is still running, which is why RemoteSettled also
  // asks the remote object.
  StartUpEnded = true;
}

bool NubrixAnalyticsManager::RemoteSettled() const {
  if (!StartUpEnded) return false;
  // A start-up that gave up made no remote configuration of its own: the defaults are the answer.
  return !remoteStarted_ || (remote && remote->Settled());
}

void NubrixAnalyticsManager::InitializeNubrix() {
  // Comes first because Props_playDayTotal below goes through OnSetProperty, which drops
  // everything while this is false.
  IsInit = true;
  auto* service = sdk();
  if (!service) {
    engine::log::error("Nubrix Analytics: no analytics service");
    return;
  }
  service->setCollectionEnabled(true);
  service->setUserProperty(engine::sdk::Analytics::kSignUpMethodProperty, signUpMethod);
  service->setSessionTimeout(30 * 60);
  service->logEvent(engine::sdk::Analytics::kLoginEvent);
  if (!message) message = std::make_unique<NubrixMessage>();
  message->OnInit();
  auto* data = liveData(engine());
  // Without loaded save data the property is left unsent rather than sent as 0.
  if (data && data->saveData) Props_playDayTotal(data->saveData->playedDay);
  engine::log::info("---------------- Nubrix Analytics Init success ---------------");
}

void NubrixAnalyticsManager::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

// An exception derived from std::exception costs the event and a warning but does not reach the
// caller, so game code can report from anywhere without a try block of its own.
void NubrixAnalyticsManager::LogEvent(const std::string& name,
                                      std::vector<engine::sdk::Parameter> parameters) {
  if (!IsInit) return;
  auto* service = sdk();
  if (!service) return;
  try {
    service->logEvent(name, std::move(parameters));
  } catch (const std::exception& e) {
    engine::log::warning(std::string("analytics: event dropped: ") + e.what());
  }
}

// Keeps the same rules as LogEvent: dropped before start-up or without a service, and a failure
// ends in a warning.
void NubrixAnalyticsManager::OnSetProperty(const std::string& key, const std::string& value) {
  if (!IsInit) return;
  auto* service = sdk();
  if (!service) return;
  try {
    service->setUserProperty(key, value);
  } catch (const std::exception& e) {
    engine::log::warning(std::string("analytics: user property dropped: ") + e.what());
  }
}

void NubrixAnalyticsManager::Props_playDayTotal(int value) {
  OnSetProperty("playDayTotal", std::to_string(value));
}

void NubrixAnalyticsManager::videoAds(const std::string& location) {
  if (location.empty()) return;
  LogEvent("videoAds", {text("location", location), text("level", std::to_string(totalLevel(engine())))});
}

// The level goes out as a 64-bit integer here but as text in videoAds, so the parameter named
// "level" differs in type between the two events. Without save data the day is reported as 0.
void NubrixAnalyticsManager::iapPurchased(const std::string& sku) {
  auto* data = liveData(engine());
  const int playedDay = data && data->saveData ? data->saveData->playedDay : 0;
  LogEvent("iapPurchased", {text("item_id", sku),
                            text("dayLogin", std::to_string(playedDay)),
                            text("hero_id", std::to_string(engine().prefs().getInt("player.current", 0))),
                            {"level", std::int64_t{totalLevel(engine())}}});
}

void NubrixAnalyticsManager::earn_virtual_currency(const std::string& itemsID, const std::string& value,
                                                   const std::string& action, const std::string& location) {
  currencyEvent(kEarnPrefix, itemsID, value, action, location);
}

void NubrixAnalyticsManager::spend_virtual_currency(const std::string& itemsID, const std::string& value,
                                                    const std::string& action, const std::string& location) {
  currencyEvent(kSpendPrefix, itemsID, value, action, location);
}

void NubrixAnalyticsManager::currencyEvent(const char* prefix, const std::string& itemsID,
                                           const std::string& value, const std::string& action,
                                           const std::string& location) {
  // The remote switch can silence the currency events. With no remote object they are sent.
  if (remote && !remote->IsSendEvent()) return;
  // The filters read the amount as a 32-bit number; text that is not one counts as 0.
  std::int32_t parsed = 0;
  // The whole text must be a number: "12a" stops early and "3000000000" does not fit, so both
  // count as 0 and pass the limits below. The sign is ignored, so "-120000" is tested as 120000;
  // the event still carries the original text.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  const long long amount = (ec == std::errc{} && end == value.data() + value.size()) ? std::llabs(parsed) : 0;
  // The two limits differ at the edge: 99999 gems are sent and 100000 are not, while 299999 coins
  // are sent and 300000 are not. Other items have no limit.
  if (itemsID == "gem" && amount > 99999) return;
  if (itemsID == "coin" && amount >= 300000) return;
  // The item id follows the prefix with no separator, so earning "gem" is sent as
  // "earn_virtual_currencygem".
  LogEvent(prefix + itemsID, {text("action", action), text("itemsID", itemsID), text("value", value),
                              text("location", location)});
}

void NubrixAnalyticsManager::winrateEvent(const char* name, const std::string& level,
                                          const std::string& status, const std::string& firstWinCount) {
  // Any value but 0 counts as hard; a missing key reads as 0 and gives "easy".
  const bool hard = engine().prefs().getInt("dif.current", 0) != 0;
  LogEvent(name, {text("level", level), text("status", status), text("dif", hard ? "hard" : "easy"),
                  text("firstWinCount", firstWinCount)});
}

void NubrixAnalyticsManager::winrate(const std::string& level, const std::string& status,
                                     const std::string& firstWinCount) {
  winrateEvent("winrate", level, status, firstWinCount);
}

void NubrixAnalyticsManager::winrate_3v3(const std::string& level, const std::string& status,
                                         const std::string& firstWinCount) {
  winrateEvent("winrate_3v3", level, status, firstWinCount);
}

void NubrixAnalyticsManager::hero_profile(int hero, const std::string& level) {
  // The first test matters: the function is empty until someone sets it, and calling an empty
  // std::function throws.
  if (tutorialRunning && tutorialRunning()) return;
  const std::string levelText = std::to_string(heroLevel(hero));
  // The fighter's level is sent twice, once under a name made from its index. Fighter 3 at saved
  // level 4 gives hero_3 = "4" and level_hero = "4", while "level" is the caller's own text.
  LogEvent("hero_profile", {text("level", level), text("hero_" + std::to_string(hero), levelText),
                            text("level_hero", levelText)});
}

void NubrixAnalyticsManager::winrateTournament(const std::string& status) {
  auto* data = liveData(engine());
  // Without a data manager the event still goes out, with Round_1_16 as the round.
  const auto round = data ? data->tournamentData.ERoundCurrent() : core::ETounamentRound::Round_1_16;
  LogEvent("winrate_tournament", {text("level", core::toString(round)), text("status", status)});
}

int NubrixAnalyticsManager::heroLevel(int hero) const {
  const auto& table = core::ConfigDataManager::configHeroData;
  // A table that is not loaded and an index outside it both answer 0, the same as a fighter with
  // no saved level. The size is cast to int so that the comparison with hero stays signed.
  if (!table || hero < 0 || hero >= static_cast<int>(table->records.size())) return 0;
  return engine().prefs().getInt(table->records[static_cast<size_t>(hero)].saveKey + "level", 0);
}

}  // namespace services
