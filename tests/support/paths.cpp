/*
 * Hands out the path in AURACLASH_EXE, which the build must define as a string.
 */
#include "support/paths.h"

namespace test {
std::string executablePath() {
  return AURACLASH_EXE;
}
}  // namespace test
