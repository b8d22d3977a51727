#pragma once
// What every fighter-collection screen reads of the tables and the match state, bounded: a
// fighter id that comes from a preference, a template, a product or a card is checked against
// the hero table before anything is indexed with it.
#include <string>

#include "core/tables/currency_type.h"
#include "core/tables/hero_data_record.h"

namespace core {
class DataManager;
class GameManager;
}  // namespace core

namespace engine {
class Engine;
class Localization;
}  // namespace engine

namespace heroes {

/// Rows of the hero table; 0 before the tables are loaded.
int heroCount();
bool validHero(int id);
/// The row of a fighter id, or null (with no log: callers decide whether that is a fault).
core::HeroDataRecord* heroRow(int id);
/// Row 0 of the upgrade table (every price comes from it), or null.
core::ConfigUpgradeHeroRecord* upgradeRow();

/// The wallet, when the saved game is loaded; null before (a credit must then wait).
core::DataManager* LoadedWallet();

/// The campaign position (chapter x 15 + level), 0 without a game manager.
int totalLevel();

/// A required campaign total level as chapter "." level, both from 1: 20 reads "2.6".
std::string LevelLabel(int totalLevel);

/// The localized "Heroes.NotiValue" naming the localized item (its key, "Heroes.Coin", …),
/// each backslash-n turned into a line break.
std::string ShortageText(engine::Localization& texts, const std::string& itemKey);

/// The rank's letters as stored ("e", "AA"); "?" outside the enumeration.
std::string RankName(core::ERank rank);
/// The same in capitals, as badges show it ("E", "AA").
std::string RankBadge(core::ERank rank);

/// The team slots 1..3 (player, player2, player3): the fighter in a slot, -1 when empty.
int slotFighter(const core::GameManager& gm, int slot);
/// Puts fighter s into slot 1, 2 or 3 (any other number means slot 1) and empties every other
/// slot that holds s, so one fighter never stands in two slots.
void PutInSlot(core::GameManager& gm, int slot, int s);

}  // namespace heroes
