// Balance of the shipped tuning: at every campaign level a team of the best heroes can match the
// enemy team within their level cap; fights between even teams end well before the 180 s of the
// time star, and a clearly stronger team wins most of them. "Strength" is a team's total HP times
// its members' mean combo-hit damage, through the game's own formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "battle/fighter/base_character.h"
#include "core/fighter/character_info.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "tests/support/fight_fixture.h"

namespace {

using core::CharacterInfo;
using core::HitDataIndexName;

const std::vector<int> kHeroes{10, 11, 12};  // the last tier: the highest level and rank caps

class Balance : public testing_support::FightFixture {
 public:
  void TestBody() override {}

  /// Saved progress of the team: `level` for each, rank-ups by level as a player earns them.
  void setTeam(int level) {
    for (int id : kHeroes) {
      const auto& row = core::ConfigDataManager::configHeroData->records[static_cast<size_t>(id)];
      engine.prefs().setInt(row.saveKey + "unlock", 1);
      engine.prefs().setInt(row.saveKey + "level", std::min(level, row.MaxLevel));
      engine.prefs().setInt(row.saveKey + ".rankuped", std::min(row.MaxRank_CanUp, level / 12));
    }
  }
  static int maxLevel() {
    return core::ConfigDataManager::configHeroData->records[static_cast<size_t>(kHeroes[0])].MaxLevel;
  }
  std::shared_ptr<CharacterInfo> tuning(const std::string& path) {
    auto& slot = tunings_[path];
    if (!slot) slot = CharacterInfo::LoadCopy(engine.resources(), path);
    return slot;
  }
  static float meanComboHit(const CharacterInfo& info,
                            const std::function<int(const core::HitData&)>& damage) {
    float sum = 0;
    for (int slot = 1; slot <= 4; ++slot)
      sum += static_cast<float>(damage(*info.FindHitData(static_cast<HitDataIndexName>(slot))));
    return sum / 4;
  }
  double heroStrength(int level) {
    setTeam(level);
    double hp = 0, hit = 0;
    for (int id : kHeroes) {
      const auto& row = core::ConfigDataManager::configHeroData->records[static_cast<size_t>(id)];
      auto info = tuning(CharacterInfo::HeroAssetPath(row.getLevelData()));
      hp += info->getMaxHP(row.getLevel());
      hit += meanComboHit(*info, [&](const core::HitData& h) { return h.getDamage(row.getLevel(), id); });
    }
    return hp * hit / static_cast<double>(kHeroes.size());
  }
  std::vector<int> enemiesOf(int chapter, int level) {
    const auto& lv = core::ConfigDataManager::configBattleMap->maps[static_cast<size_t>(chapter)]
                         .level[static_cast<size_t>(level)];
    return {lv.npc1, lv.npc2, lv.npc3};
  }
  double enemyStrength(int chapter, int level) {
    core::MapSelection::MapSelected = chapter;
    core::MapSelection::LevelSelected = level;
    gm->gameMode = core::GameMode::VERSUS;
    double hp = 0, hit = 0;
    const auto ids = enemiesOf(chapter, level);
    for (int id : ids) {
      const auto& row = core::ConfigDataManager::configFighterNPC->records[static_cast<size_t>(id)];
      auto info = tuning(CharacterInfo::EnemyAssetPath(row.GetLevelData().front()));
      hp += info->getMaxHP_NPC();
      hit += meanComboHit(*info, [](const core::HitData& h) { return h.getDamage_NPC(); });
    }
    return hp * hit / static_cast<double>(ids.size());
  }
  /// The lowest team level at least `factor` times as strong as the level's enemies; -1 when even
  /// the cap is not.
  int levelFor(int chapter, int level, double factor) {
    const double target = enemyStrength(chapter, level) * factor;
    for (int l = 0; l <= maxLevel(); ++l)
      if (heroStrength(l) >= target) return l;
    return -1;
  }

  struct Outcome {
    bool heroesWon;
    float seconds;
  };
  Outcome fightAt(int chapter, int level, int teamLevel, std::uint64_t seed) {
    setTeam(teamLevel);
    fight({.heroes = kHeroes,
           .enemies = enemiesOf(chapter, level),
           .seed = seed,
           .chapter = chapter,
           .level = level});
    addBots();
    while (!arena.player->isDead() && !arena.npc->isDead() && arena.battle->fightTime < 300) frames(30);
    return {arena.npc->isDead(), arena.battle->fightTime};
  }

 private:
  std::map<std::string, std::shared_ptr<CharacterInfo>> tunings_;
};

TEST(FightBalance, AtEveryCampaignLevelTheBestHeroesCanMatchTheEnemyTeamWithinTheirCap) {
  engine::log::setQuiet(true);
  Balance b;
  for (int chapter = 0; chapter < 10; ++chapter)
    for (int level = 0; level < 15; ++level)
      EXPECT_GE(b.levelFor(chapter, level, 1.0), 0)
          << "chapter " << chapter << " level " << level << ": no hero level up to the cap is a match";
  engine::log::setQuiet(false);
}

TEST(FightBalance, EvenTeamsFinishWellBeforeTheTimeStarAndTheStrongerTeamWinsMostFights) {
  engine::log::setQuiet(true);
  struct Position {
    int chapter, level;
  };
  const Position positions[] = {{0, 3}, {2, 4}, {5, 10}, {9, 14}};
  constexpr int kSeeds = 4;
  int strongerWins = 0, strongerFights = 0;
  for (const auto& at : positions) {
    int even = 0, stronger = 0;
    {
      Balance b;
      even = b.levelFor(at.chapter, at.level, 1.0);
      stronger = b.levelFor(at.chapter, at.level, 2.5);  // -1 at the end of the campaign: none is
    }
    ASSERT_GE(even, 0);
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      Balance evenFight;
      const auto e = evenFight.fightAt(at.chapter, at.level, even, seed);
      EXPECT_LT(e.seconds, 120) << "chapter " << at.chapter << " level " << at.level << " seed " << seed
                                << ": an even fight drags on";
      if (stronger < 0) continue;
      Balance strongFight;
      const auto s = strongFight.fightAt(at.chapter, at.level, stronger, seed);
      EXPECT_LT(s.seconds, 120);
      strongerWins += s.heroesWon ? 1 : 0;
      ++strongerFights;
    }
  }
  EXPECT_GE(strongerWins * 4, strongerFights * 3) << strongerWins << " of " << strongerFights;
  engine::log::setQuiet(false);
}

}  // namespace
