#include "modes/modes.h"

#include "modes/arena/arena_view.h"
#include "modes/campaign/select_map_view.h"
#include "modes/leaderboard/leaderboard_register.h"
#include "modes/prebattle/booster_dialog_3vs3.h"
#include "modes/pvp/pvp_view.h"
#include "modes/tournament/tournament_view.h"

namespace modes {

void installModes(engine::Engine& engine) {
  registerSelectMapView(engine);
  registerBoosterDialog3vs3(engine);
  registerLeaderBoard(engine);
  registerArenaView(engine);
  registerTournamentView(engine);
  registerPvpView(engine);
}

}  // namespace modes
