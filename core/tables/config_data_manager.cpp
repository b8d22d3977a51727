/*
 * Fills the static table fields at start-up, one asset after another. Init empties the fields,
 * registers a JSON loader for each table type and starts IELoad, which walks kTablePaths by index,
 * stores each result and checks the field before moving on. The loaders turn an unusable asset
 * into null, so a null field is the one sign of failure the routine has to test. Registration must
 * come before the first LoadTable, and LoadTable and TablePresent must agree on what an index
 * means.
 */
#include "core/tables/config_data_manager.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace core {
namespace {

// The rows a table holds: its records, or for the two tables whose data lives in a list of their
// own, that list.
template <typename T>
size_t tableRows(const T& table) {
  return table.records.size();
}
// Being a non-template, this overload wins over the generic one; without it the inherited records
// would be counted and a table filled only through MapId would be rejected as empty. Keep it above
// registerTable, whose lookup would not find an overload declared later in this unnamed namespace.
size_t tableRows(const ConfigStarReward& table) {
  return table.MapId.size();
}
size_t tableRows(const ConfigTalentData& table) {
  return table.talentDatas.size();
}

template <typename T>
void registerTable(engine::Resources& resources) {
  resources.registerLoader<T>([](engine::Resources& r, const std::string& path) -> std::shared_ptr<T> {
    auto json = r.loadJson(path);
    if (!json) return nullptr;
    if (!json->is_object()) {
      engine::log::warning("data table '" + path + "' is not a JSON object");
      return nullptr;
    }
    auto table = std::make_shared<T>();
    // Enum warnings raised while parsing append this path, so it is set just around the read and
    // cleared before another table could be blamed.
    ReadContext::table = path;
    from_json(*json, *table);
    ReadContext::table.clear();
    // An empty table is as unusable as a missing one: the game would reset what it reconciles with it.
    if (tableRows(*table) == 0) {
      engine::log::warning("data table '" + path + "' has no rows");
      return nullptr;
    }
    return table;
  });
}

template <typename T>
bool loadInto(engine::Resources& resources, const char* path, std::shared_ptr<T>& field) {
  // The field is assigned even on failure, so a failed reload replaces an earlier table with null.
  field = resources.load<T>(path);
  return field != nullptr;
}

}  // namespace

void ConfigDataManager::RegisterLoaders(engine::Resources& resources) {
  registerTable<ConfigBattleMap>(resources);
  registerTable<ConfigFighter>(resources);
  registerTable<ConfigHeroData>(resources);
  registerTable<ConfigUpgradeHero>(resources);
  registerTable<ConfigAI>(resources);
  registerTable<ConfigGameMode>(resources);
  registerTable<ConfigDailyMission>(resources);
  registerTable<ConfigTalentData>(resources);
  registerTable<ConfigAchivement>(resources);
  registerTable<ConfigStarReward>(resources);
}

// Case numbers are positions in kTablePaths, so reordering the paths means changing this switch
// and TablePresent together. The index must be below the array's size, because the path is read
// before the switch can reach its default.
bool ConfigDataManager::LoadTable(engine::Resources& resources, size_t index) {
  const char* path = kTablePaths[index];
  switch (index) {
    case 0:
      return loadInto(resources, path, configBattleMap);
    case 1:
      return loadInto(resources, path, configFighterNPC);
    case 2:
      return loadInto(resources, path, configHeroData);
    case 3:
      return loadInto(resources, path, configHeroUpgrade);
    case 4:
      return loadInto(resources, path, configAI);
    case 5:
      return loadInto(resources, path, configGameMode);
    case 6:
      return loadInto(resources, path, configDailyMission);
    case 7:
      return loadInto(resources, path, configTalentData);
    case 8:
      return loadInto(resources, path, configAchivement);
    case 9:
      return loadInto(resources, path, configStarReward);
    default:
      return false;
  }
}

bool ConfigDataManager::TablePresent(size_t index) {
  switch (index) {
    case 0:
      return configBattleMap != nullptr;
    case 1:
      return configFighterNPC != nullptr;
    case 2:
      return configHeroData != nullptr;
    case 3:
      return configHeroUpgrade != nullptr;
    case 4:
      return configAI != nullptr;
    case 5:
      return configGameMode != nullptr;
    case 6:
      return configDailyMission != nullptr;
    case 7:
      return configTalentData != nullptr;
    case 8:
      return configAchivement != nullptr;
    case 9:
      return configStarReward != nullptr;
    default:
      return false;
  }
}

const std::string& ConfigDataManager::StoppedAt() {
  return stoppedAt_;
}

// Drops only the references held here; code that copied a shared_ptr keeps its old table alive.
void ConfigDataManager::Clear() {
  stoppedAt_.clear();
  configBattleMap.reset();
  configFighterNPC.reset();
  configHeroData.reset();
  configAI.reset();
  configGameMode.reset();
  configDailyMission.reset();
  configHeroUpgrade.reset();
  configTalentData.reset();
  configAchivement.reset();
  configStarReward.reset();
}

void ConfigDataManager::Init(std::function<void()> callBack) {
  Clear();
  RegisterLoaders(engine().resources());
  startRoutine(IELoad(std::move(callBack)));
}

// The callback is taken by value so that it lives in the coroutine's own frame and survives a
// suspension after Init has returned.
engine::Routine ConfigDataManager::IELoad(std::function<void()> callBack) {
  engine::Resources& resources = engine().resources();
  for (size_t i = 0; i < kTablePaths.size(); ++i) {
    // The result can be ignored because TablePresent tests the very field this call assigns.
    LoadTable(resources, i);
    if (!TablePresent(i)) {
      // Start-up cannot go on without the table; say which one instead of stopping silently.
      stoppedAt_ = kTablePaths[i];
      engine::log::error(std::string("[ConfigDataManager] data table '") + kTablePaths[i] +
                         "' is missing, unreadable or empty: start-up stops here");
      while (!TablePresent(i)) co_await engine::wait::nextFrame();
    }
  }
  if (callBack) callBack();
  co_await engine::wait::nextFrame();
}

}  // namespace core
