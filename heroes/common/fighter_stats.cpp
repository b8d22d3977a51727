#include "heroes/common/fighter_stats.h"

#include <set>
#include <string>

#include "engine/log.h"
#include "heroes/common/hero_rows.h"

namespace heroes {

namespace {
FighterStatsLoader& loader() {
  static FighterStatsLoader installed;
  return installed;
}
std::set<int>& reported() {
  static std::set<int> ids;
  return ids;
}
}  // namespace

void SetFighterStatsLoader(FighterStatsLoader l) {
  loader() = std::move(l);
  reported().clear();
}

std::shared_ptr<const FighterStats> GetCharacterInfor(int idHero) {
  std::shared_ptr<const FighterStats> stats;
  if (loader() && validHero(idHero)) stats = loader()(idHero);
  if (!stats && reported().insert(idHero).second)
    engine::log::warning("[Heroes] no tuning asset for fighter " + std::to_string(idHero) + ": its stats are not shown");
  return stats;
}

}  // namespace heroes
