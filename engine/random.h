#pragma once
// The seeded generator every random choice of the game goes through, so a run can be replayed.
#include <cstdint>

#include "engine/math.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float value();
  Vec2 insideUnitCircle();
  std::uint64_t nextU64();

  /// The full state, for hashing and replays.
  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_ = 0;
};

/// The process-wide generator (seeded from the command line or the test).
Random& globalRandom();

}  // namespace engine
