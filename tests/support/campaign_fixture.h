#pragma once
// A headless run with what the campaign screens and reward dialogs stand on: the game clock and
// the profile (lives), the game manager, a loaded saved game over the shipped data tables, the ad
// facade and the UI root with its screen and dialog managers. Its storage may outlive the run, as
// a device's does across a stop and a restart; with a store folder it also has the store
// stand-in and the purchase facade, whose pending purchases live in that folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
#include "core/tables/config_data_manager.h"
#include "core/time/life_system_task.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/receipt.h"
#include "engine/sdk/store.h"
#include "engine/templates/templates.h"
#include "engine/time.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "services/purchases/in_app_manager.h"
#include "shell/rewards/rewards_register.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_pooling.h"
#include "shell/ui/view_manager.h"
#include "tests/support/device_storage.h"
#include "tests/support/scratch.h"

namespace testing_support {

/// A folder unique to this process and test, removed when it goes.
using TestFolder = testsupport::ScratchFolder;

struct CampaignRunOptions {
  std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>();
  /// A real preferences file instead of the disk above (a run another process may kill).
  std::string prefsFile;
  /// Where the store stand-in keeps its pending purchases and key; none: no store at all.
  const TestFolder* storeFolder = nullptr;
  /// The products the store sells and the facade registers.
  std::vector<engine::sdk::CatalogProduct> products;
};

class CampaignRun {
 public:
  explicit CampaignRun(CampaignRunOptions options = {}) : options_(std::move(options)) {
    core::TrueTime::ResetForNewRun();
    shell::ViewManager::stackView.clear();
    core::MapSelection::LevelSelected = -1;
    core::MapSelection::MapSelected = -1;
    engine.setClock(clock);
    if (options_.prefsFile.empty())
      engine.setPrefs(std::make_shared<engine::Preferences>(std::make_unique<DeviceStorage>(options_.disk)));
    else
      engine.setPrefs(std::make_shared<engine::Preferences>(
          std::make_unique<engine::SqlitePrefsBackend>(options_.prefsFile)));
    core::ConfigDataManager::Clear();
    core::ConfigDataManager::RegisterLoaders(engine.resources());
    for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
      core::ConfigDataManager::LoadTable(engine.resources(), i);
    shell::registerRewards(engine);
    if (options_.storeFolder) startStore();
    engine.createObject("TrueTime").addComponent<core::TrueTime>();
    engine.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
    game = &engine.createObject("GameManager").addComponent<core::GameManager>();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    ads = &engine.createObject("AdsManager").addComponent<services::AdsManager>();
    if (options_.storeFolder) {
      iap = &engine.createObject("InAppManager").addComponent<services::InAppManager>();
      for (const auto& p : options_.products) iap->ListSkuCurrent.push_back(p.id);
    }
    root = engine::Templates::of(engine).instantiate("ui/UIRoot");
    run(0.5);
  }
  ~CampaignRun() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
    core::ConfigDataManager::Clear();
    shell::ViewManager::stackView.clear();
    core::MapSelection::LevelSelected = -1;
    core::MapSelection::MapSelected = -1;
  }

  /// Frames of `step` seconds, the device clock moving with them.
  void run(double seconds, double step = 1.0 / 60.0) {
    const int frames = std::max(1, static_cast<int>(seconds / step + 0.5));
    for (int i = 0; i < frames; ++i) {
      clock->advanceSeconds(step);
      engine.step(step);
    }
  }
  /// A scene has loaded, as the boot chain's next scene does.
  void sceneLoaded() { engine.sceneLoaded.raise(2); }

  core::LifeSystemTask& lives() { return *core::CurrentUser::main()->lifeSystem; }
  void setLives(int lives) { this->lives().AddLife(lives - core::LifeSystemTask::LifeCurrent()); }

  /// The dialog on top, as its type, or null.
  template <typename T>
  T* topDialog() const {
    shell::BaseDialog* top = shell::DialogManager::CurrentDialog();
    return top && top->isShow ? dynamic_cast<T*>(top) : nullptr;
  }
  /// A recording stand-in in the dialog pool's entry for a dialog of a layer not built here.
  template <typename T>
  T& standInDialog(core::DialogIndex id) {
    auto* pool = shell::DialogManager::Existing()->dialog_Pool.get();
    auto& o = engine.createObject(shell::dialogTemplateName(id), pool->tfParent.get());
    auto& d = o.addComponent<T>();
    o.setActive(false);
    pool->Find(shell::dialogTemplateName(id))->tfSpawned = &o;
    return d;
  }
  /// The dialog's pool entry names a template that is not there, as in a build without it.
  void withoutDialog(core::DialogIndex id) {
    shell::UIPoolObject* entry =
        shell::DialogManager::Existing()->dialog_Pool->Find(shell::dialogTemplateName(id));
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(entry->tfSpawned) << "already built";
    entry->prefabName = "Missing/" + entry->prefabName;
  }
  template <typename T>
  T& standInView(core::ViewIndex id) {
    auto* pool = shell::ViewManager::Existing()->view_Pool.get();
    auto& o = engine.createObject(shell::viewTemplateName(id), pool->tfParent.get());
    auto& v = o.addComponent<T>();
    o.setActive(false);
    pool->Find(shell::viewTemplateName(id))->tfSpawned = &o;
    return v;
  }

  engine::LogCapture quiet;  // the start-up chatter of the wallet, the tables and the ads
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1798761600000, 0);
  engine::Engine engine;
  core::GameManager* game = nullptr;
  core::DataManager* data = nullptr;
  services::AdsManager* ads = nullptr;
  services::InAppManager* iap = nullptr;
  engine::sdk::Store* store = nullptr;
  engine::SceneObject* root = nullptr;

 private:
  void startStore() {
    engine.setService(std::make_shared<engine::sdk::Analytics>(engine));
    engine::sdk::StoreSettings settings;
    settings.catalog.products = options_.products;
    settings.pendingFile = options_.storeFolder->file("store/pending.json");
    settings.receiptKey =
        engine::sdk::LocalReceiptSigner::loadOrCreateKey(options_.storeFolder->file("receipt-key"));
    settings.confirmInOverlay = false;
    store = &engine.setService(std::make_shared<engine::sdk::Store>(engine, settings));
    engine.createObject("NubrixAnalyticsManager")
        .addComponent<services::NubrixAnalyticsManager>()
        .InitializeNubrix();
  }
  CampaignRunOptions options_;
};

}  // namespace testing_support
