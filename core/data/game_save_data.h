#pragma once
// The player's main saved record, kept as JSON text under "SAVE_GAME_DATA".
// Member order below is the stored order; DataManager is the only writer.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/save_date.h"

namespace core {

/// One daily mission's progress for the day (JSON {"n": number, "ic": isClaimed}).
struct DailyTaskData {
  int number = 0;
  bool isClaimed = false;
  bool operator==(const DailyTaskData&) const = default;
};

/// Mission type -> progress, in insertion order (the stored order of "dt").
class DailyTaskMap {
 public:
  DailyTaskData* find(int taskID);
  const DailyTaskData* find(int taskID) const;
  bool contains(int taskID) const { return find(taskID) != nullptr; }
  /// The entry, added as {0, false} when absent.
  DailyTaskData& getOrAdd(int taskID);
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  const std::vector<std::pair<int, DailyTaskData>>& entries() const { return entries_; }
  bool operator==(const DailyTaskMap&) const = default;

 private:
  std::vector<std::pair<int, DailyTaskData>> entries_;
};

class GameSaveData {
 public:
  /// A new record: both online counters -1, `lastFreeCasino` a year before `now`,
  /// `starterPackTime` = `now`, everything else zero.
  explicit GameSaveData(const SaveDate& now);

  /// The first-launch values (leaves `ratingCounter`, `codeVersion` and `dailyTask` alone).
  void InitData(const SaveDate& now);

  /// min(playedDay / 7, 3).
  int Week() const { return playedDay / 7 < 3 ? playedDay / 7 : 3; }
  /// The daily-gift calendar cell, 0..27.
  int DailyGiftDay() const { return Week() * 7 + playedDay % 7; }

  /// The stored JSON text (no indentation).
  std::string toJson() const;
  /// Reads a stored text over a new record; members absent or of the wrong type (a number
  /// beyond its field included) keep their construction values, and `clean`, when given, is
  /// set false for the latter. Nothing when the text is not a JSON object.
  static std::optional<GameSaveData> fromJson(std::string_view text, const SaveDate& now,
                                              bool* clean = nullptr);

  int codeVersion = 0;
  int stone_0 = 0, stone_1 = 0, stone_2 = 0, stone_3 = 0, stone_4 = 0, stone_5 = 0, stone_6 = 0;
  bool isGetFreeVideoReward = false;
  bool isUnlockAds = false;
  int get_online_reward_counter = -1;
  int get_online_reward_counter_video = -1;
  int freeRevival = 0;
  int commonkey = 0;
  int epickey = 0;
  int ticket_spin = 0;
  int zeni = 0;
  int diamond = 0;
  bool buffgold = false;
  int dayLogin = 0;
  int playedDay = 0;  ///< also stored as "playedDay_"
  int ratingCounter = 0;
  int rewardVideoView = 0;
  bool doubleDailyTaskReward = false;
  bool refreshDailyTaskReward = false;
  int dailyDiamondRemain = 0;
  int zolvaneAdsWatched = 0;
  int futureAdsWatched = 0;
  int zolvane3AdsWatched = 0;
  int blueSarnekAdsWatched = 0;
  int totalAdsWatched = 0;
  int totalIapPurchased = 0;
  DailyTaskMap dailyTask;
  int lastHeroChoose = 0;
  SaveDate lastLogin;
  SaveDate lastFreeCasino;
  SaveDate starterPackTime;

  /// Stone count of tier 0..6; null for any other tier.
  int* stone(int tier);
};

}  // namespace core
