#pragma once
// The numbers the collection screens show of a fighter (HP, damage, speed and KI at a level,
// and after one more rank-up step). They come from the fighter's tuning asset and its formulas
// (core/fighter/character_info.h, "CharacterInfo/Hero/" + the row's level data for its current
// step), read once per asset. A test may install a loader of its own. A fighter whose asset is
// missing has no stats: the panels show dashes.
#include <functional>
#include <memory>

namespace heroes {

/// One fighter's stats; levels are the saved, 0-based level.
class FighterStats {
 public:
  virtual ~FighterStats() = default;
  virtual int getMaxHP(int level) const = 0;
  virtual int totalDamage(int level) const = 0;
  virtual int totalMoveSpeed(int level) const = 0;
  /// A whole number.
  virtual float getMaxKI() const = 0;
  virtual int getMaxHP_NextRank(int level) const = 0;
  virtual int totalDamage_NextRank(int level) const = 0;
};

/// The stats of a fighter id (already bounded by the caller), or null.
using FighterStatsLoader = std::function<std::shared_ptr<const FighterStats>(int idHero)>;

/// Replaces the loader; an empty one restores the tuning assets.
void SetFighterStatsLoader(FighterStatsLoader loader);
/// The fighter's stats; null, logged once per fighter, when there are none.
std::shared_ptr<const FighterStats> GetCharacterInfor(int idHero);

}  // namespace heroes
