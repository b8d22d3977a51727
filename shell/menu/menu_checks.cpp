#include "shell/menu/menu_checks.h"

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/prefs.h"

namespace shell::menu {

CampaignLevel nextCampaignLevel(int level, int map) {
  if (level < kLastLevel) return {level + 1, map};
  if (map < kLastChapter) return {0, map + 1};
  // After the last level of the last chapter the marker stays on it, as the win popup keeps it.
  return {level, map};
}

bool applyCachedWin(core::DataManager& data) {
  const core::WinCache cache = data.GetCacheLevelWin();
  if (!cache.isWin) return false;

  // Only the stars the fight earned; a star earned before is not counted again.
  int stars = data.StarReward();
  for (int i = 0; i < 3; ++i) {
    if (!cache.isStars[static_cast<size_t>(i)]) continue;
    if (data.GetStarLevel(cache.level, cache.dif, cache.map, i) != 0) continue;
    data.SetStarLevel(cache.level, cache.dif, cache.map, i);
    ++stars;
  }

  const CampaignLevel next = nextCampaignLevel(cache.level, cache.map);
  if (cache.dif == 0) {
    if (next.map > data.MapCurrent()) {
      data.setMapCurrent(next.map);
      data.setLevelCurrent(next.level);
    } else if (next.map == data.MapCurrent() && next.level > data.LevelCurrent()) {
      data.setLevelCurrent(next.level);
    }
  } else if (cache.dif == 1) {
    if (next.map > data.MapHardCurrent()) {
      data.setMapHardCurrent(next.map);
      data.setLevelHardCurrent(next.level);
    } else if (next.map == data.MapHardCurrent() && next.level > data.LevelHardCurrent()) {
      data.setLevelHardCurrent(next.level);
    }
  }

  data.OnUnlockedLevel(next.level, cache.dif, next.map);
  data.setStarReward(stars);
  data.SetCompletedLevel(cache.level, cache.dif, cache.map);
  // Clearing the cache flushes the preferences, the progress keys above with it.
  data.ClearCacheLevelWin();
  return true;
}

namespace {

core::ConfigUpgradeHeroRecord* priceRow() {
  const auto& table = core::ConfigDataManager::configHeroUpgrade;
  if (!table || table->records.empty()) return nullptr;
  return &table->records.front();
}

int heroCount() {
  const auto& table = core::ConfigDataManager::configHeroData;
  return table ? static_cast<int>(table->records.size()) : 0;
}

const core::HeroDataRecord& hero(int id) {
  return core::ConfigDataManager::configHeroData->records[static_cast<size_t>(id)];
}

/// Whether the wallet covers a price in coins or gems; other currencies never do.
bool affords(core::DataManager& data, const core::Cost& cost) {
  if (cost.currencyType == core::CurrencyType::ZENIE) return data.zeni() >= cost.value;
  if (cost.currencyType == core::CurrencyType::GEM) return data.diamond() >= cost.value;
  return false;
}

}  // namespace

bool anyFighterAffordable(core::DataManager& data) {
  auto* prices = priceRow();
  if (!prices) return false;
  for (int id = 0; id < heroCount(); ++id) {
    if (hero(id).getUnlocked()) {
      const core::CostUpgrade up = prices->GetCostUpgrade(id);
      if (!up.cost.empty() && affords(data, up.cost.front())) return true;
    } else if (prices->GetGemUnlock(id).value <= data.diamond()) {
      return true;
    }
  }
  return false;
}

bool anyFighterCanProgress(core::DataManager& data, int progress) {
  auto* prices = priceRow();
  if (!prices) return false;
  for (int id = 0; id < heroCount(); ++id) {
    const int fragments = data.GetFragment(id);
    if (hero(id).getUnlocked()) {
      if (fragments < prices->GetFragmentUpgrade(id)) continue;
      const core::CostUpgrade up = prices->GetCostUpgrade(id);
      if (!up.cost.empty() && affords(data, up.cost.front())) return true;
    } else {
      if (data.diamond() >= prices->GetGemUnlock(id).value) return true;
      const core::Cost byFragments = prices->GetFragmentUnlock(id);
      if (fragments >= byFragments.value && progress >= byFragments.LevelRequire) return true;
    }
  }
  return false;
}

bool giftsDotShown(core::DataManager& data) {
  const int onlineSeconds = core::TrueTime::main ? core::TrueTime::main->time_get_online_reward : 0;
  // The counter holds the index of the last online reward taken today, -1 for none.
  const int onlineTaken = data.get_online_reward_counter() + 1;
  if (onlineSeconds >= 240 && onlineTaken < 10) return true;
  auto& p = data.engine().prefs();
  if (p.getInt("daily_freegift_0", 0) <= 4 && p.getInt("daily_freegift_1", 0) <= 2 &&
      p.getInt("daily_freegift_2", 0) <= 4 && p.getInt("daily_freegift_3", 0) <= 4)
    return true;
  // A login gift is still to take: today's, or once today's is taken, tomorrow's by video (the gifts
  // dialog's daily tab shows its dot by the same rule).
  return !data.isCollectDailyGift() || !data.isCollectNextDailyGiftByAds();
}

bool chestDotShown(core::DataManager& data) {
  const auto& user = core::CurrentUser::main();
  const bool counting = user && user->_CommonChestSchedule && user->_CommonChestSchedule->IsCounDown();
  return !(counting && data.commonkey() <= 0 && data.epickey() <= 0);
}

bool spinDotShown() {
  const auto& user = core::CurrentUser::main();
  return !(user && user->_FreeSpinVideoSchedule && user->_FreeSpinVideoSchedule->IsCounDown());
}

}  // namespace shell::menu
