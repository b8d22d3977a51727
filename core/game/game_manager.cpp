/*
 * Carries the choices made in the menus into a fight and decides what is shown and paid
 * afterwards. Team and difficulty live in preferences, while enemies, map, AI level and return
 * screen are plain members filled by the launch and reset methods. When the main scene loads, an
 * engine event leads to the screen held in defaultViewIndex, so that member must be set before the
 * load. Rewards come from tables, remote values and saved progress, and the picks of heroes,
 * stones, talents and sale packs share one weighted draw. Review requests run as routines that
 * wait for the platform client.
 */
#include "core/game/game_manager.h"

#include <algorithm>
#include <cmath>

#include "core/data/data_manager.h"
#include "core/data/hero_draw.h"
#include "core/game/map_selection.h"
#include "core/game/remote_values.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "core/util/date_time_helper.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"

namespace core {

namespace {
constexpr int kMainSceneIndex = 2;
// Top of the AI scale: the highest campaign value before doubling, and the cap after it.
constexpr int kMaxAiLevel = 29;

int fighterCount() {
  const auto& t = ConfigDataManager::configFighterNPC;
  return t ? static_cast<int>(t->records.size()) : 0;
}

// Returns a reference, so the empty fallback is static and outlives the call. Callers can loop
// over the rows without checking whether the table is loaded.
const std::vector<HeroDataRecord>& heroRows() {
  static const std::vector<HeroDataRecord> none;
  const auto& t = ConfigDataManager::configHeroData;
  return t ? t->records : none;
}
}  // namespace

// --- preference-backed team and difficulty ----------------------------------------------------

int GameManager::player() const {
  return engine().prefs().getInt("player.current", 0);
}
void GameManager::setPlayer(int id) {
  engine().prefs().setInt("player.current", id);
  engine().prefs().save();
}
// -1 means no fighter is waiting to be restored; Init tests for that.
int GameManager::playerCache() const {
  return engine().prefs().getInt("player.cache", -1);
}
void GameManager::setPlayerCache(int id) {
  engine().prefs().setInt("player.cache", id);
  engine().prefs().save();
}
// The defaults 0, 5 and 10 of the three slots give a new player a team of three different
// fighters.
int GameManager::player2() const {
  return engine().prefs().getInt("player.current2", 5);
}
void GameManager::setPlayer2(int id) {
  engine().prefs().setInt("player.current2", id);
}
int GameManager::player3() const {
  return engine().prefs().getInt("player.current3", 10);
}
void GameManager::setPlayer3(int id) {
  engine().prefs().setInt("player.current3", id);
}
int GameManager::cachePlayerStory() const {
  return engine().prefs().getInt("story.player.current", 0);
}
void GameManager::setCachePlayerStory(int id) {
  engine().prefs().setInt("story.player.current", id);
  engine().prefs().save();
}
int GameManager::cachePlayer3vs3() const {
  return engine().prefs().getInt("3vs3.player.current", 0);
}
void GameManager::setCachePlayer3vs3(int id) {
  engine().prefs().setInt("3vs3.player.current", id);
}
int GameManager::dif() const {
  return engine().prefs().getInt("dif.current", 0);
}
void GameManager::setDif(int value) {
  engine().prefs().setInt("dif.current", value);
}

// --- match state and launch -------------------------------------------------------------------

namespace {
// Adapter that lets data code draw a hero through the HeroDraw service without knowing the
// manager. It goes through a handle and answers hero 0 when the handle yields no manager.
class ManagerHeroDraw final : public HeroDraw {
 public:
  explicit ManagerHeroDraw(GameManager* gm) : gm_(gm) {}
  int RandomHero(int state) override {
    const GameManager* gm = gm_.get();
    return gm ? gm->RandomHero(state, true) : 0;
  }

 private:
  engine::Handle<GameManager> gm_;
};
}  // namespace

void GameManager::onCreated() {
  LoadArt();
  // The source is a static hook, so the lambda holds a handle instead of a bare this and returns
  // null when the manager can't be reached.
  ConfigFighter::spriteCharsSource =
      [h = engine::Handle<GameManager>(this)]() -> const std::vector<std::string>* {
    const GameManager* gm = h.get();
    return gm ? &gm->spriteChars : nullptr;
  };
  arcadeLastEnemy.clear();
  // The id is kept because onDestroyed needs it to remove the listener, whose lambda captures
  // this.
  sceneLoadedListener_ = engine().sceneLoaded.add([this](int index) { OnLevelFinishedLoading(index); });
  heroDraw_ = std::make_shared<ManagerHeroDraw>(this);
  engine().setService<HeroDraw>(heroDraw_);
}

void GameManager::LoadArt() {
  const auto art = engine().resources().loadJson(kArtAsset);
  if (!art || !art->is_object()) {
    engine::log::warning(std::string("[GameManager] no art asset ") + kArtAsset +
                         "; fighter portraits stay unset");
    return;
  }
  const auto it = art->find("spriteChars");
  if (it == art->end() || !it->is_array()) return;
  std::vector<std::string> names;
  // An entry that is not a string becomes an empty name instead of being skipped, since skipping
  // it would shift the later portraits away from their fighter ids.
  for (const auto& name : *it) names.push_back(name.is_string() ? name.get<std::string>() : std::string());
  spriteChars = std::move(names);
}

void GameManager::onDestroyed() {
  engine().sceneLoaded.remove(sceneLoadedListener_);
  // Clears the service only while it is still this manager's own adapter, so a replacement
  // registered by someone else stays in place.
  if (engine().service<HeroDraw>() == heroDraw_.get()) engine().clearService<HeroDraw>();
}

// Reads the service anew at each call, so values that arrive later take effect without a restart,
// and the fallback applies while no service is registered.
int GameManager::remote(const char* key, int fallback) const {
  const auto* values = engine().service<RemoteValues>();
  return values ? values->intValue(key, fallback) : fallback;
}

void GameManager::Init(std::function<void()> callback) {
  defaultViewIndex = ViewIndex::MenuView;
  // A parked fighter id becomes the current player again, and writing -1 afterwards makes the
  // restore happen once. This comes before the callback, so the callback already sees the restored
  // player.
  if (playerCache() >= 0) {
    setPlayer(playerCache());
    setPlayerCache(-1);
  }
  if (callback) callback();
  auto* data = DataManager::I();
  if (data && data->saveData && data->saveData->ratingCounter == 0) InitRateUs();
}

void GameManager::OnLevelFinishedLoading(int sceneIndex) {
  if (sceneIndex != kMainSceneIndex) return;
  if (navigator) {
    // The lambda holds its own shared pointer, which keeps the navigator alive until the loading
    // screen is hidden, even if the static one is replaced meanwhile.
    auto nav = navigator;
    navigator->SwitchView(defaultViewIndex, viewParams, [nav] { nav->HideMainMenuLoading(); });
  } else {
    engine::log::warning("[GameManager] no screen framework to show the arrival screen");
  }
  // The parameters belong to one arrival; they are dropped even without a navigator, so the next
  // load does not reuse them.
  viewParams.reset();
}

// Arcade and survival draw an opponent here, which also sets the AI level. Versus keeps the chosen
// opponent and only needs the level. The other modes leave both as they are.
void GameManager::OnPlay() {
  switch (gameMode) {
    case GameMode::ARCADE:
    case GameMode::SURVIVAL:
      RandomNewEnemy();
      break;
    case GameMode::VERSUS:
      SetEnemyAI();
      break;
    default:
      break;
  }
  if (navigator) {
    navigator->SwitchView(ViewIndex::PrepareFightView, nullptr, nullptr);
  } else {
    engine::log::warning("[GameManager] no screen framework to show the VS screen");
  }
}

void GameManager::SetNPCThisLevel() {
  const auto& maps = ConfigDataManager::configBattleMap;
  const int chapter = MapSelection::MapSelected, level = MapSelection::LevelSelected;
  // Both indices are checked for sign before the casts, because a negative int turned into size_t
  // would become a huge number. On failure the previous enemies stay in place.
  if (!maps || chapter < 0 || static_cast<size_t>(chapter) >= maps->maps.size() || level < 0 ||
      static_cast<size_t>(level) >= maps->maps[static_cast<size_t>(chapter)].level.size()) {
    engine::log::error("[GameManager] no enemies for level " + std::to_string(level) + " of chapter " +
                       std::to_string(chapter));
    return;
  }
  const SLevel& l = maps->maps[static_cast<size_t>(chapter)].level[static_cast<size_t>(level)];
  npc = l.npc1;
  npc2 = l.npc2;
  npc3 = l.npc3;
}

void GameManager::SetNPCWhenLockFeature() {
  npc = engine::logicRandom().range(0, 30);
  npc2 = engine::logicRandom().range(0, 30);
  npc3 = engine::logicRandom().range(0, 30);
}

// Draws uniformly among the fighters that are neither the player nor already in arcadeLastEnemy.
// With five fighters, player 0 and a list of {2, 3}, the candidates are 1 and 4. If none remain,
// npc keeps its old value, and the AI level is set in either case.
void GameManager::RandomNewEnemy() {
  std::vector<int> candidates;
  const int me = player();
  for (int i = 0; i < fighterCount(); ++i)
    if (i != me && std::find(arcadeLastEnemy.begin(), arcadeLastEnemy.end(), i) == arcadeLastEnemy.end())
      candidates.push_back(i);
  if (candidates.empty()) {
    engine::log::error("[GameManager] no fighter left to draw as the next enemy");
  } else {
    const int count = static_cast<int>(candidates.size());
    const int r = std::clamp(engine::logicRandom().range(0, count), 0, count - 1);
    npc = candidates[static_cast<size_t>(r)];
  }
  SetEnemyAI();
}

void GameManager::SetEnemyAI() {
  const int index = MapSelection::LevelSelected + kLevelsPerChapter * MapSelection::MapSelected;
  float t = static_cast<float>(index) / 150.0f;
  if (!(t > 0)) t = 0;  // negative or not a number
  if (t > 1) t = 1;
  int v = static_cast<int>(29.0f * t);
  if (dif() != 0) v <<= 1;
  enemyAILv = std::clamp(v, 0, kMaxAiLevel);
}

// The tutorial wins over the mode, and a tournament goes by round: round 2 gives 20. A round
// outside 0 to 3, or missing data, falls through to the level stored by SetEnemyAI.
int GameManager::GetEnemyAILevel() const {
  if (TutorialState::isTutorial) return 3;
  if (gameMode == GameMode::TOURNAMENT) {
    static constexpr int byRound[] = {5, 10, 20, 29};
    if (auto* data = DataManager::I()) {
      const int round = data->tournamentData.roundCurrent;
      if (round >= 0 && round < 4) return byRound[round];
    }
  }
  engine::log::info("enemyAILv____________" + std::to_string(enemyAILv));
  return enemyAILv;
}

void GameManager::RandomMap() {
  const auto& maps = ConfigDataManager::configBattleMap;
  map = engine::logicRandom().range(0, maps ? static_cast<int>(maps->records.size()) : 0);
}

void GameManager::NextEnemy() {
  // The beaten enemy has to be recorded before the draw, or RandomNewEnemy could pick it again.
  // The length of this list also drives the end of a survival run and its reward.
  arcadeLastEnemy.push_back(npc);
  RandomNewEnemy();
  RandomMap();
  defaultViewIndex = ViewIndex::PrepareFightView;
}

void GameManager::ResetNewMatch() {
  currentHP = 0;
  arcadeLastEnemy.clear();
  RandomNewEnemy();
  RandomMap();
  defaultViewIndex = ViewIndex::PrepareFightView;
}

// Unlike ResetNewMatch, this draws nothing, so the chosen enemy and map stay for the rematch.
void GameManager::ResetVernusMatch() {
  currentHP = 0;
  arcadeLastEnemy.clear();
  defaultViewIndex = ViewIndex::PrepareFightView;
}

void GameManager::ClearToMenu() {
  currentHP = 0;
  totalBonus = 0;
  arcadeLastEnemy.clear();
  defaultViewIndex = ViewIndex::SelectMapView;
}

void GameManager::ClearToMenu(ViewIndex viewIndex, std::shared_ptr<ViewParams> params) {
  // Runs first because the plain version sets its own return screen, which the line below then
  // overrides.
  ClearToMenu();
  viewParams = std::move(params);
  defaultViewIndex = viewIndex;
}

int GameManager::GetTotalLevel() const {
  auto* data = DataManager::I();
  return data ? data->LevelCurrent() + kLevelsPerChapter * data->MapCurrent() : 0;
}

bool GameManager::isLevelBoss(int level) const {
  if (gameMode == GameMode::PVP) return false;
  if (gameMode == GameMode::TOURNAMENT) return true;
  // Levels count from 0 within a chapter of 15, so these are the fifth, tenth and fifteenth.
  return level == 4 || level == 9 || level == 14;
}

bool GameManager::isFinalBoss(int level) const {
  return level == 14 || gameMode == GameMode::TOURNAMENT;
}

bool GameManager::isWeekend() const {
  return DateTimeHelper::GetTimeNow().dayOfWeek == 6;
}

// --- rewards -----------------------------------------------------------------------------------

namespace {
// Completion is looked up per difficulty, so a level finished on normal still counts as new on
// hard. Without loaded data the answer is false and the full reward applies.
bool completed(const GameManager& gm, int level, int map) {
  auto* data = DataManager::I();
  return data && data->GetCompletedLevel(level, gm.dif(), map);
}
}  // namespace

// With the fallback values, level 4 of map 1 gives 1500 + 500 + 19 x 200 = 5800 coins. A level
// already completed pays a tenth, here 580. Ask before the win is recorded, since the result
// depends on the completion state.
int GameManager::GetCoinReward(int level, int map) const {
  const int c = remote("base_coin_win", 1500) + map * remote("base_coinmap_win", 500) +
                (level + kLevelsPerChapter * map) * remote("xcoin_win", 200);
  return completed(*this, level, map) ? c / 10 : c;
}

int GameManager::GetGemReward(int level, int map) const {
  if (completed(*this, level, map)) return 0;
  return isLevelBoss(level) ? 50 : 20;
}

int GameManager::GetHeroReward(int level, int map) const {
  return completed(*this, level, map) ? 0 : 2;
}

int GameManager::GetGem3vs3Reward(int map) {
  auto* data = DataManager::I();
  // The chance is drawn only while gems are still to give, so later wins draw nothing.
  if (!data || data->Get3vs3RewardCount(map, dif()) >= ConfigDataManager::Reward3vs3Count) return 0;
  // The count is raised only after a successful roll, so an unlucky win does not use up one of the
  // limited rewards.
  if (engine::logicRandom().range(0, 100) >= ConfigDataManager::Reward3vs3Rate) return 0;
  data->Add3vs3RewardCount(map, dif());
  return 50 * map + 50;
}

PVPReward GameManager::GetPvpWinReward() {
  return GetPvpWinReward(fightState ? fightState() : FightState{});
}

PVPReward GameManager::GetPvpWinReward(const FightState& fight) {
  // The time part is 1 for fights of up to 60 seconds and falls evenly to 0 at 300 seconds.
  const float t = std::clamp((300.0f - fight.fightTime) / 240.0f, 0.0f, 1.0f);
  float h = 0;
  // The test avoids a division by zero when maxHp is exactly 50.
  if (fight.maxHp != 50.0f) h = std::clamp((fight.hp - 50.0f) / (fight.maxHp - 50.0f), 0.0f, 1.0f);
  PVPReward out;
  // Each part gives 1 to 25 points, so the score lies between 2 and 50. A 180-second fight ended
  // with 550 of 1050 HP has t = 0.5 and h = 0.5, giving 13 + 13 = 26.
  out.pvpWinScore = static_cast<int>((24.0f * t + 1.0f) + (24.0f * h + 1.0f));
  const int chapter = MapSelection::MapSelected + 1;
  out.listRewards.push_back({CurrencyType::GEM, 20 * chapter, 0});
  out.listRewards.push_back({CurrencyType::ZENIE, 1000 * chapter, 0});
  // Counted and written in one step: a win counted only in memory is lost if the game is killed.
  if (auto* data = DataManager::I())
    data->AddAchievementProgress(static_cast<int>(ConfigDailyMissionRecord::TypeMission::PLAY_MODE_PVP), 1);
  return out;
}

int GameManager::GetZenieReward() const {
  const auto& modes = ConfigDataManager::configGameMode;
  const ConfigGameModeRecord* record =
      modes ? modes->GetRecord(static_cast<int>(gameMode) + 4 * static_cast<int>(gameDifficult)) : nullptr;
  if (!record) {
    engine::log::error("[GameManager] no game-mode row for the current mode");
    return 0;
  }
  const int reward = record->reward;
  if (gameMode != GameMode::SURVIVAL) return reward;
  // Survival pays by enemies recorded in the run: none pays nothing, one pays half, two pay
  // double, three pay 4 times and four pay 6 times the row's reward. One enemy needs its own case
  // because 2n - 2 would give zero.
  const int n = static_cast<int>(arcadeLastEnemy.size());
  if (n == 0) return 0;
  if (n == 1) return reward / 2;
  if (n == 2) return 2 * reward;
  return reward * (2 * n - 2);
}

bool GameManager::isHasX2Gem() const {
  for (int i = 0; i < 5; ++i)
    if (engine().prefs().getInt("packgemx2" + std::to_string(i), 0) == 1) return true;
  return false;
}

// Sums the hero's own entries and the all-heroes entries of every row, and returns the bonus
// alone, not the raised value. Own entries of 0.1 and shared ones of 0.05 on a base of 200 give 20
// + 10 = 30. An idHero outside the table still gets the shared part.
float GameManager::GetValueBonus(int idHero, float baseValue, HeroDataRecord::Option my_option) const {
  const auto& rows = heroRows();
  // Entries of one hero, in order, up to the first level it has not reached.
  auto walk = [&](const HeroDataRecord& hero, bool allHeroes) {
    float sum = 0;
    const int level = hero.getLevel() + 1;
    for (const auto& f : hero.feature_atlevel) {
      // Stopping here relies on the entries being sorted by required level; an entry placed after
      // a higher one would be missed.
      if (f.Level_Require > level) break;
      if (f.idOption == my_option && f.isAllHeroes == allHeroes) sum += f.percent;
    }
    return sum;
  };
  float own = 0;
  if (idHero >= 0 && static_cast<size_t>(idHero) < rows.size())
    own = walk(rows[static_cast<size_t>(idHero)], false);
  float all = 0;
  for (const auto& hero : rows) all += walk(hero, true);
  return own * baseValue + all * baseValue;
}

// --- weighted pickers -----------------------------------------------------------------------

int GameManager::WeightedPick(const std::vector<int>& weights, std::optional<int> fallback) {
  int totalInt = 0;
  for (int w : weights) totalInt += w;
  const float total = static_cast<float>(totalInt);
  float r = engine::logicRandom().value() * total;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = static_cast<float>(weights[i]);
    if (r < w) return static_cast<int>(i);
    r -= w;
  }
  return fallback ? *fallback : static_cast<int>(weights.size()) - 1;
}

int GameManager::RandomHero(int state, bool /*isSkipRemote*/) const {
  return WeightedPick(HeroWeights(state));
}

// Pushes one weight per row, so the picked index is the hero's row. State -1 favours low first
// ranks: 40, 30, 20, 10 for ranks 0 to 3, then 1. State 1 favours high ones: 50 for rank 4, 25 for
// 5, 16 for 6, and 1 below 4. Other states are even.
std::vector<int> GameManager::HeroWeights(int state) const {
  std::vector<int> weights;
  for (const auto& hero : heroRows()) {
    const int r = hero.ranks.empty() ? 0 : static_cast<int>(hero.ranks.front());
    if (state == -1) {
      weights.push_back(r < 4 ? 40 - 10 * r : 1);
    } else if (state == 1) {
      weights.push_back(r >= 4 ? 50 / (r - 3) : 1);
    } else {
      weights.push_back(10);
    }
  }
  return weights;
}

int GameManager::RandomStoneCommon() const {
  return WeightedPick({60, 30, 10});
}

int GameManager::RandomStoneEpic() const {
  return WeightedPick({40, 30, 20, 15, 10, 5, 2});
}

int GameManager::RandomHeroUnlock() const {
  std::vector<int> weights{0, 10, 1, 50, 20, 100, 100, 10, 1, 50, 10, 1, 1, 1, 1};
  const auto& rows = heroRows();
  for (size_t i = 0; i < weights.size() && i < rows.size(); ++i)
    if (rows[i].getUnlocked()) weights[i] = 0;
  return WeightedPick(weights);
}

int GameManager::RandomTalentID() const {
  std::vector<int> weights;
  auto* data = DataManager::I();
  const auto& talents = ConfigDataManager::configTalentData;
  for (int t = 0; t < 9; ++t) {
    const bool atMax = talents && talents->IsTalentMaxLevel(t);
    // A talent gets rarer as it grows: level 3 weighs 7, and one at its maximum weighs 0. Without
    // data the level counts as -1, so the weight is 11.
    weights.push_back(atMax ? 0 : 10 - (data ? data->GetTalentLevel(t) : -1));
  }
  return WeightedPick(weights);
}

int GameManager::RandomHeroConvert(int id) const {
  std::vector<int> weights;
  for (int i = 0; i < static_cast<int>(heroRows().size()); ++i)
    weights.push_back(i == id ? 0 : (i > id ? 120 : 100));
  return WeightedPick(weights);
}

int GameManager::RandomSalePack() const {
  // The explicit -1 tells that no pack has any weight left; the default would name the last pack
  // instead.
  return WeightedPick(SalePackWeights(), -1);
}

std::vector<int> GameManager::SalePackWeights() const {
  auto& prefs = engine().prefs();
  std::vector<int> w{1, 1, 10};
  // Only "combo.pack" + page is ever written (pages 0 to 10); the combo offer ends once all are bought.
  bool allCombos = true;
  // Stops at the first page not bought, since one open page is enough to keep the combo offer.
  for (int i = 0; i <= 10 && allCombos; ++i)
    allCombos = prefs.getInt("combo.pack" + std::to_string(i), 0) == 1;
  if (allCombos) w[2] = 0;
  auto* data = DataManager::I();
  // Either the remove-ads pack or any earlier purchase takes the remove-ads offer out of the draw.
  if (prefs.getInt("OnBuyPackRemoveAds", 0) == 1 || (data && data->saveData && data->totalIapPurchased() > 0))
    w[0] = 0;
  if (prefs.getInt("OnBuyPackGem", 0) > 3) w[1] = 0;
  return w;
}

// --- sale offers ------------------------------------------------------------------------------

int GameManager::isHasBestSalePopup() const {
  auto& prefs = engine().prefs();
  std::vector<int> candidates;
  if (prefs.getInt("StarterPack", 0) == 0) candidates.push_back(0);
  if (prefs.getInt("PopupComboBragoG5", 0) == 0) candidates.push_back(1);
  if (candidates.empty()) return -1;
  const int a = engine::logicRandom().range(0, 100);
  // With both offers open, a draw below 80 picks offer 1 and the rest picks offer 0. With one
  // open, that one is returned whatever the draw.
  if (candidates.size() == 2 && a < 80) return 1;
  return candidates.front();
}

void GameManager::CallPopupSale() {
  // GetTotalLevel is 0 on the very first level and also without loaded data, so no offer appears
  // in either case.
  if (GetTotalLevel() < 1) return;
  if (!navigator) {
    engine::log::warning("[GameManager] no dialog framework to show a sale offer");
    return;
  }
  if (isHasBestSalePopup() == 0) {
    navigator->ShowDialog(DialogIndex::StarterPack);
  } else {
    const int p = RandomSalePack();
    navigator->ShowDialog(p == 0   ? DialogIndex::PopupRemoveAds
                          : p == 1 ? DialogIndex::PopupPackMoney
                                   : DialogIndex::PackCombo);
  }
  // Checked after either branch above, so a single call can ask for two dialogs.
  if (engine().prefs().getInt("PopupComboBragoG5", 0) <= 0) navigator->ShowDialog(DialogIndex::PopupBragoG5);
}

// --- review -----------------------------------------------------------------------------------

void GameManager::InitRateUs() {
  // The handle is kept so that LaunchReview can stop this preparation before starting its own.
  reviewPreparation_ = startRoutine(InitReview(false));
}

void GameManager::RateAndReview() {
  startRoutine(LaunchReview());
}

void GameManager::DirectlyOpen() {
  const std::string url = storeAddress + appId;
  engine::log::info(url);
  engine().app().openUrl(url);
}

engine::Routine GameManager::InitReview(bool force) {
  if (!reviewClient_) {
    reviewClient_ = reviewClientFactory ? reviewClientFactory() : nullptr;
    engine::log::info("[GameManager] review client initialised");
  }
  // Starting with an error sends a missing client down the same failure path as a failed request.
  std::string error = "Unavailable";
  if (reviewClient_) {
    const std::shared_ptr<ReviewClient::Result> request = reviewClient_->RequestReviewFlow();
    // Captures the shared result by value, so it stays alive while the routine is suspended.
    std::function<bool()> finished = [request] { return request->done; };
    co_await engine::wait::until(finished);
    error = request->error;
  }
  if (!error.empty()) {
    engine::log::error("Error requesting review flow: " + error);
    if (force) DirectlyOpen();
  } else {
    reviewInfo_ = true;
    engine::log::info("Review flow initialized successfully.");
  }
}

engine::Routine GameManager::LaunchReview() {
  if (!reviewInfo_) {
    engine::log::info("[GameManager] no review information yet; initialising the review flow");
    // Ends a background preparation that may still be waiting, so that it does not run beside the
    // one awaited next.
    reviewPreparation_.stop();
    co_await InitReview(true);
  }
  if (!reviewInfo_) {
    engine::log::error("[GameManager] initialising the review flow failed; opening the store page directly");
    DirectlyOpen();
    co_return;
  }
  // The client can't be null here: reviewInfo_ becomes true only after a request made through it
  // succeeded.
  const std::shared_ptr<ReviewClient::Result> launch = reviewClient_->LaunchReviewFlow();
  std::function<bool()> launched = [launch] { return launch->done; };
  co_await engine::wait::until(launched);
  if (!launch->error.empty()) {
    engine::log::error("Error launching review flow: " + launch->error);
    DirectlyOpen();
  } else {
    engine::log::info("Review flow launched successfully.");
  }
  // Review information serves one launch, successful or not, so the next request prepares it
  // again.
  reviewInfo_ = false;
}

}  // namespace core
