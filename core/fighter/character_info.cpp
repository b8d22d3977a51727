/*
 * Works out a fighter's HP, KI, speed and damage totals from its base numbers, and fills those
 * numbers from JSON. Hero values build on saved progress and bonuses, while enemy values depend on
 * the mode: tournament round, training or selected campaign stage. LoadCopy gets the JSON and
 * Parse walks it with the visitFields functions, which reach one another through the visitor for
 * nested records. The formulas read global state for mode, stage and progress, so the same record
 * can give different results from one call to the next.
 */
#include "core/fighter/character_info.h"

#include <algorithm>
#include <cmath>

#include "core/fighter/fighter_rules.h"
#include "core/fighter/player_fighter.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace core {

namespace rules = fighter_rules;
using Option = HeroDataRecord::Option;

// --------------------------------------------------------------------------- hero side

int CharacterInfo::heroMaxHP(int level, int rankUps, bool logTalent) const {
  // Level growth is applied twice, each step truncated to an int: with maxHP 100 and level 10, t
  // is 10, a is 20 and b is 300. Every rank-up adds half of b, so two add another 300. The talent
  // is a flat number of points, not a share of b.
  const int h = maxHP;
  const int t = static_cast<int>(static_cast<float>(h) * 0.1f);
  const int a = static_cast<int>(static_cast<float>(h + level * t) * 0.1f);
  const int b = h + level * a;
  const int bonus = static_cast<int>(rules::valueBonus(ID, static_cast<float>(b), Option::HP));
  const int rank = static_cast<int>(static_cast<float>(b * rankUps) * 0.5f);
  const int talent = static_cast<int>(rules::talent(ETalent::STRENGTH));
  if (logTalent) engine::log::info("talentHp_________" + std::to_string(talent));
  return b + bonus + rank + talent;
}

int CharacterInfo::getMaxHP(int level) const {
  const HeroDataRecord* hero = rules::hero(ID);
  return heroMaxHP(level, hero ? hero->getRank_Upped() : 0, true);
}

int CharacterInfo::getMaxHP_NextRank(int level) const {
  const HeroDataRecord* hero = rules::hero(ID);
  return heroMaxHP(level, (hero ? hero->getRank_Upped() : 0) + 1, false);
}

float CharacterInfo::getMaxKI() const {
  // The tutorial gives a fixed 300 whatever the hero; otherwise bonus and talent are truncated one
  // by one before the sum.
  if (TutorialState::isTutorial) return 300;
  const HeroDataRecord* hero = rules::hero(ID);
  const int base = hero ? hero->GetKI_RankCurrent() : 0;
  const int bonus = static_cast<int>(rules::valueBonus(ID, static_cast<float>(base), Option::KI));
  const int energy = static_cast<int>(rules::talent(ETalent::ENERGY));
  return static_cast<float>(base + bonus + energy);
}

float CharacterInfo::getMoveSpeed_X(int level) const {
  // Each level adds 1% of the base speed: 200 at level 10 gives 220. The bonus is taken from the
  // base too, not from the grown speed.
  return moveSpd.x + moveSpd.x * static_cast<float>(level) * 0.01f +
         rules::valueBonus(ID, moveSpd.x, Option::Speed);
}

float CharacterInfo::getMoveSpeed_Y(int level) const {
  return moveSpd.y + moveSpd.y * static_cast<float>(level) * 0.01f +
         rules::valueBonus(ID, moveSpd.y, Option::Speed);
}

int CharacterInfo::totalMoveSpeed(int level) const {
  return static_cast<int>(engine::Vec2{getMoveSpeed_X(level), getMoveSpeed_Y(level)}.length());
}

int CharacterInfo::totalDamage(int level) const {
  // Each hit is truncated on its own before it is added; hits that share a slot all count.
  int sum = 0;
  for (const auto& hit : hitDataList) sum += hit.getDamage(level, ID);
  return sum;
}

int CharacterInfo::totalDamage_NextRank(int level) const {
  int sum = 0;
  for (const auto& hit : hitDataList) sum += hit.getDamage_NextRank(level, ID);
  return sum;
}

// --------------------------------------------------------------------------- enemy side

namespace {
/// round × 0.5 × 100 in single precision, truncated.
int roundStep(int round) {
  return static_cast<int>(static_cast<float>(round) * 0.5f * 100.0f);
}
}  // namespace

int CharacterInfo::getMaxHP_NPC() const {
  if (rules::isTournament()) {
    // Outside a battle there is no player fighter to measure against: the asset's own value.
    const PlayerFighterView* player = PlayerFighterView::current();
    const float p = static_cast<float>(player ? player->playerMaxHP() : maxHP);
    // Rounds 0 to 3 multiply the player's HP by 1.5 up to 3; any other round takes it unchanged.
    switch (rules::tournamentRound()) {
      case 0:
        return static_cast<int>(p * 1.5f);
      case 1:
        return static_cast<int>(p * 2.0f);
      case 2:
        return static_cast<int>(p * 2.5f);
      case 3:
        return static_cast<int>(p * 3.0f);
      default:
        return static_cast<int>(p);
    }
  }
  if (rules::isTraining()) return maxHP;
  // A running stage number with 15 levels to a map: map 2, level 4 gives 34.
  const int s = MapSelection::LevelSelected + 15 * MapSelection::MapSelected;
  // The first stage ignores the asset and the difficulty; this also keeps zero or less out of the
  // growth below.
  if (s <= 0) return TutorialState::isTutorial ? 400 : 100;
  // s / d is a whole-number division, so f rises by 0.1 every 5 stages on maps 0 and 1 and every 3
  // after that. Between stages 29 and 30 the change of divisor lifts it from 5 steps to 10 at
  // once.
  const int d = MapSelection::MapSelected < 2 ? 5 : 3;
  const float f =
      (rules::isLevelBoss(MapSelection::LevelSelected) ? 0.3f : 0.15f) + static_cast<float>(s / d) * 0.1f;
  // With maxHP 200, s 6 and no boss, f is 0.25 and hp is 200 + 300 = 500.
  int hp = maxHP + static_cast<int>(f * static_cast<float>(maxHP * s));
  // The floor comes before the doubling, so the lowest result is 100, or 200 when the difficulty
  // is not 0.
  hp = std::max(hp, 100);
  if (rules::difficulty() != 0) hp *= 2;
  return hp;
}

float CharacterInfo::getMaxKI_NPC() const {
  // Rounds 0 to 3 give 150, 200, 250 and 300.
  if (rules::isTournament()) return static_cast<float>(roundStep(rules::tournamentRound()) + 150);
  // 150 on map 0 and 50 more per map, held at 400 from map 5 on.
  return static_cast<float>(std::clamp(MapSelection::MapSelected * 50 + 150, 100, 400));
}

float CharacterInfo::getMoveSpeed_X_NPC() const {
  // In a tournament the round alone sets the speed and the asset's is ignored: 200 in round 0, 350
  // in round 3.
  return rules::isTournament() ? static_cast<float>(roundStep(rules::tournamentRound()) + 200) : moveSpd.x;
}

float CharacterInfo::getMoveSpeed_Y_NPC() const {
  return rules::isTournament() ? static_cast<float>(roundStep(rules::tournamentRound()) + 150) : moveSpd.y;
}

int CharacterInfo::totalMoveSpeed_NPC() const {
  return static_cast<int>(engine::Vec2{getMoveSpeed_X_NPC(), getMoveSpeed_Y_NPC()}.length());
}

int CharacterInfo::totalDamage_NPC() const {
  int sum = 0;
  for (const auto& hit : hitDataList) sum += hit.getDamage_NPC();
  return sum;
}

// The pointer goes into hitDataList and is good only until that list is changed or the record is
// destroyed.
const HitData* CharacterInfo::FindHitData(HitDataIndexName index) const {
  for (const auto& hit : hitDataList)
    if (hit.index == index) return &hit;
  return nullptr;
}

// --------------------------------------------------------------------------- reading

void visitFields(FieldVisitor& v, TimedSpawn& r) {
  v.field("prefab", r.prefab);
  v.field("timeCreate", r.timeCreate);
  v.field("offset", r.offset, Need::Optional);
  v.field("isAutoDestroy", r.isAutoDestroy, Need::Optional);
}

void visitFields(FieldVisitor& v, AtkStateData& r) {
  v.field("animATK_0", r.animATK_0, Need::Optional);
  v.field("animATK_1", r.animATK_1, Need::Optional);
  v.field("animATK_2", r.animATK_2, Need::Optional);
  v.field("animATK_3", r.animATK_3, Need::Optional);
  v.field("spdMax", r.spdMax);
  v.field("atkSound", r.atkSound);
  v.field("friction", r.friction);
  v.field("moveTime", r.moveTime);
  v.field("endTime", r.endTime);
  v.field("changeTime", r.changeTime);
}

void visitFields(FieldVisitor& v, ChargeEnergyData& r) {
  v.field("recoverySpd", r.recoverySpd);
  v.field("waitTime", r.waitTime);
  v.field("tranformTime", r.tranformTime);
}

void visitFields(FieldVisitor& v, CounterStateData& r) {
  v.field("spd", r.spd);
  v.field("moveTime", r.moveTime);
  v.field("friction", r.friction);
  v.field("endTime", r.endTime);
  v.field("counterTime", r.counterTime);
  v.field("projectile", r.projectile, Need::Optional);
  v.field("particleFx", r.particleFx, Need::Optional);
}

void visitFields(FieldVisitor& v, DashStateData& r) {
  v.field("waitTime", r.waitTime);
  v.field("changeTime", r.changeTime);
  v.field("endTime", r.endTime);
  v.field("kiCost", r.kiCost);
}

void visitFields(FieldVisitor& v, NormalMoveData& r) {
  // Both records must be present, unlike the counter's lists; their faults carry a nested path
  // such as normalMoveData.projectile.timeCreate.
  v.field("projectile", r.projectile);
  v.field("particleFx", r.particleFx);
  v.field("anim0", r.anim0, Need::Optional);
  v.field("anim1", r.anim1, Need::Optional);
  v.field("endTime", r.endTime);
  v.field("kiCost", r.kiCost);
}

namespace {
/// The members the two skill tiers share, in their order.
template <typename M>
void visitSkillFields(FieldVisitor& v, M& r) {
  v.field("useDataWithRankUp", r.useDataWithRankUp, Need::Optional);
  v.field("isUpSorting", r.isUpSorting, Need::Optional);
  v.field("projectile", r.projectile);
  v.field("projectiles", r.projectiles, Need::Optional);
  v.field("prepareFx", r.prepareFx, Need::Optional);
  v.field("auraFx", r.auraFx, Need::Optional);
  // The `requires` tests ask what M has: rightProjectile exists only in UltraMoveData and
  // flashTime only in UltimateMoveData. A member M lacks is not visited, so its key in the wrong
  // skill counts as unknown.
  if constexpr (requires { r.rightProjectile; })
    v.field("rightProjectile", r.rightProjectile, Need::Optional);
  // UltimateMoveData sets a default animation in its constructor, so the member may be left out;
  // UltraMoveData has none and must name one.
  if constexpr (requires { r.flashTime; }) {
    v.field("anim", r.anim, Need::Optional);
  } else {
    v.field("anim", r.anim);
  }
  v.field("anims", r.anims, Need::Optional);
  v.field("endTime", r.endTime);
  v.field("chargeEnergyTime", r.chargeEnergyTime);
  v.field("pushSpeed", r.pushSpeed);
  v.field("kiCost", r.kiCost);
  v.field("flash", r.flash, Need::Optional);
  if constexpr (requires { r.flashTime; }) v.field("flashTime", r.flashTime, Need::Optional);
  v.field("flashDelta", r.flashDelta, Need::Optional);
  v.field("zoomSize", r.zoomSize, Need::Optional);
  v.field("viewSize", r.viewSize, Need::Optional);
  v.field("hasRanger", r.hasRanger, Need::Optional);
  v.field("ranger", r.ranger, Need::Optional);
}
}  // namespace

void visitFields(FieldVisitor& v, UltimateMoveData& r) {
  // M must be the full struct: with the shared base, flashTime would be skipped and reported as
  // unknown.
  visitSkillFields(v, r);
}
void visitFields(FieldVisitor& v, UltraMoveData& r) {
  visitSkillFields(v, r);
}

void visitFields(FieldVisitor& v, SuperMoveData& r) {
  v.field("pushSound", r.pushSound);
  v.field("atkSound", r.atkSound);
  v.field("moveTime", r.moveTime);
  v.field("endMoveTime", r.endMoveTime);
  v.field("endAtkTime", r.endAtkTime);
  v.field("spdMax", r.spdMax);
  v.field("friction", r.friction);
}

void visitFields(FieldVisitor& v, CharacterInfo& r) {
  v.field("fighterName", r.fighterName);
  v.field("ID", r.ID);
  v.field("animatorController", r.animatorController);
  v.field("maxHP", r.maxHP);
  v.field("def", r.def);
  v.field("coolDownSurge", r.coolDownSurge, Need::Optional);
  v.field("coolDownUltra", r.coolDownUltra, Need::Optional);
  v.field("moveSpd", r.moveSpd);
  v.field("kiColor", r.kiColor);
  v.field("ghostColor", r.ghostColor);
  v.field("animIdle", r.animIdle, Need::Optional);
  v.field("normalMoveData", r.normalMoveData);
  v.field("ultimateMoveData", r.ultimateMoveData);
  v.field("ultraMoveData", r.ultraMoveData);
  v.field("superMoveData", r.superMoveData);
  v.field("chargeEnergyData", r.chargeEnergyData);
  v.field("atkData", r.atkData);
  v.field("counterStateData", r.counterStateData);
  v.field("dashStateData", r.dashStateData);
  v.field("hitDataList", r.hitDataList);
  v.field("soundData", r.soundData);
}

std::shared_ptr<CharacterInfo> CharacterInfo::Parse(const engine::Json& json,
                                                    std::vector<std::string>& errors) {
  // Made first, so JSON that is not an object gives a record of defaults rather than null.
  auto info = std::make_shared<CharacterInfo>();
  if (!json.is_object()) {
    errors.push_back("the asset is not a JSON object");
    return info;
  }
  {
    // The inner scope ends the visitor before the return, and its destructor adds the unknown
    // members to `errors`.
    FieldVisitor v(json, "", errors);
    visitFields(v, *info);
  }
  return info;
}

std::shared_ptr<CharacterInfo> CharacterInfo::LoadCopy(engine::Resources& resources,
                                                       const std::string& path) {
  // The JSON is cached by the resources; each fight reads its own record from it.
  auto json = resources.loadJson(path);
  if (!json) return nullptr;
  std::vector<std::string> errors;
  auto info = Parse(*json, errors);
  for (const auto& e : errors) engine::log::warning("tuning asset '" + path + "': " + e);
  return info;
}

}  // namespace core
