#include "engine/random.h"

#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Streams {
  std::uint64_t runSeed = 1;
  std::atomic<std::uint64_t> generation{1};
  Random logic{streamSeed(1, kLogicStream)};
  Random cosmetic{streamSeed(1, kCosmeticStream)};
};

Streams& streams() {
  static Streams s;
  return s;
}

}  // namespace

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  state_ = seed ^ 0x9E3779B97F4A7C15ull;
}

// splitmix64: small, fast and identical on every platform (std distributions are not).
std::uint64_t Random::nextU64() {
  return mix(state_ += 0x9E3779B97F4A7C15ull);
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

// The child's seed goes through one more mix, so its sequence is not this one's shifted by a draw.
Random Random::split() {
  return Random(mix(nextU64() ^ 0xD1B54A32D192ED03ull));
}

std::uint64_t streamSeed(std::uint64_t runSeed, std::uint64_t streamId) {
  return mix(runSeed * 0x9E3779B97F4A7C15ull + streamId);
}

void seedRandomStreams(std::uint64_t seed) {
  Streams& s = streams();
  s.runSeed = seed;
  s.logic.setSeed(streamSeed(seed, kLogicStream));
  s.cosmetic.setSeed(streamSeed(seed, kCosmeticStream));
  s.generation.fetch_add(1);
}

std::uint64_t runSeed() {
  return streams().runSeed;
}
std::uint64_t randomSeedGeneration() {
  return streams().generation.load();
}
Random& logicRandom() {
  return streams().logic;
}
Random& cosmeticRandom() {
  return streams().cosmetic;
}

}  // namespace engine
