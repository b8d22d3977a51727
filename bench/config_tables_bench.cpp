// Start-up cost of the data tables: reading and building all ten from their JSON assets.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/tables/config_data_manager.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

void BM_LoadAllDataTables(benchmark::State& state) {
  engine::log::setQuiet(true);
  const std::string folder = engine::Resources::findAssetsFolder("");
  for (auto _ : state) {
    // A fresh store each time, so every table is read from disk and parsed as at start-up.
    engine::Resources resources(folder);
    core::ConfigDataManager::RegisterLoaders(resources);
    for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
      if (!core::ConfigDataManager::LoadTable(resources, i)) state.SkipWithError("a data table is missing");
    benchmark::DoNotOptimize(core::ConfigDataManager::configHeroData.get());
  }
  core::ConfigDataManager::Clear();
}
BENCHMARK(BM_LoadAllDataTables)->Unit(benchmark::kMillisecond);

}  // namespace
