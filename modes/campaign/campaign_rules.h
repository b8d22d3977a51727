#pragma once
// The campaign's rules, read from the saved progress: which levels and chapters are open on each
// difficulty, the marker's level, a chapter's stars and star-track cells. The world map shows
// them; they hold no state of their own.
#include <optional>
#include <string>

#include "core/data/side_records.h"
#include "core/tables/table_records.h"

namespace core {
class DataManager;
}

namespace modes::campaign {

inline constexpr int kChapters = 10;
inline constexpr int kLevels = 15;
inline constexpr int kEasy = 0;
inline constexpr int kHard = 1;
/// Three stars per level on each of the two difficulties.
inline constexpr int kMaxChapterStars = kLevels * 2 * 3;

/// Levels 4, 9 and 14 of every chapter.
constexpr bool IsBossLevel(int level) {
  return level % 5 == 4;
}

/// How many of the chapter's 15 levels are open at the difficulty.
int OpenLevels(const core::DataManager& data, int chapter, int dif);
/// "7/15".
std::string ProgressText(int openLevels);

/// Whether the chapter item at `index` of the carousel is open on the tab: on Easy every chapter
/// up to the furthest one reached; on Hard only chapters left behind on Easy, up to the furthest
/// one reached on Hard.
bool ChapterOpen(int dif, int chapter, int index, int mapCurrent, int mapHardCurrent);

/// Opens what every visit of the world map opens: level 0 of chapter 0 on Easy, and on Hard
/// level 0 of every chapter left behind on Easy (the furthest of them becomes the furthest
/// chapter on Hard).
void OpenReachedLevels(core::DataManager& data);

/// The level the marker points at: the first open level not yet won on Easy; none when every
/// open level is won.
std::optional<int> TargetLevel(const core::DataManager& data, int chapter);

/// The chapter's earned stars over both difficulties (at most 90).
int ChapterStars(const core::DataManager& data, int chapter);

/// Opens each cell of the chapter's track whose star need is met; true when any cell changed.
bool UnlockStarCells(core::RewardStarData& saved, const core::IdMap& row, int stars);

/// Some open cell among the first `cells` still has its free or its premium reward to take
/// (whether or not the premium track was bought).
bool HasStarRewardWaiting(const core::RewardStarData& saved, int cells);

}  // namespace modes::campaign
