/*
 * Thin accessors over two engine streams and the running battle's generator, which is looked up
 * anew on each call.
 */
#include "battle/fight_random.h"

#include "battle/in_game_manager.h"

namespace battle {

std::uint64_t drawFightSeed() {
  return engine::logicRandom().nextU64();
}

engine::Random* fightRandom() {
  InGameManager* battle = InGameManager::current();
  return battle ? &battle->random() : nullptr;
}

engine::Random& cosmeticRandom() {
  return engine::cosmeticRandom();
}

}  // namespace battle
