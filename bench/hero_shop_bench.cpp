// The fighter shop as a player has it open: every wallet or fragment change redraws the whole
// screen, the 15 roster cards and the selected fighter's panels and preview. Measured as the
// player causes it, through a wallet credit that raises the change.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_on_tables.h"
#include "engine/prefs.h"
#include "heroes/shop/shop_view.h"
#include "shell/ui/view_manager.h"

namespace {

// A player some way in: a few fighters owned, levelled and ranked, fragments on most cards.
struct ShopOpen : bench_support::GameOnTables {
  heroes::ShopView* shop = nullptr;
  ShopOpen() {
    auto& heroes = core::ConfigDataManager::configHeroData->records;
    for (size_t i = 0; i < heroes.size(); ++i) {
      if (i % 3 == 0) heroes[i].setUnlocked();
      e.prefs().setInt(heroes[i].saveKey + "level", static_cast<int>(i % 7) * 3);
      e.prefs().setInt("hero_" + std::to_string(i), static_cast<int>(i % 11));
    }
    e.prefs().setInt("ShopView", 2);  // the first visit's coach mark is over
    buildUi();
    shell::ViewManager::SwitchView(core::ViewIndex::ShopView);
    frames(10);
    shop = dynamic_cast<heroes::ShopView*>(shell::ViewManager::CurrentView());
  }
};

void BM_ShopRedrawOfItsFifteenCardsOnAWalletChange(benchmark::State& state) {
  ShopOpen s;
  if (!s.shop || s.shop->shopItems.size() != 15) {
    state.SkipWithError("the shop did not open with its 15 cards");
    return;
  }
  for (auto _ : state) s.data->AddZeni(1, "bench");
  state.SetItemsProcessed(state.iterations() * 15);
}
BENCHMARK(BM_ShopRedrawOfItsFifteenCardsOnAWalletChange)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
