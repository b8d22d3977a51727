#pragma once
// The game's menus as a player reaches them, for benchmarks: every layer installed, the ten data
// tables loaded from the assets, the clock, profile, game manager and a loaded saved game, and
// the UI root. The caller sets the progress up, then calls buildUi().
#include <memory>
#include <utility>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "engine/time.h"
#include "heroes/heroes.h"
#include "modes/modes.h"
#include "shell/shell.h"
#include "shop/shop.h"

namespace bench_support {

struct GameOnTables {
  engine::Engine e;
  core::DataManager* data = nullptr;
  /// With a store, the saved game lives there (a data folder's SQLite file) instead of in memory.
  explicit GameOnTables(std::shared_ptr<engine::Preferences> store = nullptr) {
    if (store) e.setPrefs(std::move(store));
    engine::log::setQuiet(true);
    core::TrueTime::ResetForNewRun();
    e.setClock(std::make_shared<engine::ManualClock>(1798761600000, 0));
    shell::installShell(e);
    modes::installModes(e);
    heroes::installHeroes(e);
    shop::installShop(e);
    core::ConfigDataManager::RegisterLoaders(e.resources());
    for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
      core::ConfigDataManager::LoadTable(e.resources(), i);
    e.createObject("TrueTime").addComponent<core::TrueTime>();
    e.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
    e.createObject("GameManager").addComponent<core::GameManager>();
    data = &e.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
  }
  ~GameOnTables() {
    core::CurrentUser::setMain(nullptr);
    core::ConfigDataManager::Clear();
    core::TrueTime::ResetForNewRun();
  }
  void buildUi() {
    engine::Templates::of(e).instantiate("ui/UIRoot");
    frames(3);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60);
  }
};

}  // namespace bench_support
