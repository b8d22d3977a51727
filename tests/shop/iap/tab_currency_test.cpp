// The coin and gem panels: amounts by the campaign chapter reached, coin packs for gems and the
// spin-ticket exchange with their shortage messages, the free videos (five a day, two minutes
// apart) and the gem packs, doubled by the flag noted when their purchase started.
#include "shop/iap/tab_currency.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "services/ads/ads_manager.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/dialogs/item_received_params.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "shop/products/shop_products.h"
#include "shop/shop_ui.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using Panel = shell::PopupIapParams::TypePopup;
using testing_support::ShopRun;
using testing_support::TestFolder;

// Returns null when the shop did not open, so callers assert on the result before using the tab.
TabCoins* openCoins(ShopRun& s) {
  PopupIAP* shop = s.openShop(Panel::COINS);
  return shop ? shop->panels[2]->getComponent<TabCoins>() : nullptr;
}
TabGems* openGems(ShopRun& s) {
  PopupIAP* shop = s.openShop(Panel::GEMS);
  return shop ? shop->panels[1]->getComponent<TabGems>() : nullptr;
}
// A null result is how the tests below tell that no coins or gems were handed out.
BuyZeniDialog* received(ShopRun& s) {
  return s.run.topDialog<BuyZeniDialog>();
}

// Checks the video reward, the five packs and the ticket caption against one chapter number,
// counted from 0.
TEST(CoinTab, AmountsGrowWithTheChapterReached) {
  // A stored chapter out of the campaign's range counts as the nearest chapter there is.
  for (auto [stored, chapter] :
       {std::pair{0, 0}, std::pair{2, 2}, std::pair{9, 9}, std::pair{-3, 0}, std::pair{4000, 9}}) {
    SCOPED_TRACE("stored chapter index " + std::to_string(stored));
    TestFolder folder;
    ShopRun s(folder);
    // Stored before the shop opens, so the panel is built with this chapter.
    s.data().setMapCurrent(stored);
    TabCoins* tab = openCoins(s);
    ASSERT_NE(tab, nullptr);
    ASSERT_GE(tab->coinsPack.size(), 5u);
    // Chapter 0 gives 5000, chapter 2 gives 15000 and chapter 9 gives 50000. The stored -3 must
    // give 5000 and the stored 4000 must give 50000. The packs below scale the same way, by the
    // chapter plus one.
    EXPECT_EQ(tab->coin_rewardvideo, 5000 + 5000 * chapter);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(tab->GetCoinPack(i), tab->coinsPack[static_cast<size_t>(i)] * (chapter + 1));
    EXPECT_EQ(tab->txtTicketCoins->text(), ui::GroupedNumber(tab->GetCoinPack(TabCoins::kTicketPack)));
    EXPECT_EQ(tab->GetCoinPack(5), 0) << "no pack 5";
  }
}

TEST(CoinTab, PacksAndTheTicketExchangePayOrPointToWhereMoreIsFound) {
  // The sign of coins picks the outcome to check: above 0 a payout dialog, 0 a shortage message,
  // and -1 no payout dialog at all.
  struct Case {
    const char* what;
    int gems, tickets;
    std::function<void(TabCoins&)> press;
    int coins;  // received; 0: the shortage message
    int gemsSpent, ticketsSpent;
  };
  // Chapter index 2 multiplies packs by 3, so pack 2's 12000 becomes 36000 for 100 gems, and the
  // ticket brings pack 4's 60000 as 180000.
  const std::vector<Case> cases = {
      {"pack 2 with the gems", 100, 0, [](TabCoins& t) { t.OnBuyCoin(2); }, 3 * 12000, 100, 0},
      {"pack 2 one gem short", 99, 0, [](TabCoins& t) { t.OnBuyCoin(2); }, 0, 0, 0},
      {"a ticket for pack 4's coins", 0, 1, [](TabCoins& t) { t.ExchangeTicket(); }, 3 * 60000, 0, 1},
      {"no ticket", 500, 0, [](TabCoins& t) { t.ExchangeTicket(); }, 0, 0, 0},
      {"no pack 7", 5000, 0, [](TabCoins& t) { t.OnBuyCoin(7); }, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    ShopRun s(folder);
    s.data().setMapCurrent(2);
    s.data().AddDiamond(c.gems, "Test");
    s.data().AddTicketSpin(c.tickets, "Test");
    TabCoins* tab = openCoins(s);
    ASSERT_NE(tab, nullptr);
    // Taken before the press, so coins the profile already holds don't count as received.
    const int coins = s.data().zeni();
    engine::LogCapture logs;
    c.press(*tab);
    s.run.run(0.2);
    EXPECT_EQ(c.gems - s.data().diamond(), c.gemsSpent);
    EXPECT_EQ(c.tickets - s.data().ticket_spin(), c.ticketsSpent);
    if (c.coins > 0) {
      BuyZeniDialog* dialog = received(s);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->value, c.coins);
      EXPECT_FALSE(dialog->offersVideo()) << "bought coins have no video bonus";
      // The wallet is compared only after two more seconds of running with the dialog open; until
      // then only the dialog's value is checked.
      s.run.run(2);
      EXPECT_EQ(s.data().zeni() - coins, c.coins);
    } else if (c.coins == 0) {
      auto* message = s.run.topDialog<shell::MessageWithOptionDialog>();
      ASSERT_NE(message, nullptr) << "a shortage offers a way to get more";
      ASSERT_TRUE(message->OnOptionButton);
      message->OnOptionButton();
      // Only the row without a ticket gets in here: the row one gem short holds 99 gems, and the
      // pack 7 row has -1 coins and never reaches this branch.
      if (c.tickets == 0 && c.gems >= 500) {
        s.run.run(1);  // the curtain, then the casino (not built here: the menu stays)
        EXPECT_EQ(tab->popup->targetPanel, 2);
      } else {
        EXPECT_EQ(tab->popup->targetPanel, 1) << "to the gems";
      }
    } else {
      // An index with no pack is ignored even with 5000 gems in hand; the checks above already
      // require that none were spent.
      EXPECT_EQ(s.run.topDialog<BuyZeniDialog>(), nullptr);
    }
  }
}

// Five free videos a day, two minutes apart, each paying the chapter's coins with a video bonus.
TEST(CoinTab, FreeCoinsComeByVideoFiveADayTwoMinutesApart) {
  // Tries the button without a video first, then uses up the day's five, then tries a sixth time.
  TestFolder folder;
  ShopRun s(folder);
  s.data().setMapCurrent(2);
  TabCoins* tab = openCoins(s);
  ASSERT_NE(tab, nullptr);
  tab->OnFreeCoinVideo();  // no video loaded: nothing changes
  s.run.run(0.2);
  EXPECT_EQ(s.pref(TabCoins::kRemainingKey), 0) << "still the default";
  EXPECT_FALSE(s.user()._freeCoinVideoSchedule->IsCounDown());

  // With this preference set, the call that did nothing above pays without a loaded video.
  s.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);
  for (int watched = 1; watched <= 5; ++watched) {
    SCOPED_TRACE("video " + std::to_string(watched));
    const int coins = s.data().zeni();
    tab->OnFreeCoinVideo();
    s.run.run(0.2);
    BuyZeniDialog* dialog = received(s);
    ASSERT_NE(dialog, nullptr);
    // 5000 + 5000 * 2 for chapter index 2.
    EXPECT_EQ(dialog->value, 15000);
    EXPECT_TRUE(dialog->offersVideo());
    // The fallback of 5 reads a missing key as a full day. The first pass expects 4, so the count
    // must have been written by then, and the fifth pass expects 0.
    EXPECT_EQ(s.prefs().getInt(TabCoins::kRemainingKey, 5), 5 - watched);
    // Pressed again under the running timer; the wallet check below would show 30000 if this paid
    // too.
    tab->OnFreeCoinVideo();  // the timer runs: nothing
    s.run.run(2);
    EXPECT_EQ(s.data().zeni() - coins, 15000);
    // Closed so that the next pass finds its own payout dialog and not this one.
    shell::DialogManager::Hide();
    EXPECT_TRUE(s.user()._freeCoinVideoSchedule->IsCounDown());
    // Stands in for the two-minute wait. Without it the next pass would be refused by the timer.
    s.user()._freeCoinVideoSchedule->ExpiredTime.reset();
    s.run.run(0.1);
  }
  const int coins = s.data().zeni();
  // The timer was cleared at the end of the loop, so only the used-up count can refuse this sixth
  // press.
  tab->OnFreeCoinVideo();
  s.run.run(0.5);
  EXPECT_EQ(s.data().zeni(), coins) << "none left today";
  EXPECT_EQ(received(s), nullptr);
  EXPECT_EQ(tab->free.txt_btnFreeVideo->text(), s.user()._OnedaySchedule->GetTimer())
      << "the time to the daily reset";
}

TEST(GemTab, TheLastFreeGemVideoLeavesTheTimeToTheDailyReset) {
  TestFolder folder;
  ShopRun s(folder);
  s.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);
  // Starting with one video left reaches the end of the day's count in a single press.
  s.prefs().setInt(TabGems::kRemainingKey, 1);
  TabGems* tab = openGems(s);
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->free.objNoteFree->activeSelf());
  const int gems = s.data().diamond();
  // Pays 50 gems, with the video bonus on offer, and takes the stored count from 1 to 0.
  tab->OnFreeGemVideo();
  s.run.run(0.2);
  BuyZeniDialog* dialog = received(s);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->value, 50);
  EXPECT_TRUE(dialog->offersVideo());
  s.run.run(2);
  EXPECT_EQ(s.data().diamond() - gems, 50);
  EXPECT_EQ(s.pref(TabGems::kRemainingKey), 0);
  shell::DialogManager::Hide();
  // Clears the wait between videos, so the caption and the missing dot below come from the empty
  // count alone.
  s.user()._freeGemVideoSchedule->ExpiredTime.reset();
  s.run.run(0.1);
  EXPECT_EQ(tab->free.txt_btnFreeVideo->text(), s.user()._OnedaySchedule->GetTimer());
  EXPECT_FALSE(tab->free.objNoteFree->activeSelf());
  tab->OnFreeGemVideo();
  s.run.run(0.2);
  EXPECT_EQ(received(s), nullptr);
}

// A gem pack pays what it showed when its purchase started, and clears only its own flag.
TEST(GemTab, AGemPackPaysTheDoublingNotedAtThePurchasesStart) {
  // Rows that leave out the last field press pack 2, the pack whose flag is varied.
  struct Case {
    const char* what;
    bool doubledAtStart;
    bool flagChangedMeanwhile;
    bool bought;
    int gems;
    int pressed = 2;  // the pack button pressed
  };
  const std::vector<Case> cases = {
      {"doubled", true, false, true, 2400},
      {"doubled when it started, the flag cleared before the answer", true, true, true, 2400},
      {"not doubled", false, false, true, 1200},
      {"not doubled, the flag set before the answer", false, true, true, 1200},
      {"declined", true, false, false, 0},
      {"no pack 7: nothing is bought", true, false, false, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    ShopRun s(folder);
    // Every pack starts flagged, so a purchase that cleared a flag other than pack 2's would show
    // in the last check.
    for (int i = 0; i < 5; ++i) s.prefs().setInt(GemPackFlag(i), 1);
    s.prefs().setInt(GemPackFlag(2), c.doubledAtStart ? 1 : 0);
    TabGems* tab = openGems(s);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->txtValueGem[2]->text(), c.doubledAtStart ? "2,400" : "1,200");
    const int gems = s.data().diamond();
    // The store's answer is set before the press, but the purchase is completed by the run further
    // down.
    s.answer(c.bought ? testing_support::kBought : testing_support::kDeclined);
    tab->GemPack(c.pressed);
    // Flips the flag between the press and the answer. Pack 2 must still pay what it showed: 2400
    // if it was flagged at the press, 1200 if not.
    if (c.flagChangedMeanwhile) s.prefs().setInt(GemPackFlag(2), c.doubledAtStart ? 0 : 1);
    s.run.run(1);
    if (c.bought) {
      BuyZeniDialog* dialog = received(s);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->value, c.gems);
      EXPECT_FALSE(dialog->offersVideo());
      s.run.run(2);
    }
    EXPECT_EQ(s.data().diamond() - gems, c.gems);
    // A purchase leaves the flag at 0 even when it was set after the press. Both rows without a
    // purchase start flagged and must stay so.
    EXPECT_EQ(s.pref(GemPackFlag(2)), c.bought ? 0 : 1);
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(s.pref(GemPackFlag(i)), 1) << "pack " << i << " keeps its flag";
  }
}

TEST(GemTab, ThePacksShowTheirBonusAndCaptionByTheirFlag) {
  TestFolder folder;
  ShopRun s(folder);
  // Packs 0 and 3 are flagged and the others not, so both looks are checked in one opening.
  for (int i = 0; i < 5; ++i) s.prefs().setInt(GemPackFlag(i), i == 0 || i == 3 ? 1 : 0);
  TabGems* tab = openGems(s);
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->objSale0->activeSelf());
  EXPECT_EQ(tab->imgButton[0]->sprite, tab->sprite_button_hightlight);
  EXPECT_EQ(tab->imgButton[1]->sprite, tab->sprite_button_normal);
  EXPECT_TRUE(tab->txtValueBonus[0]->object().activeSelf());
  // A flagged pack takes its bonus from the X2 list and an unflagged one from the default list,
  // each with a plus sign and grouped digits.
  EXPECT_EQ(tab->txtValueBonus[3]->text(), "+" + ui::GroupedNumber(tab->ValueBonus_X2[3]));
  EXPECT_EQ(tab->txtValueBonus[1]->text(), "+" + ui::GroupedNumber(tab->ValueBonus_Default[1]));
  EXPECT_EQ(tab->txtCostGemPack[4]->text(), "$49.99") << "the store's price";
  // Changing the preference is not enough to redraw an open panel, which is why the wallet is
  // touched next.
  s.prefs().setInt(GemPackFlag(0), 0);
  s.data().AddDiamond(1, "Test");  // any wallet change redraws the packs
  EXPECT_FALSE(tab->objSale0->activeSelf());
  EXPECT_FALSE(tab->txtValueBonus[0]->object().activeSelf()) << "no bonus: no bonus text";
}

}  // namespace
}  // namespace shop
