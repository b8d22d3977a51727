/*
 * Answers two yes-or-no questions about fighter growth by comparing wallet, fragments and levels
 * with the tables. Both go through the same helpers: a missing table becomes a null row or a count
 * of zero, and the answer is then false. The player's data is only read.
 */
#include "modes/results/progress_hints.h"

#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"

namespace modes::results {

namespace {

core::ConfigUpgradeHeroRecord* prices() {
  const auto& table = core::ConfigDataManager::configHeroUpgrade;
  return table && !table->records.empty() ? &table->records.front() : nullptr;
}

int heroCount() {
  const auto& table = core::ConfigDataManager::configHeroData;
  return table ? static_cast<int>(table->records.size()) : 0;
}

// Indexes the table unchecked, so the id must be at least 0 and below heroCount().
bool unlocked(int id) {
  return core::ConfigDataManager::configHeroData->records[static_cast<size_t>(id)].getUnlocked();
}

}  // namespace

bool AnyFighterCanProgress(core::DataManager& data, int totalLevel) {
  core::ConfigUpgradeHeroRecord* row = prices();
  if (!row) return false;
  for (int id = 0; id < heroCount(); ++id) {
    const int fragments = data.GetFragment(id);
    if (unlocked(id)) {
      const core::CostUpgrade next = row->GetCostUpgrade(id);
      // Only the first cost entry counts; a level priced in gems, or with no price, passes on to
      // the next fighter.
      if (next.cost.empty() || next.cost.front().currencyType != core::CurrencyType::ZENIE) continue;
      // Strict on both sides: at a price of 500, a wallet of 500 fails and 501 passes.
      if (next.cost.front().value < data.zeni() && row->GetFragmentUpgrade(id) < fragments) return true;
    } else {
      // Unlock prices are inclusive: 100 gems meet a price of 100.
      if (row->GetGemUnlock(id).value <= data.diamond()) return true;
      const core::Cost byFragments = row->GetFragmentUnlock(id);
      if (byFragments.value <= fragments && totalLevel >= byFragments.LevelRequire) return true;
    }
  }
  return false;
}

bool FighterCanUpgrade(core::DataManager& data, int heroId) {
  core::ConfigUpgradeHeroRecord* row = prices();
  // The range test must precede unlocked(), which indexes the table with the id.
  if (!row || heroId < 0 || heroId >= heroCount() || !unlocked(heroId)) return false;
  if (data.GetFragment(heroId) < row->GetFragmentUpgrade(heroId)) return false;
  const core::CostUpgrade next = row->GetCostUpgrade(heroId);
  if (next.cost.empty()) return false;
  const core::Cost& price = next.cost.front();
  if (price.currencyType == core::CurrencyType::ZENIE) return data.zeni() >= price.value;
  if (price.currencyType == core::CurrencyType::GEM) return data.diamond() >= price.value;
  return false;
}

}  // namespace modes::results
