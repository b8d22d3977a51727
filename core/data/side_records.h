#pragma once
// The records that DataManager keeps beside the main save, each as field-by-field JSON under its
// own preference key: the tournament bracket, the chapter star tracks, the cached campaign win,
// talents, the daily fragment-shop offers, the battle pass and the piggy bank.
#include <array>
#include <string>
#include <vector>

#include "core/data/field_json.h"
#include "core/tables/config_talent_data.h"

namespace core {

// ------------------------------------------------------------------ tournament ("tournament.data")

enum class ETounamentRound {
  Round_1_16 = 0,
  Round_1_8 = 1,
  Round_1_4 = 2,
  Round_Final = 3,
  Completed = 4,
  Lose = 5
};
/// The value's name ("Round_1_8"); the number as text for a value outside the enumeration.
std::string toString(ETounamentRound round);

struct TournamentNodeData {
  int CharId = -1, CharId2 = -1, CharId3 = -1;  ///< a team of three fighter ids; -1 = empty slot
  bool isWin = false;                           ///< won this round's match
  bool isUser = false;                          ///< the player's slot
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("CharId", s.CharId);
    v("CharId2", s.CharId2);
    v("CharId3", s.CharId3);
    v("isWin", s.isWin);
    v("isUser", s.isUser);
  }
};

struct TournamentRoundData {
  bool unlock = false;                    ///< round reached
  std::vector<TournamentNodeData> nodes;  ///< slots 2k and 2k+1 meet; slot 0 is the player's
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("unlock", s.unlock);
    v("nodes", s.nodes);
  }
};

struct TournamentData {
  bool playerWin = false;  ///< carried in the record, never written
  int roundCurrent = 0;    ///< an ETounamentRound value
  std::vector<TournamentRoundData> rounds;
  /// The champion's gems of this bracket were paid; false in records stored before it existed.
  bool championClaimed = false;
  ETounamentRound ERoundCurrent() const { return static_cast<ETounamentRound>(roundCurrent); }

  /// Four empty rounds of 16, 8, 4 and 2 slots: the bracket's shape.
  static TournamentData skeleton();
  /// Whether the bracket has the four rounds with at least 16, 8, 4 and 2 slots the rules need.
  bool hasBracketShape() const;

  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("playerWin", s.playerWin);
    v("roundCurrent", s.roundCurrent);
    v("rounds", s.rounds);
    v("championClaimed", s.championClaimed);
  }
};

// ------------------------------------------------------ star tracks ("com.rewardstar.data_" + chapter)

struct RewardStarNote {
  int noteId = 0;  ///< cell index
  int IdMap = 0;   ///< chapter
  bool isUnlock = false, isclaim = false, isCollect = false, isLastTrans = false;
  RewardStarNote() = default;
  RewardStarNote(int noteId_, int idMap) : noteId(noteId_), IdMap(idMap) {}
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("noteId", s.noteId);
    v("IdMap", s.IdMap);
    v("isUnlock", s.isUnlock);
    v("isclaim", s.isclaim);
    v("isCollect", s.isCollect);
    v("isLastTrans", s.isLastTrans);
  }
};

struct RewardStarData {
  int IdMap = 0;
  bool isUnlockPorvil = false;  ///< premium track bought
  std::vector<RewardStarNote> lstCell;
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("IdMap", s.IdMap);
    v("isUnlockPorvil", s.isUnlockPorvil);
    v("lstCell", s.lstCell);
  }
};

// ------------------------------------------------------------ cached campaign win ("cache.win.level")

struct WinCache {
  int level = 0;                  ///< campaign level won, 0..14
  int map = 0;                    ///< chapter
  int dif = 0;                    ///< 0 normal, 1 hard
  bool isWin = false;             ///< false: no cached result
  std::array<bool, 3> isStars{};  ///< [0] always, [1] fight under 180 s, [2] HP above half
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("level", s.level);
    v("map", s.map);
    v("dif", s.dif);
    v("isWin", s.isWin);
    v("isStars", s.isStars);
  }
};

// ------------------------------------------------------------------- talents ("kelvora.talen.data")

struct TalentDataNode {
  ETalent talent = ETalent::STRENGTH;
  int level = -1;  ///< -1 = not learnt, else the index into the talent's values
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("talent", s.talent);
    v("level", s.level);
  }
};

struct TalentData {
  int upgradeCount = 0;                 ///< upgrades bought
  int upgradeSlot = 0;                  ///< upgrades earned by first campaign wins
  std::vector<TalentDataNode> talents;  ///< one per talent, indexed by the talent number
  TalentData();
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("upgradeCount", s.upgradeCount);
    v("upgradeSlot", s.upgradeSlot);
    v("talents", s.talents);
  }
};

// ---------------------------------------------------- daily fragment shop ("com.shop.fragment.data")

struct ShopFragmentNote {
  int heroId = 0;
  bool isBuy = false;  ///< taken today
  ShopFragmentNote() = default;
  ShopFragmentNote(int heroId_, bool isBuy_) : heroId(heroId_), isBuy(isBuy_) {}
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("heroId", s.heroId);
    v("isBuy", s.isBuy);
  }
};

struct ShopFragmentData {
  std::vector<ShopFragmentNote> listFragment;  ///< the six offers, in tile order
  bool isBuy = false;                          ///< stored, never used
  int CoutLst() const { return static_cast<int>(listFragment.size()); }
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("listFragment", s.listFragment);
    v("isBuy", s.isBuy);
  }
};

// ----------------------------------------------------------- battle pass ("kelvora.battlepass.data")

struct BattlePassData {
  static constexpr int kNodes = 20;
  bool isUnlock = false;
  bool isBuyPass = false;  ///< premium column bought
  int day = 0;             ///< 0..10
  int progress = 50;       ///< medals, 0..1000; node i claimable at 50 i + 50
  int dailyProgress = 0;   ///< medals earned today, 0..200
  std::vector<int> tasksInDay;
  std::vector<bool> isPassClaims;  ///< premium column claimed, 20 entries
  std::vector<bool> isFreeClaims;  ///< free column claimed, 20 entries
  bool isFirstView = true;

  BattlePassData();
  /// Starts a new pass; `isUnlock` stays.
  void Reset();
  /// Grows a claim list shorter than 20 to 20, old values first; true when it grew either.
  bool IsConfigData();

  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("isUnlock", s.isUnlock);
    v("isBuyPass", s.isBuyPass);
    v("day", s.day);
    v("progress", s.progress);
    v("dailyProgress", s.dailyProgress);
    v("tasksInDay", s.tasksInDay);
    v("isPassClaims", s.isPassClaims);
    v("isFreeClaims", s.isFreeClaims);
    v("isFirstView", s.isFirstView);
  }
};

// ---------------------------------------------------------------- piggy bank ("com.piggybank.data")

struct PiggyBankData {
  bool isLevelUnlock = false;  ///< always false; kept in the record
  bool isOnBuy = false;        ///< always false; kept in the record
  int iRank = 0;               ///< 0..2
  int isCurrenScore = 0;       ///< start amount of the rank
  int isScoreFull = 0;         ///< amount at which the jar is full
  int Xvalue = 0;              ///< multiplier shown
  int isScore = 0;             ///< current amount
  template <typename S, typename V>
  static void visit(S& s, V& v) {
    v("isLevelUnlock", s.isLevelUnlock);
    v("isOnBuy", s.isOnBuy);
    v("iRank", s.iRank);
    v("isCurrenScore", s.isCurrenScore);
    v("isScoreFull", s.isScoreFull);
    v("Xvalue", s.Xvalue);
    v("isScore", s.isScore);
  }
};

}  // namespace core
