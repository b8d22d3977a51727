/*
 * Runs the game manager in a small engine with hand-made tables and checks its decisions: who the
 * enemy is and how strong, what a win pays, which screen or dialog comes next, and what the random
 * pickers may return. Tests put the mode, static map position and preferences in place, call the
 * manager, then look at its return value, its fields or the requests kept by a recording
 * navigator. The tables, navigator and review factory are static, so the fixture installs them
 * before each test and clears them afterwards. The review and portrait tests build engines of
 * their own, because they depend on when a manager is created or destroyed.
 */
#include "core/game/game_manager.h"

#include <gtest/gtest.h>

#include "core/data/achievement_data.h"
#include "core/data/data_manager.h"
#include "core/data/field_json.h"
#include "core/game/map_selection.h"
#include "core/game/remote_values.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"

using namespace core;

namespace {

/// Records what core asked the screen and dialog frameworks to do.
class RecordingNavigator : public Navigator {
 public:
  struct Switch {
    ViewIndex index;
    std::shared_ptr<ViewParams> params;
    // Kept but not run, so that a test decides when the screen change counts as finished.
    std::function<void()> onSwitched;
  };
  void SwitchView(ViewIndex index, std::shared_ptr<ViewParams> params, std::function<void()> done) override {
    switches.push_back({index, std::move(params), std::move(done)});
  }
  void ShowDialog(DialogIndex index) override { dialogs.push_back(index); }
  void HideMainMenuLoading() override { ++overlayHidden; }
  std::vector<Switch> switches;
  std::vector<DialogIndex> dialogs;
  int overlayHidden = 0;
};

class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    // A manual clock and a fixed random seed make the weekend check and all the draws below
    // repeatable.
    engine.setClock(clock);
    engine::seedRandomStreams(7);
    TutorialState::isTutorial = false;
    MapSelection::LevelSelected = 0;
    MapSelection::MapSelected = 0;
    auto fighters = std::make_shared<ConfigFighter>();
    // Eight fighters limit enemy ids to 0 to 7, and the four map records below limit arenas to 0
    // to 3. The launch and survival tests rely on both ranges.
    fighters->records.resize(8);
    ConfigDataManager::configFighterNPC = fighters;
    auto maps = std::make_shared<ConfigBattleMap>();
    maps->records.resize(4);
    maps->maps.resize(2);
    maps->maps[1].level.resize(15);
    // The three enemies of chapter 1, level 3. They differ from each other, so a mixed-up slot
    // would show.
    maps->maps[1].level[3] = SLevel{6, 2, 7};
    ConfigDataManager::configBattleMap = maps;
    auto heroes = std::make_shared<ConfigHeroData>();
    for (int i = 0; i < 15; ++i) {
      HeroDataRecord h;
      h.saveKey = "hero" + std::to_string(i);
      // Ranks run 0 to 8 and then start again at 0, so the picker weights see every rank at least
      // once.
      h.ranks = {static_cast<ERank>(i % 9)};
      heroes->records.push_back(h);
    }
    ConfigDataManager::configHeroData = heroes;
    GameManager::navigator = nav;
    gm = GameManager::I();
  }
  // Releases the shared navigator and the tables, so that nothing recorded or configured here
  // reaches the next test.
  ~GameManagerTest() override {
    ConfigDataManager::Clear();
    GameManager::navigator.reset();
    GameManager::reviewClientFactory = nullptr;
    TutorialState::isTutorial = false;
  }
  engine::Preferences& prefs() { return engine.prefs(); }

  // Declared before the engine that uses it, so it is built first and destroyed after it.
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Engine engine;
  std::shared_ptr<RecordingNavigator> nav = std::make_shared<RecordingNavigator>();
  GameManager* gm = nullptr;
};

// Empty preferences give the team 0, 5 and 10, and -1 in the cache means no fighter is waiting to
// be restored. Init moves the cached fighter into slot one and empties the cache before it runs
// the callback, which is why the state is sampled inside the callback.
TEST_F(GameManagerTest, TeamSlotsAndDifficultyLiveInPreferences) {
  EXPECT_EQ(gm->player(), 0);
  EXPECT_EQ(gm->player2(), 5);
  EXPECT_EQ(gm->player3(), 10);
  EXPECT_EQ(gm->playerCache(), -1);
  gm->setPlayerCache(7);
  bool sawRestored = false;
  gm->Init([&] { sawRestored = gm->player() == 7 && gm->playerCache() == -1; });
  EXPECT_TRUE(sawRestored);
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::MenuView);
  EXPECT_FALSE(prefs().dirty());  // the team slot is flushed
}

// The results fit position x 29 / 150, truncated, with position = 15 x chapter + level. Difficulty
// 1 doubles the truncated value and caps it at 29: position 50 gives 9 and then 18, while position
// 78 gives 15 and then 29 instead of 30. A negative level ends at 0.
TEST_F(GameManagerTest, CampaignAiLevel) {
  struct Case {
    int level, chapter, dif, expected;
  } cases[] = {
      {0, 0, 0, 0},   {5, 3, 0, 9},   {5, 3, 1, 18},  {2, 5, 1, 28}, {3, 5, 1, 29},
      {14, 9, 0, 28}, {14, 9, 1, 29}, {0, 10, 0, 29}, {-3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    MapSelection::LevelSelected = c.level;
    MapSelection::MapSelected = c.chapter;
    gm->setDif(c.dif);
    gm->SetEnemyAI();
    EXPECT_EQ(gm->enemyAILv, c.expected) << c.level << "/" << c.chapter << " dif " << c.dif;
  }
}

// Tournament rounds 0 to 3 have fixed levels. Later rounds fall back to the stored enemyAILv,
// which is 12 here, and the tutorial's 3 overrides both.
TEST_F(GameManagerTest, AiLevelReadByTheEnemy) {
  // A boss fight right after start-up: no campaign launch yet.
  gm->gameMode = GameMode::MODE_3VS3;
  EXPECT_EQ(gm->GetEnemyAILevel(), 0);
  gm->enemyAILv = 12;
  gm->gameMode = GameMode::TOURNAMENT;
  auto* data = DataManager::I();
  const int byRound[] = {5, 10, 20, 29, 12, 12};
  for (int round = 0; round < 6; ++round) {
    data->tournamentData.roundCurrent = round;
    EXPECT_EQ(gm->GetEnemyAILevel(), byRound[round]) << "round " << round;
  }
  TutorialState::isTutorial = true;
  EXPECT_EQ(gm->GetEnemyAILevel(), 3);
}

// Every mode opens the fight preparation screen, but only arcade and survival draw an enemy, and
// only these two and versus compute the AI level. Level 5 of chapter 3 is position 50, hence the
// 9.
TEST_F(GameManagerTest, LaunchDecisions) {
  MapSelection::LevelSelected = 5;
  MapSelection::MapSelected = 3;
  gm->setPlayer(2);
  struct Case {
    GameMode mode;
    bool drawsEnemy;
    bool setsAi;
  } cases[] = {
      {GameMode::ARCADE, true, true},    {GameMode::SURVIVAL, true, true},
      {GameMode::VERSUS, false, true},   {GameMode::MODE_3VS3, false, false},
      {GameMode::PVP, false, false},     {GameMode::TOURNAMENT, false, false},
      {GameMode::TRANING, false, false},
  };
  for (const auto& c : cases) {
    gm->gameMode = c.mode;
    // Values that OnPlay would not produce, so an untouched field can be told from one that was
    // set.
    gm->npc = -1;
    gm->enemyAILv = -5;
    nav->switches.clear();
    gm->arcadeLastEnemy = {0, 1, 3, 4, 5, 6};  // only 7 is left besides the player (2)
    gm->OnPlay();
    EXPECT_EQ(gm->npc, c.drawsEnemy ? 7 : -1) << static_cast<int>(c.mode);
    EXPECT_EQ(gm->enemyAILv, c.setsAi ? 9 : -5) << static_cast<int>(c.mode);
    ASSERT_EQ(nav->switches.size(), 1u);
    EXPECT_EQ(nav->switches[0].index, ViewIndex::PrepareFightView);
  }
}

// A survival run never repeats a beaten enemy or picks the player's own fighter. NextEnemy adds
// the current enemy to arcadeLastEnemy before drawing another, so the end check is still false
// with three beaten and true with four.
TEST_F(GameManagerTest, CampaignEnemiesAndSurvivalRun) {
  MapSelection::LevelSelected = 3;
  MapSelection::MapSelected = 1;
  gm->SetNPCThisLevel();
  EXPECT_EQ((std::vector<int>{gm->npc, gm->npc2, gm->npc3}), (std::vector<int>{6, 2, 7}));

  gm->ResetNewMatch();
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::PrepareFightView);
  std::vector<int> beaten;
  for (int fight = 0; fight < 4; ++fight) {
    EXPECT_NE(gm->npc, gm->player());
    for (int b : beaten) EXPECT_NE(gm->npc, b);
    EXPECT_GE(gm->map, 0);
    EXPECT_LT(gm->map, 4);
    beaten.push_back(gm->npc);
    // Asked before NextEnemy, so the list holds only the fights finished before this one.
    EXPECT_FALSE(gm->CheckEndSurvivalMode());
    gm->NextEnemy();
  }
  EXPECT_EQ(gm->arcadeLastEnemy, beaten);
  EXPECT_TRUE(gm->CheckEndSurvivalMode());
  gm->currentHP = 40;
  gm->totalBonus = 9;
  gm->ClearToMenu();
  EXPECT_TRUE(gm->arcadeLastEnemy.empty());
  EXPECT_EQ(gm->currentHP + gm->totalBonus, 0);
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::SelectMapView);
}

// ClearToMenu only stores the wanted screen and its parameters. They wait through the loading of
// scene 3 and are handed over when scene 2 arrives. The manager then drops its reference, and the
// loading overlay goes away only when the navigator reports that the switch is done.
TEST_F(GameManagerTest, MainSceneArrivalShowsTheRequestedScreenOnce) {
  auto params = std::make_shared<ViewParams>();
  gm->ClearToMenu(ViewIndex::PvpView, params);
  engine.sceneLoaded.raise(3);
  EXPECT_TRUE(nav->switches.empty());
  EXPECT_EQ(gm->viewParams, params);
  engine.sceneLoaded.raise(2);
  ASSERT_EQ(nav->switches.size(), 1u);
  EXPECT_EQ(nav->switches[0].index, ViewIndex::PvpView);
  EXPECT_EQ(nav->switches[0].params, params);
  EXPECT_FALSE(gm->viewParams);
  nav->switches[0].onSwitched();
  EXPECT_EQ(nav->overlayHidden, 1);
  nav->switches.clear();  // the recorded callback holds the navigator: break the cycle
}

// Levels count from 0, so 9 and 14 are the tenth and the fifteenth. The two answers are
// independent: in PVP level 14 is a final boss without being a boss level, and in a tournament
// level 3 is both.
TEST_F(GameManagerTest, BossLevelsAndWeekend) {
  struct Case {
    GameMode mode;
    int level;
    bool boss, finalBoss;
  } cases[] = {
      {GameMode::VERSUS, 9, true, false},  {GameMode::VERSUS, 14, true, true},
      {GameMode::VERSUS, 3, false, false}, {GameMode::PVP, 9, false, false},
      {GameMode::PVP, 14, false, true},    {GameMode::TOURNAMENT, 3, true, true},
  };
  for (const auto& c : cases) {
    gm->gameMode = c.mode;
    EXPECT_EQ(gm->isLevelBoss(c.level), c.boss) << static_cast<int>(c.mode) << " " << c.level;
    EXPECT_EQ(gm->isFinalBoss(c.level), c.finalBoss) << static_cast<int>(c.mode) << " " << c.level;
  }
  clock->set(1798761600000 + 86'400'000LL);  // 2027-01-02, a Saturday
  EXPECT_TRUE(gm->isWeekend());
  clock->set(1798761600000 + 2 * 86'400'000LL);  // Sunday
  EXPECT_FALSE(gm->isWeekend());
}

// The first win of a level pays in full, and a repeat pays a tenth of the coins and no gems or
// hero reward. Coins are 1500 + 500 + 200 for each position: level 2 of chapter 1 is position 17,
// so 2000 + 3400 = 5400.
TEST_F(GameManagerTest, CampaignRewards) {
  auto* data = DataManager::I();
  EXPECT_EQ(gm->GetCoinReward(2, 1), 5400);
  EXPECT_EQ(gm->GetGemReward(4, 0), 50);
  EXPECT_EQ(gm->GetGemReward(3, 0), 20);
  EXPECT_EQ(gm->GetHeroReward(2, 1), 2);
  // The arguments are level, difficulty and chapter, while the reward methods take level and then
  // chapter.
  data->SetCompletedLevel(2, 0, 1);
  data->SetCompletedLevel(4, 0, 0);
  EXPECT_EQ(gm->GetCoinReward(2, 1), 540);
  EXPECT_EQ(gm->GetGemReward(4, 0), 0);
  EXPECT_EQ(gm->GetHeroReward(2, 1), 0);
  gm->setDif(1);  // completion counts per difficulty
  EXPECT_EQ(gm->GetCoinReward(2, 1), 5400);
  gm->gameMode = GameMode::PVP;
  // In PVP level 4 pays the ordinary 20 gems, not the 50 it pays as a campaign boss level.
  EXPECT_EQ(gm->GetGemReward(4, 0), 20);

  // The remote values of the services layer, when installed, replace the built-in ones.
  struct PerLevelOnly final : RemoteValues {
    // Answers a single key and returns the caller's fallback for the rest, so the expected sum
    // shows a remote amount for each level working together with the built-in 1500 and 500.
    int intValue(const char* key, int fallback) const override {
      return std::string(key) == "xcoin_win" ? 100 : fallback;
    }
  };
  engine.setService<RemoteValues>(std::make_shared<PerLevelOnly>());
  EXPECT_EQ(gm->GetCoinReward(2, 1), 1500 + 500 + 17 * 100);
}

// Each call is a separate draw that pays 150 or nothing, and the payouts are counted for each
// chapter and difficulty. Once three are paid, the method returns 0 without touching the random
// stream.
TEST_F(GameManagerTest, BossModeGemsAtMostThreeTimesPerChapterAndDifficulty) {
  int paid = 0, draws = 0;
  // The limit on draws ends the loop even if the payouts never reach three.
  while (paid < 3 && draws < 1000) {
    ++draws;
    const int gems = gm->GetGem3vs3Reward(2);
    EXPECT_TRUE(gems == 0 || gems == 150);
    paid += gems == 150;
  }
  EXPECT_EQ(paid, 3);
  EXPECT_GT(draws, 3);  // a 30 % chance, not every time
  // A copy of the stream in its present state. If the 200 calls below draw nothing, the copy and
  // the real stream still produce the same next number.
  engine::Random untouched = engine::logicRandom();
  for (int i = 0; i < 200; ++i) EXPECT_EQ(gm->GetGem3vs3Reward(2), 0);
  EXPECT_EQ(engine::logicRandom().range(0, 1 << 30), untouched.range(0, 1 << 30))
      << "no chance drawn once all are given";
  gm->setDif(1);
  int more = 0;
  // At 30 % about 60 of the 200 calls would pay, so a total of 3 shows that the limit holds for
  // the new difficulty too.
  for (int i = 0; i < 200; ++i) more += gm->GetGem3vs3Reward(2) > 0;
  EXPECT_EQ(more, 3);
}

// Time and remaining HP earn 1 to 25 points each. Time runs from 300 s down to 60 s and HP from 50
// up to 1000, and values beyond those ends are clamped. The midpoints 180 s and 525 HP earn 13 +
// 13 = 26. HP counts by amount, not as a share of the maximum: 50 of 50 still earns 1. The gems
// and coins do not depend on the score.
TEST_F(GameManagerTest, PvpScoreAndRewards) {
  struct Case {
    float fightTime, hp, maxHp;
    int score;
  } cases[] = {
      {60, 1000, 1000, 50}, {300, 50, 1000, 2}, {400, 10, 1000, 2}, {60, 50, 50, 26}, {180, 525, 1000, 26},
  };
  MapSelection::MapSelected = 2;
  for (const auto& c : cases) {
    const PVPReward r = gm->GetPvpWinReward({c.fightTime, c.hp, c.maxHp});
    EXPECT_EQ(r.pvpWinScore, c.score) << c.fightTime << " s, " << c.hp << "/" << c.maxHp;
    ASSERT_EQ(r.listRewards.size(), 2u);
    EXPECT_EQ(r.listRewards[0].rewardType, CurrencyType::GEM);
    EXPECT_EQ(r.listRewards[0].value, 60);
    EXPECT_EQ(r.listRewards[1].rewardType, CurrencyType::ZENIE);
    EXPECT_EQ(r.listRewards[1].value, 3000);
  }
}

TEST_F(GameManagerTest, APvpWinReachesTheStoredAchievementRecord) {
  auto achievements = std::make_shared<ConfigAchivement>();
  ConfigDailyMissionRecord pvp;
  pvp.idMission = ConfigDailyMissionRecord::TypeMission::PLAY_MODE_PVP;
  pvp.targets = {5, 10};
  pvp.rewards = {1, 2};
  achievements->records.push_back(pvp);
  ConfigDataManager::configAchivement = achievements;
  auto* data = DataManager::I();
  // Builds the achievement notes from the table, so the table must be in place before this call.
  data->LoadAchievement();
  gm->GetPvpWinReward({60, 1000, 1000});
  gm->GetPvpWinReward({200, 600, 1000});
  // Read back as a restart right after the wins would: both are counted in the store.
  AchievementData stored;
  // Parses the saved text into a fresh record, because the manager's copy in memory could be right
  // even if nothing had been saved.
  fieldjson::read(engine::parseJson(prefs().getString(data->achievementKey)), stored);
  ASSERT_EQ(stored.achievementDataNotes.size(), 1u);
  EXPECT_EQ(stored.achievementDataNotes[0].number, 2);
  EXPECT_FALSE(prefs().dirty());
}

// The payout depends on how many enemies were beaten, not on which ones, so the list is filled
// with the same id. With a reward of 100 the factors are 0, 0.5, 2, 4 and 6, which is not a
// straight line.
TEST_F(GameManagerTest, ClassicModeCoins) {
  auto modes = std::make_shared<ConfigGameMode>();
  modes->primaryKeyName = "id";
  ConfigGameModeRecord survival;
  survival.id = 2;
  survival.reward = 100;
  modes->records = {survival};
  ConfigDataManager::configGameMode = modes;
  gm->gameMode = GameMode::SURVIVAL;
  const int expected[] = {0, 50, 200, 400, 600};
  for (int n = 0; n < 5; ++n) {
    gm->arcadeLastEnemy.assign(static_cast<size_t>(n), 1);
    EXPECT_EQ(gm->GetZenieReward(), expected[n]) << n << " beaten";
  }
}

// A hero gets its own bonuses plus the all-heroes bonuses of every hero, each one counted only
// when the hero that owns it has reached the required level. Hero 0 at displayed level 12 gets 10
// + 20 + 5 = 35 on a base of 100, and hero 1 gets 25, without hero 0's private 10.
TEST_F(GameManagerTest, LevelBonusesOfOwnAndAllHeroes) {
  auto& rows = ConfigDataManager::configHeroData->records;
  auto feature = [](HeroDataRecord::Option o, float percent, bool all, int level) {
    HeroDataRecord::FeatureAtLevel f;
    f.idOption = o;
    f.percent = percent;
    f.isAllHeroes = all;
    f.Level_Require = level;
    return f;
  };
  using O = HeroDataRecord::Option;
  rows[0].feature_atlevel = {feature(O::Ultimate_Skill, 0, false, 5), feature(O::HP, 0.1f, false, 10),
                             feature(O::HP, 0.2f, true, 12), feature(O::HP, 0.4f, false, 20)};
  rows[1].feature_atlevel = {feature(O::HP, 0.05f, true, 1), feature(O::Damge, 0.5f, true, 2)};
  // The preference counts from 0 and the displayed level from 1. The requirement is inclusive, so
  // displayed level 12 just unlocks the bonus at 12.
  prefs().setInt("hero0level", 11);  // displayed level 12
  EXPECT_FLOAT_EQ(gm->GetValueBonus(0, 100, O::HP), 0.1f * 100 + (0.2f + 0.05f) * 100);
  EXPECT_FLOAT_EQ(gm->GetValueBonus(1, 100, O::HP), (0.2f + 0.05f) * 100);
  prefs().setInt("hero0level", 10);  // displayed 11: the all-heroes bonus at 12 is not reached
  EXPECT_FLOAT_EQ(gm->GetValueBonus(0, 100, O::HP), 0.1f * 100 + 0.05f * 100);
  EXPECT_FLOAT_EQ(gm->GetValueBonus(0, 100, O::Damge), 0);  // hero 1 is at displayed level 1
}

// A positive argument favours high ranks: rank 4 and up weigh 50 / (rank - 3), truncated to 50,
// 25, 16, 12 and 10. A negative one favours low ranks with 40, 30, 20 and 10. The remaining ranks
// weigh 1, so they stay possible, and 0 makes all heroes equal.
TEST_F(GameManagerTest, PickerWeightsAndFallbacks) {
  // Ranks of the fighters 0-14 are i % 9: 0 … 8, then 0 … 5.
  EXPECT_EQ(gm->HeroWeights(1), (std::vector<int>{1, 1, 1, 1, 50, 25, 16, 12, 10, 1, 1, 1, 1, 50, 25}));
  EXPECT_EQ(gm->HeroWeights(-1), (std::vector<int>{40, 30, 20, 10, 1, 1, 1, 1, 1, 40, 30, 20, 10, 1, 1}));
  EXPECT_EQ(gm->HeroWeights(0), std::vector<int>(15, 10));

  // With no weight at all there is nothing to draw, and the pick is the last index unless the
  // caller passes a fallback of its own.
  EXPECT_EQ(GameManager::WeightedPick({0, 0, 0}), 2);
  EXPECT_EQ(GameManager::WeightedPick({0, 0, 0}, -1), -1);
  for (int i = 0; i < 200; ++i) {
    // Only the odd indexes 1 and 3 have weight, so the remainder is 1 for every valid pick.
    EXPECT_EQ(GameManager::WeightedPick({0, 5, 0, 3, 0}) % 2, 1);
    EXPECT_NE(gm->RandomHeroConvert(3), 3);
  }

  // With every hero unlocked no candidate is left and the last index, 14, comes back. The caller
  // therefore cannot take the result as proof that the hero was still locked.
  for (int i = 0; i < 15; ++i) prefs().setInt("hero" + std::to_string(i) + "unlock", 1);
  EXPECT_EQ(gm->RandomHeroUnlock(), 14);
  for (int i = 0; i < 15; ++i) prefs().setInt("hero" + std::to_string(i) + "unlock", i == 5 ? 0 : 1);
  EXPECT_EQ(gm->RandomHeroUnlock(), 5);

  auto talents = std::make_shared<ConfigTalentData>();
  for (int t = 0; t < 9; ++t) talents->talentDatas.push_back({"", static_cast<ETalent>(t), {1.0f}});
  ConfigDataManager::configTalentData = talents;
  // The level source is static and the fixture does not reset it, so the old one is put back by
  // hand.
  auto saved = ConfigTalentData::levelSource;
  ConfigTalentData::levelSource = [](ETalent) { return 0; };
  EXPECT_EQ(gm->RandomTalentID(), 8);
  ConfigTalentData::levelSource = saved;
}

// The last weight belongs to the combo pack and stays at 10 while at least one of its eleven pages
// is not bought. The first two drop to 0 when the remove-ads and gem purchases are recorded. With
// all three at 0 the draw returns -1, so callers must expect no pack at all.
TEST_F(GameManagerTest, SalePackWeights) {
  EXPECT_EQ(gm->SalePackWeights(), (std::vector<int>{1, 1, 10}));
  // Every combo page bought: the keys written are "combo.pack" + page, 0 to 10.
  for (int i = 0; i <= 10; ++i) prefs().setInt("combo.pack" + std::to_string(i), 1);
  EXPECT_EQ(gm->SalePackWeights(), (std::vector<int>{1, 1, 0}));
  prefs().setInt("combo.pack7", 0);
  EXPECT_EQ(gm->SalePackWeights()[2], 10);
  prefs().setInt("OnBuyPackRemoveAds", 1);
  prefs().setInt("OnBuyPackGem", 4);
  EXPECT_EQ(gm->SalePackWeights(), (std::vector<int>{0, 0, 10}));
  prefs().setInt("combo.pack7", 1);
  EXPECT_EQ(gm->RandomSalePack(), -1);
}

// Nothing is offered before the first completed level. After that two dialogs open in a fixed
// order, and the first is the starter pack in about one call out of five.
TEST_F(GameManagerTest, SaleDialogChoice) {
  auto* data = DataManager::I();
  gm->CallPopupSale();
  EXPECT_TRUE(nav->dialogs.empty());  // total level 0

  data->setLevelCurrent(1);
  int starter = 0;
  const int calls = 1000;
  for (int i = 0; i < calls; ++i) {
    nav->dialogs.clear();
    gm->CallPopupSale();
    ASSERT_EQ(nav->dialogs.size(), 2u);
    EXPECT_EQ(nav->dialogs[1], DialogIndex::PopupBragoG5);
    starter += nav->dialogs[0] == DialogIndex::StarterPack;
  }
  // Over 1000 calls the standard deviation is about 0.013, so a tolerance of 0.05 is nearly four
  // times that.
  EXPECT_NEAR(starter / double(calls), 0.2, 0.05);

  // These purchases rule out the starter pack, the second dialog and the first two sale packs.
  // Only the combo pack keeps a weight, so the outcome no longer depends on chance.
  prefs().setInt("StarterPack", 1);
  prefs().setInt("PopupComboBragoG5", 1);
  prefs().setInt("OnBuyPackRemoveAds", 1);
  prefs().setInt("OnBuyPackGem", 4);
  nav->dialogs.clear();
  gm->CallPopupSale();
  EXPECT_EQ(nav->dialogs, (std::vector<DialogIndex>{DialogIndex::PackCombo}));
}

class ScriptedReview : public ReviewClient {
 public:
  std::string requestError, launchError;
  int requests = 0, launches = 0;
  // Each request returns a new result carrying the error text the case scripted, so success and
  // failure at either step can be played without a real store.
  std::shared_ptr<Result> RequestReviewFlow() override {
    ++requests;
    return std::make_shared<Result>(Result{true, requestError});
  }
  std::shared_ptr<Result> LaunchReviewFlow() override {
    ++launches;
    return std::make_shared<Result>(Result{true, launchError});
  }
};

// Preparation and launch can fail separately. A failed launch opens the store page once, and a
// failed preparation leads to two openings. In all three cases no review info is left at the end,
// so it cannot be launched a second time.
TEST_F(GameManagerTest, ReviewFlow) {
  struct Case {
    const char* what;
    std::string requestError, launchError;
    int storePagesOpened;
    const char* logged;
  } cases[] = {
      {"prepared and launched", "", "", 0, "Review flow launched successfully."},
      {"launch fails", "", "PlayStoreNotFound", 1, "Error launching review flow: PlayStoreNotFound"},
      {"preparation fails", "NetworkError", "", 2, "Error requesting review flow: NetworkError"},
  };
  for (const auto& c : cases) {
    engine::Engine e;
    auto review = std::make_shared<ScriptedReview>();
    review->requestError = c.requestError;
    review->launchError = c.launchError;
    // Installed before the manager is created, so the manager can only ever get the scripted
    // client.
    GameManager::reviewClientFactory = [review] { return review; };
    auto* g = &e.createObject("GameManager").addComponent<GameManager>();
    // Starts before InitRateUs, because a preparation error is already logged during that phase.
    engine::LogCapture log;
    g->InitRateUs();
    // Gives the preparation a frame to finish before the review is asked for. The three steps
    // further down do the same for the launch.
    e.step(0.02);
    g->RateAndReview();
    for (int i = 0; i < 3; ++i) e.step(0.02);
    EXPECT_EQ(e.app().openedUrls().size(), static_cast<size_t>(c.storePagesOpened)) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_FALSE(g->hasReviewInfo()) << c.what;
    if (c.storePagesOpened) {
      EXPECT_EQ(e.app().openedUrls()[0], GameManager::storeAddress + GameManager::appId);
    }
  }
}

// The fighter portraits: read from the manager's art asset, answered by fighter id, nothing
// outside the list or once the manager is gone.
TEST(GameManagerArt, PortraitsComeFromTheArtAssetAndIdsAreBoundsChecked) {
  // Lives outside the inner block so that the engine, and the manager with it, is gone before the
  // final lookup.
  std::string last;
  {
    engine::Engine e;
    auto* g = &e.createObject("GameManager").addComponent<GameManager>();
    // Stops the test on an empty list, since calling back() or front() on it would be undefined.
    ASSERT_FALSE(g->spriteChars.empty()) << GameManager::kArtAsset;
    last = g->spriteChars.back();
    const int size = static_cast<int>(g->spriteChars.size());
    EXPECT_EQ(ConfigFighter::GetSpriteNPC(0), g->spriteChars.front());
    EXPECT_EQ(ConfigFighter::GetSpriteNPC(size - 1), last);
    // Covers one below the first id, one past the last and a value far outside, and each must give
    // an empty name instead of reading beyond the list.
    for (int outside : {-1, size, 1 << 20}) EXPECT_EQ(ConfigFighter::GetSpriteNPC(outside), "") << outside;
  }
  EXPECT_EQ(ConfigFighter::GetSpriteNPC(0), "") << "no manager, no portrait";
}

}  // namespace
