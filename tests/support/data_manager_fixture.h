/*
 * The fixture's constructor gives the engine its clock, preferences and reporter before any
 * component exists, so a test can seed prefs() first and then call start(), whose load runs
 * against them. Wallet reports collect in the shared recorder for the test to compare.
 */
#pragma once
// A headless engine with in-memory preferences, a manual device clock and a DataManager, plus a
// recorder of the wallet's earn and spend reports.
#include <memory>
#include <string>
#include <vector>

#include "core/data/currency_report.h"
#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/time.h"

namespace testing_support {

struct CurrencyReportRecorder final : core::CurrencyReporter {
  struct Report {
    bool earn;
    std::string itemsID, value, action, location;
    // Compares the earn flag and all four strings, so a whole expected list can be checked against
    // reports, order included.
    bool operator==(const Report&) const = default;
  };
  std::vector<Report> reports;
  void earnVirtualCurrency(const std::string& i, const std::string& v, const std::string& a,
                           const std::string& l) override {
    reports.push_back({true, i, v, a, l});
  }
  void spendVirtualCurrency(const std::string& i, const std::string& v, const std::string& a,
                            const std::string& l) override {
    reports.push_back({false, i, v, a, l});
  }
};

class DataManagerFixture {
 public:
  // Pass a filled backend to start from existing values; the preferences take ownership of it.
  explicit DataManagerFixture(
      std::unique_ptr<engine::PrefsBackend> backend = std::make_unique<engine::MemoryPrefsBackend>()) {
    clock = std::make_shared<engine::ManualClock>(1798761600000, 0);
    engine.setClock(clock);
    engine.setPrefs(std::make_shared<engine::Preferences>(std::move(backend)));
    reporter = std::make_shared<CurrencyReportRecorder>();
    // The explicit type registers the recorder under the interface rather than its own class.
    engine.setService<core::CurrencyReporter>(reporter);
  }

  /// Creates the component and runs its start-up load.
  core::DataManager& start() {
    // Each call creates another object, and data then points to the newest.
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    return *data;
  }
  engine::Preferences& prefs() { return engine.prefs(); }

  engine::Engine engine;
  std::shared_ptr<engine::ManualClock> clock;
  std::shared_ptr<CurrencyReportRecorder> reporter;
  // Not owned, and null until start() runs.
  core::DataManager* data = nullptr;
};

}  // namespace testing_support
