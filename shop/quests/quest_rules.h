#pragma once
// The daily missions' and achievements' rules that need no screen: what a row shows and pays,
// the order of the rows, the medal bar's milestones and an achievement's current stage.
#include <string>
#include <vector>

#include "core/data/achievement_data.h"
#include "core/data/game_save_data.h"
#include "core/tables/table_records.h"

namespace shop::quests {

using MissionRecord = core::ConfigDailyMissionRecord;
using TypeMission = MissionRecord::TypeMission;
using EView = MissionRecord::EView;

/// The medal bar: 150 medals, a milestone every 30.
inline constexpr int kMedalBar = 150;
inline constexpr int kMilestoneStep = 30;
inline constexpr int kMilestones = 5;
/// "mission.complete.id" + milestone (1 = claimed today) and "mission.all" (missions claimed today).
inline constexpr const char* kMilestoneKey = "mission.complete.id";
inline constexpr const char* kMissionsClaimedKey = "mission.all";
/// The analytics location of every mission, milestone and achievement reward.
inline constexpr const char* kLocation = "DailyTaskPanel";
/// Gems of a gem milestone, whatever its entry says.
inline constexpr int kMilestoneGems = 30;

enum class RowState { Doing, Collect, Claimed };

/// What one mission row shows today.
struct MissionRow {
  RowState state = RowState::Doing;
  std::string progress;  ///< "count/target", or "target/target" once complete
  float fill = 0;        ///< count / target, at most 1
  /// The currency the claim pays: `reward` for gems, reward + MapCurrent × reward for coins.
  int payout = 0;
  std::string rewardText;  ///< the payout's number for coins, "x" + reward otherwise
  int medals = 0;
};

/// The row of a mission record with the day's progress, at chapter index `mapCurrent`.
MissionRow MissionRowOf(const MissionRecord& record, const core::DailyTaskData& task, int mapCurrent);

/// Row indexes in the order they are listed: complete unclaimed rows first, then the rows in
/// progress, claimed rows last (each group in table order), and the mission ALL above all.
std::vector<int> MissionOrder(const std::vector<MissionRecord>& records, const std::vector<MissionRow>& rows);

/// Milestone i (0..4) is reached with `medals` of the day.
inline bool MilestoneReached(int i, int medals) {
  return medals >= kMilestoneStep * i + kMilestoneStep;
}
/// The bar's text, "{medals}/150" (the medals may exceed the bar), and its fill, at most 1.
std::string MedalText(int medals);
float MedalFill(int medals);

/// What a stage of an achievement row shows.
struct AchievementRow {
  RowState state = RowState::Doing;
  bool completed = false;   ///< every stage claimed
  int stage = 0;            ///< the stage shown: the current one, the last once completed
  std::string description;  ///< the text with "*" replaced by the stage's target
  std::string progress;
  float fill = 0;
  int reward = 0;
};

/// `text` is the achievement's (localized) description with "*" standing for the target.
AchievementRow AchievementRowOf(const MissionRecord& record, const core::AchievementDataNote& note,
                                const std::string& text);
/// Claimable rows first (in table order), rows in progress next, completed rows last.
std::vector<int> AchievementOrder(const std::vector<AchievementRow>& rows);

/// Replaces every "*" of `text` with `value`.
std::string WithTarget(const std::string& text, int value);

}  // namespace shop::quests
