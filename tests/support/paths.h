#pragma once
// Paths fixed at build time, kept in one source file so the rest of the tests compile the same
// in every checkout.
#include <string>

#include "engine/resources.h"

namespace test {
/// The `auraclash` executable this build made.
std::string executablePath();
/// The source tree's assets folder.
inline std::string sourceAssets() {
  return engine::Resources::sourceAssetsFolder();
}
}  // namespace test
