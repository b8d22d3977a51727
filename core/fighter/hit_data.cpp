/*
 * Computes the damage of one hit for a hero or an enemy and reads the hit record from JSON. The
 * hero path scales `dame` by level, bonus, rank-ups and talent. A tournament enemy reuses that
 * path with the player's level and hero and multiplies the result by round, while other enemies
 * scale `dame` by the campaign stage.
 */
#include "core/fighter/hit_data.h"

#include "core/fighter/fighter_rules.h"
#include "core/fighter/player_fighter.h"
#include "core/game/map_selection.h"

namespace core {

namespace rules = fighter_rules;

// Float arithmetic in single precision throughout, truncated toward zero at the end.
int HitData::heroDamage(int level, int heroId, int rankUps) const {
  const float d = static_cast<float>(dame);
  const float lv = static_cast<float>(level);
  // Level growth is applied twice: dame 100 at level 10 gives 200 inside the brackets and 300 for
  // b.
  const float b = (d * 0.1f * lv + d) * 0.1f * lv + d;
  const float bonus = rules::valueBonus(heroId, b, HeroDataRecord::Option::Damge);
  const float p = rules::talent(ETalent::POWER);
  // Each rank-up adds 30% of b and POWER is a share of b; the 1.5 covers the whole sum. With b
  // 300, two rank-ups and no bonus or talent this is 480 * 1.5 = 720.
  return static_cast<int>((b + bonus + b * 0.3f * static_cast<float>(rankUps) + b * p) * 1.5f);
}

int HitData::getDamage(int level, int heroId) const {
  const HeroDataRecord* h = rules::hero(heroId);
  return heroDamage(level, heroId, h ? h->getRank_Upped() : 0);
}

int HitData::getDamage_NextRank(int level, int heroId) const {
  const HeroDataRecord* h = rules::hero(heroId);
  return heroDamage(level, heroId, (h ? h->getRank_Upped() : 0) + 1);
}

int HitData::getDamage_NPC() const {
  if (rules::isTournament()) {
    const PlayerFighterView* player = PlayerFighterView::current();
    const float v = static_cast<float>(getDamage(player ? player->playerLevel() : 0, rules::playerHeroId()));
    switch (rules::tournamentRound()) {
      case 0:
        return static_cast<int>(v * 0.75f);
      case 1:
        return static_cast<int>(v * 1.25f);
      case 2:
        return static_cast<int>(v * 2.0f);
      case 3:
        return static_cast<int>(v * 2.5f);
      default:
        return static_cast<int>(v);
    }
  }
  const int n = MapSelection::LevelSelected + 15 * MapSelection::MapSelected;
  int d = dame;
  float g = 0.01f * static_cast<float>(n) + 0.1f;
  if (n < 2) {
    d = dame / 2;
    g = 0;
  }
  // This must come after the block above: a boss with n below 2 keeps the halved damage but gets
  // its growth back.
  if (rules::isLevelBoss(MapSelection::LevelSelected)) g = 0.03f * static_cast<float>(n) + 0.1f;
  // With n 5, dame 25 and no boss, g is 0.15 and e is 43.75: the result is 87 at difficulty 0 and
  // 437 otherwise.
  const float e = g * static_cast<float>(n * d) + static_cast<float>(d);
  return static_cast<int>((rules::difficulty() != 0 ? 10.0f : 2.0f) * e);
}

void visitFields(FieldVisitor& v, HitData& r) {
  v.field("index", r.index);
  v.field("hitType", r.hitType);
  v.field("hitDirection", r.hitDirection);
  v.field("dame", r.dame);
  v.field("hitFx", r.hitFx, Need::Optional);
  v.field("useFxWithRankUp", r.useFxWithRankUp, Need::Optional);
  v.field("hitFxs", r.hitFxs, Need::Optional);
  v.field("hitSound", r.hitSound);
  v.field("pushForce", r.pushForce);
  v.field("friction", r.friction);
  v.field("stunTime", r.stunTime);
  v.field("moveTime", r.moveTime);
  v.field("canCounter", r.canCounter);
  v.field("canBreakBlock", r.canBreakBlock);
}

}  // namespace core
