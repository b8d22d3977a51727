/*
 * Adds the show-panel script command, which builds a named template under the running dialog
 * manager. An empty result means success and other text is the error.
 */
#include "heroes/progress_commands.h"

#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/templates/templates.h"
#include "shell/ui/dialog_manager.h"

namespace heroes {

void registerProgressCommands(engine::Script& script) {
  using Args = std::vector<std::string>;
  // The first function accepts exactly one argument, which the second relies on when it reads
  // a[0].
  script.registerCommand(
      "show-panel", [](const Args& a) { return a.size() == 1 ? std::string() : std::string("usage: show-panel TEMPLATE"); },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        shell::DialogManager* dialogs = shell::DialogManager::Existing();
        if (!dialogs) return "show-panel: there is no dialog framework";
        engine::SceneObject* panel = engine::Templates::of(c.engine).instantiate(a[0], &dialogs->object());
        if (!panel) return "show-panel: no template " + a[0];
        c.driver.runFrames(2);
        return {};
      });
}

}  // namespace heroes
