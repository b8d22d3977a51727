// The sale offers: the starter pack's fighters celebrated one after another before its pack, the
// combo offer's pages (listing, arrows, a page bought, the offer closing alone once none is left),
// the fighter-14 offer locked and owned, and the chapter and supply packs.
#include "shop/offers/sale_offers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tables/config_data_manager.h"
#include "engine/ui/graphic.h"
#include "heroes/unlock/popup_unlock.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/offer_params.h"
#include "shop/packs/buy_pack_dialog.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using core::DialogIndex;
using testing_support::ShopRun;
using testing_support::TestFolder;
using testing_support::Wallet;

// Reads the hero table behind a static pointer and not a particular run, with the fighter's id
// used directly as the record index.
bool unlocked(int fighter) {
  return core::ConfigDataManager::configHeroData->records[static_cast<size_t>(fighter)].getUnlocked();
}

// Marks pages 0 to 10 as bought except one; a value outside that range for except leaves nothing
// on sale. It writes preferences and does not touch an open offer, so it is called before the
// offer opens.
void buyAll(ShopRun& s, int except) {
  for (int page = 0; page <= 10; ++page)
    if (page != except) s.prefs().setInt("combo.pack" + std::to_string(page), 1);
}

// Each fighter is unlocked before its celebration opens, the next one when it closes (a stand-in
// closed by the dialog manager, or the collection's own celebration closed by its back button
// once it has played); the gems and coins come last. Without a celebration to show, the fighters
// are unlocked all the same.
TEST(StarterPack, TheFightersComeOneCelebrationAfterAnotherThenThePack) {
  using testing_support::CollectionDialog;
  for (CollectionDialog celebration :
       {CollectionDialog::StandIn, CollectionDialog::Real, CollectionDialog::Missing}) {
    SCOPED_TRACE(celebration == CollectionDialog::StandIn ? "with a stand-in celebration"
                 : celebration == CollectionDialog::Real  ? "with the collection's celebration"
                                                          : "without it");
    TestFolder folder;
    testing_support::ShopRunOptions options;
    // The kind of celebration is fixed when the run is built, so it has to be set in the options
    // first.
    options.unlock = celebration;
    ShopRun s(folder, options);
    auto* offer = s.open<PopupStarterPack>(DialogIndex::StarterPack);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->prices.txtSku1->text(), "$1.99");
    const Wallet before = Wallet::of(s.data());
    s.answer(testing_support::kBought);
    offer->OnBuy();
    s.run.run(1);
    EXPECT_EQ(s.pref("StarterPack"), 1);
    // Fighter 2 is unlocked by the purchase itself in all three variants, before any celebration
    // has been closed.
    EXPECT_TRUE(unlocked(2));
    // The celebration on top, closed as its kind is closed; the fighter it celebrates.
    auto celebrated = [&]() -> int {
      if (celebration == CollectionDialog::StandIn) {
        const int fighter = s.unlock->fighters.empty() ? -1 : s.unlock->fighters.back();
        shell::DialogManager::Hide();
        s.run.run(0.2);
        return fighter;
      }
      auto* popup = s.run.topDialog<heroes::PopupUnlock>();
      if (!popup) return -1;
      // Read before OnBack, while the popup is known to be the open one.
      const int fighter = popup->ID;
      s.run.run(4);  // the celebration plays to its end before its back button shows
      popup->OnBack();
      s.run.run(0.2);
      return fighter;
    };
    // celebrated() also closes what it reports, so the order of these checks matters. Fighter 7
    // must be locked before the first call and unlocked after it, and the pack may appear only
    // after the second.
    if (celebration != CollectionDialog::Missing) {
      EXPECT_FALSE(unlocked(7)) << "the next one waits for this celebration";
      EXPECT_EQ(celebrated(), 2);
      EXPECT_TRUE(unlocked(7));
      EXPECT_EQ(s.run.topDialog<BuyPackDialog>(), nullptr) << "the pack waits for the second celebration";
      EXPECT_EQ(celebrated(), 7);
    }
    // The variant without a celebration joins here: both fighters and the pack must have come from
    // the purchase alone, with no dialog closed on the way.
    EXPECT_TRUE(unlocked(7));
    auto* pack = s.run.topDialog<BuyPackDialog>();
    ASSERT_NE(pack, nullptr);
    s.run.run(2.5);
    // The snapshot dates from before the purchase, so this is the total of the whole chain. It is
    // compared again after OnCollect, which must not pay a second time.
    EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{20000, 1000}));
    pack->OnCollect();
    s.run.run(0.2);
    EXPECT_EQ(s.run.topDialog<PopupStarterPack>(), offer) << "the offer stays beneath";
    EXPECT_TRUE(s.owed().empty());
    EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{20000, 1000})) << "paid once";
  }
}

// Stopped while the first fighter is celebrated: the next start unlocks the second and pays the
// gems and coins, once. Killed on the spot (a child process over a real preferences file) or ended
// with the celebration still open.
TEST(StarterPack, AChainStoppedBetweenItsCelebrationsIsCompletedOnceAtTheNextStart) {
  for (bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "ended");
    TestFolder folder;
    testing_support::ShopRunOptions options;
    options.prefsFile = folder.file("prefs.db");
    // The wallet before the purchase, kept outside the runs because the next start is measured
    // against it.
    Wallet start;
    auto firstRun = [&] {
      ShopRun first(folder, options);
      start = Wallet::of(first.data());
      auto* offer = first.open<PopupStarterPack>(DialogIndex::StarterPack);
      if (!offer) return false;
      first.answer(testing_support::kBought);
      offer->OnBuy();
      first.run.run(1);
      // True only at the point the test wants: one celebration opened, for fighter 2, with fighter
      // 7 still locked. Any other stop would make the check of the next start meaningless.
      return first.unlock->fighters == std::vector<int>{2} && unlocked(2) && !unlocked(7);
    };
    if (killed) {
      {
        // What the child writes to start stays in the child's memory, so the parent reads the
        // opening balance from a run of its own. The inner scope ends that run before the fork, so
        // it does not hold the preferences file while the child works on it.
        ShopRun before(folder, options);
        start = Wallet::of(before.data());
      }
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      // The child reports through its exit code, 0 for the expected stop and 3 for any other,
      // because a failed expectation there would not reach the parent's results. _exit also keeps
      // the child from going on into the rest of the test.
      if (child == 0) _exit(firstRun() ? 0 : 3);  // killed: no close, no save
      int status = 0;
      waitpid(child, &status, 0);
      // WIFEXITED comes first, since a child ended by a signal has no exit code to read.
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "the first run did not stop where it should";
    } else {
      ASSERT_TRUE(firstRun());
    }
    // Uses the same folder and preferences file as the first run; that file is what carries the
    // unfinished purchase over.
    ShopRun next(folder, options);
    // Loading the scene is the step that completes the chain: no offer is opened and no purchase
    // answered in this run. Repeating it below must add nothing to the 20000 coins and 1000 gems.
    next.run.sceneLoaded();
    EXPECT_TRUE(unlocked(2));
    EXPECT_TRUE(unlocked(7));
    EXPECT_EQ(Wallet::of(next.data()) - start, (Wallet{20000, 1000}));
    EXPECT_EQ(next.pref("StarterPack"), 1);
    next.run.sceneLoaded();
    EXPECT_EQ(Wallet::of(next.data()) - start, (Wallet{20000, 1000})) << "once";
  }
}

TEST(ComboOffer, PagesAreListedWithTheirArrows) {
  struct Case {
    const char* what;
    int onlyLeft;  // -1: every page on sale
    int position;  // asked for
    int shownPage;
    bool next, prev;
  };
  // The position counts within the pages still on sale, and -1 asks for none in particular, which
  // gives the first. A position past the end is held to the last entry, so 40 shows page 10. With
  // a single page left both arrows are hidden.
  const std::vector<Case> cases = {
      {"every page, the first", -1, -1, 0, true, false},
      {"every page, position 4 asked", -1, 4, 4, true, true},
      {"every page, past the last", -1, 40, 10, false, true},
      {"only page 10 left", 10, -1, 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    ShopRun s(folder);
    if (c.onlyLeft >= 0) buyAll(s, c.onlyLeft);
    auto* offer =
        s.open<PopupCombo>(DialogIndex::PackCombo, std::make_shared<shell::PopupComboParams>(c.position));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->idCurrent, c.shownPage);
    EXPECT_EQ(offer->objNext->activeSelf(), c.next);
    EXPECT_EQ(offer->objPrev->activeSelf(), c.prev);
    // Checks all the pages, so a page left open behind the shown one fails too. The line after it
    // relies on the popups being stored in the order of their ids.
    for (auto* page : offer->popups) EXPECT_EQ(page->isShow, page->id == c.shownPage) << "page " << page->id;
    EXPECT_EQ(offer->popups[static_cast<size_t>(c.shownPage)]->objFake->activeSelf(), c.shownPage != 5)
        << "every page but the starter page carries the deal art";
  }
}

// Opened again and again, the offer lists its pages once per purchase; when the last page is
// bought, the offer closes, and only the offer: the dialog beneath stays.
TEST(ComboOffer, TheLastPageBoughtClosesOnlyTheOffer) {
  TestFolder folder;
  ShopRun s(folder);
  buyAll(s, 0);
  shell::BaseDialog* beneath = shell::DialogManager::Show(
      DialogIndex::MessageDialog, std::make_shared<shell::MessageDialogParams>("beneath"));
  PopupCombo* offer = nullptr;
  // Opened three times and left twice; the third opening stays for the purchase. Anything the
  // offer set up again at each opening would then act more than once on that single purchase.
  for (int opening = 0; opening < 3; ++opening) {
    offer = s.open<PopupCombo>(DialogIndex::PackCombo);
    ASSERT_NE(offer, nullptr);
    if (opening < 2) offer->OnBack();
    s.run.run(0.2);
  }
  const Wallet before = Wallet::of(s.data());
  s.answer(testing_support::kBought);
  offer->popups[0]->OnBuy();
  s.run.run(1);
  // Page 0 sells a fighter, so a celebration stands before the pack, and two dialogs have to be
  // closed before the offer is on top again.
  EXPECT_EQ(s.unlock->fighters, std::vector<int>{3});
  shell::DialogManager::Hide();  // the celebration
  s.run.run(0.2);
  ASSERT_NE(s.run.topDialog<BuyPackDialog>(), nullptr);
  s.run.run(2.5);
  shell::DialogManager::Hide();  // the pack
  s.run.run(0.2);
  EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{20000, 300}));
  EXPECT_EQ(s.pref("combo.pack0"), 1);
  EXPECT_FALSE(offer->isShow) << "nothing left to sell";
  // A second close would have hit this dialog, so its staying open shows that the offer closed
  // exactly once.
  EXPECT_TRUE(beneath->isShow);
  EXPECT_EQ(shell::DialogManager::CurrentDialog(), beneath);
}

TEST(ComboOffer, ABoughtPageLeavesTheListAndTheStarterPageClosesTheOffer) {
  TestFolder folder;
  ShopRun s(folder);
  for (int page : {0, 1, 2, 3, 4, 6, 7, 8}) s.prefs().setInt("combo.pack" + std::to_string(page), 1);
  // Position 2 in the list {5, 9, 10} is page 10. The number is not a page id, as page 2 is
  // already bought.
  auto* offer = s.open<PopupCombo>(DialogIndex::PackCombo, std::make_shared<shell::PopupComboParams>(2));
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->listIDPack, (std::vector<int>{5, 9, 10}));
  EXPECT_EQ(offer->idCurrent, 10);
  s.answer(testing_support::kBought);
  offer->popups[10]->OnBuy();
  s.run.run(1);
  ASSERT_NE(s.run.topDialog<BuyPackDialog>(), nullptr) << "page 10 is a pack, no fighter";
  s.run.run(2.5);
  shell::DialogManager::Hide();
  s.run.run(0.2);
  EXPECT_TRUE(offer->isShow);
  // Position 2 no longer exists once page 10 is gone, so the selection moves to the end of {5, 9}.
  EXPECT_EQ(offer->listIDPack, (std::vector<int>{5, 9}));
  EXPECT_EQ(offer->idCurrent, 9) << "the new last page";

  // Steps along the list and not by page number: from 9 it goes straight to 5, past the bought
  // pages 6 to 8.
  offer->OnPrev();
  EXPECT_EQ(offer->idCurrent, 5);
  // Taken after page 10 has paid out, so that the difference below holds page 5's grant alone.
  const Wallet before = Wallet::of(s.data());
  s.answer(testing_support::kBought);
  offer->popups[5]->OnBuy();
  s.run.run(1);
  // Page 9 is still on sale here, so this closing belongs to page 5 and not to an empty list.
  EXPECT_FALSE(offer->isShow) << "the starter page closes the offer";
  ASSERT_NE(s.run.topDialog<BuyPackDialog>(), nullptr);
  s.run.run(2.5);
  EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{30000, 500, 0, 1}));
}

TEST(FighterOffer, LockedItUnlocksTheFighterOwnedItGivesFragmentsAndStops) {
  TestFolder folder;
  ShopRun s(folder);
  auto* offer = s.open<PopupComboBragoG5>(DialogIndex::PopupBragoG5);
  ASSERT_NE(offer, nullptr);
  // Fighter 14 is locked in a fresh run, so the offer opens with its locked side.
  EXPECT_TRUE(offer->objLocked->activeSelf());
  Wallet before = Wallet::of(s.data());
  s.answer(testing_support::kBought);
  offer->OnBuy();
  s.run.run(1);
  EXPECT_TRUE(unlocked(14));
  EXPECT_EQ(s.unlock->fighters, std::vector<int>{14});
  shell::DialogManager::Hide();
  // The short run lets the pack follow the closed celebration; the longer one after it lets the
  // gems land before the pack is closed.
  s.run.run(0.2);
  s.run.run(2.5);
  shell::DialogManager::Hide();  // the pack: the offer closes after it
  s.run.run(0.2);
  EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{0, 1000}));
  EXPECT_FALSE(offer->isShow);
  // Buying the locked side leaves the flag at 0, and that is why the same offer can be opened
  // again below.
  EXPECT_EQ(s.pref("PopupComboBragoG5"), 0) << "it keeps coming, now for the owned fighter";

  offer = s.open<PopupComboBragoG5>(DialogIndex::PopupBragoG5);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->objUnlocked->activeSelf());
  // Both the wallet and the fragments are read again, so the first purchase's 1000 gems stay out
  // of the second comparison.
  before = Wallet::of(s.data());
  const int fragments = s.data().GetFragment(14);
  s.answer(testing_support::kBought);
  offer->OnBuy();
  // One run covers everything here: the fighter is already owned, and the coins and fragments
  // arrive without any dialog having to be closed first.
  s.run.run(3.5);
  EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{50000, 0}));
  EXPECT_EQ(s.data().GetFragment(14) - fragments, 10);
  // The purchase for the owned fighter is the one that sets the flag and ends the offer.
  EXPECT_EQ(s.pref("PopupComboBragoG5"), 1);
}

TEST(ChapterAndSupplyOffers, TheyAreTitledByTheirChapterAndLevelAndGrantTheirPack) {
  struct Case {
    const char* what;
    DialogIndex offer;
    std::shared_ptr<shell::DialogParams> params;
    int supplyLevel;
    const char* title;
    Wallet gives;
    const char* flag;
    int flagAfter;
  };
  // Chapters and levels count from zero and their titles from one: supply level 1 sells "Supply
  // pack 2". Values past the end are held to the last entry, so chapter 42 is sold as index 9 and
  // sets buy_pack_chap9. A chapter flag becomes 1 when bought, while OnBuyPackGem holds the level:
  // 1 rises to 2, but 7 stays 7 because it is already past the four levels.
  const std::vector<Case> cases = {
      {"chapter 0",
       DialogIndex::PopupPackChap1,
       std::make_shared<shell::PopupPackChapterParams>(0),
       0,
       "CHAPTER 1 PACK",
       {10000, 500, 0, 0, 2, 5},
       "buy_pack_chap0",
       1},
      {"chapter 42 is held to the last one",
       DialogIndex::PopupPackChap1,
       std::make_shared<shell::PopupPackChapterParams>(42),
       0,
       "CHAPTER 10 PACK",
       {400000, 20000, 0, 0, 50, 50},
       "buy_pack_chap9",
       1},
      {"supply level 7",
       DialogIndex::PopupPackMoney,
       nullptr,
       7,
       "Supply pack 4",
       {525000, 17500},
       "OnBuyPackGem",
       7},
      {"supply level 1",
       DialogIndex::PopupPackMoney,
       nullptr,
       1,
       "Supply pack 2",
       {90000, 3000},
       "OnBuyPackGem",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    ShopRun s(folder);
    s.prefs().setInt("OnBuyPackGem", c.supplyLevel);
    // Opened as the base type because the rows use two dialog classes. The title is then reached
    // by an unchecked static_cast chosen by the offer's index, so a row with a third kind of
    // dialog needs a branch of its own both here and at the purchase.
    auto* offer = s.open<shell::BaseDialog>(c.offer, c.params);
    ASSERT_NE(offer, nullptr);
    engine::Text* title = c.offer == DialogIndex::PopupPackChap1
                              ? static_cast<PopupPackChap1*>(offer)->txtTitle
                              : static_cast<PopupPackMoney*>(offer)->txtTitlePackGem;
    EXPECT_EQ(title->text(), c.title);
    const Wallet before = Wallet::of(s.data());
    s.answer(testing_support::kBought);
    // The cast to the chapter offer gives null for a supply row, which is bought by the other
    // call. Despite its name, OnBuyPackRemoveAds sells the supply pack here: it grants the coins
    // and gems of the row and moves OnBuyPackGem.
    if (auto* chapter = dynamic_cast<PopupPackChap1*>(offer))
      chapter->OnBuy();
    else
      static_cast<PopupPackMoney*>(offer)->OnBuyPackRemoveAds();
    s.run.run(1);
    EXPECT_FALSE(offer->isShow) << "the offer closes for its pack";
    ASSERT_NE(s.run.topDialog<BuyPackDialog>(), nullptr);
    s.run.run(2.5);
    // Compared only after the pack dialog has had time to pay out; the flag below must agree with
    // the same single purchase.
    EXPECT_EQ(Wallet::of(s.data()) - before, c.gives);
    EXPECT_EQ(s.pref(c.flag), c.flagAfter);
  }
}

}  // namespace
}  // namespace shop
