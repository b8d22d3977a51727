// The spin-ticket offer over the store stand-in and the purchase facade: the fallback price
// without a store, a purchase answered to its buyer (the offer closes before the item-received
// dialog, which credits 5 tickets), a declined one, and a purchase the game stopped before
// granting, granted once at the next start through the product registry.
#include "heroes/casino/popup_ticket_spin.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/sdk/store.h"
#include "services/purchases/product_registry.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

using engine::sdk::PurchaseOutcome;
using testing_support::CampaignRun;
using testing_support::CampaignRunOptions;

const PurchaseOutcome kBought{true, engine::sdk::PurchaseFailureReason::Unknown, "", 0.3};
const PurchaseOutcome kDeclined{false, engine::sdk::PurchaseFailureReason::PaymentDeclined, "declined", 0.3};

CampaignRunOptions withStore(
    const testing_support::TestFolder& folder,
    std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>()) {
  CampaignRunOptions o;
  o.disk = std::move(disk);
  o.storeFolder = &folder;
  o.products = {{PopupTicketSpin::kProduct, "5 spin tickets", "", 0.99, "$0.99"}};
  return o;
}

PopupTicketSpin* open() {
  return dynamic_cast<PopupTicketSpin*>(shell::DialogManager::Show(core::DialogIndex::PopupTicketSpin));
}

TEST(TicketOffer, WithoutAStoreThePriceIsTheTemplatesText) {
  CampaignRun run;
  PopupTicketSpin* offer = open();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->txtCost->text(), offer->Usd);
  offer->OnBuy();
  run.run(1);
  EXPECT_EQ(run.data->ticket_spin(), 0);
  EXPECT_TRUE(offer->isShow) << "a purchase that cannot start leaves the offer open";
}

TEST(TicketOffer, ABoughtOfferClosesBeforeTheFiveTicketsArriveAndADeclinedOneGrantsNothing) {
  testing_support::TestFolder folder;
  CampaignRun run(withStore(folder));
  for (bool buy : {false, true}) {
    SCOPED_TRACE(buy ? "bought" : "declined");
    PopupTicketSpin* offer = open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->txtCost->text(), "$0.99") << "the store's price";
    run.store->queuePurchase(buy ? kBought : kDeclined);
    offer->OnBuy();
    run.run(1);
    if (!buy) {
      EXPECT_TRUE(offer->isShow);
      EXPECT_EQ(run.data->ticket_spin(), 0);
      shell::DialogManager::Hide();
      run.run(0.2);
      continue;
    }
    EXPECT_FALSE(offer->isShow);
    auto* reward = run.topDialog<shop::BuyZeniDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->typeItem, shop::BuyZeniDialog::TypeItem::TICKET_SPIN);
    EXPECT_EQ(reward->value, 5);
    EXPECT_FALSE(reward->offersVideo());
    run.run(2);
    EXPECT_EQ(run.data->ticket_spin(), 5);
    shell::DialogManager::Hide();
    run.run(0.2);
    EXPECT_FALSE(shell::DialogManager::CurrentDialog() && shell::DialogManager::CurrentDialog()->isShow)
        << "closing the reward goes back to the screen, not to the offer";
  }
}

TEST(TicketOffer, APurchaseStoppedBeforeItsGrantIsGrantedOnceAtTheNextStart) {
  testing_support::TestFolder folder;
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  {
    CampaignRun run(withStore(folder, disk));
    run.engine.setFocus(false);  // the store's screen is in front
    run.store->queuePurchase(kBought);
    open()->OnBuy();
    run.run(1);
    // The store has taken the money; the game stops before its answer reaches the buyer.
    ASSERT_EQ(run.store->pendingPurchases().size(), 1u);
    ASSERT_EQ(run.data->ticket_spin(), 0);
    disk = testing_support::killedAt(*disk);
  }
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    CampaignRun run(withStore(folder, disk));
    run.sceneLoaded();  // the saved game is there: the registry grants
    run.run(1);
    EXPECT_EQ(run.data->ticket_spin(), 5);
  }
}

TEST(TicketOffer, TheRegistryGrantsOnlyItsOwnProduct) {
  CampaignRun run;
  EXPECT_TRUE(services::ProductRegistry::global().Has(PopupTicketSpin::kProduct));
  EXPECT_FALSE(PopupTicketSpin::GrantProduct("auraclash.gems.tier1"));
  EXPECT_TRUE(services::ProductRegistry::global().Grant(PopupTicketSpin::kProduct));
  EXPECT_EQ(run.data->ticket_spin(), 5);
}

}  // namespace
}  // namespace heroes
