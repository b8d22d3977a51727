#pragma once
// The battle pass's rules that need no screen: which node is open, the bars and texts of the
// progress toward the next node, the track's length, the scroll and the time left in the pass.
#include <string>
#include <vector>

namespace shop::battlepass {

inline constexpr int kNodes = 20;
/// Medals between two nodes; node i opens at 50 × (i + 1).
inline constexpr int kNodeMedals = 50;
inline constexpr int kMaxProgress = 1000;
/// The skip: 200 gems for 50 medals.
inline constexpr int kSkipGems = 200;
inline constexpr int kSkipMedals = 50;
/// The bar toward the next node, full.
inline constexpr float kBarUnits = 334;
/// Days of a pass: the reset after day 10 starts a new one.
inline constexpr int kLastDay = 10;
inline constexpr const char* kLocation = "BattlePass";

enum class EBattlePassGift : int {
  COIN = 0,
  GEM = 1,
  COMMON_KEY = 2,
  EPIC_KEY = 3,
  COMMON_CHEST = 4,
  EPIC_CHEST = 5,
  TICKET = 6,
  STONE = 7,
  FRAGMENT = 8,
};

/// One reward of a node: `step` is the stone tier of a STONE, below 0 for a random common tier.
struct BattlePassGift {
  EBattlePassGift gift = EBattlePassGift::COIN;
  int value = 0;
  int step = 0;
};
struct BattlePassGiftNode {
  BattlePassGift passGift;
  BattlePassGift freeGift;
};

/// The bar toward the next node: 334 × (p mod 50) / 50, full from 1000.
float NextNodeBar(int progress);
/// "(p mod 50)/50", "50/50" from 1000.
std::string NextNodeText(int progress);
/// The next node's number, k + 1 (k = p / 50); "50" from 1000.
std::string TargetText(int progress);
/// The next-node marker: shown from 50 up to 1000 (not included), beside child k + 1.
bool NextMarkerShown(int progress);
/// The track bar's length given the nodes' x positions along it.
float TrackLength(int progress, const std::vector<float>& nodeX);
/// The scroll's horizontal position: 0 below 100, else k / the number of nodes.
float ScrollPosition(int progress, int nodes);
/// Time left in the pass on day `day` (0..10) at the clock's hour and minute: "{D}D {H}H {M}M".
std::string TimeLeft(int day, int hour, int minute);

}  // namespace shop::battlepass
