// DataManager: what it reads of the data tables, the profile's one-day timer, the game clock
// and the match state.
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/prefs.h"

namespace core {

std::string DataManager::missionTypeName(int typeMission) {
  static const char* const names[] = {"STORY_MODE_NORMAL", "TOURNAMENT", "VIDEOADS", "CASINO", "CHEST_EPIC",
                                      "CHEST_COMMON", "ONLINE_GIFT", "UPGRADE_HERO", "UNLOCK_HERO", "CONVERT_CARD",
                                      "REVIVE", "LOGIN", "ALL", "STORY_MODE_HARD", "SPLIT", "MERGE", "USINGMONNEY",
                                      "USINGDIAMO", "USING_HERO_FERO", "USING_EPIC_CHEST", "PLAY_MODE_PVP",
                                      "PLAY_MODE_BOSS", "QUEST_EVOLVE"};
  if (typeMission < 0 || typeMission >= static_cast<int>(std::size(names))) return std::to_string(typeMission);
  return names[typeMission];
}

std::vector<AchievementRowInfo> DataManager::achievementTable() const { return {}; }
int DataManager::starRewardCellCount(int) const { return 0; }
int DataManager::maxTalentsUpgrade() const { return 0; }
bool DataManager::oneDayTimerCounting() const {
  const auto& user = CurrentUser::main();
  return user && user->_OnedaySchedule->IsCountDown();
}
void DataManager::restartOneDayTimer() {
  // The restart reads the game clock; before it runs there is no day to restart.
  if (const auto& user = CurrentUser::main(); user && TrueTime::IsKnown()) user->_OnedaySchedule->OnResetTimer();
}
void DataManager::resetOnlineSeconds() {
  if (TrueTime::main) TrueTime::main->OnResetTimeGetRewardOnline();
}
int DataManager::randomHero(int state) const {
  auto* gm = GameManager::I();
  return gm ? gm->RandomHero(state, false) : 0;
}

int DataManager::teamSlot(int slot) const {
  static const char* const keys[] = {"player.current", "player.current2", "player.current3"};
  static const int defaults[] = {0, 5, 10};
  return prefs().getInt(keys[slot], defaults[slot]);
}

}  // namespace core
