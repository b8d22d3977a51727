#pragma once
// The match state shared between the menus and the battle scene (team, enemies, mode,
// difficulty, boosters, AI level, survival run, the screen to show on return), and the game's
// reward rules, weighted pickers, sale-offer choice and in-app review request.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/navigation.h"
#include "core/tables/currency_type.h"
#include "core/tables/hero_data_record.h"
#include "core/util/singleton.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace core {

class HeroDraw;

enum class GameMode : int {
  ARCADE = 0,
  VERSUS = 1,
  SURVIVAL = 2,
  TRANING = 3,
  TOURNAMENT = 4,
  MODE_3VS3 = 5,
  PVP = 6
};
enum class GameDifficult : int { EASY = 0, MEDIUM = 1, HARD = 2, HELL = 3 };

/// A PvP win's score and rewards.
struct PVPReward {
  struct PvpRewardItem {
    CurrencyType rewardType = CurrencyType::ZENIE;
    int value = 0;
    int id = 0;
  };
  int pvpWinScore = 0;
  std::vector<PvpRewardItem> listRewards;
};

/// The store's in-app review service, wrapped by the platform layer above core.
class ReviewClient {
 public:
  /// Finished with an error name (empty on success).
  struct Result {
    bool done = false;
    std::string error;
  };
  virtual ~ReviewClient() = default;
  /// Starts preparing the review information; the result fills in when it is ready.
  virtual std::shared_ptr<Result> RequestReviewFlow() = 0;
  virtual std::shared_ptr<Result> LaunchReviewFlow() = 0;
};

class GameManager : public SingletonMono<GameManager> {
 public:
  static constexpr int kLevelsPerChapter = 15;
  static constexpr const char* kDefaultStoreAddress = "https://store.example.invalid/details?id=";
  static constexpr const char* kDefaultAppId = "com.auraclash.game";
  /// The art set on the manager (portraits by fighter id, …): a JSON asset of string lists.
  static constexpr const char* kArtAsset = "Managers/GameManager";

  // --- where core calls upward: installed by the layers above ---------------------------------
  /// The screen and dialog frameworks (shell).
  static inline std::shared_ptr<Navigator> navigator;
  /// The running PvP fight: seconds fought, the player's HP and maximum HP (battle).
  struct FightState {
    float fightTime = 0;
    float hp = 0;
    float maxHp = 0;
  };
  static inline std::function<FightState()> fightState;
  /// Makes a review client when the review is first prepared (platform).
  static inline std::function<std::shared_ptr<ReviewClient>()> reviewClientFactory;
  /// The store's details page address prefix and the app's identifier (settings).
  static inline std::string storeAddress = kDefaultStoreAddress;
  static inline std::string appId = kDefaultAppId;

  // --- state ------------------------------------------------------------------------------------
  int npc = 0, npc2 = 0, npc3 = 0;  ///< enemy fighter ids; -1 marks an empty slot
  int map = 0;                      ///< battle background index
  int currentHP = 0;                ///< carried between survival fights; 0 = fresh
  bool isWin = false, isPrefectWin = false;
  int totalBonus = 0;
  GameMode gameMode = GameMode::ARCADE;
  GameDifficult gameDifficult = GameDifficult::EASY;
  ViewIndex defaultViewIndex = ViewIndex::MenuView;
  bool BoostPower = false, BoostHp = false, BoostKi = false;
  std::vector<std::string> spriteChars, spriteRanks, spriteBluprintCardBg, spritesBG1, spritesBG1_Locked;
  std::vector<engine::Color> color_Rank;
  std::vector<std::string> spritesStone;
  int rankPlayerTest = 0;
  int enemyAILv = 0;  ///< 0-29, set by SetEnemyAI
  std::vector<int> arcadeLastEnemy;
  std::shared_ptr<ViewParams> viewParams;

  // --- preference-backed team and difficulty ----------------------------------------------------
  int player() const;
  void setPlayer(int id);
  int playerCache() const;
  void setPlayerCache(int id);
  int player2() const;
  void setPlayer2(int id);
  int player3() const;
  void setPlayer3(int id);
  int cachePlayerStory() const;
  void setCachePlayerStory(int id);
  int cachePlayer3vs3() const;
  void setCachePlayer3vs3(int id);
  /// Campaign difficulty: 0 normal, any other value hard.
  int dif() const;
  void setDif(int value);

  // --- match state and launch -------------------------------------------------------------------
  /// Reads kArtAsset's "spriteChars" (a missing asset or member keeps the list as it is).
  void LoadArt();
  void onCreated() override;
  void onDestroyed() override;
  void Init(std::function<void()> callback);
  void OnLevelFinishedLoading(int sceneIndex);
  void OnPlay();
  void SetNPCThisLevel();
  void SetNPCWhenLockFeature();
  void RandomNewEnemy();
  void SetEnemyAI();
  int GetEnemyAILevel() const;
  void RandomMap();
  void NextEnemy();
  void ResetNewMatch();
  void ResetVernusMatch();
  bool CheckEndSurvivalMode() const { return arcadeLastEnemy.size() == 4; }
  void ClearToMenu();
  void ClearToMenu(ViewIndex viewIndex, std::shared_ptr<ViewParams> params);
  void PlayerWin() {}
  void PlayerLose() {}
  int GetTotalLevel() const;
  static int GetLevelCurrent(int level, int map) { return level + kLevelsPerChapter * map; }
  bool isLevelBoss(int level) const;
  bool isFinalBoss(int level) const;
  bool isWeekend() const;

  // --- rewards -----------------------------------------------------------------------------------
  int GetCoinReward(int level, int map) const;
  int GetGemReward(int level, int map) const;
  int GetHeroReward(int level, int map) const;
  int GetTicket3vs3Reward(int) const { return 1; }
  int GetGem3vs3Reward(int map);
  PVPReward GetPvpWinReward();
  PVPReward GetPvpWinReward(const FightState& fight);
  int GetZenieReward() const;
  bool isHasX2Gem() const;
  float GetValueBonus(int idHero, float baseValue, HeroDataRecord::Option my_option) const;

  // --- weighted pickers -----------------------------------------------------------------------
  /// The shared draw: first index whose weight exceeds r = value x total; the last index when
  /// none does (`fallback` overrides it).
  static int WeightedPick(const std::vector<int>& weights, std::optional<int> fallback = std::nullopt);
  int RandomHero(int state, bool isSkipRemote) const;
  int RandomStoneCommon() const;
  int RandomStoneEpic() const;
  int RandomHeroUnlock() const;
  int RandomTalentID() const;
  int RandomHeroConvert(int id) const;
  int RandomSalePack() const;
  /// The weights behind RandomHero and RandomSalePack.
  std::vector<int> HeroWeights(int state) const;
  std::vector<int> SalePackWeights() const;

  // --- sale offers ------------------------------------------------------------------------------
  int isHasBestSalePopup() const;
  void CallPopupSale();

  // --- review -----------------------------------------------------------------------------------
  void InitRateUs();
  void RateAndReview();
  void DirectlyOpen();
  bool hasReviewInfo() const { return reviewInfo_; }

 private:
  engine::Routine InitReview(bool force);
  engine::Routine LaunchReview();
  /// The remote integer (the services layer's `RemoteValues`), else the built-in fallback.
  int remote(const char* key, int fallback) const;

  engine::ListenerId sceneLoadedListener_ = 0;
  std::shared_ptr<ReviewClient> reviewClient_;
  bool reviewInfo_ = false;
  engine::RoutineHandle reviewPreparation_;
  /// Answers the fragment shop's draws (core's data asks through it) while this manager lives.
  std::shared_ptr<HeroDraw> heroDraw_;
};

}  // namespace core
