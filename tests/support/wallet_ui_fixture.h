#pragma once
// A headless run with what the menus' wallet widgets stand on: the game clock and the profile
// (lives), a loaded DataManager (wallet), and the UI root with its DialogManager.
#include <memory>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
#include "core/time/life_system_task.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "engine/time.h"
#include "shell/ui/dialog_manager.h"

namespace testing_support {

class WalletUiFixture {
 public:
  WalletUiFixture() {
    core::TrueTime::ResetForNewRun();
    clock = std::make_shared<engine::ManualClock>(1798761600000, 0);
    engine.setClock(clock);
    engine.createObject("TrueTime").addComponent<core::TrueTime>();
    engine.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    root = engine::Templates::of(engine).instantiate("ui/UIRoot");
    run(0.1);
  }
  ~WalletUiFixture() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
  }

  /// Frames of `step` seconds, the device clock moving with them.
  void run(double seconds, double step = 0.02) {
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock->advanceSeconds(step);
      engine.step(step);
    }
  }
  shell::DialogManager& dialogs() { return *shell::DialogManager::Existing(); }
  core::LifeSystemTask& lives() { return *core::CurrentUser::main()->lifeSystem; }
  /// Where a screen's widgets go: under the screen manager, like a screen's own children.
  engine::SceneObject& screenLayer() { return *root->find("ViewManager"); }

  engine::LogCapture quiet;  // start-up chatter of the wallet and the tables
  engine::Engine engine;
  std::shared_ptr<engine::ManualClock> clock;
  core::DataManager* data = nullptr;
  engine::SceneObject* root = nullptr;
};

}  // namespace testing_support
