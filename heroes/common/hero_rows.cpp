/*
 * Gives bounds-checked access to the hero table and the save, builds labels, and places fighters
 * in the team's three slots. A fighter id is a plain index into the hero table, and an unloaded
 * table counts as empty, so row lookups then return null.
 */
#include "heroes/common/hero_rows.h"

#include <algorithm>
#include <cctype>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/localization/localization.h"

namespace heroes {

int heroCount() {
  const auto& table = core::ConfigDataManager::configHeroData;
  return table ? static_cast<int>(table->records.size()) : 0;
}

bool validHero(int id) {
  return id >= 0 && id < heroCount();
}

core::HeroDataRecord* heroRow(int id) {
  if (!validHero(id)) return nullptr;
  // Points into the table's own vector, so the pointer must not be kept across a reload or resize
  // of the records.
  return &core::ConfigDataManager::configHeroData->records[static_cast<size_t>(id)];
}

core::ConfigUpgradeHeroRecord* upgradeRow() {
  const auto& table = core::ConfigDataManager::configHeroUpgrade;
  if (!table || table->records.empty()) return nullptr;
  return &table->records.front();
}

core::DataManager* LoadedWallet() {
  auto* data = core::DataManager::I();
  return data && data->saveData ? data : nullptr;
}

int totalLevel() {
  const auto* gm = core::GameManager::I();
  return gm ? gm->GetTotalLevel() : 0;
}

std::string LevelLabel(int level) {
  const int chapters = core::GameManager::kLevelsPerChapter;
  // Both parts count from 1: level 0 reads 1.1, and level kLevelsPerChapter reads 2.1.
  return std::to_string(level / chapters + 1) + "." + std::to_string(level % chapters + 1);
}

std::string ShortageText(engine::Localization& texts, const std::string& itemKey) {
  std::string text = texts.localize("Heroes.NotiValue", {texts.localize(itemKey)});
  // Turns the two characters backslash and n into a real line break, which is one character long,
  // so the search resumes right behind it.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

std::string RankName(core::ERank rank) {
  const int v = static_cast<int>(rank);
  const auto& names = core::EnumNames<core::ERank>::names;
  return v >= 0 && v < static_cast<int>(names.size()) ? std::string(names[static_cast<size_t>(v)]) : "?";
}

std::string RankBadge(core::ERank rank) {
  std::string label = RankName(rank);
  std::transform(label.begin(), label.end(), label.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return label;
}

int slotFighter(const core::GameManager& gm, int slot) {
  switch (slot) {
    case 2:
      return gm.player2();
    case 3:
      return gm.player3();
    default:
      return gm.player();
  }
}

void PutInSlot(core::GameManager& gm, int slot, int s) {
  // Each setter flushes the store, so the team is whole after every step.
  auto clearIfHeld = [&gm, s](int other) {
    if (slotFighter(gm, other) != s) return;
    if (other == 1) gm.setPlayer(-1);
    if (other == 2) gm.setPlayer2(-1);
    if (other == 3) gm.setPlayer3(-1);
  };
  // The target is written first and duplicates are cleared after, so a stop in between can leave
  // the fighter twice but not lose it. With slots 4, 7, 9, putting 4 in slot 2 gives 4, 4, 9 and
  // then -1, 4, 9; the displaced 7 is not moved elsewhere.
  switch (slot) {
    case 3:
      gm.setPlayer3(s);
      clearIfHeld(1);
      clearIfHeld(2);
      break;
    case 2:
      gm.setPlayer2(s);
      clearIfHeld(1);
      clearIfHeld(3);
      break;
    default:
      gm.setPlayer(s);
      clearIfHeld(2);
      clearIfHeld(3);
      break;
  }
}

}  // namespace heroes
