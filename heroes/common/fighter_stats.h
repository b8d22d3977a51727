#pragma once
// The numbers the collection screens show of a fighter (HP, damage, speed and KI at a level,
// and after one more rank-up step). They come from the fighter's tuning asset and its formulas,
// which belong to the fight; the fight's layer (or a test) installs the loader at start-up. With
// none installed, or a fighter whose asset is missing, the loader answers null and the panels
// keep what they showed.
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

/// Replaces the loader; an empty one removes it.
void SetFighterStatsLoader(FighterStatsLoader loader);
/// The fighter's stats through the installed loader; null, logged once per fighter, when there
/// is none or it finds nothing.
std::shared_ptr<const FighterStats> GetCharacterInfor(int idHero);

}  // namespace heroes
