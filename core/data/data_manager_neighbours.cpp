// DataManager: what it reads of the data tables, the profile's one-day timer, the game clock
// and the team slots, and what it forwards of the lives.
#include "core/data/data_manager.h"
#include "core/data/hero_draw.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/config_tables.h"
#include "core/time/life_system_task.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

DataManager::DataManager()
    : lifeListener_(LifeSystemTask::OnLifeChanged.add([this] { OnItemChange.raise(); })) {}

DataManager::~DataManager() {
  LifeSystemTask::OnLifeChanged.remove(lifeListener_);
}

std::string DataManager::missionTypeName(int typeMission) {
  const auto name = EnumName(static_cast<ConfigDailyMissionRecord::TypeMission>(typeMission));
  // An id outside the enumeration matches no entry by name, so it is looked up by its number.
  return name.empty() ? std::to_string(typeMission) : std::string(name);
}

std::vector<AchievementRowInfo> DataManager::achievementTable() const {
  std::vector<AchievementRowInfo> rows;
  if (!ConfigDataManager::configAchivement) return rows;
  for (const auto& r : ConfigDataManager::configAchivement->records)
    rows.push_back({missionTypeName(static_cast<int>(r.idMission)), static_cast<int>(r.targets.size())});
  return rows;
}

int DataManager::starRewardCellCount(int chapter) const {
  const auto& table = ConfigDataManager::configStarReward;
  if (!table || chapter < 0 || chapter >= static_cast<int>(table->MapId.size())) {
    engine::log::error("DataManager: the star-reward table has no chapter " + std::to_string(chapter));
    return 0;
  }
  return static_cast<int>(table->MapId[static_cast<size_t>(chapter)].Reward.size());
}

int DataManager::maxTalentsUpgrade() const {
  return ConfigDataManager::configTalentData ? ConfigDataManager::configTalentData->MaxTalentsUpgrade() : 0;
}

bool DataManager::oneDayTimerCounting() const {
  const auto& user = CurrentUser::main();
  if (!user || !user->_OnedaySchedule) {
    // Without the profile the day cannot be told; resetting every call would refill tickets.
    engine::log::error("DataManager: no player profile; the daily reset waits for it");
    return true;
  }
  if (!TrueTime::IsKnown()) {
    engine::log::warning("DataManager: the game clock has no time yet; the daily reset waits for it");
    return true;
  }
  return user->_OnedaySchedule->IsCountDown();
}

void DataManager::restartOneDayTimer() {
  if (const auto& user = CurrentUser::main(); user && user->_OnedaySchedule)
    user->_OnedaySchedule->OnResetTimer();
}

void DataManager::resetOnlineSeconds() {
  if (TrueTime::main) {
    TrueTime::main->OnResetTimeGetRewardOnline();
  } else {
    prefs().setInt(TrueTime::kOnlineRewardKey, 0);
  }
}

int DataManager::randomHero(int state) const {
  if (auto* draw = engine().service<HeroDraw>()) return draw->RandomHero(state);
  engine::log::error("DataManager: no fighter draw is installed; the fragment shop offers fighter 0");
  return 0;
}

// The talent table reads the player's progress through these; they find the live manager
// without creating one.
void DataManager::installTalentSources() {
  ConfigTalentData::levelSource = [](ETalent t) {
    auto* e = engine::Engine::current();
    auto* d = e ? e->findFirst<DataManager>() : nullptr;
    return d ? d->GetTalentLevel(static_cast<int>(t)) : -1;
  };
  ConfigTalentData::upgradeCountSource = [] {
    auto* e = engine::Engine::current();
    auto* d = e ? e->findFirst<DataManager>() : nullptr;
    return d ? d->GetTalentUpgradeCount() : 0;
  };
}

int DataManager::teamSlot(int slot) const {
  static const char* const keys[] = {"player.current", "player.current2", "player.current3"};
  static const int defaults[] = {0, 5, 10};
  return prefs().getInt(keys[slot], defaults[slot]);
}

}  // namespace core
