#pragma once
// Whether the screen and dialog pools can build a screen or a dialog: an entry for its template,
// and the instance or its template file. The game modes ask before they leave where the player
// is for a screen or dialog of a layer that may not be built yet, so a missing one is never a
// blank screen or a closed dialog with nothing in its place.
#include "core/game/navigation.h"

namespace modes {

/// With logWhenMissing, a missing screen logs the screen framework's "Not found" line.
bool ViewAvailable(core::ViewIndex index, bool logWhenMissing = true);
bool DialogAvailable(core::DialogIndex index, bool logWhenMissing = true);

}  // namespace modes
