#include "core/util/collection_util.h"

#include <stdexcept>
#include <string>

namespace core {
namespace {
// A logic stream of its own, derived from the run's seed rather than the clock, so a seeded run
// replays the same draws.
constexpr std::uint64_t kCollectionStream = 3;

struct Shared {
  std::mutex intRandomLock;
  engine::Random intRandom;
  std::uint64_t seededFor = 0;  // the run-seed generation intRandom follows
};

// Under the lock: a new run seed since the last draw reseeds the generator.
void follow(Shared& s) {
  const std::uint64_t generation = engine::randomSeedGeneration();
  if (s.seededFor == generation) return;
  s.intRandom.setSeed(engine::streamSeed(engine::runSeed(), kCollectionStream));
  s.seededFor = generation;
}

Shared& shared() {
  static Shared s;
  return s;
}
}  // namespace

int CollectionUtil::RandomInt(int minNum, int maxNum) {
  {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.intRandomLock);
    follow(s);
    if (minNum <= maxNum) return s.intRandom.range(minNum, maxNum);
  }
  throw std::invalid_argument("minNum " + std::to_string(minNum) + " is greater than maxNum " +
                              std::to_string(maxNum));
}

void CollectionUtil::SetSeed(std::uint64_t seed) {
  Shared& s = shared();
  std::lock_guard<std::mutex> lock(s.intRandomLock);
  s.intRandom.setSeed(seed);
  s.seededFor = engine::randomSeedGeneration();
}

}  // namespace core
