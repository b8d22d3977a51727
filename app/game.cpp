#include <charconv>
#include <climits>
#include <string>
#include <vector>

#include "app/fight_run.h"
#include "app/runtime.h"
#include "battle/battle.h"
#include "battle/debug/qv_options.h"
#include "battle/demo/fight_demo.h"
#include "battle/input/controls.h"
#include "battle/look/fighter_look.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "heroes/heroes.h"
#include "heroes/script_commands.h"
#include "modes/modes.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "shell/shell.h"
#include "shell/ui/view.h"
#include "shell/ui/view_manager.h"
#include "shop/shop.h"

namespace app {

namespace {

/// A whole number that fits an int.
bool isInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && at == end;
}

void registerSceneCommands(engine::Script& script) {
  using Args = std::vector<std::string>;
  // "fight-demo [SEED]": leaves the menus for a bot-against-bot fight with the panels (a debug view).
  script.registerCommand(
      "fight-demo",
      [](const Args& a) {
        long long seed = 0;
        return a.size() <= 1 && (a.empty() || engine::parseCount(a[0], seed))
                   ? std::string()
                   : std::string("usage: fight-demo [SEED]");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        long long seed = 1;
        if (!a.empty()) engine::parseCount(a[0], seed);
        return battle::buildFightDemo(c.engine, static_cast<std::uint64_t>(seed))
                   ? std::string()
                   : std::string("fight-demo: the arena could not be built");
      });
  // "cast-skill player|npc TEMPLATE": a fighter of the running fight casts a skill template (a
  // debug view of the skills); SURGE or ULTRA for the template runs the fighter's casting state.
  script.registerCommand(
      "cast-skill",
      [](const Args& a) {
        return a.size() == 2 && (a[0] == "player" || a[0] == "npc")
                   ? std::string()
                   : std::string("usage: cast-skill player|npc TEMPLATE");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        const std::string failed = battle::castDemoSkill(c.engine, a[0] == "player", a[1]);
        return failed.empty() ? failed : "cast-skill: " + failed;
      });
  // "expect-scene NAME": the loaded scene is the one named.
  script.registerCommand(
      "expect-scene",
      [](const Args& a) { return a.size() == 1 ? std::string() : std::string("usage: expect-scene NAME"); },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        const std::string loaded = c.engine.sceneName(c.engine.activeScene());
        if (loaded == a[0]) return {};
        return "expected scene " + a[0] + ", loaded is " + (loaded.empty() ? "none" : loaded);
      });
  // "expect-view NAME": the screen framework's current screen is the one named, built from its
  // template and shown.
  script.registerCommand(
      "expect-view",
      [](const Args& a) { return a.size() == 1 ? std::string() : std::string("usage: expect-view NAME"); },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        auto* views = c.engine.findFirst<shell::ViewManager>();
        if (!views) return "expected screen " + a[0] + ", there is no screen framework";
        const std::string current = shell::viewIndexName(views->currentViewIndex);
        if (current != a[0]) return "expected screen " + a[0] + ", current is " + current;
        const shell::View* view = views->currentView.get();
        if (!view || shell::viewIndexName(view->viewID) != a[0])
          return "expected screen " + a[0] + ", it was not built (its template did not load)";
        if (!view->object().activeInHierarchy())
          return "expected screen " + a[0] + ", it is built but not shown";
        return {};
      });
  // "set-pref KEY INT": writes an integer preference, as a finished step of play would (the
  // tutorial's win setting its flag, say).
  script.registerCommand(
      "set-pref",
      [](const Args& a) {
        long long v = 0;
        bool number = a.size() == 2 && !a[1].empty();
        if (number) try {
            size_t used = 0;
            v = std::stoll(a[1], &used);
            number = used == a[1].size() && v >= INT_MIN && v <= INT_MAX;
          } catch (const std::exception&) {
            number = false;
          }
        return number ? std::string() : std::string("usage: set-pref KEY INTEGER");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        c.engine.prefs().setInt(a[0], std::stoi(a[1]));
        if (!c.engine.prefs().save())
          return "the preferences could not be saved: " + c.engine.prefs().lastError();
        return {};
      });
  // "expect-pref KEY INT": an integer preference holds the value (a missing one reads as 0).
  script.registerCommand(
      "expect-pref",
      [](const Args& a) {
        return a.size() == 2 && isInteger(a[1]) ? std::string()
                                                : std::string("usage: expect-pref KEY INTEGER");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        const int stored = c.engine.prefs().getInt(a[0], 0);
        if (stored == std::stoi(a[1])) return {};
        return "preference " + a[0] + " is " + std::to_string(stored) + ", expected " + a[1];
      });
}

}  // namespace

void registerGame(engine::Engine& e, engine::Script& script) {
  battle::controls::declare(e);
  battle::look::install(e);
  shell::installShell(e);
  battle::installBattle(e);
  modes::installModes(e);
  heroes::installHeroes(e);
  shop::installShop(e);
  shell::registerGameScenes(e);
  registerSceneCommands(script);
  heroes::registerScriptCommands(script);
  registerFightCommand(script);
#ifndef NDEBUG
  battle::debug::QvOptions::OnStartup();
  battle::debug::registerDebugCommands(script);
#endif
}

void installGame(engine::Engine& e, engine::Script& script) {
  registerGame(e, script);
  e.loadScene(shell::SceneIndex::BootScene);
}

}  // namespace app
