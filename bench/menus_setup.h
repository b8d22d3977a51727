#pragma once
// What the benchmarks of the menus share: a game with every layer's types, the data tables, the
// clock, the profile, the match state and the saved game (its store as the engine has it), and
// the visits of a pooled screen as each arrival runs them.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/profile_assistant.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "modes/modes.h"
#include "shell/shell.h"
#include "shell/ui/view.h"
#include "shop/shop.h"

namespace bench {

/// Builds the game's managers on the engine (quiet logs, a clock standing at 2027-01-01) and
/// answers the loaded saved game.
inline core::DataManager& startMenus(engine::Engine& e) {
  engine::log::setQuiet(true);
  core::TrueTime::ResetForNewRun();
  e.setClock(std::make_shared<engine::ManualClock>(1798761600000, 0));
  shell::installShell(e);
  modes::installModes(e);
  shop::installShop(e);
  core::ConfigDataManager::RegisterLoaders(e.resources());
  for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
    core::ConfigDataManager::LoadTable(e.resources(), i);
  e.createObject("TrueTime").addComponent<core::TrueTime>();
  e.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
  e.createObject("GameManager").addComponent<core::GameManager>();
  auto& data = e.createObject("DataManager").addComponent<core::DataManager>();
  data.Init();
  return data;
}

/// Set-up, walk-in and walk-out of the shown screen, once per iteration; an error when it is not
/// shown.
inline void runScreenVisits(benchmark::State& state, shell::View* view, const char* what) {
  if (!view) {
    state.SkipWithError(what);
    return;
  }
  for (auto _ : state) {
    view->Setup(nullptr);
    view->WalkedIn();
    view->WalkedOut();
  }
}

}  // namespace bench
