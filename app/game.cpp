#include "engine/engine.h"
#include "app/runtime.h"

namespace app {

void installGame(engine::Engine& e, engine::Script& /*script*/) {
  // Until the boot chain exists the game is one empty scene.
  e.registerScene(0, "Boot", [](engine::Engine&) {});
  e.loadScene(0);
}

}  // namespace app
