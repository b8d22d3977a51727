// The saved game and the side records as the game reads them at start-up: the first byte picks
// the stored key, the rest is its text. Whatever is stored, the load must not crash, the saved
// game must read back as it writes, and the rewards in flight must be credited at most once.
#include <array>
#include <memory>

#include "core/data/data_manager.h"
#include "core/data/game_save_data.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "fuzz_support.h"
#include "shell/fx/claims_in_flight.h"

namespace {

constexpr std::array<const char*, 10> kKeys{
    core::DataManager::kSaveKey, "tournament.data",          "kelvora.battlepass.data", "kelvora.talen.data",
    "com.marvundo.achivement",   "com.shop.fragment.data",   "com.rewardstar.data_0",   "com.piggybank.data",
    "cache.win.level",           shell::ClaimsInFlight::kKey};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::loadShippedTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::LogCapture quiet;
  const std::string key = kKeys[data[0] % kKeys.size()];
  const std::string text(fuzzsupport::text(data + 1, size - 1));

  auto backend = std::make_unique<engine::MemoryPrefsBackend>();
  backend->stored[key] = text;
  engine::Engine e;
  e.setClock(std::make_shared<engine::ManualClock>(1798761600000, 0));
  e.setPrefs(std::make_shared<engine::Preferences>(std::move(backend)));

  auto& data_manager = e.createObject("DataManager").addComponent<core::DataManager>();
  data_manager.Init();
  data_manager.GetCacheLevelWin();
  data_manager.AddZeni(1, "fuzz");

  // What is written reads back as the same record.
  const std::string written = data_manager.saveData->toJson();
  auto again = core::GameSaveData::fromJson(written, core::SaveDate::fromLocal(e.clock().local()));
  fuzzsupport::require(again && again->toJson() == written);

  // Rewards left in flight are credited once: a second pass finds nothing left.
  shell::ClaimsInFlight::CreditLeftInFlight(e);
  fuzzsupport::require(shell::ClaimsInFlight::CreditLeftInFlight(e) == 0);
  return 0;
}
