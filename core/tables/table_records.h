#pragma once
// Row layouts of the data tables (other than the hero and price rows) and the small value types
// the tables hold. Plain records: public fields, values authored in the table assets.
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "core/tables/kd_data_table.h"
#include "engine/json.h"

namespace core {

/// One battle background.
struct ConfigBattleMapRecord {
  int id = 0;          ///< row identifier for authors
  std::string name;    ///< background name for authors
  std::string prefab;  ///< loaded as "Map/" + prefab by the battle
  static FieldReader<ConfigBattleMapRecord> FindField(std::string_view name);
};

/// The three enemies of one campaign level (fighter ids, rows of the fighter table).
struct SLevel {
  int npc1 = 0;
  int npc2 = 0;
  int npc3 = 0;
};

/// One campaign chapter: its levels in level order.
struct SMap {
  std::vector<SLevel> level;
};

/// One fighter that can be an opponent; the row index is the fighter id.
struct ConfigFighterRecord {
  std::string name_show;  ///< rows whose name holds "ENEMY" or "BOSS" are not drawn as fake players
  ERank rank = ERank::e;
  std::string skin_name;
  std::string
      level_data;  ///< comma-separated; the first item names the tuning asset "CharacterInfo/AI_" + item

  /// `level_data` split on ",", empty items kept, no trimming ("" gives one empty item).
  std::vector<std::string> GetLevelData() const;
};

/// One AI level; the row index is the level, 0 the weakest. Rates are percentages, distances in
/// world units, times in seconds.
struct ConfigAIRecord {
  int id = 0;
  int diffcult = 0;
  float melee_range = 0;
  float defend_move_range = 0;
  float strong_atk_range = 0;
  int defend_rate = 0;
  int counter_atk_rate = 0;
  int counter_strong_atk_rate = 0;
  int counter_counter_rate = 0;
  int counter_block_rate = 0;
  int block_counter_rate = 0;
  int melee_rate = 0;
  int atk_combo_rate = 0;
  int atk_strong_rate = 0;
  int counter_tate = 0;
  int stop_atk_rate = 0;
  int dash_counter_rate = 0;
  int dash_atk_combo_rate = 0;
  int dash_atk_strong_rate = 0;
  int dash_atk_counter_rate = 0;
  int normal_skill_rate = 0;
  int super_skill_rate = 0;
  int ultra_skill_rate = 0;
  int charge_rate = 0;
  int transorm_rate = 0;
  float action_delay = 0;
  float idle_time = 0;
  static FieldReader<ConfigAIRecord> FindField(std::string_view name);
};

/// One game mode at one difficulty; keyed by `id` = game mode + 4 x difficulty.
struct ConfigGameModeRecord {
  int id = 0;
  std::string name;
  int reward = 0;  ///< coins for a win
  int limit_time = 0;
  std::string trainer_img;
  std::string rule;
  int difficult = 0;
  static FieldReader<ConfigGameModeRecord> FindField(std::string_view name);
};

/// A daily mission (`target`, `reward`) or a staged achievement (`targets`, `rewards`).
struct ConfigDailyMissionRecord {
  enum class TypeMission : int {
    STORY_MODE_NORMAL = 0,
    TOURNAMENT = 1,
    VIDEOADS = 2,
    CASINO = 3,
    CHEST_EPIC = 4,
    CHEST_COMMON = 5,
    ONLINE_GIFT = 6,
    UPGRADE_HERO = 7,
    UNLOCK_HERO = 8,
    CONVERT_CARD = 9,
    REVIVE = 10,
    LOGIN = 11,
    ALL = 12,
    STORY_MODE_HARD = 13,
    SPLIT = 14,
    MERGE = 15,
    USINGMONNEY = 16,
    USINGDIAMO = 17,
    USING_HERO_FERO = 18,
    USING_EPIC_CHEST = 19,
    PLAY_MODE_PVP = 20,
    PLAY_MODE_BOSS = 21,
    QUEST_EVOLVE = 22,
  };
  enum class EView : int {
    CASINO = 0,
    CONVERT = 1,
    HEROES = 2,
    TOURNAMENT = 3,
    CAMPAIGN = 4,
    CHEST = 5,
    COIN = 6,
    LIFE = 7,
    GEM = 8,
    ONLINE_REWARD = 9,
    FREE_REWARD = 10,
    SPLIT = 11,
    MERGE = 12,
    TEST1 = 13,
    USING_HERO = 14,
    MODE_BOSS = 15,
    MODE_PVP = 16,
    EVOVLE = 17,
  };

  EView eView = EView::CASINO;
  TypeMission idMission = TypeMission::STORY_MODE_NORMAL;
  std::string desciption;  ///< daily mission: localization key, argument 0 is the target
  int target = 0;
  int reward = 0;
  std::vector<int> targets;        ///< achievement: count to reach at each stage
  std::vector<int> rewards;        ///< achievement: reward of each stage
  std::string txtQuestAchivement;  ///< achievement text; "*" stands for the current target
  CurrencyType reward_type = CurrencyType::ZENIE;
};

/// A milestone reward of the daily-mission bar.
struct GiftItem {
  CurrencyType itemType = CurrencyType::ZENIE;
  int value = 0;
  int itemLevel = 0;  ///< soul-stone tier; negative = a random common tier
};
/// The same layout, in the achievement table.
struct GiftItems {
  CurrencyType itemType = CurrencyType::ZENIE;
  int value = 0;
  int itemLevel = 0;
};

/// One cell of a chapter's star-reward track.
struct reward {
  CurrencyType itemType = CurrencyType::GEM;
  int starUnlock = 0;    ///< stars of the chapter needed to open the cell
  int valueGemFree = 0;  ///< gems of the free claim
  int valueGemIap = 0;   ///< gems of the paid claim
};

/// The star-reward track of one chapter.
struct IdMap {
  int map = 0;
  std::vector<reward> Reward;
};

template <>
struct EnumNames<ConfigDailyMissionRecord::TypeMission> {
  static constexpr const char* typeName = "TypeMission";
  static constexpr std::array<std::string_view, 23> names{"STORY_MODE_NORMAL",
                                                          "TOURNAMENT",
                                                          "VIDEOADS",
                                                          "CASINO",
                                                          "CHEST_EPIC",
                                                          "CHEST_COMMON",
                                                          "ONLINE_GIFT",
                                                          "UPGRADE_HERO",
                                                          "UNLOCK_HERO",
                                                          "CONVERT_CARD",
                                                          "REVIVE",
                                                          "LOGIN",
                                                          "ALL",
                                                          "STORY_MODE_HARD",
                                                          "SPLIT",
                                                          "MERGE",
                                                          "USINGMONNEY",
                                                          "USINGDIAMO",
                                                          "USING_HERO_FERO",
                                                          "USING_EPIC_CHEST",
                                                          "PLAY_MODE_PVP",
                                                          "PLAY_MODE_BOSS",
                                                          "QUEST_EVOLVE"};
};

template <>
struct EnumNames<ConfigDailyMissionRecord::EView> {
  static constexpr const char* typeName = "EView";
  static constexpr std::array<std::string_view, 18> names{
      "CASINO", "CONVERT", "HEROES",     "TOURNAMENT",    "CAMPAIGN",    "CHEST",
      "COIN",   "LIFE",    "GEM",        "ONLINE_REWARD", "FREE_REWARD", "SPLIT",
      "MERGE",  "TEST1",   "USING_HERO", "MODE_BOSS",     "MODE_PVP",    "EVOVLE"};
};

void from_json(const engine::Json& j, ConfigBattleMapRecord& r);
void from_json(const engine::Json& j, SLevel& r);
void from_json(const engine::Json& j, SMap& r);
void from_json(const engine::Json& j, ConfigFighterRecord& r);
void from_json(const engine::Json& j, ConfigAIRecord& r);
void from_json(const engine::Json& j, ConfigGameModeRecord& r);
void from_json(const engine::Json& j, ConfigDailyMissionRecord& r);
void from_json(const engine::Json& j, GiftItem& r);
void from_json(const engine::Json& j, GiftItems& r);
void from_json(const engine::Json& j, reward& r);
void from_json(const engine::Json& j, IdMap& r);

}  // namespace core
