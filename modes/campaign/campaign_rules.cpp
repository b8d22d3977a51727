/*
 * Answers the world map's questions about progress by looping over the saved flags of one
 * chapter's levels, and writes back what a visit opens. Only OpenReachedLevels and UnlockStarCells
 * change records; UnlockStarCells leaves the saving to its caller.
 */
#include "modes/campaign/campaign_rules.h"

#include <algorithm>

#include "core/data/data_manager.h"

namespace modes::campaign {

int OpenLevels(const core::DataManager& data, int chapter, int dif) {
  int open = 0;
  for (int level = 0; level < kLevels; ++level)
    open += data.OnGetUnlockLevel(level, dif, chapter) == 1 ? 1 : 0;
  return open;
}

std::string ProgressText(int openLevels) {
  return std::to_string(openLevels) + "/" + std::to_string(kLevels);
}

// Easy ignores the index. On Hard both limits apply: with mapCurrent 2 and mapHardCurrent 1,
// chapters 0 and 1 are open, and chapter 2 fails both tests.
bool ChapterOpen(int dif, int chapter, int index, int mapCurrent, int mapHardCurrent) {
  if (dif == kEasy) return chapter <= mapCurrent;
  return chapter <= mapHardCurrent && index < mapCurrent;
}

void OpenReachedLevels(core::DataManager& data) {
  if (data.OnGetUnlockLevel(0, kEasy, 0) != 1) data.OnUnlockedLevel(0, kEasy, 0);
  // With MapCurrent 3 the loop opens chapters 0 to 2 and ends with the Hard chapter at 2; with 0
  // it leaves Hard untouched.
  for (int chapter = 0; chapter < data.MapCurrent(); ++chapter) {
    data.OnUnlockedLevel(0, kHard, chapter);
    data.setMapHardCurrent(chapter);
  }
}

std::optional<int> TargetLevel(const core::DataManager& data, int chapter) {
  for (int level = 0; level < kLevels; ++level)
    if (data.OnGetUnlockLevel(level, kEasy, chapter) == 1 && !data.GetCompletedLevel(level, kEasy, chapter))
      return level;
  return std::nullopt;
}

int ChapterStars(const core::DataManager& data, int chapter) {
  int stars = 0;
  for (int level = 0; level < kLevels; ++level)
    for (int dif : {kEasy, kHard})
      for (int star = 0; star < 3; ++star) stars += data.GetStarLevel(level, dif, chapter, star);
  return stars;
}

bool UnlockStarCells(core::RewardStarData& saved, const core::IdMap& row, int stars) {
  bool changed = false;
  // Stops at the shorter list. Cells are only opened here, so fewer stars never close one.
  for (size_t j = 0; j < row.Reward.size() && j < saved.lstCell.size(); ++j) {
    core::RewardStarNote& cell = saved.lstCell[j];
    if (stars >= row.Reward[j].starUnlock && !cell.isUnlock) {
      cell.isUnlock = true;
      changed = true;
    }
  }
  return changed;
}

bool HasStarRewardWaiting(const core::RewardStarData& saved, int cells) {
  // A negative count becomes 0 before the cast, which would otherwise make it huge.
  const size_t n = std::min(saved.lstCell.size(), static_cast<size_t>(std::max(cells, 0)));
  for (size_t i = 0; i < n; ++i) {
    const core::RewardStarNote& cell = saved.lstCell[i];
    if (cell.isUnlock && (!cell.isclaim || !cell.isCollect)) return true;
  }
  return false;
}

}  // namespace modes::campaign
