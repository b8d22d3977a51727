// The packs panel: the chapter key packs on sale (reached and not bought) with their browser, a
// chapter pack bought, the supply levels in order up to sold out, and the remove-ads card.
#include "shop/iap/tab_packs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shop/offers/ad_offers.h"
#include "shop/shop_ui.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using Panel = shell::PopupIapParams::TypePopup;
using testing_support::ShopRun;
using testing_support::TestFolder;
using testing_support::Wallet;

// Opens the shop on its packs panel and returns the tab found on the first entry of panels, or
// null when the shop does not open; callers assert on the result before using it. Progress and
// purchases a test depends on are set before this call, so that the tab starts from them.
TabPacks* openPacks(ShopRun& s) {
  PopupIAP* shop = s.openShop(Panel::PACKS);
  return shop ? shop->panels[0]->getComponent<TabPacks>() : nullptr;
}

// A null component counts as not shown, so an expectation of false also holds for a widget that
// was not bound.
bool shown(engine::Component* c) {
  return c && c->object().activeSelf();
}

TEST(PackTab, ChapterPacksAreOnSaleOnceReachedUntilBought) {
  struct Case {
    const char* what;
    int reached;
    std::vector<int> bought;
    std::vector<int> onSale;
    bool left, right;
  };
  // The reached chapter is itself on sale: index 2 with index 1 bought leaves {0, 2}. The first
  // entry is selected on opening, which is why left is false in each row, and right is true where
  // the list holds more than one entry.
  const std::vector<Case> cases = {
      {"the first chapter", 0, {}, {0}, false, false},
      {"chapter index 2, chapter 1 bought", 2, {1}, {0, 2}, false, true},
      {"chapter index 9", 9, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, true},
      {"every reached pack bought", 1, {0, 1}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    ShopRun s(folder);
    s.data().setMapCurrent(c.reached);
    // The key carries the zero-based chapter index while the titles count from one, so
    // buy_pack_chap0 belongs to "CHAPTER 1 PACK".
    for (int chapter : c.bought) s.prefs().setInt("buy_pack_chap" + std::to_string(chapter), 1);
    TabPacks* tab = openPacks(s);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->ListIDPackChapterAvailable, c.onSale);
    // With an empty list the selection is -1. No index in the loop below equals it, so all ten
    // buttons must then be hidden.
    EXPECT_EQ(tab->chapter_current, c.onSale.empty() ? -1 : c.onSale.front());
    EXPECT_EQ(shown(tab->btnLeft), c.left);
    EXPECT_EQ(shown(tab->btnRight), c.right);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(shown(tab->btnPackKey[static_cast<size_t>(i)]), i == tab->chapter_current) << i;
    EXPECT_EQ(tab->objNoChapterPack->activeSelf(), c.onSale.empty());
    EXPECT_EQ(tab->txtTileChappter[0]->text(), "CHAPTER 1 PACK");
  }
}

TEST(PackTab, BrowsingAndBuyingMoveAlongTheChaptersOnSale) {
  TestFolder folder;
  ShopRun s(folder);
  s.data().setMapCurrent(2);
  TabPacks* tab = openPacks(s);
  ASSERT_NE(tab, nullptr);
  // Index 2 reached and nothing bought gives the list {0, 1, 2}. One step from 0 lands in the
  // middle, where the left arrow appears.
  tab->OnNextPackChapter();
  EXPECT_EQ(tab->chapter_current, 1);
  EXPECT_TRUE(shown(tab->btnLeft));
  EXPECT_EQ(tab->txtChapterContent[0]->text(), "x5") << "chapter 2's epic keys";
  tab->OnNextPackChapter();
  tab->OnNextPackChapter();
  EXPECT_EQ(tab->chapter_current, 2) << "the last one stays";
  EXPECT_FALSE(shown(tab->btnRight));

  const Wallet before = Wallet::of(s.data());
  // The wallet is read before this refused purchase, so anything it granted would show in the
  // difference at the end.
  tab->OnBuyPackKey(7);  // not on sale: nothing is bought
  s.answer(testing_support::kBought);
  tab->OnBuyPackKey(2);
  s.run.run(1);
  EXPECT_EQ(s.pref("buy_pack_chap2"), 1);
  // The bought chapter was the last entry, so the selection falls back to 1, now the end of {0,
  // 1}: no right arrow, but still a left one.
  EXPECT_EQ(tab->ListIDPackChapterAvailable, (std::vector<int>{0, 1}));
  EXPECT_EQ(tab->chapter_current, 1) << "to the one before";
  EXPECT_FALSE(shown(tab->btnRight));
  EXPECT_TRUE(shown(tab->btnLeft));
  ASSERT_NE(s.run.topDialog<BuyPackDialog>(), nullptr);
  s.run.run(2.5);
  EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{30000, 1500, 0, 0, 5, 10}));
}

TEST(PackTab, TheSupplyPackSellsItsLevelsInOrderUntilSoldOut) {
  struct Level {
    const char* title;
    Wallet gives;
  };
  const Level levels[] = {{"Supply pack 1", {40000, 1350}},
                          {"Supply pack 2", {90000, 3000}},
                          {"Supply pack 3", {195000, 6500}},
                          {"Supply pack 4", {525000, 17500}}};
  TestFolder folder;
  ShopRun s(folder);
  TabPacks* tab = openPacks(s);
  ASSERT_NE(tab, nullptr);
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(levels[level].title);
    EXPECT_EQ(tab->txtTitlePackGem->text(), levels[level].title);
    EXPECT_EQ(tab->txtGemValuePackGem->text(), ui::GroupedNumber(levels[level].gives.gems));
    EXPECT_FALSE(tab->imgBlockPackGem->activeSelf());
    // Read anew in each turn, so the difference is one level's grant and not a running sum: the
    // second turn must show 90000, not 130000.
    const Wallet before = Wallet::of(s.data());
    s.answer(testing_support::kBought);
    tab->btnPackGem->click();
    s.run.run(1);
    ASSERT_NE(s.run.topDialog<BuyPackDialog>(), nullptr);
    s.run.run(2.5);
    EXPECT_EQ(Wallet::of(s.data()) - before, levels[level].gives);
    EXPECT_EQ(s.pref("OnBuyPackGem"), level + 1);
    // The pack dialog is closed before the next turn. Left open, it would satisfy the next check
    // for a pack dialog, and break the check after the loop that none opens.
    shell::DialogManager::Hide();
    s.run.run(0.2);
  }
  EXPECT_EQ(tab->txtTitlePackGem->text(), "Supply pack 4");
  EXPECT_TRUE(tab->imgBlockPackGem->activeSelf()) << "sold out";
  tab->btnPackGem->click();
  s.run.run(1);
  EXPECT_EQ(s.run.topDialog<BuyPackDialog>(), nullptr) << "nothing left to buy";

  // The preference is changed behind the tab's back, so OnShowPackGem is called by hand to read it
  // again. Level 7 is past the four on sale and is held to the last product.
  s.prefs().setInt("OnBuyPackGem", 7);
  tab->OnShowPackGem();
  EXPECT_EQ(tab->sku_PackGem(), "auraclash.supply.level4") << "the last product past the list";
}

TEST(PackTab, TheRemoveAdsCardOpensItsOfferUntilBought) {
  TestFolder folder;
  ShopRun s(folder);
  TabPacks* tab = openPacks(s);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->txtCostPackRemoveAds->text(), "$2.99");
  tab->btnPackRemoveAds->click();
  s.run.run(0.2);
  auto* offer = s.run.topDialog<PopupRemoveAds>();
  ASSERT_NE(offer, nullptr);
  s.answer(testing_support::kBought);
  offer->OnBuyPack1();
  s.run.run(1);
  EXPECT_EQ(s.pref("OnBuyPackRemoveAds"), 1);
  shell::DialogManager::Hide();  // the pack dialog
  s.run.run(0.2);
  EXPECT_TRUE(tab->imgBlockPackRemoveAds->activeSelf()) << "covered once bought";
  // The offer opened earlier is gone by now, so a PopupRemoveAds found on top would be one this
  // second click had opened.
  tab->btnPackRemoveAds->click();
  s.run.run(0.2);
  EXPECT_EQ(s.run.topDialog<PopupRemoveAds>(), nullptr);
}

}  // namespace
}  // namespace shop
