// The chapter star track on the world map, over the real frameworks, the item-received dialog,
// the purchase facade and the store stand-in: what each cell shows for the chapter's stars, the
// free and premium claims (each once), the premium track bought per chapter only on a verified
// answer, and a purchase the game stopped before granting.
#include "modes/campaign/reward_star.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdk/store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "modes/campaign/select_map_view.h"
#include "shell/dialogs/common_dialogs.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/support/campaign_fixture.h"

namespace modes {
namespace {

using engine::sdk::PurchaseOutcome;

const PurchaseOutcome kBought{true, engine::sdk::PurchaseFailureReason::Unknown, "", 0.3};
const PurchaseOutcome kDeclined{false, engine::sdk::PurchaseFailureReason::PaymentDeclined, "declined", 0.3};
// Chapter 0 sells this product; the other chapters opened in these tests, 1, 3 and 4, sell the one
// below.
constexpr const char* kFirstProduct = "auraclash.startrack.first";
constexpr const char* kOtherProduct = "auraclash.startrack";

// The options keep only a pointer to the folder, so it must outlive the run; each test declares it
// first.
testing_support::CampaignRunOptions withStore(const testing_support::TestFolder& folder,
                                              std::shared_ptr<engine::MemoryPrefsBackend> disk) {
  testing_support::CampaignRunOptions o;
  o.disk = std::move(disk);
  o.storeFolder = &folder;
  // The price text differs from the number, 1.99 against "$1.49", so the label shows which of the
  // two the panel displays. The two products also differ in price, which tells which one a chapter
  // sells.
  o.products.push_back({kFirstProduct, "Star track", "", 1.99, "$1.49", true});
  o.products.push_back({kOtherProduct, "Star track", "", 2.99, "$2.49", true});
  return o;
}

/// One run of the game with the world map shown and a store.
struct TrackRun {
  // Starts on an empty disk unless one is passed in. Two runs given the same disk and folder act
  // as two starts of one installation.
  explicit TrackRun(
      const testing_support::TestFolder& folder,
      std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>())
      : run(withStore(folder, std::move(disk))) {
    shell::ViewManager::SwitchView(core::ViewIndex::SelectMapView);
    run.run(1);
    // Null when the world map is not the view on screen after the switch, which is why a test may
    // check map before using it.
    map = dynamic_cast<SelectMapView*>(shell::ViewManager::CurrentView());
  }
  /// Stars of a chapter, earned level by level on Easy.
  void earn(int chapter, int stars) {
    // Fills three stars per level before moving on: 10 stars complete levels 0 to 2 and put one on
    // level 3.
    for (int n = 0; n < stars; ++n) run.data->SetStarLevel(n / 3, 0, chapter, n % 3);
  }
  /// The panel on the chapter, opened from the world map's button.
  RewardStar* open(int chapter) {
    // The chapter has to be chosen before the button is pressed, because the panel opens for the
    // map's current chapter. The 0.6 s wait covers the half-second fill of the bars.
    map->idMap = chapter;
    map->CheckNoteStar();
    map->OnRewardStar();
    run.run(0.6);
    return map->rewardStar ? map->rewardStar->getComponent<RewardStar>() : nullptr;
  }
  CellRewardStar& cell(RewardStar& panel, int i) { return *panel.CellReward.at(static_cast<size_t>(i)); }
  core::RewardStarData& saved(int chapter) { return run.data->rewardStar.at(static_cast<size_t>(chapter)); }
  /// Buys with the store answering `outcome`, and waits for the answer.
  void buy(RewardStar& panel, const PurchaseOutcome& outcome) {
    // Queued before the purchase starts, so that the store already has its answer when the request
    // arrives.
    run.store->queuePurchase(outcome);
    panel.UnlockPorvil();
    run.run(1);
  }
  /// Lets the item-received dialog credit and closes it.
  void takeGems() {
    // The gems are credited while the dialog is open, so the wait has to come before the hide.
    run.run(2);
    shell::DialogManager::Hide();
    run.run(0.5);
  }
  testing_support::CampaignRun run;
  SelectMapView* map = nullptr;
};

// An empty handle counts as not shown.
bool shown(const engine::Handle<engine::SceneObject>& o) {
  return o && o->activeSelf();
}

TEST(StarTrack, TenStarsOpenOnlyTheFirstOfCellsAtNineEighteenAndTwentySeven) {
  testing_support::TestFolder folder;
  TrackRun t(folder);
  ASSERT_NE(t.map, nullptr);
  auto& cells = core::ConfigDataManager::configStarReward->MapId[0].Reward;
  ASSERT_GE(cells.size(), 3u);
  // Sets thresholds of 9, 18 and 27 before the panel opens, so that the numbers below do not
  // depend on the shipped table.
  for (int i = 0; i < 3; ++i) cells[static_cast<size_t>(i)].starUnlock = 9 * (i + 1);
  t.earn(0, 10);
  RewardStar* panel = t.open(0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->intStar, 10);
  struct Expect {
    bool open;
    float fill;
    const char* progress;
    const char* hint;
  };
  // The bar is capped while the text is not: 10 of 9 stars fills it to 1.0 but reads "10/9". Below
  // the threshold the bar is the plain share, 10/18 or about 0.56.
  const Expect expected[] = {{true, 1.0f, "10/9", "Collect 9 stars to receive rewards"},
                             {false, 10.0f / 18, "10/18", "Collect 18 stars to receive rewards"},
                             {false, 10.0f / 27, "10/27", "Collect 27 stars to receive rewards"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const Expect& e = expected[i];
    CellRewardStar& c = t.cell(*panel, i);
    EXPECT_EQ(t.saved(0).lstCell[static_cast<size_t>(i)].isUnlock, e.open);
    EXPECT_NEAR(c.imgProcess->fillAmount, e.fill, 1e-4) << "tweened there in half a second";
    EXPECT_EQ(c.imgProcess->sprite, e.open ? c.sprProcesYelow : c.sprProcesBlue);
    EXPECT_EQ(c.txtProcess->text(), e.progress);
    EXPECT_EQ(c.txtCelll->text(), e.hint);
    EXPECT_EQ(c.txtMocStar->text(), std::to_string(9 * (i + 1)));
    EXPECT_EQ(c.btnFree->interactable, e.open);
    EXPECT_EQ(shown(c.imgLockButtonFree), !e.open);
    // The premium lock opens only when the cell has its stars and the track is bought, so it shows
    // on all three cells here.
    EXPECT_TRUE(shown(c.imgLockButtonIap)) << "not bought";
    EXPECT_EQ(shown(c.objTargetFree), e.open);
    EXPECT_EQ(shown(c.objTargetIap), e.open) << "pointed at whether bought or not";
  }
  EXPECT_EQ(panel->txtBuyIap->text(), "$1.49") << "the store's price of chapter 0's product";
  EXPECT_TRUE(panel->btnBuyIap->interactable);
}

TEST(StarTrack, AFreeRewardIsTakenOnceThroughTheItemReceivedDialog) {
  testing_support::TestFolder folder;
  TrackRun t(folder);
  t.earn(0, 15);
  RewardStar* panel = t.open(0);
  ASSERT_NE(panel, nullptr);
  // Noted before any claim, so the differences below count only what this test has paid out.
  const int gems = t.run.data->diamond();
  const int value = core::ConfigDataManager::configStarReward->MapId[0].Reward[0].valueGemFree;
  panel->OnClaimFree(1);  // closed: nothing
  EXPECT_EQ(t.run.topDialog<shell::BaseDialog>(), nullptr);
  panel->OnClaimFree(0);
  auto* dialog = t.run.topDialog<shop::BuyZeniDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtValue->text(), "x" + std::to_string(value));
  EXPECT_FALSE(dialog->offersVideo());
  // The claim is already marked while the dialog is still open, before takeGems gives it time to
  // credit the gems.
  EXPECT_TRUE(t.saved(0).lstCell[0].isclaim);
  EXPECT_TRUE(t.saved(0).lstCell[0].isLastTrans);
  EXPECT_TRUE(shown(t.cell(*panel, 0).imgTick));
  EXPECT_FALSE(shown(t.cell(*panel, 0).objTargetFree));
  t.takeGems();
  EXPECT_EQ(t.run.data->diamond() - gems, value);
  panel->OnClaimFree(0);
  EXPECT_EQ(t.run.topDialog<shell::BaseDialog>(), nullptr) << "taken already";
  // Reads the track back from storage, so the next check covers the saved claim and not only the
  // copy in memory.
  t.run.data->LoadDataRewardStar();
  EXPECT_TRUE(t.saved(0).lstCell[0].isclaim) << "stored";
  EXPECT_EQ(t.run.data->diamond() - gems, value);
}

TEST(StarTrack, PremiumRewardsOfferTheTrackUntilBoughtThenPayOnce) {
  testing_support::TestFolder folder;
  TrackRun t(folder);
  t.earn(0, 15);
  RewardStar* panel = t.open(0);
  ASSERT_NE(panel, nullptr);
  // Without the premium track, collecting pays nothing and offers the track instead.
  panel->OnCollect(0);
  auto* offer = t.run.topDialog<shell::MessageWithOptionDialog>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->msg->text(), "Buy and get the premium to unlock more rewards");
  ASSERT_TRUE(offer->OnOptionButton);
  t.run.store->queuePurchase(kBought);
  offer->OnOptionButton();  // the offer's button buys the track
  t.run.run(1);
  EXPECT_TRUE(t.saved(0).isUnlockPorvil);
  EXPECT_EQ(panel->txtBuyIap->text(), "COMPLETE");
  EXPECT_FALSE(panel->btnBuyIap->interactable);
  EXPECT_FALSE(shown(t.cell(*panel, 0).imgLockButtonIap)) << "open cell";
  EXPECT_TRUE(shown(t.cell(*panel, 1).imgLockButtonIap)) << "closed cell";

  // Read after the purchase and before the claim, so the difference is the premium reward alone.
  const int gems = t.run.data->diamond();
  const int value = core::ConfigDataManager::configStarReward->MapId[0].Reward[0].valueGemIap;
  // Clears what the purchase left on screen, so that the dialog found next is the one the claim
  // opens.
  shell::DialogManager::Hide();
  t.run.run(0.5);
  panel->OnCollect(0);
  ASSERT_NE(t.run.topDialog<shop::BuyZeniDialog>(), nullptr);
  EXPECT_TRUE(t.saved(0).lstCell[0].isCollect);
  t.takeGems();
  panel->OnCollect(0);  // bought, taken: nothing at all
  EXPECT_EQ(t.run.topDialog<shell::BaseDialog>(), nullptr);
  EXPECT_EQ(t.run.data->diamond() - gems, value);
}

TEST(StarTrack, EachChapterBuysItsOwnTrackAndADeclinedPurchaseChangesNothing) {
  struct Case {
    int chapter;
    const char* product;
  };
  for (const Case c : {Case{0, kFirstProduct}, Case{3, kOtherProduct}}) {
    SCOPED_TRACE(c.chapter);
    // Each chapter gets its own folder and game, so nothing bought in the first case is owned in
    // the second.
    testing_support::TestFolder folder;
    TrackRun t(folder);
    RewardStar* panel = t.open(c.chapter);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ProductOf(c.chapter), c.product);
    // Declined first and then bought on the same panel, which shows that a refusal leaves the
    // button usable.
    t.buy(*panel, kDeclined);
    EXPECT_FALSE(t.saved(c.chapter).isUnlockPorvil);
    EXPECT_TRUE(panel->btnBuyIap->interactable);
    t.buy(*panel, kBought);
    // Goes through ten chapters, because several share one product and the purchase must still
    // open only the chapter it was made for.
    for (int chapter = 0; chapter < 10; ++chapter)
      EXPECT_EQ(t.saved(chapter).isUnlockPorvil, chapter == c.chapter) << chapter;
    ASSERT_NE(t.run.store, nullptr);
    EXPECT_TRUE(t.run.store->pendingPurchases().empty());
    panel->OnClose();
    EXPECT_FALSE(panel->object().activeSelf());
    panel = t.open(c.chapter + 1);
    EXPECT_EQ(panel->txtBuyIap->text(), "$2.49") << "the next chapter's track is still for sale";
  }
}

TEST(StarTrack, APurchaseStoppedBeforeItsGrantOpensItsChapterOnceAtTheNextStart) {
  testing_support::TestFolder folder;
  // Kept outside the inner block, so that the saved data outlives the first game and the second
  // one starts from it.
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  {
    TrackRun first(folder, disk);
    RewardStar* panel = first.open(5);
    ASSERT_NE(panel, nullptr);
    // Without focus the answer is not turned into a grant, so the paid purchase stays pending in
    // the store. That is the state the test needs at the stop.
    first.run.engine.setFocus(false);  // the store's screen is in front
    first.buy(*panel, kBought);
    // Checks the starting point: exactly one purchase is waiting and nothing has been granted.
    // Otherwise the second start would prove nothing.
    ASSERT_EQ(first.run.store->pendingPurchases().size(), 1u);
    ASSERT_FALSE(first.saved(5).isUnlockPorvil);
    // Killed here.
  }
  TrackRun second(folder, disk);
  // Loading the scene grants the waiting purchase. It opens chapter index 5 although that product
  // is shared with others, so the chapter has survived the stop too.
  second.run.sceneLoaded();
  for (int chapter = 0; chapter < 10; ++chapter)
    EXPECT_EQ(second.saved(chapter).isUnlockPorvil, chapter == 5) << chapter;
  EXPECT_TRUE(second.run.store->pendingPurchases().empty());
  // A second load must find nothing left to grant.
  second.run.sceneLoaded();
  for (int chapter = 0; chapter < 10; ++chapter)
    EXPECT_EQ(second.saved(chapter).isUnlockPorvil, chapter == 5) << chapter;
}

}  // namespace
}  // namespace modes
