#pragma once
// Seeded generators, so a run can be replayed. A run has one seed (--seed, or a test's); the
// game's logic and its cosmetics draw from two streams derived from it, so a new cosmetic draw
// (a scatter, a jitter, a shake) never moves a game outcome (a set-up, a reward, a match).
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

  /// A generator of its own, seeded from this one's next draw (one draw here). A system that
  /// must replay on its own (a match) takes one from the logic stream when it starts: its draws
  /// then repeat for a given run seed, and its state can be hashed apart from everything else.
  Random split();

  /// The full state, for hashing and replays.
  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_ = 0;
};

/// Stream ids of a run seed. A layer that keeps a generator of its own picks another id.
inline constexpr std::uint64_t kLogicStream = 1;     ///< what changes the game: set-ups, rewards, picks
inline constexpr std::uint64_t kCosmeticStream = 2;  ///< what only changes the look: scatter, jitter, shake

/// The seed of one stream of a run (stable across platforms and builds).
std::uint64_t streamSeed(std::uint64_t runSeed, std::uint64_t streamId);

/// Reseeds every stream from one run seed; the run's set-up calls it first.
void seedRandomStreams(std::uint64_t runSeed);
std::uint64_t runSeed();
/// Changes on every seedRandomStreams, so a generator kept elsewhere knows to reseed itself.
std::uint64_t randomSeedGeneration();

/// The process-wide logic stream: every draw that can change the game's state.
Random& logicRandom();
/// The process-wide cosmetic stream: draws that only change what is shown or heard.
Random& cosmeticRandom();

}  // namespace engine
