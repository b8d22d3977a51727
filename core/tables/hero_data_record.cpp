/*
 * Maps JSON objects onto hero rows, their nested parts and the upgrade prices. Plain members go
 * through READ, while enumerations use the readers that accept names as well as numbers.
 */
#include "core/tables/hero_data_record.h"

namespace core {

// The member's name doubles as the JSON key, so renaming a member, odd spellings included, also
// changes the key expected in the asset. Parameters must be called j and r.
#define READ(field) engine::readField(j, #field, r.field)

void from_json(const engine::Json& j, HeroDataRecord::FeatureAtLevel& r) {
  READ(feature);
  // The asset may hold "Speed" or 3 for the same option.
  ReadEnum(j, "idOption", r.idOption);
  READ(percent);
  READ(isAllHeroes);
  READ(Level_Require);
}

void from_json(const engine::Json& j, HeroDataRecord::ButtonSkillSprite& r) {
  READ(normal);
  READ(locked);
  READ(locked_LV);
}

void from_json(const engine::Json& j, HeroDataRecord::Rankup& r) {
  READ(MAX_LEVELUP);
  READ(MAX_KI);
  READ(StoneRequire);
}

void from_json(const engine::Json& j, HeroDataRecord& r) {
  READ(name);
  READ(saveKey);
  READ(levelData);
  READ(skin_name);
  READ(useLevelDataWithRank);
  READ(levelDataWithRanks);
  READ(feature_atlevel);
  READ(spriteLocked);
  READ(spriteLocked2);
  READ(sprite_avatar);
  READ(sprite_avatar2);
  READ(sprite_avata2Fake);
  READ(SkillSurgeName);
  READ(SkillUltraName);
  READ(btnSurgeSprite);
  READ(btnUltraSprite);
  READ(useIconSkillWithRank);
  READ(btnSurgeSprites);
  READ(btnUltraSprites);
  // The element type is spelled out because it cannot be deduced from the arguments. One unknown
  // rank name leaves the whole list unchanged, which keeps later ranks from shifting position.
  ReadEnumArray<ERank>(j, "ranks", r.ranks);
  READ(MaxLevel);
  READ(MaxLevel_UpRank);
  READ(MaxRank_CanUp);
  READ(isUnockDefault);
  READ(isFirstRankUpByVideo);
  READ(keyStoreVideoCount);
  READ(rankup);
}

void from_json(const engine::Json& j, Cost& r) {
  READ(LevelRequire);
  READ(value);
  ReadEnum(j, "currencyType", r.currencyType);
}

void from_json(const engine::Json& j, CostUpgrade& r) {
  READ(cost);
}

void from_json(const engine::Json& j, ConfigUpgradeHeroRecord& r) {
  READ(LevelRankUp);
  READ(upgradeCosts);
  READ(gem_unlock);
  READ(fragment_unlock);
}

#undef READ

}  // namespace core
