/*
 * Builds the cards a chest reveals and turns them into an owed-rewards entry ahead of the payment.
 * A card gets its fighter from a draw or from a given id, and a setter can then turn it into
 * another kind. Each filler replaces the whole list; OpenOwed drops what cannot be granted,
 * converts the rest to pieces and keeps the entry's id in the params. Amounts come from the
 * engine's shared logic random stream, and default draws share one saved flag.
 */
#include "heroes/reward/card_data.h"

#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "heroes/common/hero_rows.h"

namespace heroes::Popup::ShowReward {

namespace {
int drawFighter() {
  engine::Engine* e = engine::Engine::current();
  // The flag is saved before the fighter is returned, so closing the app during the reveal does
  // not bring the fixed first fighter back. Without an engine the flag is skipped and the ordinary
  // draw runs.
  if (e && e->prefs().getInt(kFirstChestKey, 0) == 0) {
    e->prefs().setInt(kFirstChestKey, 1);
    e->prefs().save();
    return 0;
  }
  const auto* gm = core::GameManager::I();
  return gm ? gm->RandomHero(0, false) : 0;
}
}  // namespace

// ID is declared before value, so the fighter is drawn first. The upper bound of range is
// exclusive, hence 2 or 3.
CardData::CardData() : ID(drawFighter()), value(engine::logicRandom().range(2, 4)) {}
CardData::CardData(int v) : ID(drawFighter()), value(v) {}
CardData::CardData(int id, int v) : ID(id), value(v) {}

// The ID from construction stays in place; valid() and piece() ignore it for this kind.
void CardData::OnSetCoinValue(int v) {
  value = v;
  itemType = static_cast<int>(ItemType::COIN);
}
void CardData::OnSetGemValue(int v) {
  value = v;
  itemType = static_cast<int>(ItemType::GEM);
}
void CardData::OnSetCommonKeyValue(int v) {
  value = v;
  itemType = static_cast<int>(ItemType::COMMON_KEY);
}
void CardData::OnSetEpicKeyValue(int v) {
  value = v;
  itemType = static_cast<int>(ItemType::EPIC_KEY);
}
void CardData::OnSetStone(int id, int v) {
  ID = id;
  value = v;
  itemType = static_cast<int>(ItemType::STONE);
}
void CardData::OnSetTicketSpinValue(int v) {
  value = v;
  itemType = static_cast<int>(ItemType::TICKET_SPIN);
}

// Judges kind and id alone: a card worth 0 passes.
bool CardData::valid() const {
  switch (type()) {
    case ItemType::COIN:
    case ItemType::GEM:
    case ItemType::EPIC_KEY:
    case ItemType::COMMON_KEY:
    case ItemType::TICKET_SPIN:
      return true;
    case ItemType::HERO:
      return validHero(ID);
    case ItemType::STONE:
      return ID >= 0 && ID <= 6;
  }
  return false;
}

// Only fighters and stones carry an id over. An itemType outside the enum would leave the kind at
// its default, so invalid cards have to be dropped first.
shell::OwedRewards::Piece CardData::piece() const {
  // By name: the record's kinds are numbered otherwise.
  using Kind = shell::OwedRewards::Kind;
  shell::OwedRewards::Piece p;
  p.amount = value;
  switch (type()) {
    case ItemType::COIN:
      p.kind = Kind::Coin;
      break;
    case ItemType::GEM:
      p.kind = Kind::Gem;
      break;
    case ItemType::EPIC_KEY:
      p.kind = Kind::EpicKey;
      break;
    case ItemType::COMMON_KEY:
      p.kind = Kind::CommonKey;
      break;
    case ItemType::TICKET_SPIN:
      p.kind = Kind::TicketSpin;
      break;
    case ItemType::HERO:
      p.kind = Kind::Fragment;
      p.id = ID;
      break;
    case ItemType::STONE:
      p.kind = Kind::Stone;
      p.id = ID;
      break;
  }
  return p;
}

}  // namespace heroes::Popup::ShowReward

namespace heroes {

using Popup::ShowReward::CardData;

namespace {
int hero(int state) {
  const auto* gm = core::GameManager::I();
  return gm ? gm->RandomHero(state, false) : 0;
}
/// Every filler's coin card starts as a default card, first-chest rule included.
CardData coinCard(int coins) {
  // The coin amount arrives already drawn; this default card then uses up a 2-or-3 draw whose
  // result is overwritten. Building the card another way would shift later random results.
  CardData c;
  c.OnSetCoinValue(coins);
  return c;
}
}  // namespace

void RewardParams::OnGecCommonData() {
  listData.clear();
  for (int k = 0; k < 2; ++k) listData.emplace_back(hero(-1), 1);
  listData.push_back(coinCard(engine::logicRandom().range(1000, 5000)));
}

void RewardParams::OnGetEpicData() {
  listData.clear();
  for (int k = 0; k < 2; ++k) listData.emplace_back(hero(-1), 1);
  for (int k = 0; k < 2; ++k) listData.emplace_back(hero(1), 1);
  listData.push_back(coinCard(engine::logicRandom().range(3000, 10000)));
}

void RewardParams::OnGetEpicDatax10() {
  listData.clear();
  listData.emplace_back(hero(-1), 10);
  listData.emplace_back(hero(1), 10);
  // Multiplied after the draw: 3000 to 9999 becomes 30000 to 99990, in steps of 10.
  listData.push_back(coinCard(engine::logicRandom().range(3000, 10000) * 10));
  isX10 = true;
}

int RewardParams::DropInvalid() {
  const size_t before = listData.size();
  std::erase_if(listData, [](const CardData& card) {
    if (card.valid()) return false;
    engine::log::error("[PopupShowReward] a card of kind " + std::to_string(card.itemType) + " and id " +
                       std::to_string(card.ID) + " grants nothing known; left out");
    return true;
  });
  return static_cast<int>(before - listData.size());
}

int RewardParams::OpenOwed(engine::Engine& engine, const std::string& location) {
  // Must come before the numbering: if an unknown card precedes a coin card, the coin card becomes
  // both card 0 and piece 0. Reordering the list later would break that match.
  DropInvalid();
  // Piece k of the entry is card k of the list.
  std::vector<shell::OwedRewards::Piece> pieces;
  for (const auto& card : listData) pieces.push_back(card.piece());
  owedId = shell::OwedRewards(engine).Open(location, std::move(pieces));
  return owedId;
}

}  // namespace heroes
