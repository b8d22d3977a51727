#include "modes/modes.h"

#include "modes/campaign/select_map_view.h"
#include "modes/prebattle/booster_dialog_3vs3.h"

namespace modes {

void installModes(engine::Engine& engine) {
  registerSelectMapView(engine);
  registerBoosterDialog3vs3(engine);
}

}  // namespace modes
