// The fighter tuning asset's formulas and the hit damage formulas, case by case: a hero's HP, KI
// and damage by level, rank-ups and talents; an enemy's HP, KI, speeds and damage by campaign
// position, boss level, difficulty and tournament round.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/data/data_manager.h"
#include "core/fighter/character_info.h"
#include "core/fighter/player_fighter.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace {

using core::CharacterInfo;
using core::GameMode;
using core::HitData;

// Stands in for the player's fighter: tournament enemy HP is taken from hp, and tournament enemy
// damage is worked out at level. Both are plain fields, so a test can set them after the stub is
// installed.
struct StubPlayer final : core::PlayerFighterView {
  int hp = 1000;
  int level = 0;
  int playerMaxHP() const override { return hp; }
  int playerLevel() const override { return level; }
};

// Holds one hero, one manager pair and one character asset for every formula. The formulas read
// static tables, the static map position and preferences as well as their arguments, so a test
// sets those first and calls the formula last.
class FighterFormulas : public ::testing::Test {
 protected:
  // The body runs after all members exist, so the engine is up before the data manager is added to
  // it and before GameManager::I() is asked for.
  FighterFormulas() {
    auto heroes = std::make_shared<core::ConfigHeroData>();
    core::HeroDataRecord h;
    h.saveKey = "h0.";
    h.isUnockDefault = true;
    h.MaxRank_CanUp = 4;
    h.ranks = {core::ERank::e, core::ERank::D, core::ERank::C, core::ERank::B, core::ERank::A};
    // One KI cap for each rank step from 0 to 4, indexed by the number of rank-ups: two rank-ups
    // give 250.
    h.rankup.MAX_KI = {150, 200, 250, 300, 350};
    heroes->records = {h};
    core::ConfigDataManager::configHeroData = heroes;
    core::ConfigDataManager::configTalentData = std::make_shared<core::ConfigTalentData>();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    gm = core::GameManager::I();
    gm->gameMode = GameMode::VERSUS;
    core::PlayerFighterView::install(&player);
    info.maxHP = 1000;
    info.ID = 0;
  }
  // The tables, the map position, the tutorial flag and the installed player view are static and
  // outlive the fixture. The view must be uninstalled here, while the stub it points to still
  // exists.
  ~FighterFormulas() override {
    core::PlayerFighterView::uninstall(&player);
    core::ConfigDataManager::Clear();
    core::MapSelection::LevelSelected = core::MapSelection::MapSelected = 0;
    core::TutorialState::isTutorial = false;
  }
  // The key is the hero's saveKey "h0." followed by ".rankuped", which is why it has two dots.
  void rankUps(int r) { engine.prefs().setInt("h0..rankuped", r); }
  // Appends a talent with a single value and pins every talent to level 0, so that this value is
  // the one in force. Entries pile up in the shared table, so a loop over cases needs a fresh
  // table for each case.
  void talent(core::ETalent t, float value) {
    core::ConfigDataManager::configTalentData->talentDatas.push_back({"", t, {value}});
    core::ConfigTalentData::levelSource = [](core::ETalent) { return 0; };
  }
  void at(int chapter, int level) {
    core::MapSelection::MapSelected = chapter;
    core::MapSelection::LevelSelected = level;
  }
  void TearDown() override { core::ConfigTalentData::levelSource = nullptr; }

  // Declared first, so it is destroyed last, after the raw pointers and the stub below it.
  engine::Engine engine;
  core::DataManager* data = nullptr;
  core::GameManager* gm = nullptr;
  StubPlayer player;
  CharacterInfo info;
};

// ---------------------------------------------------------------------------------- hero side

struct HeroHpCase {
  int maxHP, level, rankUps;
  float strength;
  int expected;
};

// The HP gained per level is truncated before it is multiplied: 1000 + 10 x 200 = 3000, and 55 + 3
// x 7 = 76. Each rank-up then adds half of that sum, so two rank-ups turn 3000 into 6000. A talent
// of 25.7 adds 25 points, not a percentage.
TEST_F(FighterFormulas, HeroMaxHpByLevelRankUpsAndTheStrengthTalent) {
  const HeroHpCase cases[] = {
      {1000, 10, 0, 0, 3000},                             // t 100, a 200
      {1000, 0, 0, 0, 1000},  {1000, 0, 1, 0, 1500},      // one rank-up adds half
      {1000, 10, 2, 0, 6000}, {1000, 0, 0, 25.7f, 1025},  // the talent counts whole
      {55, 3, 0, 0, 76},                                  // t trunc(5.5) = 5, a trunc(7.0) = 7, B 55 + 21
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxHP << " level " << c.level << " rank-ups " << c.rankUps);
    // Drops the talent of the previous case, which would otherwise still count in this one.
    core::ConfigDataManager::configTalentData = std::make_shared<core::ConfigTalentData>();
    if (c.strength != 0) talent(core::ETalent::STRENGTH, c.strength);
    rankUps(c.rankUps);
    info.maxHP = c.maxHP;
    EXPECT_EQ(info.getMaxHP(c.level), c.expected);
  }
}

// The preview is checked first because the capture keeps everything logged: once the plain
// getMaxHP has written its line, the absence of that line could no longer be shown.
TEST_F(FighterFormulas, TheNextRankPreviewAddsOneRankUpAndLogsNothing) {
  rankUps(0);
  engine::LogCapture log;
  EXPECT_EQ(info.getMaxHP_NextRank(0), 1500);
  EXPECT_FALSE(log.contains("talentHp"));
  EXPECT_EQ(info.getMaxHP(0), 1000);
  EXPECT_TRUE(log.contains("talentHp_________0"));
}

// MAX_KI at index 2 is 250, and the talent's 20.9 is cut to 20, giving 270. The tutorial value
// replaces that sum instead of adding to it.
TEST_F(FighterFormulas, HeroKiIsTheRankStepsCapPlusTheEnergyTalentAnd300InTheTutorial) {
  rankUps(2);
  EXPECT_FLOAT_EQ(info.getMaxKI(), 250);
  talent(core::ETalent::ENERGY, 20.9f);
  EXPECT_FLOAT_EQ(info.getMaxKI(), 270);
  core::TutorialState::isTutorial = true;
  EXPECT_FLOAT_EQ(info.getMaxKI(), 300);
}

// At level 10 the factor is 1.1 on both axes. The total is the length of the speed vector,
// truncated to a whole number.
TEST_F(FighterFormulas, HeroSpeedsGrowOnePercentPerLevel) {
  info.moveSpd = {200, 100};
  EXPECT_FLOAT_EQ(info.getMoveSpeed_X(10), 220);
  EXPECT_FLOAT_EQ(info.getMoveSpeed_Y(10), 110);
  EXPECT_EQ(info.totalMoveSpeed(10), 245);  // |(220, 110)| = 245.97
}

struct HeroDamageCase {
  int dame, level, rankUps;
  float power;
  int expected;
};

// Damage is 1.5 times a base b that grows with the level: 1.5 x 300 = 450. A rank-up raises b
// itself, 1.5 x (300 + 90) = 585, while the talent is a fraction of the result, 450 x 1.1 = 495.
TEST_F(FighterFormulas, HeroDamageByLevelRankUpsAndThePowerTalent) {
  const HeroDamageCase cases[] = {
      {100, 10, 0, 0, 450},                           // b = 300
      {100, 0, 0, 0, 150},     {100, 10, 1, 0, 585},  // + 0.3 b per rank-up
      {100, 10, 0, 0.1f, 495}, {7, 0, 0, 0, 10},      // 10.5 truncated
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dame " << c.dame << " level " << c.level);
    core::ConfigDataManager::configTalentData = std::make_shared<core::ConfigTalentData>();
    if (c.power != 0) talent(core::ETalent::POWER, c.power);
    rankUps(c.rankUps);
    HitData hit;
    hit.dame = c.dame;
    EXPECT_EQ(hit.getDamage(c.level, 0), c.expected);
  }
  rankUps(0);
  HitData hit;
  hit.dame = 100;
  // With no rank-ups stored, the preview must equal the 585 of the one rank-up case above. The
  // totals then sum the two hits in the list: 2 x 450 and 2 x 585.
  EXPECT_EQ(hit.getDamage_NextRank(10, 0), 585);
  info.hitDataList = {hit, hit};
  EXPECT_EQ(info.totalDamage(10), 900);
  EXPECT_EQ(info.totalDamage_NextRank(10), 1170);
}

// --------------------------------------------------------------------------------- enemy side

struct EnemyHpCase {
  int maxHP, chapter, level, difficulty;
  bool tutorial;
  int expected;
  const char* why;
};

// Away from the first level, HP is maxHP x s x f + maxHP with s = 15 x chapter + level. Chapter 2,
// level 0 gives 100 x 30 x 1.15 + 100 = 3550, and chapter 1, level 6 gives 1000 x 21 x 0.55 + 1000
// = 12550.
TEST_F(FighterFormulas, EnemyMaxHpByCampaignPositionBossAndDifficulty) {
  const EnemyHpCase cases[] = {
      {500, 0, 4, 0, false, 1100, "boss level: f 0.3"},
      {500, 0, 4, 1, false, 2200, "hard doubles"},
      {50, 0, 1, 0, false, 100, "57 raised to 100"},
      {5000, 0, 0, 0, false, 100, "the first level gives 100 whatever the asset"},
      {5000, 0, 0, 0, true, 400, "the tutorial's first level gives 400"},
      {100, 2, 0, 0, false, 3550, "s 30, d 3 from chapter 2 on: f 1.15"},
      {1000, 1, 6, 0, false, 12550, "s 21, d 5 below chapter 2: f 0.15 + 4 x 0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    info.maxHP = c.maxHP;
    at(c.chapter, c.level);
    gm->setDif(c.difficulty);
    core::TutorialState::isTutorial = c.tutorial;
    EXPECT_EQ(info.getMaxHP_NPC(), c.expected);
  }
}

// Rounds 0 to 3 scale the player's 2000 HP by 1.5, 2, 2.5 and 3, and from round 4 on the enemy
// simply matches it. KI and both speeds keep rising by 50 a round.
TEST_F(FighterFormulas, TournamentEnemiesMeasureThemselvesAgainstThePlayerFighter) {
  gm->gameMode = GameMode::TOURNAMENT;
  player.hp = 2000;
  info.moveSpd = {1, 1};
  const struct {
    int round, hp;
    float ki, speedX, speedY;
  } cases[] = {{0, 3000, 150, 200, 150}, {1, 4000, 200, 250, 200}, {2, 5000, 250, 300, 250},
               {3, 6000, 300, 350, 300}, {4, 2000, 350, 400, 350}, {5, 2000, 400, 450, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "round " << c.round);
    data->tournamentData.roundCurrent = c.round;
    EXPECT_EQ(info.getMaxHP_NPC(), c.hp);
    EXPECT_FLOAT_EQ(info.getMaxKI_NPC(), c.ki);
    EXPECT_FLOAT_EQ(info.getMoveSpeed_X_NPC(), c.speedX);
    EXPECT_FLOAT_EQ(info.getMoveSpeed_Y_NPC(), c.speedY);
  }
  data->tournamentData.roundCurrent = 3;
  EXPECT_EQ(info.totalMoveSpeed_NPC(), 460);  // |(350, 300)| = 460.98
}

// The position set for training would change a campaign enemy's HP, but here 777 comes back
// untouched. Campaign KI is 100 + 50 x (chapter + 1), at most 400, so chapter 5 reaches the cap
// and chapter 6 would be 450 without it.
TEST_F(FighterFormulas, TrainingEnemiesKeepTheirAssetHpAndCampaignKiIsCapped) {
  gm->gameMode = GameMode::TRANING;
  info.maxHP = 777;
  at(5, 3);
  EXPECT_EQ(info.getMaxHP_NPC(), 777);
  gm->gameMode = GameMode::VERSUS;
  const struct {
    int chapter;
    float ki;
  } cases[] = {{-1, 100}, {0, 150}, {3, 300}, {5, 400}, {6, 400}, {9, 400}};
  for (const auto& c : cases) {
    at(c.chapter, 0);
    EXPECT_FLOAT_EQ(info.getMaxKI_NPC(), c.ki) << "chapter " << c.chapter;
  }
}

struct NpcDamageCase {
  GameMode mode;
  int chapter, level, difficulty, round, dame;
  int expected;
  const char* why;
};

// Campaign damage halves dame as an integer first: 7 becomes 3, then 3 x 2 = 6, or 3 x 10 = 30 on
// a higher difficulty. Level 2 gives 2 x (0.12 x 2 x 100 + 100) = 248. Tournament damage starts
// from the player's own damage and truncates after scaling, so 337.5 becomes 337.
TEST_F(FighterFormulas, EnemyDamageByCampaignPositionBossDifficultyAndTournamentRound) {
  // Level 10 with no rank-ups gives a dame of 100 the 450 that the tournament rows scale.
  player.level = 10;
  gm->setPlayer(0);
  rankUps(0);
  const NpcDamageCase cases[] = {
      {GameMode::VERSUS, 0, 0, 0, 0, 7, 6, "n 0: half of an odd dame, doubled"},
      {GameMode::VERSUS, 0, 1, 0, 0, 7, 6, "n 1 likewise"},
      {GameMode::VERSUS, 0, 2, 0, 0, 100, 248, "n 2: g 0.12"},
      {GameMode::VERSUS, 0, 4, 0, 0, 100, 376, "boss: 2 x (0.22 x 4 x d + d)"},
      {GameMode::VERSUS, 0, 4, 1, 0, 100, 1880, "any difficulty but 0: x 10 instead of x 2"},
      {GameMode::VERSUS, 0, 0, 2, 0, 7, 30, "hard on the first level too"},
      {GameMode::TOURNAMENT, 0, 0, 1, 0, 100, 337, "round 0: 0.75 of the player's 450"},
      {GameMode::TOURNAMENT, 0, 0, 0, 1, 100, 562, "round 1: x 1.25"},
      {GameMode::TOURNAMENT, 0, 0, 0, 2, 100, 900, "round 2: x 2"},
      {GameMode::TOURNAMENT, 0, 0, 0, 3, 100, 1125, "round 3: x 2.5, difficulty ignored"},
      {GameMode::TOURNAMENT, 0, 0, 0, 4, 100, 450, "round 4: unscaled"},
      {GameMode::TOURNAMENT, 0, 0, 0, -1, 100, 450, "a negative round: unscaled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    gm->gameMode = c.mode;
    at(c.chapter, c.level);
    gm->setDif(c.difficulty);
    data->tournamentData.roundCurrent = c.round;
    HitData hit;
    hit.dame = c.dame;
    EXPECT_EQ(hit.getDamage_NPC(), c.expected);
  }
}

// ------------------------------------------------------------------------------------- asset

TEST_F(FighterFormulas, AnAssetWithFaultsNamesEachByItsMemberPathAndKeepsTheRest) {
  // Holds one fault of each kind: a wrong type, an unknown enum name, missing members inside a
  // list entry and at the top level, and a member that is not known.
  const engine::Json json = engine::Json::parse(R"({
    "fighterName": "Test", "ID": "one", "maxHP": 900, "moveSpd": [1, 2], "kiColor": "#ff8800",
    "atkData": [{"spdMax": 1, "atkSound": "LOUD", "friction": 1, "moveTime": 1, "endTime": 1, "changeTime": 1}],
    "hitDataList": [{"index": "ATK_COMBO_1", "hitType": "Hard"}], "extra": 1 })");
  std::vector<std::string> errors;
  auto parsed = CharacterInfo::Parse(json, errors);
  auto has = [&](const std::string& what) {
    return std::find(errors.begin(), errors.end(), what) != errors.end();
  };
  EXPECT_TRUE(has("ID: expected a whole number"));
  EXPECT_TRUE(has("atkData[0].atkSound: not a SoundIndex name: \"LOUD\""));
  EXPECT_TRUE(has("hitDataList[0].dame: missing"));
  EXPECT_TRUE(has("dashStateData: missing"));
  EXPECT_TRUE(has("extra: unknown member"));
  EXPECT_EQ(parsed->maxHP, 900);
  EXPECT_EQ(parsed->animIdle, "idle_3_1");  // a default kept where nothing was authored
  EXPECT_FLOAT_EQ(parsed->coolDownSurge, 5);
  EXPECT_EQ(parsed->kiColor, (engine::Color{1, 136.0f / 255, 0, 1}));
  // An assertion rather than an expectation, because the checks below index element 0.
  ASSERT_EQ(parsed->hitDataList.size(), 1u);
  EXPECT_EQ(parsed->hitDataList[0].hitType, core::HitType::Hard);
  // The lookup returns a pointer into the asset's own list, so it is valid only as long as the
  // asset, and null when no hit has that index.
  EXPECT_EQ(parsed->FindHitData(core::HitDataIndexName::ATK_COMBO_1), &parsed->hitDataList[0]);
  EXPECT_EQ(parsed->FindHitData(core::HitDataIndexName::COUNTER), nullptr);
}

}  // namespace
