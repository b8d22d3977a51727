#pragma once
// The whole game booted headless in the test's process, as a returning player meets it: in-memory
// preferences with the first-launch fight won, the stand-in services, the shell and its scenes,
// a manual clock on an ordinary Wednesday. reachMenu() runs until the menu is shown, uncovered.
#include <memory>
#include <string>

#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/app.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/sdk/stand_ins.h"
#include "engine/time.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "shell/shell.h"
#include "shell/ui/view_manager.h"

namespace testsupport {

class BootedGame {
 public:
  static constexpr std::int64_t kWednesdayNoon = 1798761600000 + (5 * 24 + 12) * 3600 * 1000LL;

  explicit BootedGame(const std::string& deviceLanguage = "English") {
    core::TrueTime::ResetForNewRun();
    engine.setClock(std::make_shared<engine::ManualClock>(kWednesdayNoon, 0));
    engine.app().deviceLanguage = deviceLanguage;
    engine.prefs().setInt("vask.first", 1);
    engine::sdk::installStandIns(engine);
    shell::installShell(engine);
    shell::registerGameScenes(engine);
    engine.loadScene(shell::SceneIndex::BootScene);
  }
  ~BootedGame() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
    core::ConfigDataManager::Clear();
  }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  /// Runs until the menu screen has walked in and the loading overlay is gone; false when that
  /// does not happen within the limit.
  bool reachMenu(double limitSeconds = 10) {
    while (engine.time().time < limitSeconds) {
      if (menuUncovered()) return true;
      driver.runFrames(1);
    }
    return menuUncovered();
  }
  bool menuUncovered() {
    shell::View* view = shell::ViewManager::CurrentView();
    auto* gui = shell::GlobalGUI::I();
    auto* overlay = gui ? gui->loadMainMenu.get() : nullptr;
    return engine.activeScene() == shell::SceneIndex::MainScene && view && view->viewID == core::ViewIndex::MenuView &&
           overlay && !overlay->object().activeSelf();
  }
  void run(double seconds) { driver.runSeconds(seconds); }

  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
};

}  // namespace testsupport
