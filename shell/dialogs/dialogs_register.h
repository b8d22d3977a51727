#pragma once
// Registration of the common dialogs and the warning banner.
#include "engine/engine.h"

namespace shell {

/// Registers the common dialogs and the warning banner with the template system, and the
/// platform's review stand-in as the game's review client when none is set.
void registerDialogs(engine::Engine& engine);

}  // namespace shell
