#pragma once
// The table assets: each a list of rows plus the members of its own.
#include <functional>
#include <string>
#include <vector>

#include "core/tables/hero_data_record.h"
#include "core/tables/kd_data_table.h"
#include "core/tables/table_records.h"
#include "engine/json.h"

namespace core {

/// Battle backgrounds (the rows) and the campaign chapters with their enemies.
class ConfigBattleMap : public KdDataTable<ConfigBattleMapRecord> {
 public:
  std::vector<SMap> maps;  ///< one per chapter
};

/// The hero rows; the row index is the hero id.
class ConfigHeroData : public KdDataTable<HeroDataRecord> {
 public:
  /// A fighter that may be drawn as a fake player's hero.
  struct HeroRank {
    int heroId = 0;    ///< row of the fighter table
    int heroRank = 0;  ///< that row's rank
    HeroRank() = default;
    HeroRank(int id, int rank) : heroId(id), heroRank(rank) {}
    bool operator==(const HeroRank&) const = default;
  };
};

/// The opponents; the row index is the fighter id.
class ConfigFighter : public KdDataTable<ConfigFighterRecord> {
 public:
  bool set = false;  ///< authoring trigger: rebuild listHeroRank
  std::vector<ConfigHeroData::HeroRank> listHeroRank;

  /// The authoring rule: one entry per row, in row order, whose name_show holds neither
  /// "ENEMY" nor "BOSS" (case-sensitive). At run time the stored list is used as it is.
  static std::vector<ConfigHeroData::HeroRank> BuildHeroRankList(
      const std::vector<ConfigFighterRecord>& rows);

  // Uniform draws through the shared generator; {0, 0} (or 0) when nothing qualifies.
  ConfigHeroData::HeroRank GetRandomHeroRank() const;
  /// Entries with |heroRank - targetRank| <= gap.
  ConfigHeroData::HeroRank GetRandomHeroRank(int targetRank, int gap) const;
  /// Entries with heroRank - targetRank <= gap: every weaker fighter qualifies.
  ConfigHeroData::HeroRank GetRandomHeroRankUp(int targetRank, int gap) const;
  int GetRandomNPCIconId() const;

  /// The portrait of a fighter-table row (also a leaderboard icon id): the game manager's
  /// spriteChars entry; empty (no picture) for an id outside that list or before it is known.
  static std::string GetSpriteNPC(int npcId);
  /// The portraits by fighter id. The game manager (core/game, above the tables) installs it
  /// while it lives.
  static inline std::function<const std::vector<std::string>*()> spriteCharsSource;
};

class ConfigAI : public KdDataTable<ConfigAIRecord> {};
class ConfigGameMode : public KdDataTable<ConfigGameModeRecord> {};
class ConfigUpgradeHero : public KdDataTable<ConfigUpgradeHeroRecord> {};

class ConfigDailyMission : public KdDataTable<ConfigDailyMissionRecord> {
 public:
  std::vector<GiftItem> dailyTaskRewards;  ///< the milestone rewards of the medal bar, in order
};

class ConfigAchivement : public KdDataTable<ConfigDailyMissionRecord> {
 public:
  std::vector<GiftItems> dailyTaskRewards;  ///< authored; nothing reads it
};

/// Star rewards per chapter; all of its data is in MapId (its rows are never read).
class ConfigStarReward : public KdDataTable<IdMap> {
 public:
  std::vector<IdMap> MapId;
};

void from_json(const engine::Json& j, ConfigHeroData::HeroRank& r);
void from_json(const engine::Json& j, ConfigBattleMap& t);
void from_json(const engine::Json& j, ConfigHeroData& t);
void from_json(const engine::Json& j, ConfigFighter& t);
void from_json(const engine::Json& j, ConfigAI& t);
void from_json(const engine::Json& j, ConfigGameMode& t);
void from_json(const engine::Json& j, ConfigUpgradeHero& t);
void from_json(const engine::Json& j, ConfigDailyMission& t);
void from_json(const engine::Json& j, ConfigAchivement& t);
void from_json(const engine::Json& j, ConfigStarReward& t);

}  // namespace core
