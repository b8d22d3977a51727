/*
 * Parses the table assets from JSON and draws random opponents from the fighter table. The draws
 * work on listHeroRank, which comes from the asset, and hand a filtered copy to the shared random
 * helper. Portrait lookup goes through a callback, so the tables need not know the owner of the
 * pictures.
 */
#include "core/tables/config_tables.h"

#include "core/util/collection_util.h"

namespace core {

// Skipped rows still advance the index, so heroId stays a valid row number: names "X", "BOSS X",
// "Y" give entries with ids 0 and 2.
std::vector<ConfigHeroData::HeroRank> ConfigFighter::BuildHeroRankList(
    const std::vector<ConfigFighterRecord>& rows) {
  std::vector<ConfigHeroData::HeroRank> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& name = rows[i].name_show;
    if (name.find("ENEMY") != std::string::npos || name.find("BOSS") != std::string::npos) continue;
    out.emplace_back(static_cast<int>(i), static_cast<int>(rows[i].rank));
  }
  return out;
}

ConfigHeroData::HeroRank ConfigFighter::GetRandomHeroRank() const {
  return CollectionUtil::GetRandom(listHeroRank);
}

// The window is closed on both sides: target 4 with gap 1 admits ranks 3 to 5, and a negative gap
// admits nothing.
ConfigHeroData::HeroRank ConfigFighter::GetRandomHeroRank(int targetRank, int gap) const {
  std::vector<ConfigHeroData::HeroRank> near;
  for (const auto& h : listHeroRank)
    if (std::abs(h.heroRank - targetRank) <= gap) near.push_back(h);
  return CollectionUtil::GetRandom(near);
}

// Leaving out the absolute value removes the lower bound: target 4 with gap 1 admits ranks 0 to 5.
ConfigHeroData::HeroRank ConfigFighter::GetRandomHeroRankUp(int targetRank, int gap) const {
  std::vector<ConfigHeroData::HeroRank> upTo;
  for (const auto& h : listHeroRank)
    if (h.heroRank - targetRank <= gap) upTo.push_back(h);
  return CollectionUtil::GetRandom(upTo);
}

int ConfigFighter::GetRandomNPCIconId() const {
  return GetRandomHeroRank().heroId;
}

// Both the callback and the list it returns may be absent. Negative ids are refused before the
// cast to size_t, which would turn them into huge indexes.
std::string ConfigFighter::GetSpriteNPC(int npcId) {
  const std::vector<std::string>* sprites = spriteCharsSource ? spriteCharsSource() : nullptr;
  if (!sprites || npcId < 0 || npcId >= static_cast<int>(sprites->size())) return {};
  return (*sprites)[static_cast<size_t>(npcId)];
}

void from_json(const engine::Json& j, ConfigHeroData::HeroRank& r) {
  engine::readField(j, "heroId", r.heroId);
  engine::readField(j, "heroRank", r.heroRank);
}

void from_json(const engine::Json& j, ConfigBattleMap& t) {
  t.ReadTable(j);
  engine::readField(j, "maps", t.maps);
}
void from_json(const engine::Json& j, ConfigHeroData& t) {
  t.ReadTable(j);
}
// Reading set as true does not rebuild listHeroRank here; BuildHeroRankList has to be called for
// that.
void from_json(const engine::Json& j, ConfigFighter& t) {
  t.ReadTable(j);
  engine::readField(j, "set", t.set);
  engine::readField(j, "listHeroRank", t.listHeroRank);
}
void from_json(const engine::Json& j, ConfigAI& t) {
  t.ReadTable(j);
}
void from_json(const engine::Json& j, ConfigGameMode& t) {
  t.ReadTable(j);
}
void from_json(const engine::Json& j, ConfigUpgradeHero& t) {
  t.ReadTable(j);
}
void from_json(const engine::Json& j, ConfigDailyMission& t) {
  t.ReadTable(j);
  engine::readField(j, "dailyTaskRewards", t.dailyTaskRewards);
}
// The key is the same as in the daily missions, but the elements here are GiftItems rather than
// GiftItem, so the two arrays are not interchangeable.
void from_json(const engine::Json& j, ConfigAchivement& t) {
  t.ReadTable(j);
  engine::readField(j, "dailyTaskRewards", t.dailyTaskRewards);
}
void from_json(const engine::Json& j, ConfigStarReward& t) {
  t.ReadTable(j);
  engine::readField(j, "MapId", t.MapId);
}

}  // namespace core
