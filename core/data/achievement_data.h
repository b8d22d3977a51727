#pragma once
// The staged achievements' progress, stored under "com.marvundo.achivement": one entry per row of
// the achievement table, matched to its row by the mission type's name.
#include <string>
#include <vector>

#include "core/data/field_json.h"

namespace core {

/// What the record needs of one achievement-table row.
struct AchievementRowInfo {
  std::string name;     ///< the mission type's value name, e.g. "USINGMONNEY"
  int targetCount = 0;  ///< number of stages
};

struct AchievementDataNote {
  std::string achivementId;      ///< the mission type's value name
  int currentTarget = 0;         ///< stages reached and claimed
  std::vector<bool> isClaimeds;  ///< one flag per stage
  int number = 0;                ///< progress count

  AchievementDataNote() = default;
  AchievementDataNote(std::string achievementId, int targetCount)
      : achivementId(std::move(achievementId)),
        isClaimeds(static_cast<size_t>(targetCount < 0 ? 0 : targetCount), false) {}
  bool isMaxTarget() const { return currentTarget >= static_cast<int>(isClaimeds.size()); }
  /// Progress the player made on it: a count, a stage reached or a stage claimed.
  bool hasProgress() const;

  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("achivementId", s.achivementId);
    v("currentTarget", s.currentTarget);
    v("isClaimeds", s.isClaimeds);
    v("number", s.number);
  }
};

class AchievementData {
 public:
  AchievementData() = default;
  /// One new entry per table row, in table order.
  explicit AchievementData(const std::vector<AchievementRowInfo>& table);

  /// Keeps one entry per row when the table changed between versions. Compares counts only:
  /// a list of the right length is left as it is. An entry the table lacks that holds progress
  /// is moved to `setAside`, never dropped, and comes back when its row does.
  void CheckConfig(const std::vector<AchievementRowInfo>& table);
  /// First entry whose id contains `name`; null when none does.
  AchievementDataNote* find(const std::string& name);

  bool IsClaim() const { return isClaim_; }
  int CanClaim() const { return canClaim_; }

  std::vector<AchievementDataNote> achievementDataNotes;
  /// Entries with progress whose rows the table lacked when it was last reconciled. Not part
  /// of the record's stored form: DataManager keeps them under a key of their own.
  std::vector<AchievementDataNote> setAside;

  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("canClaim_", s.canClaim_);
    v("achievementDataNotes", s.achievementDataNotes);
  }

 private:
  bool isClaim_ = false;  // not stored
  int canClaim_ = 0;
};

}  // namespace core
