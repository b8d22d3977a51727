#include "battle/fight_random.h"

namespace battle {

// The engine's shared generator is the logic stream until the engine offers one of its own.
std::uint64_t drawFightSeed() { return engine::globalRandom().nextU64(); }

engine::Random& cosmeticRandom() {
  static engine::Random cosmetic(0x5eedc05u);
  return cosmetic;
}

}  // namespace battle
