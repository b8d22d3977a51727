#include "shell/rewards/rewards_register.h"

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shell/rewards/owed_rewards.h"

namespace shell {

namespace {
/// The purchase facade the registry was last given to.
struct GrantsInstalled {
  engine::Handle<services::InAppManager> on;
};
}  // namespace

void registerRewards(engine::Engine& engine) {
  engine.sceneLoaded.add([&engine](int) {
    OwedRewards::CreditLeftOver(engine);
    // Grants need the saved game: until it is loaded the store keeps what it holds.
    auto* data = engine.findFirst<core::DataManager>();
    auto* iap = services::InAppManager::Instance();
    if (!data || !data->saveData || !iap) return;
    auto* installed = engine.service<GrantsInstalled>();
    if (!installed) installed = &engine.setService(std::make_shared<GrantsInstalled>());
    if (installed->on.get() == iap) return;
    installed->on = iap;
    services::ProductRegistry::global().InstallOn(*iap);
  });
}

}  // namespace shell
