#pragma once
// How a campaign result fills the piggy bank: a win adds a random amount that grows with the
// jar's rank, a defeat about half as much, never past the full mark. The win and lose popups
// apply it to the saved jar.
#include "core/data/side_records.h"
#include "core/game/game_manager.h"

namespace engine {
class Random;
}

namespace modes::campaign {

/// The amounts a result may add: low included, high excluded.
struct PiggyFillRange {
  int low = 0;
  int high = 0;
  bool operator==(const PiggyFillRange&) const = default;
};

/// Rank 0: win 400..600, defeat 200..300; rank 1: 600..1000, 300..500; rank 2 (and above):
/// 1500..2500, 750..1250.
PiggyFillRange PiggyFillAmounts(int rank, bool win);

/// The first total level (chapter x 15 + level) at which a win, or a defeat, fills the jar.
constexpr int PiggyFillFromLevel(bool win) {
  return win ? 3 : 2;
}

struct PiggyFillResult {
  int added = 0;  ///< the jar's growth (the draw, less what the full mark cut off)
  /// The caller saves the jar: after every fill, and (as the win popup does) after a win on a
  /// bought jar; not after a defeat on a bought jar.
  bool save = false;
};

/// Fills `jar` for one result: only in the campaign mode, from the first filling level, while the
/// jar is not bought and below its full mark; then caps it at the full mark.
PiggyFillResult FillPiggyBank(core::PiggyBankData& jar, bool win, core::GameMode mode, int totalLevel,
                              bool bought, engine::Random& random);

}  // namespace modes::campaign
