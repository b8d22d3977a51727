// One profile save: the whole profile rebuilt as XML, checksummed and made durable.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/profile/current_user.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace {

void BM_ProfileSaveDurable(benchmark::State& state) {
  engine::log::setQuiet(true);
  // Two runs at once (two checkouts, two presets) each keep their own file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("auraclash-bench-profile-" + std::to_string(getpid()) + ".sqlite");
  std::filesystem::remove(path);
  engine::Engine e;
  e.setPrefs(
      std::make_shared<engine::Preferences>(std::make_unique<engine::SqlitePrefsBackend>(path.string())));
  core::CurrentUser user;
  user._EpicChestSchedule->ExpiredTime = core::DateTime::fromCivil(2027, 1, 4);
  user.lifeSystem->nextLifeTime = core::DateTime::fromCivil(2027, 1, 1, 0, 3);
  int rank = 0;
  for (auto _ : state) {
    user.currentMaxRank = ++rank % 9;  // a real change each time, so every save writes
    user.Save();
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + "-wal");
  std::filesystem::remove(path.string() + "-shm");
}
BENCHMARK(BM_ProfileSaveDurable)->Unit(benchmark::kMicrosecond);

}  // namespace
