#include "core/util/collection_util.h"

#include <stdexcept>
#include <string>

namespace core {
namespace {
struct Shared {
  std::mutex intRandomLock;
  // Seeded from the run's seed rather than the clock, so a seeded run replays the same draws.
  engine::Random intRandom{engine::globalRandom().seed() ^ 0x9e3779b97f4a7c15ull};
};

Shared& shared() {
  static Shared s;
  return s;
}
}  // namespace

int CollectionUtil::RandomInt(int minNum, int maxNum) {
  {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.intRandomLock);
    if (minNum <= maxNum) return s.intRandom.range(minNum, maxNum);
  }
  throw std::invalid_argument("minNum " + std::to_string(minNum) + " is greater than maxNum " +
                              std::to_string(maxNum));
}

void CollectionUtil::SetSeed(std::uint64_t seed) {
  Shared& s = shared();
  std::lock_guard<std::mutex> lock(s.intRandomLock);
  s.intRandom.setSeed(seed);
}

}  // namespace core
