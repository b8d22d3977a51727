#pragma once
// Installs small data tables into ConfigDataManager for one test and clears them afterwards:
// achievements, star rewards, talents and heroes, enough for the data manager's rules.
#include <memory>
#include <vector>

#include "core/tables/config_data_manager.h"
#include "core/tables/config_tables.h"
#include "core/tables/config_talent_data.h"

namespace testing_support {

struct SmallTables {
  using Mission = core::ConfigDailyMissionRecord::TypeMission;

  /// `starCells[i]` cells in chapter i (ten chapters); two talents of 3 and 2 levels (5 upgrades).
  explicit SmallTables(std::vector<int> starCells = std::vector<int>(10, 6)) {
    auto achievements = std::make_shared<core::ConfigAchivement>();
    for (auto [type, stages] : {std::pair{Mission::USINGMONNEY, 3}, std::pair{Mission::USINGDIAMO, 4},
                                std::pair{Mission::PLAY_MODE_PVP, 2}}) {
      core::ConfigDailyMissionRecord r;
      r.idMission = type;
      r.targets.assign(static_cast<size_t>(stages), 10);
      r.rewards.assign(static_cast<size_t>(stages), 5);
      achievements->records.push_back(r);
    }
    core::ConfigDataManager::configAchivement = achievements;

    auto stars = std::make_shared<core::ConfigStarReward>();
    for (size_t i = 0; i < starCells.size(); ++i) {
      core::IdMap chapter;
      chapter.map = static_cast<int>(i);
      for (int c = 0; c < starCells[i]; ++c)
        chapter.Reward.push_back({core::CurrencyType::GEM, 9 * (c + 1), 10, 20});
      stars->MapId.push_back(chapter);
    }
    core::ConfigDataManager::configStarReward = stars;

    auto talents = std::make_shared<core::ConfigTalentData>();
    talents->talentDatas.push_back({"STRENGTH", core::ETalent::STRENGTH, {10, 20, 30}});
    talents->talentDatas.push_back({"POWER", core::ETalent::POWER, {0.1f, 0.2f}});
    core::ConfigDataManager::configTalentData = talents;

    // Base ranks e, D, A, SSS: low-rank draws favour the first rows, high-rank draws the last.
    auto heroes = std::make_shared<core::ConfigHeroData>();
    for (auto rank : {core::ERank::e, core::ERank::D, core::ERank::A, core::ERank::SSS}) {
      core::HeroDataRecord h;
      h.ranks = {rank};
      h.saveKey = "hero" + std::to_string(heroes->records.size()) + ".";
      heroes->records.push_back(h);
    }
    core::ConfigDataManager::configHeroData = heroes;
  }
  ~SmallTables() { core::ConfigDataManager::Clear(); }
  SmallTables(const SmallTables&) = delete;
  SmallTables& operator=(const SmallTables&) = delete;
};

}  // namespace testing_support
