#pragma once
// The PvP mode's competition, simulated on the device: a board of generated players drawn from
// the fake-name pool, the player's own entry, a slow drift of the generated scores, and the
// opponent drawn for each PvP match. All of it is kept in the preferences store.
#include <functional>
#include <memory>
#include <string>

#include "core/util/singleton.h"
#include "engine/routine.h"
#include "modes/leaderboard/player_info.h"

namespace modes {

class FlagManager;

/// Template form (component "FLeaderBoardManager"): "initScoreMin", "initScoreMax", the score
/// bounds of generated players (they also bound the player's first rank number).
class FLeaderBoardManager : public core::SingletonMono<FLeaderBoardManager> {
 public:
  static constexpr const char* kTableKey = "com.vask.ostrel.flb.table";
  static constexpr const char* kPlayerKey = "com.vask.ostrel.flb.player.info";
  static constexpr const char* kCodeKey = "com.vask.ostrel.flb.player.code";
  /// Where a stored record that cannot be read is kept before a new one replaces it.
  static constexpr const char* kUnreadableSuffix = ".unreadable";
  static constexpr int kBoardSize = 50;
  /// The manager and its country side, with their values, built by the boot chain.
  static constexpr const char* kTemplate = "Managers/LeaderBoard";

  int initScoreMin = 300;
  int initScoreMax = 3000;
  FLBTable flbTable;

  const std::shared_ptr<PlayerInfo>& pvpPlayerInfo() const { return pvpPlayerInfo_; }
  const std::shared_ptr<PlayerInfo>& pvpNPCInfo() const { return pvpNPCInfo_; }
  void setPvpNPCInfo(std::shared_ptr<PlayerInfo> info) { pvpNPCInfo_ = std::move(info); }
  bool isInit() const { return isInit_; }
  /// Game seconds (scaled clock) of the last drift or of Init; the wait before the next one.
  double timer = 0;
  double waitTime = 300;

  /// Once, from the boot chain: the country table and name pool, the board, the player's entry,
  /// the drift clock; then callBack.
  void Init(std::function<void()> callBack);
  /// The stored board, or a new one generated and saved.
  void LoadFLBTable();
  /// The stored player's entry, or a new one; starts the country look-up when the country is
  /// still unknown; the entry's fighter follows the team (in memory only).
  void LoadPlayerInfo();
  /// One drift step when the wait has run out: scores move, ranks are renumbered, the player's
  /// rank number moves by 0..4, both saved.
  void OnRefresh();
  /// Every generated entry gains 0..maxAdd-1 points; sorted, renumbered 1.., saved.
  void AddScore(int maxAdd);
  /// A PvP win: points added, the rank number improved by 0..9, saved.
  void AddPlayerScore(int score);
  /// A new display name (made safe to show); a name that is empty once made safe keeps the old one.
  void ChangePlayerName(const std::string& name);
  void ChangePlayerIconId(int id);
  /// Draws the opponent of the next PvP match.
  void GetPvpNPC(bool isHard);
  std::shared_ptr<PlayerInfo> GetNewFakeUser(bool isHard);
  /// Waits for Init, then a big drift and a rank number moved by 0..49, saved.
  void OnNewDay();
  /// Replaces the bottom of the board with new pool players and renumbers it (developer tool).
  void NewSomeFakeUser(int totalNew);
  void GetWaitTime();
  void SaveFLBTable();
  void SavePvpPlayer();

  void onCreated() override;

 private:
  void FakeUser();
  void StartCountryLookup();
  engine::Routine IEOnNewDay();
  /// Keeps unreadable text aside under key + kUnreadableSuffix (a numbered key when taken).
  void KeepUnreadable(const std::string& key, const std::string& text);
  double now() const;

  std::shared_ptr<PlayerInfo> pvpPlayerInfo_;
  std::shared_ptr<PlayerInfo> pvpNPCInfo_;
  bool isInit_ = false;
  engine::RoutineHandle lookup_;
};

/// Whole number from lo to hi, both included; lo when hi < lo. The game's shared generator.
int RandomInclusive(int lo, int hi);

/// A new board's three leaders pull ahead of the field, leaving the board unsorted: with
/// D = maxScore - best score and only when D > minScore, the best gains a in [D/2, 2D/3), the
/// second b in [D'/2, 2D'/3) with D' = D - a, the third c in [(D'-b)/2, 2(D'-b)/3).
void BoostTopThree(FLBTable& table, int minScore, int maxScore);

}  // namespace modes
