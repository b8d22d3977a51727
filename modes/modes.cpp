/*
 * Runs the registration function of each mode in one fixed sequence, handing the engine to those
 * that register component types.
 */
#include "modes/modes.h"

#include "modes/arena/arena_view.h"
#include "modes/campaign/reward_star.h"
#include "modes/campaign/select_map_view.h"
#include "modes/leaderboard/leaderboard_register.h"
#include "modes/prebattle/booster_dialog.h"
#include "modes/prebattle/booster_dialog_3vs3.h"
#include "modes/prebattle/prepare_fight_view.h"
#include "modes/pvp/pvp_view.h"
#include "modes/results/result_openers.h"
#include "modes/results/win_popups.h"
#include "modes/tournament/tournament_view.h"

namespace modes {

void installModes(engine::Engine& engine) {
  registerSelectMapView(engine);
  registerRewardStar(engine);
  registerBoosterDialog3vs3(engine);
  registerBoosterDialogs(engine);
  registerLeaderBoard(engine);
  registerArenaView(engine);
  registerTournamentView(engine);
  registerPvpView(engine);
  registerWinPopups(engine);
  // The two install calls take no engine; this one follows registerWinPopups, so the popups' types
  // are registered before their openers are put in place.
  installWinPopupOpeners();
  registerPrepareFightView(engine);
  results::installResultPopups();
}

}  // namespace modes
