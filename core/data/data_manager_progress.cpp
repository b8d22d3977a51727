// DataManager: the integer progress keys, the daily missions and the rolling daily reset.
#include <algorithm>

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

namespace {
std::string str(int v) {
  return std::to_string(v);
}

// Builds the stored name of a level's flag: level 3, dif 1, map 2 with the prefix
// "campaign.star.level." gives "campaign.star.level.3.dif.1.map2". Saved progress is found by this
// exact text, so changing the format would orphan it.
std::string levelKey(const char* prefix, int level, int dif, int map) {
  return prefix + str(level) + ".dif." + str(dif) + ".map" + str(map);
}
}  // namespace

// --------------------------------------------------------------------- settings and tickets

bool DataManager::isNotification() const {
  // The four switches from here to the music one count as on until a value is stored, and any
  // stored value other than 1 reads as off. Their setters only set the preference and do not flush
  // it.
  return prefs().getInt("NotificationOn", 1) == 1;
}
void DataManager::setIsNotification(bool on) {
  prefs().setInt("NotificationOn", on ? 1 : 0);
}
bool DataManager::isVibrateOn() const {
  return prefs().getInt("VibrateOn", 1) == 1;
}
void DataManager::setIsVibrateOn(bool on) {
  prefs().setInt("VibrateOn", on ? 1 : 0);
}
bool DataManager::isSoundOn() const {
  return prefs().getInt("SoundOn", 1) == 1;
}
void DataManager::setIsSoundOn(bool on) {
  prefs().setInt("SoundOn", on ? 1 : 0);
}
bool DataManager::isMusicOn() const {
  return prefs().getInt("MusicOn", 1) == 1;
}
void DataManager::setIsMusicOn(bool on) {
  prefs().setInt("MusicOn", on ? 1 : 0);
}
bool DataManager::isCollectDailyGift() const {
  return prefs().getInt("isCollectDailyGift", 0) == 1;
}
void DataManager::setIsCollectDailyGift(bool on) {
  prefs().setInt("isCollectDailyGift", on ? 1 : 0);
}
bool DataManager::isCollectNextDailyGiftByAds() const {
  return prefs().getInt("isCollectNextDailyGiftByAds", 0) == 1;
}
void DataManager::setIsCollectNextDailyGiftByAds(bool on) {
  prefs().setInt("isCollectNextDailyGiftByAds", on ? 1 : 0);
}
int DataManager::idHeroDailyDay7() const {
  return prefs().getInt("idHeroDailyDay7", 1);
}
void DataManager::setIdHeroDailyDay7(int id) {
  prefs().setInt("idHeroDailyDay7", id);
}

namespace {
// For values that should survive the app closing right after the change: the preferences are saved
// at once, and a failed save is logged while the new value stays set.
void setFlushed(engine::Preferences& p, const char* key, int value) {
  p.setInt(key, value);
  if (!p.save()) engine::log::error(std::string("DataManager: \"") + key + "\" could not be made durable");
}
}  // namespace

int DataManager::PvPTicket() const {
  return prefs().getInt("sorvek3.pvp.ticket", 5);
}
void DataManager::setPvPTicket(int value) {
  // Out-of-range amounts are pulled to the nearest limit, so a caller may add or subtract without
  // checking: 7 is stored as 5 and -1 as 0. The upper limit equals the getter's default, so a new
  // player starts full.
  setFlushed(prefs(), "sorvek3.pvp.ticket", std::clamp(value, 0, 5));
}
int DataManager::TournamentTicket() const {
  return prefs().getInt("kelvora.tournament.ticket", 5);
}
void DataManager::setTournamentTicket(int value) {
  setFlushed(prefs(), "kelvora.tournament.ticket", std::clamp(value, 0, 5));
}
int DataManager::BossModeTicket() const {
  return prefs().getInt("kelvora.bossmode.ticket", 3);
}
void DataManager::setBossModeTicket(int value) {
  setFlushed(prefs(), "kelvora.bossmode.ticket", std::clamp(value, 0, 3));
}
int DataManager::totalVideoConvertTodays() const {
  return prefs().getInt("com.quorvan.video.convert", 5);
}
void DataManager::setTotalVideoConvertTodays(int value) {
  // Unlike the ticket setters, this one stores the value without clamping it.
  setFlushed(prefs(), "com.quorvan.video.convert", value);
}
bool DataManager::isUnlockPvp() const {
  return prefs().getInt("com.vask.marvundo.pvp.unlock", 0) == 1;
}
void DataManager::setIsUnlockPvp(bool on) {
  setFlushed(prefs(), "com.vask.marvundo.pvp.unlock", on ? 1 : 0);
}
bool DataManager::isBuyPiggy() const {
  return prefs().getInt("com.Piggybank.OnBuy", 0) == 1;
}
void DataManager::setIsBuyPiggy(bool on) {
  // The flag stays up until LoadDalyPiggyBank takes it down at the next daily reset.
  setFlushed(prefs(), "com.Piggybank.OnBuy", on ? 1 : 0);
}
int DataManager::MapCurrent() const {
  return prefs().getInt("campaign.target.map", 0);
}
void DataManager::setMapCurrent(int value) {
  prefs().setInt("campaign.target.map", value);
}
int DataManager::LevelCurrent() const {
  return prefs().getInt("campaign.target.level", 0);
}
void DataManager::setLevelCurrent(int value) {
  prefs().setInt("campaign.target.level", value);
}
int DataManager::MapHardCurrent() const {
  return prefs().getInt("campaign.target.map.hard", 0);
}
void DataManager::setMapHardCurrent(int value) {
  prefs().setInt("campaign.target.map.hard", value);
}
int DataManager::LevelHardCurrent() const {
  return prefs().getInt("campaign.target.level.hard", 0);
}
void DataManager::setLevelHardCurrent(int value) {
  prefs().setInt("campaign.target.level.hard", value);
}
int DataManager::StarReward() const {
  return prefs().getInt("campaign.starreward", 0);
}
void DataManager::setStarReward(int value) {
  prefs().setInt("campaign.starreward", value);
}

// ----------------------------------------------------------------- per-level and per-chapter

void DataManager::OnUnlockedLevel(int level, int dif, int map) {
  prefs().setInt(levelKey("storymode.level.", level, dif, map), 1);
}
int DataManager::OnGetUnlockLevel(int level, int dif, int map) const {
  return prefs().getInt(levelKey("storymode.level.", level, dif, map), 0);
}
void DataManager::SetCompletedLevel(int level, int dif, int map) {
  prefs().setInt(levelKey("campaign.complete.level.", level, dif, map), 1);
}
bool DataManager::GetCompletedLevel(int level, int dif, int map) const {
  return prefs().getInt(levelKey("campaign.complete.level.", level, dif, map), 0) == 1;
}
void DataManager::SetStarLevel(int level, int dif, int map, int st) {
  // Each st has a flag of its own rather than a shared count, so setting one twice changes nothing
  // and a total has to be added up from separate GetStarLevel calls.
  prefs().setInt(levelKey("campaign.star.level.", level, dif, map) + ".st" + str(st), 1);
}
int DataManager::GetStarLevel(int level, int dif, int map, int st) const {
  return prefs().getInt(levelKey("campaign.star.level.", level, dif, map) + ".st" + str(st), 0);
}
void DataManager::SetCompletedMap3vs3(int map, int dif) {
  prefs().setInt("3vs3.complete.map" + str(map) + ".dif." + str(dif), 1);
}
bool DataManager::GetCompletedMap3vs3(int map, int dif) const {
  return prefs().getInt("3vs3.complete.map" + str(map) + ".dif." + str(dif), 0) == 1;
}
void DataManager::Add3vs3RewardCount(int map, int dif) {
  // The key here must match the one in Get3vs3RewardCount letter for letter. It has no dot after
  // "dif", while the 3vs3 completion key has one.
  prefs().setInt("3vs3.claim.count.map" + str(map) + ".dif" + str(dif), Get3vs3RewardCount(map, dif) + 1);
}
int DataManager::Get3vs3RewardCount(int map, int dif) const {
  return prefs().getInt("3vs3.claim.count.map" + str(map) + ".dif" + str(dif), 0);
}

// --------------------------------------------------------------------------- daily missions

void DataManager::UpdateDailyMission(int taskID, int num) {
  if (auto* task = saveData->dailyTask.find(taskID)) {
    changeCounter(task->number, num);
  } else {
    // The first report of a task creates its entry with num as the starting count, not yet
    // claimed.
    saveData->dailyTask.getOrAdd(taskID) = {num, false};
  }
  // Listeners run after the count has changed but before the game data is saved.
  OnDailyQuestUpdate.raise();
  SaveGameData();
}

// Hands out a reference into the save data and adds an entry when the task has none. Changes made
// through it are not saved here, and it must not be kept across ResetDailyTask, which clears the
// entries.
DailyTaskData& DataManager::GetDailyMission(int taskID) {
  return saveData->dailyTask.getOrAdd(taskID);
}

// Only marks the claim. The overload that takes medals also counts it towards the ALL mission,
// credits the battle pass and raises OnDailyQuestUpdate.
void DataManager::ClaimedDailyMission(int taskID) {
  saveData->dailyTask.getOrAdd(taskID).isClaimed = true;
  SaveGameData();
}

// Clears the mission state without saving, so the caller has to call SaveGameData. With newday
// false, refreshDailyTaskReward keeps its value and the rest is still cleared.
void DataManager::ResetDailyTask(bool newday) {
  if (newday) saveData->refreshDailyTaskReward = false;
  saveData->doubleDailyTaskReward = false;
  saveData->rewardVideoView = 0;
  saveData->dailyTask.clear();
  saveData->lastLogin = localNow();
}

void DataManager::CheckResetNewDay() {
  // The day is a rolling 24 hours from the last reset, not a calendar day.
  if (oneDayTimerCounting()) return;
  // Past this point the profile and the game clock are both available, because oneDayTimerCounting
  // reports a running timer when either is missing. However long the player was away, one call
  // performs one reset.
  auto& p = prefs();
  for (int i = 0; i <= 4; ++i) p.setInt("mission.complete.id" + str(i), 0);
  p.setInt("mission.all", 0);
  p.setInt("counter.removeads", 3);
  p.setInt("counter.money", 3);
  for (int i = 0; i <= 9; ++i) p.setInt("counter.chapter." + str(i), 3);
  p.setInt("counter.supersale", 50);
  p.setInt("counter.combopack", 30);
  p.setInt("remaining.spin", 0);
  p.setInt("remaining.x2", 0);
  p.setInt("remaining.freespin", 0);
  p.setInt("remaining.gempack", 5);
  p.setInt("remaining.coinpack", 5);
  for (int i = 0; i <= 14; ++i) p.setInt("remaining.rankup.hero." + str(i), 10);
  for (int i = 0; i <= 3; ++i) {
    p.setInt("freegift_" + str(i), 0);
    p.setInt("daily_freegift_" + str(i), 0);
  }
  p.setInt("packgemx2" + str(1), 1);
  p.setInt("packgemx2" + str(4), 1);
  p.setInt("casinoview.free.today", 0);
  p.setInt("remainning.life", 0);

  // A gift taken early through a video counts as today's.
  if (isCollectNextDailyGiftByAds()) {
    // Using up the flag while leaving isCollectDailyGift alone is what makes the early gift count;
    // on the other branch the gift becomes collectable again.
    setIsCollectNextDailyGiftByAds(false);
  } else {
    setIsCollectDailyGift(false);
  }

  saveData->isGetFreeVideoReward = false;
  saveData->get_online_reward_counter = -1;
  saveData->get_online_reward_counter_video = -1;
  saveData->totalAdsWatched = 0;
  changeCounter(saveData->playedDay, 1);

  for (int i = 0; i <= 4; ++i) p.setInt("onlinereward.itemonline" + str(i), 0);

  // Without the restart the check at the top would let the next call through, and the tickets
  // would be refilled again.
  restartOneDayTimer();
  resetOnlineSeconds();
  ResetDailyTask(true);

  // These setters go through setFlushed, so each of the four saves the preferences by itself.
  setTournamentTicket(5);
  setBossModeTicket(3);
  setTotalVideoConvertTodays(5);
  setPvPTicket(5);

  // This moves the pass on by one day per reset, not per calendar day missed.
  OnNewDayBattlePass();
  OnNewDataShopFragment();
  LoadDalyPiggyBank();
  // Stores the saveData fields changed above, including the cleared missions, for which
  // ResetDailyTask leaves the saving to its caller.
  SaveGameData();
}

}  // namespace core
