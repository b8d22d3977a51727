#include "engine/random.h"

#include <cmath>

namespace engine {

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  state_ = seed ^ 0x9E3779B97F4A7C15ull;
}

// splitmix64: small, fast and identical on every platform (std distributions are not).
std::uint64_t Random::nextU64() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(nextU64() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
  return static_cast<float>(nextU64() >> 40) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec2 Random::insideUnitCircle() {
  float angle = range(0.0f, 2.0f * kPi);
  float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Random& globalRandom() {
  static Random r(1);
  return r;
}

}  // namespace engine
