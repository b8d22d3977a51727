// The pack dialog: the fixed contents of its builders, its slots and rows, the grant once half a
// second after walking in (coins and gems flying in at most ten pieces), a close before the grant,
// and what an opening without a pack does to the dialogs beneath.
#include "shop/packs/buy_pack_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/graphic.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/fx/fx_clamp_item.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using T = BuyPackDialog::TypeItem;
using Item = std::tuple<T, int, int>;  // kind, amount, id
using testing_support::ShopRun;
using testing_support::TestFolder;
using testing_support::Wallet;

// Flattens each entry of the list to a plain tuple, so two packs compare with ==. Order counts:
// the same rewards in another order fail the comparison.
std::vector<Item> itemsOf(const BuyPackDialogParams& p) {
  std::vector<Item> out;
  for (const auto& d : p.listData) out.emplace_back(static_cast<T>(d.item), d.value, d.id);
  return out;
}

TEST(PackContents, TheBuildersHoldTheFixedPacks) {
  struct Case {
    const char* what;
    std::function<void(BuyPackDialogParams&)> build;
    std::vector<Item> items;
  };
  // The chapter is captured by value because the returned builder runs later, from the case table,
  // when this call's parameter is gone.
  auto key = [](int chapter) { return [chapter](BuyPackDialogParams& p) { p.OnGetPackKey("T", chapter); }; };
  auto supply = [](int level) { return [level](BuyPackDialogParams& p) { p.OnGetPackGem("T", level); }; };
  // The chapter packs share one layout and differ only in amounts, so chapter 0 reads 2 epic keys,
  // 10000 coins, 500 gems, 5 revivals. The last 0 of each entry is its id, which matters for
  // fighters and stones.
  auto keyPack = [](int keys, int coins, int gems, int revivals) {
    return std::vector<Item>{
        {T::EPIC_KEY, keys, 0}, {T::COIN, coins, 0}, {T::GEM, gems, 0}, {T::FREE_REVIVAL, revivals, 0}};
  };
  const std::vector<Case> cases = {
      {"chapter 0", key(0), keyPack(2, 10000, 500, 5)},
      {"chapter 1", key(1), keyPack(5, 20000, 1000, 10)},
      {"chapter 2", key(2), keyPack(5, 30000, 1500, 10)},
      {"chapter 3", key(3), keyPack(20, 100000, 5000, 10)},
      {"chapter 4", key(4), keyPack(50, 400000, 20000, 50)},
      {"chapter 9 is the top pack", key(9), keyPack(50, 400000, 20000, 50)},
      {"a chapter below 0 is the top pack", key(-1), keyPack(50, 400000, 20000, 50)},
      {"supply 0", supply(0), {{T::GEM, 1350, 0}, {T::COIN, 40000, 0}}},
      {"supply 1", supply(1), {{T::GEM, 3000, 0}, {T::COIN, 90000, 0}}},
      {"supply 2", supply(2), {{T::GEM, 6500, 0}, {T::COIN, 195000, 0}}},
      {"supply 3", supply(3), {{T::GEM, 17500, 0}, {T::COIN, 525000, 0}}},
      {"supply 7 is the top pack", supply(7), {{T::GEM, 17500, 0}, {T::COIN, 525000, 0}}},
      {"starter",
       [](BuyPackDialogParams& p) { p.OnGetStarterPack("T"); },
       {{T::GEM, 500, 0},
        {T::COIN, 30000, 0},
        {T::HERO, 10, 0},
        {T::HERO, 10, 5},
        {T::HERO, 10, 10},
        {T::COMMON_KEY, 1, 0}}},
      {"page 10",
       [](BuyPackDialogParams& p) { p.OnGetPack10("T"); },
       {{T::TICKET_SPIN, 10, 0}, {T::STONE, 100, 5}, {T::GEM, 8000, 0}}},
      {"remove ads",
       [](BuyPackDialogParams& p) { p.OnGetPackRemoveAds("T", false); },
       {{T::REMOVE_ADS, 1, 0}}},
      {"remove ads and gems",
       [](BuyPackDialogParams& p) { p.OnGetPackRemoveAds("T", true); },
       {{T::GEM, 1000, 0}, {T::REMOVE_ADS, 1, 0}}},
      {"fighter 14's fragments",
       [](BuyPackDialogParams& p) { p.OnPackBragoG5Fragment("T"); },
       {{T::HERO, 10, 14}, {T::COIN, 50000, 0}}},
      {"no gems, no coins", [](BuyPackDialogParams& p) { p.OnGetValue("T", 0, 0); }, {}},
      {"gems only", [](BuyPackDialogParams& p) { p.OnGetValue("T", 1000, 0); }, {{T::GEM, 1000, 0}}},
      {"stones above 0",
       [](BuyPackDialogParams& p) {
         // The two lists pair up by position, ids first and amounts second: 5 with 30 and 6 with 2
         // become entries, while the pair 0 and 0 leaves none.
         p.OnGetValueScroll("T", {0, 5, 6}, {0, 30, 2});
       },
       {{T::STONE, 30, 5}, {T::STONE, 2, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuyPackDialogParams p;
    // The six starter items are there to be replaced. A builder that only appended would still
    // show them, most plainly in the case that expects an empty list.
    p.OnGetStarterPack("earlier");  // a builder starts a new list
    c.build(p);
    EXPECT_EQ(p.location, "T");
    EXPECT_EQ(itemsOf(p), c.items);
  }
}

class PackDialogTest : public ::testing::Test {
 protected:
  // Declared before the run that is built from it: members are constructed in this order and
  // destroyed in reverse, so the folder outlives the run.
  TestFolder folder;
  ShopRun shop{folder};

  // Goes through the dialog manager as the game does. The result is null when Show gives back null
  // or a dialog of another type, hence the null assertion after each opening.
  BuyPackDialog* open(const std::function<void(BuyPackDialogParams&)>& build) {
    auto params = std::make_shared<BuyPackDialogParams>();
    build(*params);
    return dynamic_cast<BuyPackDialog*>(shell::DialogManager::Show(core::DialogIndex::PopupBuyPacks, params));
  }
  // Asks for activeInHierarchy rather than the slot's own switch, so a slot left on inside a row
  // that is off does not count. Null slots are skipped.
  int slotsShown(const BuyPackDialog& d) {
    int n = 0;
    for (auto* s : d.slots) n += s && s->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

// Six items in two rows, granted once half a second after walking in, whatever happens above it;
// coins and gems fly in ten pieces each, the rest is credited at once.
TEST_F(PackDialogTest, TheListIsGrantedOnceHalfASecondAfterWalkingIn) {
  // The expectations below are differences from this reading, so they do not depend on what the
  // run starts with.
  const Wallet before = Wallet::of(shop.data());
  const int fragments = shop.data().GetFragment(5);
  BuyPackDialog* dialog = open([](BuyPackDialogParams& p) { p.OnGetStarterPack("Test"); });
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(slotsShown(*dialog), 6);
  EXPECT_TRUE(dialog->objList2->activeSelf()) << "more than four items: the second row";
  // Slots follow the order of the list: index 1 is the coins, 2 the fragments of fighter 0 and 3
  // those of fighter 5.
  EXPECT_EQ(dialog->txtValue[1]->text(), "x30000");
  EXPECT_TRUE(dialog->imgManhghep[2]->enabled()) << "a fighter's fragments carry the marker";
  EXPECT_FALSE(dialog->imgManhghep[0]->enabled());
  EXPECT_EQ(dialog->txtName[3]->text(), core::ConfigDataManager::configHeroData->records[5].name);

  // The two steps bracket the half second: at 0.45 s nothing may have moved, at 0.55 s the grant
  // must have run.
  shop.run.run(0.45);
  EXPECT_EQ(Wallet::of(shop.data()), before) << "nothing before half a second";
  shop.run.run(0.1);
  EXPECT_EQ(shop.run.engine.findAll<shell::Fx_ClampItem>().size(), 20u) << "ten coin and ten gem pieces";
  // The coins and gems still read 0 here because their pieces are in the air. Wallet fields run
  // coins, gems, spin tickets, common keys, epic keys, free revivals, so the lone 1 is the common
  // key.
  EXPECT_EQ(Wallet::of(shop.data()) - before, (Wallet{0, 0, 0, 1})) << "the key at once";
  EXPECT_EQ(shop.data().GetFragment(5) - fragments, 10);

  // Each pass then waits a full second, longer than the grant delay. A walk-in that armed the
  // grant again would show up below as 60000 coins or more instead of 30000.
  for (int i = 0; i < 2; ++i) {  // a dialog above closes: the pack walks in again
    shell::DialogManager::Show(core::DialogIndex::MessageDialog,
                               std::make_shared<shell::MessageDialogParams>("above"));
    shell::DialogManager::Hide();
    shop.run.run(1);
  }
  shop.run.run(2);
  EXPECT_EQ(Wallet::of(shop.data()) - before, (Wallet{30000, 500, 0, 1}));
  EXPECT_EQ(shop.data().GetFragment(5) - fragments, 10);
  // An empty record means the next start has nothing left to credit for this pack.
  EXPECT_TRUE(shop.owed().empty());
}

TEST_F(PackDialogTest, FourItemsKeepToOneRowAndAnEmptyListShowsAndGrantsNothing) {
  // Chapter 0 holds exactly four rewards, the most that fit without the second row.
  BuyPackDialog* dialog = open([](BuyPackDialogParams& p) { p.OnGetPackKey("Test", 0); });
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(slotsShown(*dialog), 4);
  EXPECT_FALSE(dialog->objList2->activeSelf());
  // Closing credits this pack, so it has to happen before the wallet is read again. Otherwise its
  // 10000 coins would look like a grant of the empty list.
  dialog->OnCollect();
  shop.run.run(0.2);

  const Wallet before = Wallet::of(shop.data());
  dialog = open([](BuyPackDialogParams& p) { p.OnGetValue("Test", 0, 0); });
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(slotsShown(*dialog), 0);
  shop.run.run(2);
  EXPECT_EQ(Wallet::of(shop.data()), before);
}

// Closed before the grant: the pack is credited as it closes, once.
TEST_F(PackDialogTest, AClosedPackIsCreditedAsItClosesAndOnlyOnce) {
  const Wallet before = Wallet::of(shop.data());
  BuyPackDialog* dialog = open([](BuyPackDialogParams& p) { p.OnGetPackKey("Test", 1); });
  ASSERT_NE(dialog, nullptr);
  // Short of the half second, so the credit checked next can only come from the close.
  shop.run.run(0.2);
  dialog->OnCollect();
  // No frame runs between the close and this check: the credit must happen inside OnCollect
  // itself, coins and gems included, without flying pieces.
  EXPECT_EQ(Wallet::of(shop.data()) - before, (Wallet{20000, 1000, 0, 0, 5, 10}));
  // Two ways to pay twice are tried: the time at which the delayed grant would have fired, and a
  // scene load, which credits rewards still owed.
  shop.run.run(2);
  shop.run.sceneLoaded();
  EXPECT_EQ(Wallet::of(shop.data()) - before, (Wallet{20000, 1000, 0, 0, 5, 10}));
}

// Opened without its record, a dialog switches itself off: the dialog beneath stays open (a close
// through the framework from the set-up would have closed that one instead).
TEST_F(PackDialogTest, ADialogOpenedWithoutItsRecordClosesOnlyItself) {
  // Sets the flag of each of the eleven combo pages to 1, the value a page has once it is bought.
  for (int page = 0; page <= 10; ++page) shop.prefs().setInt("combo.pack" + std::to_string(page), 1);
  for (core::DialogIndex id :
       {core::DialogIndex::PopupBuyPacks, core::DialogIndex::PopupIAP, core::DialogIndex::PackCombo}) {
    SCOPED_TRACE(shell::dialogIndexName(id));
    shell::BaseDialog* beneath = shell::DialogManager::Show(
        core::DialogIndex::MessageDialog, std::make_shared<shell::MessageDialogParams>("beneath"));
    ASSERT_NE(beneath, nullptr);
    engine::LogCapture logs;
    // Show answers null for a dialog that switched itself off while being set up, and the checks
    // below make sure that the current dialog is again the one opened before it.
    EXPECT_EQ(shell::DialogManager::Show(id, nullptr), nullptr);
    shop.run.run(0.2);
    EXPECT_TRUE(beneath->isShow);
    EXPECT_EQ(shell::DialogManager::CurrentDialog(), beneath);
    // Clears the message box, so the next id starts with its own dialog beneath.
    shell::DialogManager::Hide();
    shop.run.run(0.2);
  }
}

}  // namespace
}  // namespace shop
