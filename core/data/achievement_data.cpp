#include "core/data/achievement_data.h"

#include <algorithm>

namespace core {

AchievementData::AchievementData(const std::vector<AchievementRowInfo>& table) {
  for (const auto& row : table) achievementDataNotes.emplace_back(row.name, row.targetCount);
}

void AchievementData::CheckConfig(const std::vector<AchievementRowInfo>& table) {
  const size_t n = table.size();
  if (achievementDataNotes.size() == n) return;
  if (achievementDataNotes.size() > n) {
    std::erase_if(achievementDataNotes, [&](const AchievementDataNote& note) {
      return std::none_of(table.begin(), table.end(), [&](const AchievementRowInfo& row) {
        return row.name.find(note.achivementId) != std::string::npos;
      });
    });
  }
  if (achievementDataNotes.size() < n) {
    for (const auto& row : table) {
      const bool present = std::any_of(achievementDataNotes.begin(), achievementDataNotes.end(), [&](const auto& note) {
        return note.achivementId.find(row.name) != std::string::npos;
      });
      if (!present) achievementDataNotes.emplace_back(row.name, row.targetCount);
    }
  }
}

AchievementDataNote* AchievementData::find(const std::string& name) {
  for (auto& note : achievementDataNotes)
    if (note.achivementId.find(name) != std::string::npos) return &note;
  return nullptr;
}

}  // namespace core
