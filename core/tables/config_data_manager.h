#pragma once
// Loads the ten data tables once at start-up, before the saved game is read, and publishes them
// in static fields that every subsystem reads directly.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/tables/config_tables.h"
#include "core/tables/config_talent_data.h"
#include "core/util/singleton.h"
#include "engine/resources.h"
#include "engine/routine.h"

namespace core {

class ConfigDataManager : public SingletonMono<ConfigDataManager> {
 public:
  static inline std::shared_ptr<ConfigBattleMap> configBattleMap;
  static inline std::shared_ptr<ConfigFighter> configFighterNPC;
  static inline std::shared_ptr<ConfigHeroData> configHeroData;
  static inline std::shared_ptr<ConfigAI> configAI;
  static inline std::shared_ptr<ConfigGameMode> configGameMode;
  static inline std::shared_ptr<ConfigDailyMission> configDailyMission;
  static inline std::shared_ptr<ConfigUpgradeHero> configHeroUpgrade;
  static inline std::shared_ptr<ConfigTalentData> configTalentData;
  static inline std::shared_ptr<ConfigAchivement> configAchivement;
  static inline std::shared_ptr<ConfigStarReward> configStarReward;
  /// Seconds of cool-down of the in-battle fighter-switch buttons.
  static inline float DelayButtonChangeHero = 5.0f;

  static constexpr int Reward3vs3Count = 3;  ///< per-level limit of the three-versus-three gem reward
  static constexpr int Reward3vs3Rate = 30;  ///< its percent chance

  /// The table assets, in loading order.
  static constexpr std::array<const char*, 10> kTablePaths{
      "DataTable/ConfigBattleMap",    "DataTable/ConfigFighter",    "DataTable/ConfigHeroData",
      "DataTable/ConfigHeroUpgrade",  "DataTable/ConfigAI",         "DataTable/ConfigGameMode",
      "DataTable/ConfigDailyMission", "DataTable/ConfigTalentData", "DataTable/ConfigAchivement",
      "DataTable/ConfigStarReward"};

  /// Loads the ten tables in order and runs `callBack` once all are present. With every table
  /// there, all of it (callback included) happens before Init returns. A missing table logs an
  /// error naming its path and start-up waits there for good: the callback never runs.
  void Init(std::function<void()> callBack);

  /// Teaches a resource store to read the ten table types from JSON.
  static void RegisterLoaders(engine::Resources& resources);
  /// Loads one table into its field; false when it is missing or unreadable.
  static bool LoadTable(engine::Resources& resources, size_t index);
  static bool TablePresent(size_t index);
  /// The table start-up stopped at (missing, unreadable or without rows); empty while it has not.
  static const std::string& StoppedAt();
  /// Empties every field (a new start-up, or a test).
  static void Clear();

 private:
  engine::Routine IELoad(std::function<void()> callBack);
  static inline std::string stoppedAt_;
};

}  // namespace core
