#pragma once
// The application shell: boot, scenes, the screen and dialog frameworks, menus, audio.
#include "engine/engine.h"

namespace shell {

/// Registers every shell component type and service with the engine; call once at start-up,
/// before any shell template is built. One register call per shell folder.
void installShell(engine::Engine& engine);

}  // namespace shell
