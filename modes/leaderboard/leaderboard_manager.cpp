/*
 * Simulates a PvP ranking on the device: generated players fill a board, the player has a separate
 * entry, and random steps move scores and rank numbers over time. Init loads the name pool first,
 * then the board and the player's entry, and only then marks the manager ready, which is what the
 * new-day routine waits for. Board and player entry are stored as JSON under separate preference
 * keys, while the drawn opponent stays in memory. The player's pvpTop is a number moved by random
 * steps, not a position counted on the board.
 */
#include "modes/leaderboard/leaderboard_manager.h"

#include <algorithm>

#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/util/collection_util.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "modes/leaderboard/flag_manager.h"

namespace modes {

namespace {

core::ConfigHeroData::HeroRank randomFighter() {
  const auto& fighters = core::ConfigDataManager::configFighterNPC;
  return fighters ? fighters->GetRandomHeroRank() : core::ConfigHeroData::HeroRank{};
}

int randomIconId() {
  const auto& fighters = core::ConfigDataManager::configFighterNPC;
  return fighters ? fighters->GetRandomNPCIconId() : 0;
}

}  // namespace

int RandomInclusive(int lo, int hi) {
  // The 1 is added because RandomInt leaves out its upper bound: 0 to 4 becomes RandomInt(0, 5).
  // An empty range gives lo, which callers with very small gaps rely on.
  return hi < lo ? lo : core::CollectionUtil::RandomInt(lo, hi + 1);
}

void BoostTopThree(FLBTable& table, int minScore, int maxScore) {
  auto& e = table.playerInfos;
  if (e.empty()) return;
  // With bounds 300 and 3000 and a best score of 2400, d is 600 and a falls in 300..399. If a is
  // 300, then d becomes 300 and b falls in 150..199. If b is 150, then rest is 150 and c falls in
  // 75..99.
  int d = maxScore - e[0]->score;
  // A leader already close to maxScore, or above it, leaves the table as it was.
  if (d <= minScore) return;
  const int a = RandomInclusive(d / 2, (2 * d) / 3 - 1);
  e[0]->score += a;
  d -= a;
  const int b = RandomInclusive(d / 2, (2 * d) / 3 - 1);
  if (e.size() > 1) e[1]->score += b;
  const int rest = d - b;
  const int c = RandomInclusive(rest / 2, (2 * rest) / 3 - 1);
  if (e.size() > 2) e[2]->score += c;
}

void FLeaderBoardManager::onCreated() {
  if (!object().parent()) object().keepAcrossLoads();
}

double FLeaderBoardManager::now() const {
  return engine().time().time;
}

void FLeaderBoardManager::Init(std::function<void()> callBack) {
  if (FlagManager* flags = FlagManager::I()) {
    // The pool has to be filled before LoadFLBTable, since a new board is drawn from it.
    flags->LoadFlagData();
    flags->LoadFakeUser();
  }
  LoadFLBTable();
  LoadPlayerInfo();
  timer = now();
  GetWaitTime();
  // Set before the callback, so code run from it already sees a ready manager.
  isInit_ = true;
  if (callBack) callBack();
}

void FLeaderBoardManager::KeepUnreadable(const std::string& key, const std::string& text) {
  auto& p = engine().prefs();
  std::string backup = key + kUnreadableSuffix;
  // The search stops at a free key or at one already holding the same text, so a repeated failure
  // adds no second copy. If ".unreadable" holds other text, ".unreadable.1" is tried, then
  // ".unreadable.2".
  for (int n = 1; p.has(backup) && p.getString(backup) != text; ++n)
    backup = key + kUnreadableSuffix + "." + std::to_string(n);
  p.setString(backup, text);
  p.save();
  engine::log::error("[FLeaderBoardManager] the record under \"" + key +
                     "\" could not be read; it is kept under \"" + backup + "\" and a new one is made");
}

// ------------------------------------------------------------------------------------- board

void FLeaderBoardManager::LoadFLBTable() {
  auto& p = engine().prefs();
  if (p.has(kTableKey)) {
    const std::string text = p.getString(kTableKey);
    if (auto table = FLBTable::fromJson(engine::parseJson(text))) {
      flbTable = std::move(*table);
      return;
    }
    // Has to come before FakeUser, which saves the new board under the same key and would
    // overwrite the old text.
    KeepUnreadable(kTableKey, text);
  }
  flbTable = FLBTable{};
  FakeUser();
}

void FLeaderBoardManager::FakeUser() {
  FlagManager* flags = FlagManager::I();
  flbTable.playerInfos = flags ? flags->GetFakeUser(kBoardSize) : std::vector<std::shared_ptr<PlayerInfo>>{};
  if (static_cast<int>(flbTable.playerInfos.size()) < kBoardSize)
    engine::log::warning("[FLeaderBoardManager] the name pool fills only " +
                         std::to_string(flbTable.playerInfos.size()) + " board entries");
  for (auto& info : flbTable.playerInfos) {
    // The defaults give 300..2999. The pointers are shared with the name pool, so these values are
    // written into the pool's own records.
    info->score = RandomInclusive(initScoreMin, initScoreMax - 1);
    const auto fighter = randomFighter();
    info->heroId = fighter.heroId;
    info->heroRank = fighter.heroRank;
    info->iconId = randomIconId();
    info->isPlayer = false;
  }
  // BoostTopThree takes the first three entries as the leaders, so the board is sorted first.
  flbTable.Sort();
  BoostTopThree(flbTable, initScoreMin, initScoreMax);
  SaveFLBTable();
}

void FLeaderBoardManager::AddScore(int maxAdd) {
  // A maxAdd of 100 gives 0..99 points. An entry marked as the player is left out, because its
  // score comes from matches.
  for (auto& info : flbTable.playerInfos)
    if (!info->isPlayer) info->score += RandomInclusive(0, maxAdd - 1);
  flbTable.Sort();
  int rank = 1;
  // Numbered after the sort, so pvpTop matches the position on the board.
  for (auto& info : flbTable.playerInfos) info->pvpTop = rank++;
  SaveFLBTable();
}

void FLeaderBoardManager::NewSomeFakeUser(int totalNew) {
  FlagManager* flags = FlagManager::I();
  auto& board = flbTable.playerInfos;
  // Four entries are the minimum because board[3] is read below.
  if (!flags || totalNew <= 0 || board.size() < 4) return;
  // With 2500 points in fourth place and 400 in last, newcomers get 400..2499, so they do not
  // outscore the first four.
  const int low = board.back()->score, high = board[3]->score - 1;
  for (auto& info : flags->GetNewFakeUser(board, totalNew)) {
    info->score = RandomInclusive(low, high);
    const auto fighter = randomFighter();
    info->heroId = fighter.heroId;
    info->heroRank = fighter.heroRank;
    info->iconId = randomIconId();
    info->isPlayer = false;
    board.push_back(info);
  }
  flbTable.Sort();
  // Cut after the sort, so the lowest scores drop out, whether they belong to old entries or
  // newcomers.
  if (board.size() > static_cast<size_t>(kBoardSize)) board.resize(kBoardSize);
  int rank = 1;
  for (auto& info : board) info->pvpTop = rank++;
  SaveFLBTable();
}

void FLeaderBoardManager::SaveFLBTable() {
  auto& p = engine().prefs();
  p.setString(kTableKey, flbTable.toJson().dump());
  p.save();
}

// ---------------------------------------------------------------------------- player's entry

void FLeaderBoardManager::LoadPlayerInfo() {
  auto& p = engine().prefs();
  pvpPlayerInfo_.reset();
  if (p.has(kPlayerKey)) {
    const std::string text = p.getString(kPlayerKey);
    if (auto stored = PlayerInfo::fromJson(engine::parseJson(text))) {
      pvpPlayerInfo_ = std::move(stored);
      pvpPlayerInfo_->isPlayer = true;
      if (pvpPlayerInfo_->name.empty()) pvpPlayerInfo_->name = "Player";
      // A stored rank number of zero or less is drawn again, in 150..299 with the default minimum
      // of 300.
      if (pvpPlayerInfo_->pvpTop <= 0) {
        pvpPlayerInfo_->pvpTop = RandomInclusive(initScoreMin / 2, initScoreMin - 1);
        SavePvpPlayer();
      }
    } else {
      KeepUnreadable(kPlayerKey, text);
    }
  }
  if (!pvpPlayerInfo_) {
    const auto& user = core::CurrentUser::main();
    pvpPlayerInfo_ = std::make_shared<PlayerInfo>(user ? user->name : "Player", user ? user->cc : "un", 0);
    if (pvpPlayerInfo_->name.empty()) pvpPlayerInfo_->name = "Player";
    pvpPlayerInfo_->isPlayer = true;
    // The defaults give 300..999.
    pvpPlayerInfo_->pvpTop = RandomInclusive(initScoreMin, initScoreMax / 3 - 1);
    pvpPlayerInfo_->iconId = PlayerInfo::kPlayerIconId;
    SavePvpPlayer();
  }

  // The key is written only once a country has arrived, so a failed look-up is tried again on the
  // next load.
  if (!p.has(kCodeKey) || pvpPlayerInfo_->code.find(PlayerInfo::kUnknownCountry) != std::string::npos)
    StartCountryLookup();

  // Takes the first filled team slot in order, or hero 0 when there is no game manager or no slot
  // is filled.
  int hero = 0;
  if (auto* gm = core::GameManager::I()) {
    if (gm->player() >= 0)
      hero = gm->player();
    else if (gm->player2() >= 0)
      hero = gm->player2();
    else if (gm->player3() >= 0)
      hero = gm->player3();
  }
  pvpPlayerInfo_->heroId = hero;
}

void FLeaderBoardManager::StartCountryLookup() {
  FlagManager* flags = FlagManager::I();
  // One look-up at a time: every lobby visit asks again while the country is unknown.
  if (!flags || lookup_.running()) return;
  lookup_ = flags->GetMyCountryFlag(
      [handle = engine::Handle<FLeaderBoardManager>(this)](const std::string& country) {
        auto* self = handle.get();
        if (!self || !self->pvpPlayerInfo_) return;
        self->engine().prefs().setInt(kCodeKey, 1);
        self->pvpPlayerInfo_->code = country;
        self->SavePvpPlayer();
      });
}

void FLeaderBoardManager::OnRefresh() {
  if (now() - timer < waitTime) return;
  // The clock restarts at the current time, so a long absence counts as one step: 2000 seconds
  // after a wait of 300 still moves the scores once.
  timer = now();
  GetWaitTime();
  const int d = RandomInclusive(0, 4);
  AddScore(100);
  if (pvpPlayerInfo_) {
    pvpPlayerInfo_->pvpTop += d;
    SavePvpPlayer();
  }
}

void FLeaderBoardManager::AddPlayerScore(int score) {
  if (!pvpPlayerInfo_) return;
  pvpPlayerInfo_->score += score;
  // Subtracted because a smaller rank number is better.
  pvpPlayerInfo_->pvpTop -= RandomInclusive(0, 9);
  SavePvpPlayer();
}

void FLeaderBoardManager::ChangePlayerName(const std::string& name) {
  const std::string safe = SanitizePlayerName(name);
  if (!pvpPlayerInfo_ || safe.empty()) return;
  pvpPlayerInfo_->name = safe;
  SavePvpPlayer();
}

void FLeaderBoardManager::ChangePlayerIconId(int id) {
  if (!pvpPlayerInfo_) return;
  pvpPlayerInfo_->iconId = id;
  SavePvpPlayer();
}

void FLeaderBoardManager::SavePvpPlayer() {
  if (!pvpPlayerInfo_) return;
  auto& p = engine().prefs();
  p.setString(kPlayerKey, pvpPlayerInfo_->toJson().dump());
  p.save();
}

void FLeaderBoardManager::GetWaitTime() {
  // Between 5 minutes and just under 15, drawn anew after each step so that the drift has no fixed
  // rhythm.
  waitTime = RandomInclusive(300, 899);
}

void FLeaderBoardManager::OnNewDay() {
  startRoutine(IEOnNewDay());
}

engine::Routine FLeaderBoardManager::IEOnNewDay() {
  std::function<bool()> ready = [this] { return isInit_; };
  // The new day may be reported before Init has loaded anything. Waiting keeps AddScore from
  // saving an empty board over the stored one.
  co_await engine::wait::until(ready);
  AddScore(1000);
  if (pvpPlayerInfo_) {
    pvpPlayerInfo_->pvpTop += RandomInclusive(0, 49);
    SavePvpPlayer();
  }
}

// ---------------------------------------------------------------------------------- opponent

void FLeaderBoardManager::GetPvpNPC(bool isHard) {
  pvpNPCInfo_ = GetNewFakeUser(isHard);
}

std::shared_ptr<PlayerInfo> FLeaderBoardManager::GetNewFakeUser(bool isHard) {
  FlagManager* flags = FlagManager::I();
  std::shared_ptr<PlayerInfo> info;
  if (flags) {
    auto picked = flags->GetNewFakeUser(flbTable.playerInfos, 1);
    // A pool no bigger than the board leaves no stranger: a pool record shown on the board serves.
    if (picked.empty()) picked = flags->GetFakeUser(1);
    if (!picked.empty()) info = picked.front();
  }
  const auto& user = core::CurrentUser::main();
  // Without a user the opponent's fighter is drawn around rank 1.
  const int target = user ? user->currentMaxRank : 1;
  const auto& fighters = core::ConfigDataManager::configFighterNPC;
  const core::ConfigHeroData::HeroRank fighter = !fighters ? core::ConfigHeroData::HeroRank{}
                                                 : isHard  ? fighters->GetRandomHeroRankUp(target, 0)
                                                           : fighters->GetRandomHeroRank(target, 2);
  if (!info) {
    engine::log::warning(
        "[FLeaderBoardManager] the name pool is empty; the opponent takes its fighter's name");
    info = std::make_shared<PlayerInfo>();
    // The hero id is used as an index into the records, so it is checked against both ends first.
    if (fighters && fighter.heroId >= 0 && fighter.heroId < static_cast<int>(fighters->records.size()))
      info->name = SanitizePlayerName(fighters->records[static_cast<size_t>(fighter.heroId)].name_show);
  }
  const int p = pvpPlayerInfo_ ? pvpPlayerInfo_->score : 0;
  // At most 50 below the player and 99 above, but not under 20: a score of 200 gives 150..299, and
  // 0 gives 20..99.
  info->score = RandomInclusive(std::max(p - 50, 20), p + 99);
  info->iconId = randomIconId();
  info->heroId = fighter.heroId;
  info->heroRank = fighter.heroRank;
  info->isPlayer = false;
  return info;
}

}  // namespace modes
