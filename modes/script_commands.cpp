#include "modes/script_commands.h"

#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "engine/automation/script.h"
#include "engine/driver.h"
#include "modes/tournament/tournament_view.h"
#include "shell/ui/view_manager.h"

namespace modes {

void registerScriptCommands(engine::Script& script) {
  using Args = std::vector<std::string>;
  script.registerCommand(
      "tournament",
      [](const Args& a) {
        return a.size() == 1 && (a[0] == "win" || a[0] == "lose") ? std::string() : std::string("usage: tournament win|lose");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        auto* data = core::DataManager::I();
        if (!data) return "no saved game is loaded";
        const bool won = a[0] == "win";
        if (won)
          data->OnWinTournament();
        else
          data->OnLoseTournament();
        shell::ViewManager::SwitchView(core::ViewIndex::TournamentView, std::make_shared<TournamentViewParams>(won), nullptr);
        c.driver.runSeconds(1.5);
        return {};
      });
}

}  // namespace modes
