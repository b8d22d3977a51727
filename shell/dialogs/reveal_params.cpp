/*
 * Builds the contents of a card reveal: each filler empties the list, draws fighter cards, appends
 * one coin card last and sets the x10 flag. The cards can then be turned into owed-reward pieces
 * and recorded under one entry, so filling has to come before OpenOwed.
 */
#include "shell/dialogs/reveal_params.h"

#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/random.h"

namespace shell {

namespace {

int drawFighter(int state) {
  const core::GameManager* gm = core::GameManager::I();
  // Without a game manager the draw quietly falls back to fighter 0.
  return gm ? gm->RandomHero(state, false) : 0;
}

/// The default card's fighter: fighter 0 the very first time, else an equally likely one.
int firstOrDrawn() {
  // With no running engine there is no flag to read, so the card goes straight to the draw.
  if (auto* e = engine::Engine::current()) {
    engine::Preferences& prefs = e->prefs();
    if (prefs.getInt(CardData::kFirstChestKey, 0) == 0) {
      prefs.setInt(CardData::kFirstChestKey, 1);
      return 0;
    }
  }
  return drawFighter(0);
}

CardData coinCard(int coins) {
  // A coin card built first also uses up the first-chest flag.
  CardData card;  // the default card's draw and first-chest rule, then turned into coins
  card.OnSetCoinValue(coins);
  return card;
}

}  // namespace

// ID is declared before value, so the fighter is settled before the amount is drawn.
CardData::CardData() : ID(firstOrDrawn()), value(engine::logicRandom().range(2, 4)) {}

CardData::CardData(int v) : ID(firstOrDrawn()), value(v) {}

void CardData::OnSetCoinValue(int v) {
  itemType = static_cast<int>(ItemType::COIN);
  value = v;
}

// The fighter or tier is passed on for HERO and STONE alone; a coin card's leftover ID is dropped
// here.
OwedRewards::Piece CardData::piece() const {
  using K = OwedRewards::Kind;
  switch (static_cast<ItemType>(itemType)) {
    case ItemType::COIN: return {K::Coin, value, 0, 0};
    case ItemType::GEM: return {K::Gem, value, 0, 0};
    case ItemType::HERO: return {K::Fragment, value, ID, 0};
    case ItemType::EPIC_KEY: return {K::EpicKey, value, 0, 0};
    case ItemType::COMMON_KEY: return {K::CommonKey, value, 0, 0};
    case ItemType::STONE: return {K::Stone, value, ID, 0};
  }
  // itemType is a plain int, so a number outside the enum ends up here as zero coins.
  return {K::Coin, 0, 0, 0};
}

void RewardParams::OnGecCommonData() {
  listData.clear();
  for (int k = 0; k < 2; ++k) listData.emplace_back(drawFighter(-1), 1);
  listData.push_back(coinCard(engine::logicRandom().range(1000, 5000)));
  isX10 = false;
}

void RewardParams::OnGetEpicData() {
  listData.clear();
  for (int k = 0; k < 2; ++k) listData.emplace_back(drawFighter(-1), 1);
  for (int k = 0; k < 2; ++k) listData.emplace_back(drawFighter(1), 1);
  listData.push_back(coinCard(engine::logicRandom().range(3000, 10000)));
  isX10 = false;
}

void RewardParams::OnGetEpicDatax10() {
  listData.clear();
  listData.emplace_back(drawFighter(-1), 10);
  listData.emplace_back(drawFighter(1), 10);
  // One draw is multiplied, not ten summed: 3000 gives 30000 and 9999 gives 99990.
  listData.push_back(coinCard(engine::logicRandom().range(3000, 10000) * 10));
  isX10 = true;
}

int RewardParams::OpenOwed(engine::Engine& engine, const std::string& location) {
  std::vector<OwedRewards::Piece> pieces;
  // Pieces keep the list's order, which is what ties piece k to card k.
  for (const CardData& card : listData) pieces.push_back(card.piece());
  owedId = OwedRewards(engine).Open(location, std::move(pieces));
  return owedId;
}

}  // namespace shell
