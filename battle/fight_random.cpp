#include "battle/fight_random.h"

namespace battle {

std::uint64_t drawFightSeed() {
  return engine::logicRandom().nextU64();
}

engine::Random& cosmeticRandom() {
  return engine::cosmeticRandom();
}

}  // namespace battle
