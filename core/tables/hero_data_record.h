#pragma once
// The stored layout of a hero row (row of the hero table; the row index is the hero id).
// Sprites are asset paths resolved by the UI. Per-rank-step arrays are indexed by rank-ups done
// and hold MaxRank_CanUp + 1 entries.
#include <optional>
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "engine/json.h"

namespace core {

class HeroDataRecord {
 public:
  enum class Option : int { Ultimate_Skill = 0, Damge = 1, HP = 2, Speed = 3, KI = 4 };

  /// A bonus opened by level.
  class FeatureAtLevel {
   public:
    std::string feature;  ///< label
    Option idOption = Option::Ultimate_Skill;
    float percent = 0;  ///< fraction of the base value added
    bool isAllHeroes = false;
    int Level_Require = 0;  ///< displayed level (saved level + 1) from which it applies
  };

  /// Images of one skill button.
  class ButtonSkillSprite {
   public:
    std::string normal;
    std::string locked;
    std::string locked_LV;
  };

  /// Per-rank-step tables; the asset may replace the defaults.
  class Rankup {
   public:
    std::vector<int> MAX_LEVELUP{30, 40, 50, 50, 50};
    std::vector<int> MAX_KI{150, 200, 250, 300, 350};
    std::vector<int> StoneRequire{10, 20, 30, 40, 50};
  };

  std::string name;
  std::string saveKey;    ///< prefix of the hero's saved keys: + "level", + "unlock", + ".rankuped"
  std::string levelData;  ///< tuning asset name when useLevelDataWithRank is false
  std::vector<std::string> skin_name;
  bool useLevelDataWithRank = false;
  std::vector<std::string> levelDataWithRanks;
  std::vector<FeatureAtLevel>
      feature_atlevel;  ///< ascending Level_Require; the first opens the ultimate skill
  std::string spriteLocked;
  std::string spriteLocked2;
  std::vector<std::string> sprite_avatar;
  std::vector<std::string> sprite_avatar2;
  std::string sprite_avata2Fake;
  std::string SkillSurgeName;
  std::string SkillUltraName;
  ButtonSkillSprite btnSurgeSprite;
  ButtonSkillSprite btnUltraSprite;
  bool useIconSkillWithRank = false;
  std::vector<ButtonSkillSprite> btnSurgeSprites;
  std::vector<ButtonSkillSprite> btnUltraSprites;
  std::vector<ERank> ranks;
  int MaxLevel = 0;
  int MaxLevel_UpRank = 0;
  int MaxRank_CanUp = 2;
  bool isUnockDefault = false;
  bool isFirstRankUpByVideo = false;
  std::string keyStoreVideoCount;
  Rankup rankup;

  // Saved progress ("level", "unlock", ".rankuped" after saveKey) and the rules derived from it
  // (core/heroes/hero_data_rules.cpp). r below is getRank_Upped().
  int getLevel() const;       ///< 0-based; MaxLevel_UpRank during the tutorial fight
  int getSavedLevel() const;  ///< 0-based, as stored: what the player owns, the tutorial's loan left out
  void AddLevel();
  bool getUnlocked() const;
  void setUnlocked();
  int getRank_Upped() const;  ///< min(saved rank-ups, MaxRank_CanUp)
  /// One more rank-up, capped; raises the profile's highest rank reached.
  void OnUpRank();
  ERank getRank() const;
  ERank getRankNext() const;
  ERank getMaxRank() const;
  int ValueStoneRequire() const;
  std::string getLevelData() const;
  std::string getSkin() const;
  std::string getSkin(int rank) const;
  std::string getSprite(bool isSkipLock) const;
  std::string getSprite2(bool isSkipLock) const;
  /// sprite_avatar2[r]; absent when the list is too short.
  std::optional<std::string> OnGetAvatarRankCurrent() const;
  int GetKI_RankCurrent() const;
  int GetKI_RankNext() const;
  int getMaxLevel_RankCurrent() const;  ///< 50 while locked
  int getMaxLevel_RankNext() const;
  int getMaxLevel_1() const;
  bool isShowUpgrade() const;
  bool isShowRankup() const;
  bool isUnlockUltra() const;
};

template <>
struct EnumNames<HeroDataRecord::Option> {
  static constexpr const char* typeName = "HeroDataRecord.Option";
  static constexpr std::array<std::string_view, 5> names{"Ultimate_Skill", "Damge", "HP", "Speed", "KI"};
};

void from_json(const engine::Json& j, HeroDataRecord& r);
void from_json(const engine::Json& j, HeroDataRecord::FeatureAtLevel& r);
void from_json(const engine::Json& j, HeroDataRecord::ButtonSkillSprite& r);
void from_json(const engine::Json& j, HeroDataRecord::Rankup& r);

/// One price.
class Cost {
 public:
  int LevelRequire = 0;  ///< campaign total level needed
  int value = 0;
  CurrencyType currencyType = CurrencyType::ZENIE;
};

/// The price of one level; only the first cost is used.
class CostUpgrade {
 public:
  std::vector<Cost> cost;
  int LevelRequire() const;
  /// A copy of the first cost.
  Cost GetCoin() const;
};

/// The one price row of the hero-upgrade table (every caller uses row 0).
class ConfigUpgradeHeroRecord {
 public:
  int LevelRankUp = 10;
  std::vector<CostUpgrade> upgradeCosts;  ///< indexed by the hero's current level
  std::vector<Cost> gem_unlock;           ///< indexed by hero id; the last serves every higher id
  std::vector<Cost> fragment_unlock;      ///< indexed by hero id

  // The prices are partly formulas: each query overwrites the table entry it reads, so two
  // heroes sharing an entry see the latest query (callers query right before reading).
  Cost GetGemUnlock(int idHero);
  Cost GetFragmentUnlock(int idHero);
  CostUpgrade GetCostUpgrade(int idHero);
  int GetFragmentUpgrade(int) const { return 10; }
  static Cost CreateEmptyCost(CurrencyType type);
  static CostUpgrade CreateEmptyCostUpgrade();
};

void from_json(const engine::Json& j, Cost& r);
void from_json(const engine::Json& j, CostUpgrade& r);
void from_json(const engine::Json& j, ConfigUpgradeHeroRecord& r);

}  // namespace core
