// The fighter shop as a player has it open: every wallet or fragment change redraws the whole
// screen, the 15 roster cards and the selected fighter's panels and preview. Measured as the
// player causes it, through a wallet credit that raises the change.
#include <benchmark/benchmark.h>

#include <memory>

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
#include "heroes/shop/shop_view.h"
#include "modes/modes.h"
#include "shell/shell.h"
#include "shell/ui/view_manager.h"
#include "shop/shop.h"

namespace {

// A player some way in: a few fighters owned, levelled and ranked, fragments on most cards.
struct ShopOpen {
  engine::Engine e;
  core::DataManager* data = nullptr;
  heroes::ShopView* shop = nullptr;
  ShopOpen() {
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
    auto& heroes = core::ConfigDataManager::configHeroData->records;
    for (size_t i = 0; i < heroes.size(); ++i) {
      if (i % 3 == 0) heroes[i].setUnlocked();
      e.prefs().setInt(heroes[i].saveKey + "level", static_cast<int>(i % 7) * 3);
      e.prefs().setInt("hero_" + std::to_string(i), static_cast<int>(i % 11));
    }
    e.prefs().setInt("ShopView", 2);  // the first visit's coach mark is over
    engine::Templates::of(e).instantiate("ui/UIRoot");
    for (int i = 0; i < 3; ++i) e.step(1.0 / 60);
    shell::ViewManager::SwitchView(core::ViewIndex::ShopView);
    for (int i = 0; i < 10; ++i) e.step(1.0 / 60);
    shop = dynamic_cast<heroes::ShopView*>(shell::ViewManager::CurrentView());
  }
  ~ShopOpen() {
    core::CurrentUser::setMain(nullptr);
    core::ConfigDataManager::Clear();
    core::TrueTime::ResetForNewRun();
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
BENCHMARK(BM_ShopRedrawOfItsFifteenCardsOnAWalletChange)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
