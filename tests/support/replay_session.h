#pragma once
// One scripted session of the real game, headless or in the window, on a clock that stands
// still and a fixed device, so two runs can be compared: the object tree at the end, every
// stored preference, and the next match the logic stream sets up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "app/options.h"
#include "app/runtime.h"
#include "core/game/game_manager.h"
#include "engine/app.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/time.h"

namespace testsupport {

/// From the menu (the day's login gifts taken, so no calendar opens over it): the lives dialog
/// opened and closed, a second of the menu.
inline const char* kMenuSession =
    "set-pref vask.first 1\n"
    "set-pref isCollectDailyGift 1\n"
    "set-pref isCollectNextDailyGiftByAds 1\n"
    "wait 6\n"
    "expect-view MenuView\n"
    "tap UIRoot/ViewManager/MenuView/TopUIMenu/Lives\n"
    "wait 1\n"
    "tap UIRoot/DialogManager/PopupLife/Content/BtnClose\n"
    "wait 1\n"
    "quit\n";

struct SessionState {
  int status = -1;
  std::string dump;   ///< the object tree at the end
  std::string prefs;  ///< every stored preference, one "key = value" a line
  std::string nextMatch;
};

inline std::string describe(const std::map<std::string, engine::PrefValue>& prefs) {
  std::ostringstream out;
  for (const auto& [key, value] : prefs) {
    out << key << " = ";
    std::visit([&](const auto& v) { out << v; }, value);
    out << "\n";
  }
  return out.str();
}

/// Runs a session the way `run` does (app::runHeadless, app::runWindow) in its own folder.
/// `alsoPrepare` runs before the game starts (an extra draw hooked to each frame, say).
inline SessionState runSession(const std::function<int(const app::Options&, const app::HeadlessExtras&)>& run,
                               const std::string& name, const std::string& script, std::uint64_t seed,
                               const std::function<void(engine::Engine&)>& alsoPrepare = {}) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() /
                       ("auraclash-session-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "session.txt") << script;

  app::Options options;
  options.dataDir = dir.string();
  options.script = (dir / "session.txt").string();
  options.seed = seed;
  options.language = "en";
  SessionState state;
  app::HeadlessExtras extras;
  extras.prepare = [&](engine::Engine& e) {
    e.setClock(std::make_shared<engine::ManualClock>());
    e.app().setDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
    e.app().screenWidth = 1280;
    e.app().screenHeight = 720;
    if (alsoPrepare) alsoPrepare(e);
  };
  extras.finish = [&](engine::Engine& e) {
    state.dump = engine::Script::dump(e, "");
    if (auto* game = core::GameManager::I()) {
      game->ResetNewMatch();
      state.nextMatch = "enemy " + std::to_string(game->npc) + " on map " + std::to_string(game->map);
    }
    return 0;
  };
  ::testing::internal::CaptureStdout();
  state.status = run(options, extras);
  const std::string output = ::testing::internal::GetCapturedStdout();
  if (state.status != 0) ADD_FAILURE() << name << " session failed:\n" << output;
  state.prefs = describe(engine::SqlitePrefsBackend((dir / "prefs.db").string()).loadAll());
  fs::remove_all(dir);
  return state;
}

/// The parts of two sessions that must agree, each with its own readable diff.
inline void expectSameGame(const SessionState& a, const SessionState& b) {
  EXPECT_EQ(a.dump, b.dump);
  EXPECT_EQ(a.prefs, b.prefs);
  EXPECT_EQ(a.nextMatch, b.nextMatch);
  EXPECT_FALSE(a.nextMatch.empty());
}

}  // namespace testsupport
