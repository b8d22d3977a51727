/*
 * Pure rules for the end of a campaign level: where the selection moves next and what a win pays.
 */
#include "modes/results/campaign_results.h"

#include "modes/campaign/campaign_rules.h"

namespace modes::results {

// After the last level, easy opens the next map at level 0; other difficulties keep the selection.
// The last map never advances, and returns to the world map only on easy.
NextSelection AdvanceSelection(int level, int map, int dif) {
  NextSelection next{level, map, false};
  const int lastLevel = campaign::kLevels - 1;
  const int lastMap = campaign::kChapters - 1;
  if (level < lastLevel) {
    next.level = level + 1;
    return next;
  }
  if (dif == campaign::kEasy) {
    if (map < lastMap) {
      next.level = 0;
      next.map = map + 1;
    }
    next.backToWorldMap = true;
  } else if (map < lastMap) {
    next.backToWorldMap = true;
  }
  return next;
}

WinRewards ComputeWinRewards(bool tutorial, bool firstWin, int winsShown, int baseCoins, float patrolEarnings,
                             int gems, int tutorialCoins) {
  WinRewards r;
  if (tutorial) {
    r.coins = tutorialCoins;
    r.multiplier = 2;
    return r;
  }
  // The bonus is cut to whole coins: base 50 with 0.25 gives 50 + 12 = 62.
  r.coins = baseCoins + static_cast<int>(static_cast<float>(baseCoins) * patrolEarnings);
  r.gems = gems;
  r.multiplier = !firstWin ? 5 : winsShown >= 3 ? 3 : 2;
  return r;
}

}  // namespace modes::results
