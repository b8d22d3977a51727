#pragma once
// What every fuzz target shares: quiet logs and the source tree's data tables, loaded once.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/tables/config_data_manager.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace fuzzsupport {

inline std::string_view text(const std::uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// The shipped tables, so the readers meet the tables a player has.
inline void loadShippedTables() {
  engine::LogCapture quiet;
  engine::Resources resources(engine::Resources::sourceAssetsFolder());
  core::ConfigDataManager::RegisterLoaders(resources);
  for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
    if (!core::ConfigDataManager::LoadTable(resources, i)) std::abort();
}

/// A property of the reader that must hold for every input.
inline void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace fuzzsupport
