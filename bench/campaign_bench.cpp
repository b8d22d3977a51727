// The world map as the player meets it: the pooled screen set up and walked in (the chapter
// carousel, the shown chapter's fifteen levels and the star track read from the saved progress),
// and its first build from the level-group templates.
#include <benchmark/benchmark.h>

#include "bench/game_on_tables.h"
#include "engine/templates/templates.h"
#include "modes/campaign/select_map_view.h"
#include "shell/ui/view_manager.h"

namespace {

// A player in the middle of the campaign: five chapters behind, the sixth half played, every
// level won with some stars on Easy and a few on Hard.
struct MidCampaign : bench_support::GameOnTables {
  MidCampaign() {
    data->setMapCurrent(5);
    data->setLevelCurrent(7);
    for (int chapter = 0; chapter <= 5; ++chapter)
      for (int level = 0; level < (chapter < 5 ? 15 : 8); ++level) {
        data->OnUnlockedLevel(level, 0, chapter);
        if (chapter < 5 || level < 7) data->SetCompletedLevel(level, 0, chapter);
        for (int star = 0; star < 1 + level % 3; ++star) data->SetStarLevel(level, 0, chapter, star);
        if (level % 4 == 0) data->SetStarLevel(level, 1, chapter, 0);
      }
    buildUi();
  }
  modes::SelectMapView* mapShown() {
    shell::ViewManager::SwitchView(core::ViewIndex::SelectMapView);
    for (int i = 0; i < 10; ++i) e.step(1.0 / 60);
    return dynamic_cast<modes::SelectMapView*>(shell::ViewManager::CurrentView());
  }
};

void BM_WorldMapSetupToWalkIn(benchmark::State& state) {
  MidCampaign game;
  modes::SelectMapView* map = game.mapShown();
  if (!map) {
    state.SkipWithError("the world map did not show");
    return;
  }
  for (auto _ : state) {
    map->Setup(nullptr);
    map->WalkedIn();
    map->WalkedOut();
  }
}
BENCHMARK(BM_WorldMapSetupToWalkIn)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WorldMapFirstBuild(benchmark::State& state) {
  MidCampaign game;
  auto& templates = engine::Templates::of(game.e);
  for (auto _ : state) {
    engine::SceneObject* view = templates.instantiate("ui/Views/SelectMapView");
    if (!view) {
      state.SkipWithError("no world map template");
      return;
    }
    state.PauseTiming();
    game.e.destroy(view);
    game.e.step(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WorldMapFirstBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
