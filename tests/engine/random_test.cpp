// The run's random streams: one seed replays both, and draws from one never move the other.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint64_t> draws(engine::Random& r, int n) {
  std::vector<std::uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.nextU64());
  return out;
}

TEST(RandomStreams, OneRunSeedReplaysBothStreamsAndCosmeticDrawsNeverMoveTheLogic) {
  engine::seedRandomStreams(42);
  const auto logic = draws(engine::logicRandom(), 8);
  const auto cosmetic = draws(engine::cosmeticRandom(), 8);
  EXPECT_NE(logic, cosmetic);

  // The same seed again, with cosmetic draws slipped in between the logic ones.
  engine::seedRandomStreams(42);
  std::vector<std::uint64_t> logicAgain;
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < i; ++k) engine::cosmeticRandom().nextU64();
    logicAgain.push_back(engine::logicRandom().nextU64());
  }
  EXPECT_EQ(logicAgain, logic);

  engine::seedRandomStreams(43);
  EXPECT_NE(draws(engine::logicRandom(), 8), logic);
  EXPECT_EQ(engine::runSeed(), 43u);
}

// A match's own generator: taken from the logic stream, it repeats for a run seed, costs the
// stream one draw, and does not echo the stream it came from.
TEST(RandomStreams, ASplitGeneratorRepeatsPerSeedAndTakesOneDraw) {
  engine::seedRandomStreams(9);
  engine::Random first = engine::logicRandom().split();
  const auto firstDraws = draws(first, 6);
  const auto streamAfter = draws(engine::logicRandom(), 6);

  engine::seedRandomStreams(9);
  engine::Random again = engine::logicRandom().split();
  EXPECT_EQ(draws(again, 6), firstDraws);
  EXPECT_EQ(draws(engine::logicRandom(), 6), streamAfter);

  engine::seedRandomStreams(9);
  const auto streamFromStart = draws(engine::logicRandom(), 7);
  EXPECT_EQ(std::vector<std::uint64_t>(streamFromStart.begin() + 1, streamFromStart.end()), streamAfter);
  for (std::uint64_t d : firstDraws)
    for (std::uint64_t s : streamFromStart) EXPECT_NE(d, s);
}

}  // namespace
