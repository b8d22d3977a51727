/*
 * Looks up a fighter's display stats, through an installed loader if there is one and otherwise
 * from its tuning asset. GetCharacterInfor checks the id, picks the source and logs a failure,
 * while fromTuningAsset reads and caches. The loader, the reported ids and the cache are statics
 * that last for the whole run.
 */
#include "heroes/common/fighter_stats.h"

#include <map>
#include <set>
#include <string>

#include "core/fighter/character_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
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

/// The fight's tuning asset read as the collection's stats.
class TuningAssetStats final : public FighterStats {
 public:
  explicit TuningAssetStats(std::shared_ptr<const core::CharacterInfo> info) : info_(std::move(info)) {}
  int getMaxHP(int level) const override { return info_->getMaxHP(level); }
  int totalDamage(int level) const override { return info_->totalDamage(level); }
  int totalMoveSpeed(int level) const override { return info_->totalMoveSpeed(level); }
  float getMaxKI() const override { return info_->getMaxKI(); }
  int getMaxHP_NextRank(int level) const override { return info_->getMaxHP_NextRank(level); }
  int totalDamage_NextRank(int level) const override { return info_->totalDamage_NextRank(level); }

 private:
  std::shared_ptr<const core::CharacterInfo> info_;
};

/// Screens redraw on every wallet change: each asset is read once per assets folder.
std::shared_ptr<const FighterStats> fromTuningAsset(int idHero) {
  static std::map<std::string, std::shared_ptr<const FighterStats>> cache;
  engine::Engine* e = engine::Engine::current();
  const core::HeroDataRecord* row = heroRow(idHero);
  if (!e || !row) return nullptr;
  const std::string path = core::CharacterInfo::HeroAssetPath(row->getLevelData());
  // The root is part of the key so that a changed assets folder does not return stats read from
  // the old one. A fighter whose level data changes gets a new path and so a new entry.
  const std::string key = e->resources().root() + "|" + path;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const FighterStats> stats;
  if (e->resources().exists(path))
    if (auto info = core::CharacterInfo::LoadCopy(e->resources(), path))
      stats = std::make_shared<TuningAssetStats>(std::move(info));
  // A null result is stored too, so a missing or unreadable asset is not tried again under the
  // same key.
  cache[key] = stats;
  return stats;
}
}  // namespace

void SetFighterStatsLoader(FighterStatsLoader l) {
  loader() = std::move(l);
  // Ids already warned about can be reported again under the new loader.
  reported().clear();
}

std::shared_ptr<const FighterStats> GetCharacterInfor(int idHero) {
  std::shared_ptr<const FighterStats> stats;
  // An installed loader bypasses the cache and is asked on each call with a valid id.
  if (validHero(idHero)) stats = loader() ? loader()(idHero) : fromTuningAsset(idHero);
  if (!stats && reported().insert(idHero).second)
    engine::log::warning("[Heroes] no tuning asset for fighter " + std::to_string(idHero) +
                         ": its stats are not shown");
  return stats;
}

}  // namespace heroes
