// The casino screen over the shipped tables: the wheel's amounts and prices by chapter, fixed at
// the first showing; the three single spins with their counts, the turn that comes to rest on the
// drawn slot and the prize handed out after it; the buttons each rule allows once the prize is
// out; the prize fighter and its panel; a stop while the wheel turns paying the prize at the
// next start, once; and the ten results bought for gems, revealed card by card or paid after a stop.
#include "heroes/casino/casino_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/current_user.h"
#include "core/time/schedules.h"
#include "heroes/casino/casino_link.h"
#include "heroes/common/hero_rows.h"
#include "heroes/reward/popup_show_reward.h"
#include "shell/ui/view_manager.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

using core::ViewIndex;
using testing_support::CampaignRun;
using Type = CasinoRewardType;
using CardKind = Popup::ShowReward::ItemType;

// The remaining 0.2 s is a margin, so the prize dialog is surely open when the wait ends.
constexpr double kTurnAndHandOut = 6.2;  // 5.5 s of turn, 0.5 s before the dialog

/// A wheel whose only slot with a chance is `slot`, holding that prize.
std::vector<CasinoView::CasinoRewardConfig> onlySlot(int slot, Type type, int amount) {
  // Starts from the wheel of chapter 0 and clears every weight, so the draw can only land on the
  // given slot, which must be 0 to 7. With no other weight on the wheel, the 10 is as good as any
  // positive number.
  std::vector<CasinoView::CasinoRewardConfig> wheel = CasinoView::BuildRewards(0);
  for (auto& s : wheel) s.chance = 0;
  wheel[static_cast<size_t>(slot)] = {type, amount, 10, 0};
  return wheel;
}

// The wheel's config and the shop's fighter id are static and outlive a run, so they are reset
// before and after each test; otherwise one test's wheel would turn up in the next. The store is
// separate from the run so that a restart can be played out on saved data.
class CasinoTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>();
  std::unique_ptr<CampaignRun> run = std::make_unique<CampaignRun>(testing_support::onDisk(disk));
  core::DataManager& data() { return *run->data; }

  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    CasinoView::sConfigReward.clear();
    casino::IdFromShop = -1;
  }

  // Gives null unless the casino is the current view and active in the scene. The second of
  // running lets the switch finish.
  CasinoView* show() {
    shell::ViewManager::SwitchView(ViewIndex::CasinoView);
    run->run(1);
    auto* view = dynamic_cast<CasinoView*>(shell::ViewManager::Existing()->currentView.get());
    return view && view->object().activeInHierarchy() ? view : nullptr;
  }
  void leave() {
    shell::ViewManager::SwitchView(ViewIndex::EmptyView);
    run->run(1);
  }
  // Sets the balance to exactly n by adding the difference, which may be negative: with 1000 coins
  // held, coins(100) adds -900.
  void coins(int n) { data().AddZeni(n - data().zeni(), "cheat"); }
  // Hides one dialog at a time and gives it 2.5 s to go, then looks again, so a dialog that comes
  // up behind the first is closed as well.
  void closeDialogs() {
    while (shell::DialogManager::CurrentDialog() && shell::DialogManager::CurrentDialog()->isShow) {
      shell::DialogManager::Hide();
      run->run(2.5);
    }
  }
  // The daily mission and the lifetime achievement share one id but count separately: a single
  // spin raises both, while ten results for gems raise only the daily one.
  int casinoDaily() { return data().GetDailyMission(CasinoView::kCasinoMission).number; }
  int casinoLifetime() { return data().GetAchievement(CasinoView::kCasinoMission)->number; }
};

TEST(CasinoWheel, AmountsWeightsAndPricesFollowTheChapter) {
  struct Case {
    int chapter, gems, coinSpin;
  };
  // The expected values grow by a quarter of the base for each chapter, with fractions dropped:
  // chapter 1 gives 50 * 1.25 = 62.5, so 62 gems, and chapter 9 gives 50 * 3.25 = 162.5, so 162.
  for (const Case c :
       {Case{0, 50, 5000}, Case{1, 62, 6250}, Case{2, 75, 7500}, Case{4, 100, 10000}, Case{9, 162, 16250}}) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter));
    const auto wheel = CasinoView::BuildRewards(c.chapter);
    ASSERT_EQ(wheel.size(), 8u);
    // These are weights and not percentages: they add up to 95.
    const std::vector<int> weights{15, 10, 15, 10, 15, 10, 15, 5};
    for (size_t i = 0; i < wheel.size(); ++i) {
      EXPECT_EQ(wheel[i].chance, weights[i]) << "slot " << i;
      // Slot 7 is odd too, so it has to be picked out before the odd slots are taken as fighters.
      const Type type = i == 7 ? Type::TICKET_SPIN : i % 2 ? Type::FIGHTER_RANDOM : Type::GEM;
      EXPECT_EQ(wheel[i].type, type) << "slot " << i;
      EXPECT_EQ(wheel[i].amount, type == Type::GEM           ? c.gems
                                 : type == Type::TICKET_SPIN ? 1
                                                             : 2)
          << "slot " << i;
    }
    EXPECT_EQ(CasinoView::CoinSpinAt(c.chapter), c.coinSpin);
  }
}

TEST_F(CasinoTest, TheWheelIsFixedAtItsFirstShowing) {
  data().setMapCurrent(1);
  CasinoView* view = show();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->RewardTexts[0]->text(), "62");
  EXPECT_EQ(view->txtCoinSpin->text(), "6250");
  leave();
  data().setMapCurrent(9);
  view = show();
  // A wheel built afresh for chapter 9 would show 162. The amounts stay because the static config
  // is already filled, and only Reset() empties it within this process.
  EXPECT_EQ(view->RewardTexts[0]->text(), "62") << "until the app restarts";
  EXPECT_EQ(view->txtCoinSpin->text(), "16250") << "the spin's price is read at each walk-in";
}

TEST_F(CasinoTest, ACoinSpinCountsAtOnceTurnsToTheDrawnSlotAndHandsOutItsPrize) {
  CasinoView* view = show();
  ASSERT_NE(view, nullptr);
  // Replaced after the view is up, since the showing sets up the wheel; the spin below draws from
  // this one.
  CasinoView::sConfigReward = onlySlot(3, Type::GEM, 70);
  coins(6000);
  const int daily = casinoDaily(), lifetime = casinoLifetime();
  // FreeSpin is the spin paid in coins: 6000 - 5000 leaves 1000. The one that is free once a day
  // is FreeSpin2.
  view->FreeSpin();
  EXPECT_EQ(data().zeni(), 1000);
  EXPECT_EQ(casinoDaily(), daily + 1);
  EXPECT_EQ(casinoLifetime(), lifetime + 1);
  EXPECT_TRUE(view->isSpinning);
  for (auto* b : {view->FreeButton.get(), view->AdsButton.get(), view->FreeButton2.get()})
    EXPECT_FALSE(b->interactable);
  view->OnBack();
  // Just past the 5.5 s turn and still short of the dialog, so the wheel is at rest but its prize
  // is not out yet.
  run->run(5.55);
  EXPECT_EQ(shell::ViewManager::Existing()->currentViewIndex, ViewIndex::CasinoView)
      << "no leaving while it turns";
  // fmod keeps the sign of its argument, so 360 is added and the remainder taken again to land in
  // 0 to 360: -230 becomes 130.
  const float rest =
      std::fmod(std::fmod(view->RotateObject->transform().localRotation(), 360.0f) + 360.0f, 360.0f);
  // Slots are 45 degrees apart, so slot 3 is centred at 135. The wheel may stop up to 10 degrees
  // to either side, and the 0.5 allows for rounding: 124.5 to 145.5 passes.
  EXPECT_GE(rest, 45 * 3 - 10 - 0.5f);
  EXPECT_LE(rest, 45 * 3 + 10 + 0.5f);
  // Read before the dialog opens, so the 70 gems are measured from a balance that cannot hold them
  // yet.
  const int gems = data().diamond();
  run->run(0.6);
  auto* reward = run->topDialog<shop::BuyZeniDialog>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->typeItem, shop::BuyZeniDialog::TypeItem::GEM);
  EXPECT_EQ(reward->value, 70);
  EXPECT_FALSE(view->isSpinning);
  // A coin spin leaves every other spin open: the daily free one included.
  for (auto* b : {view->FreeButton.get(), view->AdsButton.get(), view->FreeButton2.get()})
    EXPECT_TRUE(b->interactable);
  run->run(2);
  EXPECT_EQ(data().diamond(), gems + 70);
  coins(100);
  closeDialogs();
  view->FreeSpin();
  EXPECT_FALSE(view->isSpinning) << "too few coins";
}

TEST_F(CasinoTest, OneFreeSpinADay) {
  CasinoView* view = show();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->objFREE->activeSelf());
  view->FreeSpin2();
  // The day's mark is written as the spin starts, not when the prize comes out, so it is there
  // even if the turn never ends.
  EXPECT_EQ(run->engine.prefs().getInt(CasinoView::kFreeTodayKey, 0), 1);
  EXPECT_FALSE(view->objFREE->activeSelf());
  EXPECT_TRUE(view->objFREE_WAIT->activeSelf());
  run->run(kTurnAndHandOut);
  closeDialogs();
  const int daily = casinoDaily();
  view->FreeSpin2();
  EXPECT_EQ(casinoDaily(), daily) << "the day's free spin is used";
  EXPECT_FALSE(view->FreeButton2->interactable);
}

TEST_F(CasinoTest, FiveVideoSpinsADayEachStartingTheOneMinuteCoolDown) {
  CasinoView* view = show();
  ASSERT_NE(view, nullptr);
  // Three videos count as watched, which leaves spins 4 and 5. The failed attempt below uses up
  // neither: the first one that pays still reads 4/5.
  run->engine.prefs().setInt(CasinoView::kVideosTodayKey, 3);
  view->AdsSpin();  // no video is loaded: it fails and the buttons return
  EXPECT_FALSE(view->isSpinning);
  EXPECT_TRUE(view->FreeButton2->interactable);
  testing_support::videosAlwaysPay(*run);
  for (int spin = 4; spin <= 5; ++spin) {
    view->AdsSpin();
    EXPECT_TRUE(view->isSpinning);
    EXPECT_EQ(view->txtRemaining->text(), std::to_string(spin) + "/5");
    EXPECT_TRUE(core::CurrentUser::main()->_FreeSpinVideoSchedule->IsCounDown());
    // The sign for a video that is not ready follows a moment after the spin, so the view gets a
    // few frames to put it up.
    run->run(0.1);
    EXPECT_TRUE(view->videoNotReaddy->activeSelf());
    run->run(kTurnAndHandOut);
    closeDialogs();
  }
  const int daily = casinoDaily();
  view->AdsSpin();
  EXPECT_EQ(casinoDaily(), daily) << "a sixth video spin does nothing";
  EXPECT_FALSE(view->AdsButton->interactable);
}

TEST_F(CasinoTest, TheTicketSlotPaysOneTicketAndThePanelCountsItWhenTheDialogCloses) {
  casino::IdFromShop = 11;
  CasinoView* view = show();
  ASSERT_NE(view, nullptr);
  CasinoView::sConfigReward = onlySlot(7, Type::TICKET_SPIN, 1);
  // One short of the price of 10, so the ticket won below is exactly what makes the unlock
  // possible.
  data().AddTicketSpin(9, "cheat");
  EXPECT_EQ(view->txtValueTicketCurrent->text(), "<color=green>9</color>/10 TO GET");
  EXPECT_EQ(view->txtValueTicketUnlock->text(), "10");
  view->UnlockQuessa();
  EXPECT_FALSE(heroRow(11)->getUnlocked()) << "9 tickets are not enough";
  view->FreeSpin2();
  // The extra 2 s let the open dialog hand the ticket over before it is closed.
  run->run(kTurnAndHandOut + 2);
  closeDialogs();
  EXPECT_EQ(data().ticket_spin(), 10);
  EXPECT_EQ(view->txtValueTicketCurrent->text(), "<color=green>10</color>/10 TO GET");
  EXPECT_TRUE(view->objBtnGetQuessa->activeSelf());
  view->UnlockQuessa();
  EXPECT_TRUE(heroRow(11)->getUnlocked());
  EXPECT_EQ(data().ticket_spin(), 0);
}

TEST_F(CasinoTest, ThePrizeFighterIsTheShopsOneFromZeroOnElseALockedOneOfElevenAndFourteen) {
  struct Case {
    const char* what;
    int fromShop;
    std::vector<int> unlocked;
    std::vector<int> expected;  // any of these
  };
  // Fighter 0 is a valid choice from the shop, which is why -1 stands for none. An id outside the
  // table counts as none too. With both 11 and 14 owned the answer is still 14, never an empty
  // result.
  const Case cases[] = {
      {"fighter 0 from the shop", 0, {}, {0}},  {"fighter 5 from the shop", 5, {}, {5}},
      {"none from the shop", -1, {}, {11, 14}}, {"an id outside the table", 99, {}, {11, 14}},
      {"eleven owned", -1, {11}, {14}},         {"fourteen owned", -1, {14}, {11}},
      {"both owned", -1, {11, 14}, {14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int id : c.unlocked) heroRow(id)->setUnlocked();
    casino::IdFromShop = c.fromShop;
    const int drawn = CasinoView::GetIDHero();
    // Where two fighters are allowed, one draw shows only that the result is among them, not that
    // both can come up.
    EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), drawn), c.expected.end()) << drawn;
    // Locks the fighters again through their saved flag. All cases share one run, so an unlock
    // left in place would change the cases that follow.
    for (int id : c.unlocked) run->engine.prefs().setInt(heroRow(id)->saveKey + "unlock", 0);
  }
}

TEST_F(CasinoTest, ThePrizePanelHidesForAnOwnedFighterAndComesBackForALockedOne) {
  heroRow(11)->setUnlocked();
  casino::IdFromShop = 11;
  CasinoView* view = show();
  ASSERT_NE(view, nullptr);
  const engine::Vec2 home{-40, 0};
  EXPECT_FALSE(view->objQuessa->activeSelf());
  // With the panel hidden the wheel group sits at -160. The second showing must bring it back to
  // -40, which fails if the shift is kept or added up from one showing to the next.
  EXPECT_EQ(view->rtfSpin->anchoredPosition().x, -160);
  leave();
  casino::IdFromShop = 14;
  view = show();
  EXPECT_EQ(view->ID_Hero, 14);
  EXPECT_TRUE(view->objQuessa->activeSelf());
  EXPECT_EQ(view->rtfSpin->anchoredPosition().x, home.x) << "the wheel group is back at its place";
  leave();
  EXPECT_EQ(casino::IdFromShop, -1) << "walking out forgot the shop's fighter";
}

TEST_F(CasinoTest, AStopWhileTheWheelTurnsPaysThePrizeAtTheNextStartOnce) {
  struct Case {
    const char* what;
    Type type;
    int amount;
    std::function<int(core::DataManager&)> owned;
  };
  const Case cases[] = {
      {"gems", Type::GEM, 62, [](core::DataManager& d) { return d.diamond(); }},
      {"a spin ticket", Type::TICKET_SPIN, 1, [](core::DataManager& d) { return d.ticket_spin(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.reset();  // one run at a time: each captures the log while it lives
    disk = std::make_shared<engine::MemoryPrefsBackend>();
    run = std::make_unique<CampaignRun>(testing_support::onDisk(disk));
    Reset();
    CasinoView* view = show();
    ASSERT_NE(view, nullptr);
    CasinoView::sConfigReward = onlySlot(2, c.type, c.amount);
    // Exactly the price of one spin in chapter 0, so a balance of zero after the restart proves
    // that the charge was saved.
    coins(5000);
    const int before = c.owned(data());
    view->FreeSpin();
    // Stops in the middle of the 5.5 s turn: the slot is drawn and the coins are gone, but no
    // prize has been handed out.
    run->run(3);
    auto afterKill = testing_support::killedAt(*disk);
    run.reset();
    // A real restart would begin with fresh statics. Here the process lives on, so they are
    // cleared by hand between the two runs.
    Reset();

    run = std::make_unique<CampaignRun>(testing_support::onDisk(afterKill));
    EXPECT_EQ(data().zeni(), 0) << "the spin was paid";
    EXPECT_EQ(c.owned(data()), before);
    // The owed prize is paid when the scene has loaded, not when the run is built; the second load
    // shows that the debt was cleared with the payment.
    run->sceneLoaded();
    EXPECT_EQ(c.owned(data()), before + c.amount);
    run->sceneLoaded();
    EXPECT_EQ(c.owned(data()), before + c.amount) << "once";
  }
}

TEST_F(CasinoTest, TenResultsForGemsAreTenCardsOfTheDrawnSlotsPaidOnceEvenAfterAStop) {
  struct Case {
    const char* what;
    int gems;
    Type type;
    int amount;
    bool stop;      // the run stops before the first card shows
    CardKind card;  // the kind of each of the ten cards
    int cardValue;
  };
  // 449 is one gem short of the price and 450 meets it exactly. The fighter slot holds an amount
  // of 2, yet each of its cards is worth 1, so cardValue is kept apart from amount.
  const Case cases[] = {
      {"too few gems", 449, Type::GEM, 62, false, CardKind::GEM, 62},
      {"exactly 450, a gem slot", 450, Type::GEM, 62, false, CardKind::GEM, 62},
      {"a fighter slot", 900, Type::FIGHTER_RANDOM, 2, false, CardKind::HERO, 1},
      {"the ticket slot", 450, Type::TICKET_SPIN, 1, false, CardKind::TICKET_SPIN, 1},
      {"a stop before the reveal", 450, Type::TICKET_SPIN, 1, true, CardKind::TICKET_SPIN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.reset();
    disk = std::make_shared<engine::MemoryPrefsBackend>();
    run = std::make_unique<CampaignRun>(testing_support::onDisk(disk));
    Reset();
    // Stands in for the gem shop and records how often it was opened and on which panel.
    auto& shop = run->standInDialog<testing_support::ShopStandIn>(core::DialogIndex::PopupIAP);
    CasinoView* view = show();
    ASSERT_NE(view, nullptr);
    CasinoView::sConfigReward = onlySlot(5, c.type, c.amount);
    data().AddDiamond(c.gems - data().diamond(), "cheat");
    // What the ten cards add up to, whatever fighters they name.
    auto owned = [&] {
      int fragments = 0;
      // A fighter card may name any fighter, so the fragments of all of them are summed; the total
      // is known even though the ids are not.
      for (int id = 0; id < heroCount(); ++id) fragments += data().GetFragment(id);
      return std::array<int, 3>{data().diamond(), data().ticket_spin(), fragments};
    };
    const std::array<int, 3> before = owned();
    const int daily = casinoDaily(), lifetime = casinoLifetime();
    view->SpinByGem();
    EXPECT_FALSE(view->isSpinning) << "no wheel turn";
    if (c.gems < CasinoView::kTenResultsGems) {
      EXPECT_EQ(shop.opened, 1);
      EXPECT_EQ(shop.panel, static_cast<int>(shell::PopupIapParams::TypePopup::GEMS));
      EXPECT_EQ(owned(), before) << "nothing charged, nothing granted";
      EXPECT_EQ(casinoDaily(), daily);
      EXPECT_EQ(run->topDialog<Popup::ShowReward::PopupShowReward>(), nullptr);
      continue;
    }
    EXPECT_EQ(shop.opened, 0);
    EXPECT_EQ(data().diamond(), c.gems - CasinoView::kTenResultsGems);
    EXPECT_EQ(casinoDaily(), daily + 10);
    EXPECT_EQ(casinoLifetime(), lifetime) << "ten results count no achievement";
    auto* reveal = run->topDialog<Popup::ShowReward::PopupShowReward>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_EQ(reveal->listCardData.size(), 10u);
    for (const auto& card : reveal->listCardData) {
      EXPECT_EQ(card.type(), c.card);
      EXPECT_EQ(card.value, c.cardValue);
    }
    // The balance expected at the end, in the order gems, tickets, fragments. The gem slot gives
    // 450 - 450 + 10 * 62 = 620 gems; the fighter slot leaves 900 - 450 = 450 gems and adds 10
    // fragments.
    std::array<int, 3> paid = before;
    paid[0] -= CasinoView::kTenResultsGems;
    paid[c.card == CardKind::GEM ? 0 : c.card == CardKind::TICKET_SPIN ? 1 : 2] += 10 * c.cardValue;

    if (c.stop) {
      // Far less than the 1.6 s a card needs to show its face, so none of the ten has been
      // credited when the store is captured.
      run->run(0.1);
      auto afterKill = testing_support::killedAt(*disk);
      run.reset();
      Reset();
      run = std::make_unique<CampaignRun>(testing_support::onDisk(afterKill));
      EXPECT_EQ(data().diamond(), c.gems - CasinoView::kTenResultsGems) << "the purchase was paid";
      run->sceneLoaded();
      EXPECT_EQ(owned(), paid);
      run->sceneLoaded();
      EXPECT_EQ(owned(), paid) << "once";
      continue;
    }
    for (size_t k = 0; k < reveal->listCardData.size(); ++k) {
      run->run(1.6);  // the card's face shows and credits it
      reveal->OnNextCard();
    }
    EXPECT_TRUE(reveal->objAllReward->activeSelf());
    EXPECT_EQ(owned(), paid);
    closeDialogs();
    // Another load would pay whatever is still owed, so an unchanged balance proves that each
    // card's debt was settled as it was shown.
    run->sceneLoaded();
    EXPECT_EQ(owned(), paid) << "nothing is left owed";
  }
}

}  // namespace
}  // namespace heroes
