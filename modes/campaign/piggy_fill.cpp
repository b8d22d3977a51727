/*
 * Draws the random amount for one campaign result, adds it to the jar in place, and tells the
 * caller what was added and whether to save.
 */
#include "modes/campaign/piggy_fill.h"

#include <algorithm>

#include "engine/random.h"

namespace modes::campaign {

PiggyFillRange PiggyFillAmounts(int rank, bool win) {
  static constexpr PiggyFillRange kWin[] = {{400, 600}, {600, 1000}, {1500, 2500}};
  const PiggyFillRange r = kWin[std::clamp(rank, 0, 2)];
  // Integer halves: rank 1 gives 600 / 2 = 300 and 1000 / 2 = 500 for a defeat.
  return win ? r : PiggyFillRange{r.low / 2, r.high / 2};
}

PiggyFillResult FillPiggyBank(core::PiggyBankData& jar, bool win, core::GameMode mode, int totalLevel,
                              bool bought, engine::Random& random) {
  PiggyFillResult out;
  if (mode != core::GameMode::VERSUS || totalLevel < PiggyFillFromLevel(win)) return out;
  const int before = jar.isScore;
  if (!bought && jar.isScore < jar.isScoreFull) {
    const PiggyFillRange r = PiggyFillAmounts(jar.iRank, win);
    jar.isScore += random.range(r.low, r.high);
  }
  if (jar.isScore >= jar.isScoreFull) jar.isScore = jar.isScoreFull;
  // Measured after the cap: a jar at 900 of 1000 with a draw of 450 adds 100.
  out.added = jar.isScore - before;
  out.save = win || !bought;
  return out;
}

}  // namespace modes::campaign
