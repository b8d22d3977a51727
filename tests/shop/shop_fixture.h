#pragma once
// A headless run of the shop: the campaign run's managers with the store stand-in selling the
// shipped catalogue. The fighter collection's card reveal and unlock celebration are, each as a
// test chooses, recording stand-ins (the default), the collection's own dialogs, or missing (a
// pool entry whose template is not there), so that every way of showing a paid reward is tried.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/current_user.h"
#include "engine/resources.h"
#include "engine/sdk/store.h"
#include "heroes/reward/card_data.h"
#include "heroes/unlock/popup_unlock.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shop/iap/popup_iap.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/paths.h"

namespace testing_support {

/// Stands in for the card reveal: records each opening's cards and credits nothing.
class RevealStandIn : public shell::BaseDialog {
 public:
  std::vector<std::shared_ptr<heroes::RewardParams>> opened;
  void Setup(std::shared_ptr<shell::DialogParams> params) override {
    opened.push_back(std::dynamic_pointer_cast<heroes::RewardParams>(params));
  }
};

/// Stands in for the unlock celebration: records the fighters it was asked to celebrate.
class UnlockStandIn : public shell::BaseDialog {
 public:
  std::vector<int> fighters;
  void Setup(std::shared_ptr<shell::DialogParams> params) override {
    if (auto* p = dynamic_cast<heroes::PopupUnlockParams*>(params.get())) fighters.push_back(p->ID);
  }
};

inline const engine::sdk::PurchaseOutcome kBought{true, engine::sdk::PurchaseFailureReason::Unknown, "", 0.3};
inline const engine::sdk::PurchaseOutcome kDeclined{
    false, engine::sdk::PurchaseFailureReason::PaymentDeclined, "declined", 0.3};

/// What answers for one of the collection's dialogs.
enum class CollectionDialog { StandIn, Real, Missing };

struct ShopRunOptions {
  std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>();
  std::string prefsFile;
  CollectionDialog reveal = CollectionDialog::StandIn;  ///< the card reveal
  CollectionDialog unlock = CollectionDialog::StandIn;  ///< the unlock celebration
};

class ShopRun {
 public:
  explicit ShopRun(const TestFolder& folder, ShopRunOptions options = {}) : run(runOptions(folder, options)) {
    if (options.reveal == CollectionDialog::StandIn)
      reveal = &run.standInDialog<RevealStandIn>(core::DialogIndex::PopupShowReward);
    if (options.unlock == CollectionDialog::StandIn)
      unlock = &run.standInDialog<UnlockStandIn>(core::DialogIndex::PopupUnlock);
    if (options.reveal == CollectionDialog::Missing) run.withoutDialog(core::DialogIndex::PopupShowReward);
    if (options.unlock == CollectionDialog::Missing) run.withoutDialog(core::DialogIndex::PopupUnlock);
  }

  static CampaignRunOptions runOptions(const TestFolder& folder, const ShopRunOptions& o) {
    CampaignRunOptions c;
    c.disk = o.disk;
    c.prefsFile = o.prefsFile;
    c.storeFolder = &folder;
    engine::Resources resources(test::sourceAssets());
    c.products = engine::sdk::loadStoreCatalog(resources, "sdk/StoreProducts").products;
    return c;
  }

  shop::PopupIAP* openShop(shell::PopupIapParams::TypePopup panel) {
    auto* shop = dynamic_cast<shop::PopupIAP*>(shell::DialogManager::Show(
        core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(panel)));
    run.run(0.5);
    return shop;
  }
  template <typename T>
  T* open(core::DialogIndex id, std::shared_ptr<shell::DialogParams> params = nullptr) {
    auto* dialog = dynamic_cast<T*>(shell::DialogManager::Show(id, std::move(params)));
    run.run(0.2);
    return dialog;
  }
  /// The store answers the next purchase with `outcome`.
  void answer(const engine::sdk::PurchaseOutcome& outcome) { run.store->queuePurchase(outcome); }

  core::DataManager& data() { return *run.data; }
  engine::Preferences& prefs() { return run.engine.prefs(); }
  int pref(const std::string& key) { return prefs().getInt(key, 0); }
  core::CurrentUser& user() { return *core::CurrentUser::main(); }
  std::vector<shell::OwedRewards::Entry> owed() { return shell::OwedRewards(run.engine).Entries(); }

  CampaignRun run;
  RevealStandIn* reveal = nullptr;
  UnlockStandIn* unlock = nullptr;
};

/// The wallet's counts, to compare before and after.
struct Wallet {
  int coins = 0, gems = 0, tickets = 0, commonKeys = 0, epicKeys = 0, revivals = 0;
  static Wallet of(core::DataManager& d) {
    return {d.zeni(), d.diamond(), d.ticket_spin(), d.commonkey(), d.epickey(), d.freeRevival()};
  }
  Wallet operator-(const Wallet& o) const {
    return {coins - o.coins,           gems - o.gems,         tickets - o.tickets,
            commonKeys - o.commonKeys, epicKeys - o.epicKeys, revivals - o.revivals};
  }
  bool operator==(const Wallet&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Wallet& w) {
    return os << "{coins " << w.coins << ", gems " << w.gems << ", tickets " << w.tickets << ", common keys "
              << w.commonKeys << ", epic keys " << w.epicKeys << ", revivals " << w.revivals << "}";
  }
};

}  // namespace testing_support
