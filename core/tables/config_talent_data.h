#pragma once
// The talent table: nine account-wide bonuses, each with a value per talent level.
#include <functional>
#include <string>
#include <vector>

#include "core/tables/enum_names.h"
#include "engine/json.h"

namespace core {

enum class ETalent : int {
  STRENGTH = 0,
  RECOVER = 1,
  PATROL_EARNINGS = 2,
  DMG_BOOSTER = 3,
  HP_BOOSTER = 4,
  ENERGY = 5,
  SKILL_SPECIAL = 6,
  SKILL_ULTIMATE = 7,
  POWER = 8,
};
inline constexpr int kTalentCount = 9;

template <>
struct EnumNames<ETalent> {
  static constexpr const char* typeName = "ETalent";
  static constexpr std::array<std::string_view, 9> names{"STRENGTH",      "RECOVER",        "PATROL_EARNINGS",
                                                         "DMG_BOOSTER",   "HP_BOOSTER",     "ENERGY",
                                                         "SKILL_SPECIAL", "SKILL_ULTIMATE", "POWER"};
};

struct ConfigTalentDataNode {
  std::string name;  ///< the talent's enumeration name
  ETalent talent = ETalent::STRENGTH;
  std::vector<float> values;  ///< value at each talent level
};

class ConfigTalentData {
 public:
  int upgradeCoinBase = 0;  ///< coin price of the first upgrade
  float upCoinRate = 0;     ///< price growth per upgrade bought
  std::vector<ConfigTalentDataNode> talentDatas;
  bool autoName = false;

  /// The player's saved progress, supplied by the data manager that owns it (the table sits
  /// below it): a talent's level (-1 = not learnt) and the upgrades bought.
  static inline std::function<int(ETalent)> levelSource;
  static inline std::function<int()> upgradeCountSource;
  static int CurrentLevel(ETalent talent) { return levelSource ? levelSource(talent) : -1; }

  /// The value at the player's current level of that talent.
  float GetTalentValue(ETalent talent) const { return GetTalentValue(talent, CurrentLevel(talent)); }
  /// `values[level]` of the first row of that talent; 0 without a row or outside its values.
  float GetTalentValue(ETalent talent, int level) const;
  /// The last value of the row (0 when missing).
  float GetTalentMax(ETalent talent) const;
  /// Row length - 1 (0 when missing).
  int GetTalentMaxLevel(ETalent talent) const;
  /// The player's level >= the number of values - 1 (no row counts as no values).
  bool IsTalentMaxLevel(int talent) const;
  /// Coin price of the next upgrade: base + trunc(rate x base x upgrades bought).
  int UpgradeCoin() const;
  /// Upgrades possible in total: the sum of every row's value count.
  int MaxTalentsUpgrade() const;

  const ConfigTalentDataNode* FindNode(ETalent talent) const;
};

void from_json(const engine::Json& j, ConfigTalentDataNode& r);
void from_json(const engine::Json& j, ConfigTalentData& r);

}  // namespace core
