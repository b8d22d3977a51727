// The piggy bank on the real dialog framework, the purchase facade and the store stand-in: the
// jar's three ranks, the purchase granted only on a verified answer, the once-a-day rule, a
// purchase the game stopped before granting (granted once at the next start through the product
// registry), and the dialog's subscriptions and debug key.
#include "shop/piggy/piggy_bank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/prefs.h"
#include "engine/sdk/store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/purchases/product_registry.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/warning_dialog.h"
#include "shell/localization/localize_mono.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/support/campaign_fixture.h"

namespace shop {
namespace {

using core::DialogIndex;
using engine::sdk::PurchaseOutcome;

const PurchaseOutcome kBought{true, engine::sdk::PurchaseFailureReason::Unknown, "", 0.3};
const PurchaseOutcome kDeclined{false, engine::sdk::PurchaseFailureReason::PaymentDeclined, "declined", 0.3};

// The options keep a pointer to the folder, so the caller's folder has to outlive the run; the
// tests declare it first. The disk is shared: giving the same one to two runs lets the second read
// what the first saved.
testing_support::CampaignRunOptions withStore(const testing_support::TestFolder& folder,
                                              std::shared_ptr<engine::MemoryPrefsBackend> disk) {
  testing_support::CampaignRunOptions o;
  o.disk = std::move(disk);
  o.storeFolder = &folder;
  for (const std::string& id : kPiggyProducts)
    o.products.push_back({id, "Piggy bank", "", 1.99, "$1.99", true});
  return o;
}

/// One run of the game with a store, its jar at a rank with a content.
struct PiggyRun {
  // A default argument is evaluated at each call, so a run that is given no disk gets an empty one
  // of its own.
  explicit PiggyRun(
      const testing_support::TestFolder& folder,
      std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>())
      : run(withStore(folder, std::move(disk))) {}

  // The order matters. The rank is set first, the reset then brings the jar's figures in line with
  // it, and only then is the content written, or the reset would overwrite it. A negative content
  // means full: at rank 0, -1 gives 2500. The save lets a later run on the same disk find this
  // jar.
  void setJar(int rank, int content) {
    core::PiggyBankData& jar = run.data->piggyBankData;
    jar.iRank = rank;
    run.data->ResetPiggyBank();
    jar.isScore = content < 0 ? jar.isScoreFull : content;
    run.data->SavePiggyBankData();
  }
  // Runs long enough for the walk-in to end, so callers get a dialog that is ready to use, or null
  // if another type came up.
  PopupPiggybank* open() {
    auto* dialog = dynamic_cast<PopupPiggybank*>(shell::DialogManager::Show(DialogIndex::DialogBigBank));
    run.run(2.5);
    return dialog;
  }
  /// Buys with the store answering `outcome`, and waits for the answer.
  void buy(PopupPiggybank& dialog, const PurchaseOutcome& outcome) {
    // The answer is queued before the button is pressed, so that the store has it when the
    // purchase starts.
    run.store->queuePurchase(outcome);
    dialog.OnBuyPiggy();
    run.run(1);
  }
  // A reference to the live data, not a snapshot: after a purchase it reads the new rank.
  const core::PiggyBankData& jar() { return run.data->piggyBankData; }

  testing_support::CampaignRun run;
};

TEST(PiggyBank, BuyingAFullJarPaysItsGemsAndMovesToTheNextRank) {
  struct Case {
    int rank;
    const char* title;
    int gems;
    int nextRank, nextStart, nextFull;
  };
  // The gems paid equal the full size of the rank just bought, and the ranks form a ring: 0 leads
  // to 1, 1 to 2, and 2 back to 0, whose new jar starts at 500 of 2500.
  for (const Case c :
       {Case{0, "Bronze Piggy Bank", 2500, 1, 1300, 5200}, Case{1, "Silver Piggy Bank", 5200, 2, 2500, 10000},
        Case{2, "Golden Piggy Bank", 10000, 0, 500, 2500}}) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    testing_support::TestFolder folder;
    PiggyRun p(folder);
    p.setJar(c.rank, -1);
    PopupPiggybank* dialog = p.open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->objNoteBuy->activeSelf()) << "full";
    EXPECT_EQ(dialog->txtTitle->text(), c.title);
    EXPECT_EQ(dialog->txtBuy->text(), "$1.99") << "the store's price";
    const int before = p.run.data->diamond();
    p.buy(*dialog, kBought);
    auto* gems = p.run.topDialog<BuyZeniDialog>();
    ASSERT_NE(gems, nullptr) << "the gems come through the item-received dialog";
    EXPECT_EQ(gems->txtValue->text(), "x" + std::to_string(c.gems));
    EXPECT_FALSE(gems->offersVideo());
    // The gems are counted only after the item-received dialog has had time to pay them.
    p.run.run(2);
    EXPECT_EQ(p.run.data->diamond() - before, c.gems);
    EXPECT_EQ(p.jar().iRank, c.nextRank);
    EXPECT_EQ(p.jar().isCurrenScore, c.nextStart);
    EXPECT_EQ(p.jar().isScoreFull, c.nextFull);
    // The new jar's content begins at its start value, not at 0 and not at what the old jar held.
    EXPECT_EQ(p.jar().isScore, c.nextStart);
    EXPECT_TRUE(p.run.data->isBuyPiggy());

    shell::DialogManager::Hide();  // the gems dialog; the jar's walks in again
    p.run.run(0.5);
    // The closed gems dialog lets the jar's dialog redraw itself. It already shows the next rank's
    // figures, but the button stays locked because today's purchase is used up.
    EXPECT_EQ(dialog->txtBuy->text(), "Complete");
    EXPECT_EQ(dialog->txtTitle->text(), "PIGGY BANK");
    EXPECT_FALSE(dialog->btnBuy->interactable) << "once a day";
    EXPECT_EQ(dialog->txtCurrenScore->text(), std::to_string(c.nextStart));
    EXPECT_EQ(dialog->txtMaxScore->text(), std::to_string(c.nextFull));
  }
}

TEST(PiggyBank, AJarNotFullWarnsAndBuysNothing) {
  testing_support::TestFolder folder;
  PiggyRun p(folder);
  // 100 short of the 2500 that fill rank 0, so the refusal is tested close to the limit.
  p.setJar(0, 2400);
  PopupPiggybank* dialog = p.open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtLable->text(), shell::localizationOf(p.run.engine).localize("Piggy.KeepFighting"));
  // Pressed directly and without a queued answer, since the press must stop before it reaches the
  // store.
  dialog->OnBuyPiggy();
  p.run.run(1);
  // The warning is a window of its own and not the current dialog, so it is looked up by its path.
  engine::SceneObject* toast =
      shell::DialogManager::Existing()->FindSingleWindow(shell::DialogManager::kWarningPath);
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->activeSelf());
  EXPECT_EQ(toast->getComponent<shell::WarningDialog>()->txtTile->text(),
            shell::localizationOf(p.run.engine).localize("Piggy.NotFull"));
  EXPECT_TRUE(p.run.store->pendingPurchases().empty());
  EXPECT_EQ(p.jar().iRank, 0);
  EXPECT_TRUE(dialog->btnBuy->interactable);
}

TEST(PiggyBank, ADeclinedPurchaseGrantsNothingAndTheButtonWorksAgain) {
  testing_support::TestFolder folder;
  PiggyRun p(folder);
  p.setJar(1, -1);
  PopupPiggybank* dialog = p.open();
  ASSERT_NE(dialog, nullptr);
  const int before = p.run.data->diamond();
  // The steps of buy() are written out here because that helper runs a second at once, and the
  // button has to be checked before the answer comes.
  p.run.store->queuePurchase(kDeclined);
  dialog->OnBuyPiggy();
  EXPECT_FALSE(dialog->btnBuy->interactable) << "while the store asks";
  p.run.run(2);
  EXPECT_TRUE(dialog->btnBuy->interactable);
  EXPECT_EQ(p.run.data->diamond(), before);
  EXPECT_EQ(p.jar().iRank, 1);
  // A declined purchase does not use up the day, so the player may try again.
  EXPECT_FALSE(p.run.data->isBuyPiggy());
  EXPECT_EQ(p.run.topDialog<PopupPiggybank>(), dialog);
}

// Bought in the store, then the game stops before the answer reaches it: the next start grants
// the jar through the product registry once the saved game is loaded, and only once.
TEST(PiggyBank, APurchaseStoppedBeforeItsGrantIsGrantedOnceAtTheNextStart) {
  // Two things outlive each run below: this folder, where the store keeps its pending purchase,
  // and the disk with the saved game. All three runs share both.
  testing_support::TestFolder folder;
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  int gemsBefore = 0;
  {
    PiggyRun first(folder, disk);
    first.setJar(0, -1);
    gemsBefore = first.run.data->diamond();
    PopupPiggybank* dialog = first.open();
    ASSERT_NE(dialog, nullptr);
    // Without focus the answer is held back: a second later the purchase is still pending and the
    // rank unchanged.
    first.run.engine.setFocus(false);  // the store's screen is in front
    first.run.store->queuePurchase(kBought);
    dialog->OnBuyPiggy();
    first.run.run(1);
    // Asserted rather than expected, because if the grant had already happened the later runs
    // would prove nothing.
    ASSERT_EQ(first.run.store->pendingPurchases().size(), 1u);
    ASSERT_EQ(first.jar().iRank, 0);
    // Killed here.
  }
  {
    PiggyRun second(folder, disk);
    EXPECT_EQ(second.run.data->diamond(), gemsBefore) << "nothing granted before the saved game is loaded";
    // The scene load is what sets off the waiting grant: 2500 gems for the full rank 0 jar, which
    // then becomes rank 1 with 1300 in it.
    second.run.sceneLoaded();
    EXPECT_EQ(second.run.data->diamond() - gemsBefore, 2500);
    EXPECT_EQ(second.jar().iRank, 1);
    EXPECT_EQ(second.jar().isScore, 1300);
    EXPECT_TRUE(second.run.data->isBuyPiggy());
    EXPECT_TRUE(second.run.store->pendingPurchases().empty());
    // Repeats the trigger within the same run; the third run below repeats it after a fresh start
    // from the same disk.
    second.run.sceneLoaded();
    EXPECT_EQ(second.run.data->diamond() - gemsBefore, 2500);
  }
  PiggyRun third(folder, disk);
  third.run.sceneLoaded();
  third.run.run(1);
  EXPECT_EQ(third.run.data->diamond() - gemsBefore, 2500) << "granted once";
  EXPECT_EQ(third.jar().iRank, 1);
}

TEST(PiggyBank, TheRegistryKnowsTheJarsAndRefusesWhatItDoesNotKnow) {
  testing_support::TestFolder folder;
  PiggyRun p(folder);
  const auto& registry = services::ProductRegistry::global();
  for (const std::string& id : kPiggyProducts) EXPECT_TRUE(registry.Has(id)) << id;
  EXPECT_FALSE(registry.Grant("auraclash.unknown.product"));
  // Product names count ranks from 1 and the data from 0, so rank2 gives 1. A product that is no
  // jar gives -1.
  EXPECT_EQ(PiggyRankOfProduct("auraclash.piggybank.rank2"), 1);
  EXPECT_EQ(PiggyRankOfProduct("auraclash.gems.tier1"), -1);
}

// The dialog walks in again whenever a dialog above it closes; its wallet subscription is one per
// opening, and none is left once it is closed.
TEST(PiggyBank, OneWalletSubscriptionPerOpeningAndNoneAfterClosing) {
  testing_support::TestFolder folder;
  PiggyRun p(folder);
  // Taken as a baseline because the run may have listeners of its own; only the difference belongs
  // to the dialog.
  const size_t before = p.run.data->OnItemChange.size();
  PopupPiggybank* dialog = p.open();
  ASSERT_NE(dialog, nullptr);
  // Three returns to the top. Subscribing at each walk-in would leave four listeners more than
  // before instead of one.
  for (int i = 0; i < 3; ++i) {
    shell::DialogManager::Show(DialogIndex::MessageDialog,
                               std::make_shared<shell::MessageDialogParams>("above"));
    shell::DialogManager::Hide();
  }
  EXPECT_EQ(p.run.data->OnItemChange.size(), before + 1);
  dialog->OnBack();
  p.run.run(0.5);
  EXPECT_EQ(p.run.data->OnItemChange.size(), before);
}

TEST(PiggyBank, TheFillKeyWorksInDebugBuildsOnly) {
  testing_support::TestFolder folder;
  PiggyRun p(folder);
  p.setJar(0, 600);
  ASSERT_NE(p.open(), nullptr);
  auto& input = engine::Input::of(p.run.engine);
  // One press and release, with a short run after each so that the game sees both changes.
  input.setKey("K", true);
  p.run.run(0.05);
  input.setKey("K", false);
  p.run.run(0.05);
#ifndef NDEBUG
  // A single press adds 1000 once: 600 becomes 1600, still below the 2500 of a full jar, so the
  // limit plays no part.
  EXPECT_EQ(p.jar().isScore, 1600);
#else
  EXPECT_EQ(p.jar().isScore, 600);
#endif
}

}  // namespace
}  // namespace shop
