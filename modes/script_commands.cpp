/*
 * Adds two commands to the script engine that stand in for the end of a fight. Each is registered
 * with an argument check, which returns an empty string or a usage text, and an action, which
 * returns an empty string on success or an error message. The actions change saved data through
 * the data manager first, then open the matching view or dialog, then run the driver briefly so
 * that the next command meets the new screen. They need a loaded save, and the popup command needs
 * the dialog manager as well.
 */
#include "modes/script_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/map_selection.h"
#include "engine/automation/script.h"
#include "engine/driver.h"
#include "modes/tournament/tournament_view.h"
#include "shell/dialogs/result_params.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"

namespace modes {

void registerScriptCommands(engine::Script& script) {
  using Args = std::vector<std::string>;
  script.registerCommand(
      "tournament",
      [](const Args& a) {
        // The action reads a[0] without a size check of its own, so it relies on this test having
        // accepted the arguments.
        return a.size() == 1 && (a[0] == "win" || a[0] == "lose") ? std::string()
                                                                  : std::string("usage: tournament win|lose");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        auto* data = core::DataManager::I();
        if (!data) return "no saved game is loaded";
        const bool won = a[0] == "win";
        // The result must be in the data before the switch, because the bracket view draws from
        // that data during its set-up.
        if (won)
          data->OnWinTournament();
        else
          data->OnLoseTournament();
        shell::ViewManager::SwitchView(core::ViewIndex::TournamentView,
                                       std::make_shared<TournamentViewParams>(won), nullptr);
        c.driver.runSeconds(1.5);
        return {};
      });
  // Stands in for the end of a won fight until the battle opens its victory popup itself.
  script.registerCommand(
      "win-popup",
      [](const Args& a) {
        const bool kind = !a.empty() && (a[0] == "boss" || a[0] == "tournament" || a[0] == "pvp");
        // Only pvp takes figures, and then all three: "pvp 42 80 100" has four arguments and
        // passes, while "boss 42 80 100" and "pvp 42" get the usage text.
        const bool numbers = a.size() == 1 || (a.size() == 4 && a[0] == "pvp");
        return kind && numbers ? std::string()
                               : std::string("usage: win-popup boss|tournament|pvp [SECONDS HP MAXHP]");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        auto* data = core::DataManager::I();
        if (!data || !shell::DialogManager::Existing()) return "no saved game or dialogs";
        if (a[0] == "tournament") {
          data->OnWinTournament();
          shell::DialogManager::Existing()->ShowPopupWinTournament();
        } else if (a[0] == "boss") {
          shell::DialogManager::Show(core::DialogIndex::PopupWin3vs3,
                                     std::make_shared<shell::PopupWin3vs3Params>());
        } else {
          // The chapter the lobby sets for a PvP match.
          if (core::MapSelection::MapSelected < 0)
            core::MapSelection::MapSelected = std::max(data->MapCurrent(), 0);
          auto record = std::make_shared<shell::PopupWinPvpParams>();
          if (a.size() == 4) {
            try {
              // std::stof throws on text that is not a number or is out of range; returning from
              // the handler means no popup opens.
              record->fight = {std::stof(a[1]), std::stof(a[2]), std::stof(a[3])};
            } catch (const std::exception&) {
              return "win-popup pvp: SECONDS HP MAXHP are numbers";
            }
          }
          shell::DialogManager::Show(core::DialogIndex::PopupWinPVP, record);
        }
        c.driver.runSeconds(0.1);
        return {};
      });
}

}  // namespace modes
