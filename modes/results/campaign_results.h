#pragma once
// What a campaign result decides, apart from its panels: where the selection moves after a win,
// the coins and gems a win pays with the video offer's multiplier. The win popup applies them.
#include <string>

namespace modes::results {

/// The selection after a win and whether Next returns to the world map.
struct NextSelection {
  int level = 0;
  int map = 0;
  bool backToWorldMap = false;
  bool operator==(const NextSelection&) const = default;
};

/// Easy moves on to the next level, past a chapter's last level into the next chapter (Next then
/// returns to the world map; after the last chapter the selection stays). Hard never leaves its
/// chapter: after the last level the selection stays and Next returns to the world map.
NextSelection AdvanceSelection(int level, int map, int dif);

/// A win's pay and the video offer on its coins.
struct WinRewards {
  int coins = 0;
  int gems = 0;
  int multiplier = 2;
  std::string label() const { return "x" + std::to_string(multiplier); }
};

/// `baseCoins` is the level's coin reward (a tenth on a repeat win), `patrolEarnings` the coin
/// talent's fraction, `winsShown` the wins shown since start-up or the last multiplier video
/// (this one included). A repeat offers x5, a first win x3 from the third win shown, else x2;
/// the tutorial pays the plain base coins with x2.
WinRewards ComputeWinRewards(bool tutorial, bool firstWin, int winsShown, int baseCoins, float patrolEarnings,
                             int gems, int tutorialCoins);

}  // namespace modes::results
