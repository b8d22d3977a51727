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

#include "bench/game_on_tables.h"
#include "engine/prefs.h"
#include "modes/leaderboard/flag_manager.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "modes/leaderboard/leaderboard_register.h"
#include "modes/pvp/pvp_view.h"
#include "shell/ui/view_manager.h"

namespace {

// The data folder of one benchmark run, made before the game opens its store there.
struct DataFolder {
  std::filesystem::path dir;
  explicit DataFolder(const char* name)
      : dir(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::shared_ptr<engine::Preferences> store() const {
    return std::make_shared<engine::Preferences>(
        std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string()));
  }
};

struct Lobby : DataFolder, bench_support::GameOnTables {
  modes::FLeaderBoardManager* board = nullptr;

  explicit Lobby(const char* name) : DataFolder(name), GameOnTables(store()) {
    buildUi();
    modes::InitLeaderBoard(nullptr);
    board = e.findFirst<modes::FLeaderBoardManager>();
    frames(3);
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
  lobby.frames(30);
  auto* view = dynamic_cast<modes::PvpView*>(shell::ViewManager::CurrentView());
  if (!view) {
    state.SkipWithError("the lobby did not show");
    return;
  }
  for (auto _ : state) {
    view->Setup(nullptr);
    view->WalkedIn();
    view->WalkedOut();
  }
}
BENCHMARK(BM_PvpLobbySetupToWalkIn)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
