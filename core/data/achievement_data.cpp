/*
 * Reconciles the list of achievement entries with the table and looks entries up by part of their
 * id. CheckConfig first drops or sets aside surplus entries, then appends missing ones, so entries
 * holding progress can wait in setAside and return from there. find searches the live list alone.
 */
#include "core/data/achievement_data.h"

#include <algorithm>

namespace core {

AchievementData::AchievementData(const std::vector<AchievementRowInfo>& table) {
  for (const auto& row : table) achievementDataNotes.emplace_back(row.name, row.targetCount);
}

bool AchievementDataNote::hasProgress() const {
  return number > 0 || currentTarget > 0 ||
         std::find(isClaimeds.begin(), isClaimeds.end(), true) != isClaimeds.end();
}

void AchievementData::CheckConfig(const std::vector<AchievementRowInfo>& table) {
  const size_t n = table.size();
  if (achievementDataNotes.size() == n) return;
  if (achievementDataNotes.size() > n) {
    std::vector<AchievementDataNote> kept;
    for (auto& note : achievementDataNotes) {
      const bool inTable = std::any_of(table.begin(), table.end(), [&](const AchievementRowInfo& row) {
        return row.name.find(note.achivementId) != std::string::npos;
      });
      if (inTable) {
        kept.push_back(std::move(note));
      } else if (note.hasProgress()) {
        setAside.push_back(std::move(note));
      }
    }
    achievementDataNotes = std::move(kept);
  }
  // Not an else, because trimming can leave fewer entries than rows. With 3 rows and 2 entries
  // kept out of 4, the missing row is added here, at the end rather than in table order.
  if (achievementDataNotes.size() < n) {
    for (const auto& row : table) {
      const auto matches = [&](const AchievementDataNote& note) {
        return note.achivementId.find(row.name) != std::string::npos;
      };
      if (std::any_of(achievementDataNotes.begin(), achievementDataNotes.end(), matches)) continue;
      // A row back in the table gets the progress kept for it.
      if (auto kept = std::find_if(setAside.begin(), setAside.end(), matches); kept != setAside.end()) {
        achievementDataNotes.push_back(std::move(*kept));
        // The move left an emptied entry behind; erasing it keeps the progress in one list only.
        setAside.erase(kept);
      } else {
        achievementDataNotes.emplace_back(row.name, row.targetCount);
      }
    }
  }
}

// The pointer goes stale once CheckConfig rebuilds or grows the list.
AchievementDataNote* AchievementData::find(const std::string& name) {
  for (auto& note : achievementDataNotes)
    if (note.achivementId.find(name) != std::string::npos) return &note;
  return nullptr;
}

}  // namespace core
