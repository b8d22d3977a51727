// The local leaderboard and the PvP lobby as the player meets them, on the SQLite store of a data
// folder: one drift step of the board (every generated player's points, the sort, the renumbering
// and the durable save), on the game's board of fifty and on stored boards of 1k, 10k and 100k
// entries; and the lobby's set-up to walk-in (the player's entry read, the drift check, the
// tickets, the board's list reloaded and the player's card).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/menus_setup.h"
#include "core/profile/current_user.h"
#include "core/time/true_time.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "modes/leaderboard/flag_manager.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "modes/leaderboard/leaderboard_register.h"
#include "modes/pvp/pvp_view.h"
#include "shell/ui/view_manager.h"

namespace {

struct Lobby {
  std::filesystem::path dir;
  engine::Engine e;
  modes::FLeaderBoardManager* board = nullptr;

  explicit Lobby(const char* name) {
    dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    e.setPrefs(std::make_shared<engine::Preferences>(
        std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string())));
    bench::startMenus(e);
    engine::Templates::of(e).instantiate("ui/UIRoot");
    modes::InitLeaderBoard(nullptr);
    board = e.findFirst<modes::FLeaderBoardManager>();
    for (int i = 0; i < 3; ++i) e.step(1.0 / 60);
  }
  ~Lobby() {
    core::CurrentUser::setMain(nullptr);
    core::ConfigDataManager::Clear();
    core::TrueTime::ResetForNewRun();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  /// A stored board of `entries` players (pool records repeated), as a long-kept save may hold.
  void growBoard(int entries) {
    auto& pool = modes::FlagManager::I()->cachedFakeUsers;
    auto& list = board->flbTable.playerInfos;
    while (static_cast<int>(list.size()) < entries)
      list.push_back(std::make_shared<modes::PlayerInfo>(*pool[list.size() % pool.size()]));
    list.resize(static_cast<size_t>(entries));
  }
};

void BM_LeaderboardDriftStep(benchmark::State& state) {
  Lobby lobby("auraclash-bench-drift");
  if (!lobby.board) {
    state.SkipWithError("no leaderboard");
    return;
  }
  lobby.growBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) lobby.board->AddScore(100);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeaderboardDriftStep)
    ->Arg(modes::FLeaderBoardManager::kBoardSize)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PvpLobbySetupToWalkIn(benchmark::State& state) {
  Lobby lobby("auraclash-bench-lobby");
  shell::ViewManager::SwitchView(core::ViewIndex::PvpView);
  for (int i = 0; i < 30; ++i) lobby.e.step(1.0 / 60);
  bench::runScreenVisits(state, dynamic_cast<modes::PvpView*>(shell::ViewManager::CurrentView()), "the lobby did not show");
}
BENCHMARK(BM_PvpLobbySetupToWalkIn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
