/*
 * Adds four commands to a headless script run: two that credit or check the wallet, and two that
 * put a panel or a fighter card on screen. Each command is registered as a name, an argument check
 * and an action. Both the check and the action answer with text, where an empty string means
 * success and anything else is the message to report. The actions index and parse their arguments
 * without testing them again, so they depend on the check having accepted the same arguments
 * first.
 */
#include "heroes/script_commands.h"

#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/templates/templates.h"
#include "heroes/card/popup_show_card_hero.h"
#include "heroes/common/hero_rows.h"
#include "shell/ui/dialog_manager.h"

namespace heroes {

namespace {

using Args = std::vector<std::string>;

// Pairs the reader and the creditor of one currency, so both wallet commands can work from a
// kind's name without a switch.
struct Kind {
  std::function<int(const core::DataManager&)> held;
  std::function<void(core::DataManager&, int)> add;
};

// Built on the first call and shared afterwards. The keys are repeated by hand in kKinds for the
// usage text, so a new kind has to be added in both places.
const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> table{
      {"coin",
       {&core::DataManager::zeni,
        [](core::DataManager& d, int n) { d.AddZeni(n, core::DataManager::kCheatLocation); }}},
      {"gem",
       {&core::DataManager::diamond,
        [](core::DataManager& d, int n) { d.AddDiamond(n, core::DataManager::kCheatLocation); }}},
      {"ticket_spin",
       {&core::DataManager::ticket_spin,
        [](core::DataManager& d, int n) { d.AddTicketSpin(n, core::DataManager::kCheatLocation); }}},
      {"common_key",
       {&core::DataManager::commonkey,
        [](core::DataManager& d, int n) { d.AddCommonKey(n, core::DataManager::kCheatLocation); }}},
      {"epic_key",
       {&core::DataManager::epickey,
        [](core::DataManager& d, int n) { d.AddEpicKey(n, core::DataManager::kCheatLocation); }}},
  };
  return table;
}

// Succeeds only when the whole text is one int: "12" and "-5" pass, while "12x" stops before the x
// and fails, as do "+5", " 5", an empty text and a value too large for int.
bool number(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, out);
  return !text.empty() && error == std::errc() && at == end;
}

// The kind sits at index first and the amount right after it, with nothing following. For "wallet
// add coin 50" first is 1 and three arguments are needed; for "expect-wallet coin 50" first is 0
// and two are needed.
std::string usageOf(const Args& a, size_t first, const char* usage) {
  int n = 0;
  const bool ok = a.size() == first + 2 && kinds().count(a[first]) && number(a[first + 1], n);
  return ok ? std::string() : std::string(usage);
}

}  // namespace

void registerScriptCommands(engine::Script& script) {
  static constexpr const char* kKinds = "coin|gem|ticket_spin|common_key|epic_key";
  script.registerCommand(
      "wallet",
      [](const Args& a) {
        const std::string usage = std::string("usage: wallet add ") + kKinds + " N";
        return !a.empty() && a[0] == "add" ? usageOf(a, 1, usage.c_str()) : usage;
      },
      [](engine::Script::Context&, const Args& a) -> std::string {
        core::DataManager* data = LoadedWallet();
        if (!data) return "wallet: the saved game is not loaded";
        int n = 0;
        number(a[2], n);
        // at() throws on an unknown kind, which the check has already ruled out.
        kinds().at(a[1]).add(*data, n);
        return {};
      });
  script.registerCommand(
      "expect-wallet",
      [](const Args& a) {
        return usageOf(a, 0, (std::string("usage: expect-wallet ") + kKinds + " N").c_str());
      },
      [](engine::Script::Context&, const Args& a) -> std::string {
        core::DataManager* data = LoadedWallet();
        if (!data) return "expect-wallet: the saved game is not loaded";
        int want = 0;
        number(a[1], want);
        const int held = kinds().at(a[0]).held(*data);
        if (held == want) return {};
        // With 40 coins held and 50 wanted this reads "wallet holds 40 coin, expected 50".
        return "wallet holds " + std::to_string(held) + " " + a[0] + ", expected " + a[1];
      });
  script.registerCommand(
      "show-panel",
      [](const Args& a) { return a.size() == 1 ? std::string() : std::string("usage: show-panel TEMPLATE"); },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        shell::DialogManager* dialogs = shell::DialogManager::Existing();
        if (!dialogs) return "show-panel: there is no dialog framework";
        engine::SceneObject* panel = engine::Templates::of(c.engine).instantiate(a[0], &dialogs->object());
        if (!panel) return "show-panel: no template " + a[0];
        panel->setActive(true);  // a panel its host builds hidden comes up as the host would show it
        // Two frames pass before the command ends, so the next one meets a panel that has already
        // been through the frame loop.
        c.driver.runFrames(2);
        return {};
      });
  script.registerCommand(
      "show-card",
      [](const Args& a) {
        int n = 0;
        // Both numbers go into the same n because only their validity matters here; the action
        // parses them again into separate variables.
        const bool ok =
            (a.size() == 2 || (a.size() == 3 && a[2] == "x2")) && number(a[0], n) && number(a[1], n);
        return ok ? std::string() : std::string("usage: show-card FIGHTER FRAGMENTS [x2]");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        int id = 0, value = 0;
        number(a[0], id);
        number(a[1], value);
        // A third argument can only be "x2" after the check, so its presence alone sets the flag.
        auto params = std::make_shared<PopupShowCardHeroParams>(id, value, a.size() == 3);
        shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::PopupShowCardHero, params);
        if (!dialog || !dialog->isShow) return "show-card: the fighter card dialog did not open";
        c.driver.runFrames(2);
        return {};
      });
}

}  // namespace heroes
