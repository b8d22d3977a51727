// The fighter shop on its real template: which fighter and slot it opens on, the team slots and
// their markers, the prices and buttons it shows, the unlocks, upgrades, trial and rank-up it
// starts, and when it redraws.
#include "heroes/shop/shop_view.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/sdk/store.h"
#include "heroes/casino/casino_link.h"
#include "heroes/common/hero_rows.h"
#include "heroes/preview/message_shop_view_dialog.h"
#include "heroes/preview/unlock_stats.h"
#include "heroes/rank/rank_dialogs.h"
#include "heroes/shop/shop_item.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/localization/localize_mono.h"
#include "tests/support/hero_fixture.h"

namespace heroes {
namespace {

using core::CurrencyType;
using core::ViewIndex;

// Shared ground for the shop tests: a test prepares saved state, opens the shop through the real
// view switch, calls the view's handlers directly as a button press would, and reads back labels,
// saved values, counters or the dialog on top.
class ShopTest : public testing_support::HeroShopTest {
 protected:
  // The base set-up runs first because prefs() belongs to it. The value 2 means the coach mark was
  // already seen, so it cannot override the fighter and slot a test asks for.
  void SetUp() override {
    HeroShopTest::SetUp();
    prefs().setInt(kTutorialKey, 2);  // the first visit's coach mark has its own test
  }
  // Saved progress of the coach mark: 0 is not yet seen, 1 is armed by the opening, 2 is seen.
  static constexpr const char* kTutorialKey = "ShopView";
  // Switches to the shop and lets eight frames pass before anything is read, so that work spread
  // over the opening frames is done. Null params stand for a plain opening. The result is looked
  // up afresh, and is null if the shop is not the view shown.
  ShopView* open(std::shared_ptr<core::ViewParams> params = nullptr) {
    shell::ViewManager::SwitchView(ViewIndex::ShopView, params, nullptr);
    frames(8);
    return shop();
  }
  ShopView* shop() { return shownView<ShopView>(); }
  /// Brings a fighter to the middle at once and redraws, as a finished scroll does.
  void select(int id) {
    // The fighter id doubles as the carousel index, so cards stand in id order. False means a jump
    // without animation; the scroll test passes true to get the moving case.
    shop()->magnetic->scrollToIndex(id, false);
    shop()->Refresh();
  }
  std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
  // Visibility is taken from the whole hierarchy: a button that is active itself but sits under a
  // hidden parent counts as not shown, and so does a null handle.
  bool shown(const engine::Handle<engine::Button>& b) { return b && b->object().activeInHierarchy(); }
  bool shown(const engine::Handle<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
  std::string texts(const char* key) { return shell::localizationOf(engine).localize(key); }
  shell::MessageWithOptionDialog* option() { return currentDialog<shell::MessageWithOptionDialog>(); }
  std::string shortage(const char* item) { return ShortageText(shell::localizationOf(engine), item); }
  // The fighters in slots 1, 2 and 3, in that order; -1 marks an empty slot.
  std::vector<int> team() { return {gm->player(), gm->player2(), gm->player3()}; }
};

// --- opening -----------------------------------------------------------------------------

TEST_F(ShopTest, OpensOnTheFighterAndSlotItIsGiven) {
  struct Case {
    const char* what;
    std::shared_ptr<core::ViewParams> params;
    int player;
    int slot, hero;  // hero -1: any fighter the next test checks
  };
  // The params count slots from 0 while currentP counts from 1, so ShopViewParams(4, 1) must give
  // currentP 2. Index 7 matches no selector and leaves slot 1, but the fighter passed with it is
  // still honoured.
  const Case cases[] = {
      {"no params: slot 1 with the player's fighter", nullptr, 0, 1, 0},
      {"a fighter and the second slot", std::make_shared<shell::ShopViewParams>(4, 1), 0, 2, 4},
      {"the one-argument form edits slot 1", std::make_shared<shell::ShopViewParams>(2), 0, 1, 2},
      {"a slot outside the selectors keeps slot 1", std::make_shared<shell::ShopViewParams>(3, 7), 0, 1, 3},
      {"a fighter beyond the table is no fighter", std::make_shared<shell::ShopViewParams>(99, 0), 5, 1, -1},
  };
  for (const auto& c : cases) {
    // Set before opening, because the opening reads the player's fighter when it gets no params.
    // In the last row 99 is rejected and the shop picks a fighter itself, so just its validity is
    // checked.
    gm->setPlayer(c.player);
    ShopView* v = open(c.params);
    ASSERT_NE(v, nullptr) << c.what;
    EXPECT_EQ(v->currentP, c.slot) << c.what;
    if (c.hero >= 0) {
      EXPECT_EQ(v->SelectedHero(), c.hero) << c.what;
    }
    EXPECT_TRUE(validHero(v->SelectedHero())) << c.what;
    // Leaving for the empty view makes the next round a real opening with its own params rather
    // than a switch to a view already shown.
    shell::ViewManager::SwitchView(ViewIndex::EmptyView);
    frames(4);
  }
}

TEST_F(ShopTest, AnEmptyChoiceIsAnOwnedFighterOutsideTheOtherSlotsThenByVideoGemsTickets) {
  // Fighters 0 and 2 owned; slot 3 is edited; slots 1 and 2 hold 0 and the locked 5.
  row(2).setUnlocked();
  gm->setPlayer(0);
  gm->setPlayer2(5);
  std::set<int> seen;
  // The pick among the candidates is random, so twelve fixed seeds sample it repeatably. Fighter
  // -1 asks for an empty choice, and slot index 2 is the third slot, hence currentP 3.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine::logicRandom().setSeed(seed);
    ShopView* v = open(std::make_shared<shell::ShopViewParams>(-1, 2));
    EXPECT_EQ(v->currentP, 3);
    seen.insert(v->SelectedHero());
    shell::ViewManager::SwitchView(ViewIndex::EmptyView);
    frames(4);
  }
  // Comparing the whole set shows that none of the seeds drew anything but 2, the one owned
  // fighter that no other slot holds.
  EXPECT_EQ(seen, std::set<int>{2}) << "fighter 0 stands in slot 1";

  // Both owned fighters in the other slots: the locked ones by video, then gems, then tickets;
  // fragment and purchase fighters are never an empty choice.
  gm->setPlayer2(2);
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(-1, 2));
  // A reference into the live config, so the edits below are seen by the view that is already
  // open.
  auto& unlocks = core::ConfigDataManager::configHeroUpgrade->records[0].gem_unlock;
  struct Step {
    int takenOut;  // this fighter's unlock becomes fragments before the draw
    int drawn;
  };
  // The edits add up. With nothing removed the video fighter 1 is drawn; once 1 costs fragments
  // the gem fighter 4 is next, then the ticket fighter 5. With 5 gone too, nothing qualifies and
  // the result falls back to 0, even though slot 1 holds that fighter.
  for (Step s : {Step{-1, 1}, Step{1, 4}, Step{4, 5}, Step{5, 0}}) {
    if (s.takenOut >= 0) unlocks[static_cast<size_t>(s.takenOut)].currencyType = CurrencyType::FRAGMENT;
    EXPECT_EQ(v->FindHeroId(), s.drawn) << "after taking out " << s.takenOut;
  }
}

// The coach mark overrides the request: params for fighter 4 in the third slot still end on slot 1
// and fighter 0. It needs an upgrade the wallet can pay, which an empty wallet meets here because
// level 0 is free.
TEST_F(ShopTest, AFirstVisitWithAnAffordableUpgradeRunsTheCoachMarkOnTheFirstFighter) {
  prefs().setInt(kTutorialKey, 0);
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(4, 2));
  EXPECT_EQ(v->currentP, 1);
  EXPECT_EQ(prefs().getInt(kTutorialKey, 0), 1) << "armed";
  // Arming happens during the opening, showing comes later. The saved value moves from 1 to 2 only
  // when the mark is on screen.
  run(1);
  EXPECT_EQ(prefs().getInt(kTutorialKey, 0), 2) << "seen once shown";
  EXPECT_EQ(v->SelectedHero(), 0);
  EXPECT_TRUE(v->tutorialView->isTutorialRunning);
  v->OnUpgradeHero();  // the free first level ends it
  run(1);
  EXPECT_FALSE(v->tutorialView->object().activeSelf());
  EXPECT_EQ(row(0).getLevel(), 1);

  // Later visits, or a price the wallet cannot pay, run no coach mark.
  shell::ViewManager::SwitchView(ViewIndex::EmptyView);
  frames(4);
  // Reset to unseen so that the price is the one thing that can hold the coach mark back. The
  // value must then stay 0, leaving the mark available for a later visit, and the requested third
  // slot is honoured.
  prefs().setInt(kTutorialKey, 0);
  v = open(std::make_shared<shell::ShopViewParams>(4, 2));  // level 1 costs 500, the wallet holds 0
  EXPECT_EQ(v->currentP, 3);
  EXPECT_EQ(prefs().getInt(kTutorialKey, 0), 0);
  EXPECT_FALSE(v->tutorialView->object().activeSelf());
}

// --- team slots ------------------------------------------------------------------------------

TEST_F(ShopTest, SelectingPutsTheFighterInTheEditedSlotAndEmptiesAnyOtherSlotHoldingIt) {
  // Fighter 0 is owned from the start; 1 and 2 must be unlocked because selecting a locked fighter
  // does nothing. Fighters 5 and 10 only fill slots and are never selected.
  for (int id : {1, 2}) row(id).setUnlocked();
  struct Case {
    std::vector<int> before;
    int slot, fighter;
    std::vector<int> after;
  };
  // A fighter may stand in one slot at most. In the third row, fighter 1 goes into slot 3 of {0,
  // 1, 2}: slot 2 held it and becomes -1, while fighter 2 is overwritten and leaves the team,
  // giving {0, -1, 1}. The fighters do not swap places.
  const Case cases[] = {
      {{0, 5, 10}, 2, 0, {-1, 0, 10}},  // slot 1's fighter moves to slot 2
      {{0, 5, 10}, 1, 1, {1, 5, 10}},
      {{0, 1, 2}, 3, 1, {0, -1, 1}},
      {{2, 2, 2}, 1, 2, {2, -1, -1}},  // a broken save with one fighter thrice ends with one
  };
  for (const auto& c : cases) {
    gm->setPlayer(c.before[0]);
    gm->setPlayer2(c.before[1]);
    gm->setPlayer3(c.before[2]);
    ShopView* v = open(std::make_shared<shell::ShopViewParams>(c.fighter, c.slot - 1));
    // The label looks at the edited slot alone. In the first row fighter 0 already stands in slot
    // 1, yet the button for slot 2 still says "Select".
    EXPECT_EQ(text(v->txtBtnSelect),
              c.before[static_cast<size_t>(c.slot - 1)] == c.fighter ? "Selected" : "Select");
    v->OnButtonSelect();
    EXPECT_EQ(team(), c.after) << "slot " << c.slot << " fighter " << c.fighter;
    EXPECT_EQ(text(v->txtBtnSelect), "Selected");
    // Once the fighter holds the edited slot the button is switched off, as pressing it again
    // would change nothing.
    EXPECT_FALSE(v->btnSelect->interactable);
    shell::ViewManager::SwitchView(ViewIndex::EmptyView);
    frames(4);
  }
}

TEST_F(ShopTest, MarkersStandOnTheirFightersCardsAndEmptySlotsHaveNone) {
  row(2).setUnlocked();
  gm->setPlayer(0);
  gm->setPlayer2(5);
  gm->setPlayer3(-1);
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(2, 1));
  // A marker is moved by making it a child of the fighter's card, so it scrolls along with the
  // card. Its offset must be set again relative to the new parent, which is why the position is
  // checked together with the parent.
  auto onCard = [&](const engine::Handle<engine::RectTransform>& marker, int card) {
    return marker->object().activeSelf() &&
           marker->object().parent() == &v->shopItems[static_cast<size_t>(card)]->object() &&
           marker->anchoredPosition().x == 65 && marker->anchoredPosition().y == 40;
  };
  EXPECT_TRUE(onCard(v->rtfP1, 0));
  // A locked fighter in a slot still carries its marker: 5 was never unlocked in this test.
  EXPECT_TRUE(onCard(v->rtfP2, 5));
  EXPECT_FALSE(v->rtfP3->object().activeSelf());
  v->OnButtonSelect();  // fighter 2 into slot 2
  EXPECT_TRUE(onCard(v->rtfP2, 2));
  // The selectors are indexed from 0, so entry 2 edits slot 3.
  v->OnButtonSelectHero(*v->selectHeroShops[2]);  // the third slot, empty: the carousel goes elsewhere
  EXPECT_EQ(v->currentP, 3);
  // Editing an empty slot brings some fighter to the middle but does not assign it, so the marker
  // stays hidden until the player selects.
  EXPECT_FALSE(v->rtfP3->object().activeSelf());
  EXPECT_TRUE(v->selectHeroShops[2]->objSelected->activeSelf());
  EXPECT_FALSE(v->selectHeroShops[0]->objSelected->activeSelf());
}

TEST_F(ShopTest, ALockedFighterCannotBeSelected) {
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(2, 0));
  EXPECT_FALSE(shown(v->btnSelect));
  // Called directly although the button is hidden: the handler must check ownership itself and
  // leave slot 1 with fighter 0.
  v->OnButtonSelect();
  EXPECT_EQ(gm->player(), 0);
}

// --- prices and buttons --------------------------------------------------------------------------

TEST_F(ShopTest, PricesAndUnlockButtonsFollowTheFightersRankLevelAndCurrency) {
  // The rank list starts at C, so the prices of this row follow a higher starting rank. The list,
  // the unlock and the level are set before the shop opens and draws them.
  row(4).ranks = {core::ERank::C, core::ERank::B, core::ERank::A};
  row(4).setUnlocked();
  prefs().setInt(row(4).saveKey + "level", 3);
  struct Case {
    int fighter;
    const char* upgradePrice;  // shown for owned fighters
    const char* gemPrice;
    bool gems, fragments, ticket, video, purchase;
  };
  // The flags run in the order gem, fragment, ticket, video and purchase button. Owned fighters
  // have none of them. Gem and fragment offers appear together, so a fighter priced in either
  // currency can be unlocked both ways.
  const Case cases[] = {
      {4, "6900", "1000", false, false, false, false, false},  // rank C at level index 3
      {0, "0", "0", false, false, false, false, false},        // rank e at level 0
      {2, "1500", "500", true, true, false, false, false},     // gems: 500 x rank D
      {3, "1500", "50", true, true, false, false, false},      // fragments: the gem button at 50
      {5, "0", "10", false, false, true, false, false},       {1, "0", "5", false, false, false, true, false},
      {6, "0", "0", false, false, false, false, true},
  };
  ShopView* v = open();
  for (const auto& c : cases) {
    select(c.fighter);
    SCOPED_TRACE("fighter " + std::to_string(c.fighter));
    // The upgrade price is compared for owned fighters only, here 4 and 0.
    if (row(c.fighter).getUnlocked()) {
      EXPECT_EQ(text(v->txtCostUpgrade), c.upgradePrice);
    }
    // The gem label is written even when its button is hidden, so it is compared in each row:
    // owned fighter 4 still reads 1000.
    EXPECT_EQ(text(v->txtGemUnlock), c.gemPrice);
    EXPECT_EQ(shown(v->btnBuy), c.gems);
    EXPECT_EQ(shown(v->btnBuyFragment), c.fragments);
    EXPECT_EQ(shown(v->obj_fragment), c.fragments);
    EXPECT_EQ(shown(v->btnUnlockTicket), c.ticket);
    EXPECT_EQ(shown(v->btnUnlockAds), c.video);
    EXPECT_EQ(shown(v->btnUnlockIAP), c.purchase);
    // Upgrading and unlocking exclude each other: the upgrade button shows exactly when the
    // fighter is owned.
    EXPECT_EQ(shown(v->btnUpgrade), row(c.fighter).getUnlocked());
    EXPECT_FALSE(shown(v->btnTrial)) << "the trial button waits for its remote switch";
  }
  select(5);
  EXPECT_EQ(text(v->txtTicketUnlock), "10");
  select(6);
  EXPECT_EQ(text(v->txtUnlockIAP), "4.99$") << "the store has no price yet";
}

TEST_F(ShopTest, TheUpgradePriceTurnsRedBelowThePrice) {
  prefs().setInt(row(0).saveKey + "level", 2);  // 1000 coins
  ShopView* v = open();
  // The coins change after the opening and without a Refresh call, so the colour can follow only
  // through the wallet's change event. Having exactly the price is enough: 999 of 1000 is red,
  // 1000 is white.
  setCoins(999);
  EXPECT_EQ(v->txtCostUpgrade->color, (engine::Color{1, 0, 0, 1}));
  setCoins(1000);
  EXPECT_EQ(v->txtCostUpgrade->color, engine::Color::white()) << "a wallet change redraws the shop";
}

TEST_F(ShopTest, TheFragmentButtonNamesTheRequiredLevelUntilTheCampaignReachesIt) {
  row(3).setUnlocked();  // owned fighters keep the label off; fighter 2 needs level 20
  auto& prices = core::ConfigDataManager::configHeroUpgrade->records[0];
  // The fragment prices are indexed by fighter, so this raises the requirement of fighter 2 alone.
  prices.fragment_unlock[2].LevelRequire = 20;
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(2, 0));
  engine::Localization& loc = shell::localizationOf(engine);
  // Campaign progress is not part of the wallet, so the test redraws by hand after changing it.
  setProgress(19);
  v->Refresh();
  // The required level is shown as chapter and stage. The names expected in these tests fit
  // fifteen stages to a chapter, counted from 0: 20 is one full chapter plus 5, so chapter 2,
  // stage 6, while 5 reads 1.6 and 7 reads 1.8.
  EXPECT_EQ(text(v->txtButtonUnlockFragment), loc.upper(loc.localize("Heroes.Level")) + " 2.6");
  EXPECT_EQ(v->imgButtonUnlockFragment->sprite, v->sprite_unlock_default);
  // The requirement is inclusive: reaching 20 is enough, and label and sprite change together.
  setProgress(20);
  v->Refresh();
  EXPECT_EQ(text(v->txtButtonUnlockFragment), loc.upper(loc.localize("Heroes.Unlock")));
  EXPECT_EQ(v->imgButtonUnlockFragment->sprite, v->sprite_unlock_highlight);
}

TEST_F(ShopTest, TheRankUpMarksShowTheVideoOfferOrAFullBar) {
  // While the first rank-up can be had by video, the video mark takes the place of the ordinary
  // one, even with no fragments collected.
  row(0).isFirstRankUpByVideo = true;
  ShopView* v = open();
  EXPECT_TRUE(shown(v->objRankUpVideo));
  EXPECT_FALSE(v->objRankUp->activeSelf());
  row(0).isFirstRankUpByVideo = false;
  // Adding fragments raises the wallet's change event, so this one call redraws the bar and also
  // picks up the flag changed just before it.
  data->AddFragment(0, 10, "test");
  EXPECT_EQ(text(v->txtStoneRankUp), "10/10");
  EXPECT_TRUE(v->objRankUp->activeSelf());
}

// --- unlocking -------------------------------------------------------------------------------------

TEST_F(ShopTest, FragmentUnlockAsksForTheLevelFirstThenTenFragments) {
  struct Case {
    const char* what;
    int progress, fragments;
    bool unlocked;
  };
  // Fighter 3 needs level 5 and 10 fragments. The first row has the fragments but not the level
  // and the second the reverse, so each refusal has a single cause and its own dialog.
  for (Case c : {Case{"a level short", 4, 10, false}, Case{"a fragment short", 5, 9, false},
                 Case{"both there", 5, 10, true}}) {
    SCOPED_TRACE(c.what);
    // Each round starts from a locked fighter. The key "hero_3" holds the fragment balance that
    // GetFragment(3) reads.
    prefs().setInt(row(3).saveKey + "unlock", 0);
    prefs().setInt("hero_3", c.fragments);
    setProgress(c.progress);
    // The mission counters carry over from round to round, so the test compares against their
    // values before the unlock instead of fixed numbers.
    const int dailyBefore = daily(Mission::UNLOCK_HERO), achievedBefore = achievement(Mission::UNLOCK_HERO);
    ShopView* v = open(std::make_shared<shell::ShopViewParams>(3, 0));
    v->UnlocFighter(CurrencyType::FRAGMENT);
    EXPECT_EQ(row(3).getUnlocked(), c.unlocked);
    if (c.progress < 5) {
      auto* msg = option();
      ASSERT_NE(msg, nullptr);
      EXPECT_EQ(msg->msg->text(), shell::localizationOf(engine).localize(
                                      "Heroes.NotiLevel", {"1.6", texts("Other.StoryMode"), "Fighter 3"}));
      EXPECT_EQ(msg->optionText->text(), "PLAY");
      EXPECT_EQ(data->GetFragment(3), 10) << "nothing is spent";
    } else if (c.fragments < 10) {
      auto* dialog = currentDialog<MessageShopViewDialog>();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->txtValue->text(), "9/10");
      EXPECT_EQ(dialog->msg->text(), shortage("Heroes.Fragment"));
    } else {
      EXPECT_EQ(data->GetFragment(3), 0);
      EXPECT_EQ(spentAt("hero_3"), "ShopView");
      EXPECT_EQ(daily(Mission::UNLOCK_HERO), dailyBefore + 1);
      EXPECT_EQ(achievement(Mission::UNLOCK_HERO), achievedBefore + 1);
    }
    // The dialog is closed and given frames to go, otherwise the next round could find this one
    // and take it for its own.
    shell::DialogManager::Hide();
    frames(2);
  }
}

TEST_F(ShopTest, GemAndTicketUnlocksChargeTheirPriceOrPointToWhereMoreComesFrom) {
  struct Case {
    int fighter;
    CurrencyType currency;
    int held, price;
  };
  // Each currency is tried short of its price and then at exactly the price. Holding 500 of 500
  // gems unlocks and leaves 0; holding 499 spends nothing and opens the message.
  for (Case c : {Case{2, CurrencyType::GEM, 499, 500}, Case{2, CurrencyType::GEM, 500, 500},
                 Case{5, CurrencyType::TICKET_SPIN, 7, 10}, Case{5, CurrencyType::TICKET_SPIN, 10, 10}}) {
    const bool gems = c.currency == CurrencyType::GEM;
    SCOPED_TRACE(std::to_string(c.fighter) + " holding " + std::to_string(c.held));
    prefs().setInt(row(c.fighter).saveKey + "unlock", 0);
    gems ? setGems(c.held) : setTickets(c.held);
    // Cleared in each round, so a value left by an earlier one cannot pass for the fighter handed
    // to the casino.
    casino::IdFromShop = -1;
    ShopView* v = open(std::make_shared<shell::ShopViewParams>(c.fighter, 0));
    v->UnlocFighter(c.currency);
    const int left = gems ? data->diamond() : data->ticket_spin();
    if (c.held >= c.price) {
      EXPECT_TRUE(row(c.fighter).getUnlocked());
      EXPECT_EQ(left, c.held - c.price);
      // The spend is recorded under a source that includes the fighter id, so unlocks of different
      // fighters stay distinguishable.
      EXPECT_EQ(spentAt(gems ? "gem" : "ticket_spin"), "ShopView_Unlock_" + std::to_string(c.fighter));
    } else {
      EXPECT_FALSE(row(c.fighter).getUnlocked());
      EXPECT_EQ(left, c.held);
      auto* msg = option();
      ASSERT_NE(msg, nullptr);
      EXPECT_EQ(msg->msg->text(), shortage(gems ? "Heroes.Gem" : "Heroes.TicketSpin"));
      EXPECT_EQ(msg->optionText->text(), texts("Heroes.Go"));
      // Pressing the option is what passes the fighter on to the casino; showing the message alone
      // is not enough. This applies to tickets, so gems skip the check.
      msg->OnOptionButton();
      if (!gems) {
        EXPECT_EQ(casino::IdFromShop, c.fighter) << "the casino offers the fighter asked for";
      }
    }
    shell::DialogManager::Hide();
    frames(20);
  }
}

TEST_F(ShopTest, APaymentAndTheUnlockItBuysReachTheStoreInOneSave) {
  // A store that keeps only what its commits carried: the unlock must travel with the payment.
  setGems(600);
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(2, 0));
  // Everything set up so far is saved first, so the store is not dirty when the unlock begins and
  // later unsaved data can come only from the unlock itself.
  prefs().save();
  std::string unlockKey = row(2).saveKey + "unlock";
  bool sawPaymentWithoutUnlock = false;
  // The listener looks at the store at the moment of payment. 600 gems less the price of 500 leave
  // 100, which identifies that moment. By then the unlock must be stored and nothing may wait for
  // a second save; otherwise a stop in between could keep the payment and lose the fighter.
  auto listener = data->OnItemChange.add([&] {
    // Raised inside the spend, after its save: the unlock is already stored by then.
    if (data->diamond() == 100 && prefs().getInt(unlockKey, 0) != 1) sawPaymentWithoutUnlock = true;
    if (data->diamond() == 100 && prefs().dirty()) sawPaymentWithoutUnlock = true;
  });
  v->UnlocFighter(CurrencyType::GEM);
  // The listener holds references to locals of this test, so it is removed before they go out of
  // scope.
  data->OnItemChange.remove(listener);
  EXPECT_FALSE(sawPaymentWithoutUnlock);
  EXPECT_TRUE(row(2).getUnlocked());
}

TEST_F(ShopTest, AVideoUnlockCountsTheDailyMissionButNotTheAchievement) {
  prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);  // every video answers at once
  engine.createObject("AdsManager").addComponent<services::AdsManager>();
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(1, 0));
  // Read before the unlock, because the achievement must stay at whatever it was, while the daily
  // mission goes up by one.
  const int achieved = achievement(Mission::UNLOCK_HERO);
  v->UnlocFighter(CurrencyType::ADS);
  EXPECT_TRUE(row(1).getUnlocked());
  EXPECT_EQ(daily(Mission::UNLOCK_HERO), 1);
  EXPECT_EQ(achievement(Mission::UNLOCK_HERO), achieved);
  EXPECT_TRUE(v->objBlackPanel->activeSelf()) << "input waits for the effect's end";
}

// The same shop with video ads present, so a video takes time and can be closed early.
class ShopVideoTest : public ShopTest {
 protected:
  void SetUp() override {
    // Set before the base set-up, which builds the environment and has to know by then that ads
    // are wanted.
    withAds = true;
    ShopTest::SetUp();
  }
};

TEST_F(ShopVideoTest, AVideoAnswerUnlocksTheFighterAskedForWhereverTheCarouselIsThen) {
  ASSERT_TRUE(ads->IsVideoReady());
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(1, 0));
  // The fighter is fixed when the video is asked for. Fighter 1 must be unlocked although 2 stands
  // in the middle when the answer comes, so the answer may not read the carousel.
  v->UnlocFighter(CurrencyType::ADS);
  EXPECT_EQ(lastVideoPlacement(), "unlock_herro_1");
  select(2);  // the player scrolls on while the video plays
  run(7);     // the house video plays to its end
  EXPECT_TRUE(row(1).getUnlocked());
  EXPECT_FALSE(row(2).getUnlocked());

  // A video closed early gives nothing.
  prefs().setInt(row(1).saveKey + "unlock", 0);
  run(3);
  select(1);
  v->UnlocFighter(CurrencyType::ADS);
  // Half a second is far short of the seven allowed above for a full video, so closing the overlay
  // here counts as breaking it off and fighter 1 stays locked.
  run(0.5);
  mediation->closeOverlay();
  run(2);
  EXPECT_FALSE(row(1).getUnlocked());
}

// The shop with a working store that sells one product, the unlock of fighter 6. With the overlay
// confirmation off, a purchase completes by letting time run.
class ShopStoreTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    engine::sdk::StoreSettings settings;
    settings.catalog.products = {{"unlock_hero_6", "Fighter 6", "", 4.99, "$4.99", true}};
    settings.confirmInOverlay = false;
    // The store service is registered before the manager that talks to it is created.
    engine.setService(std::make_shared<engine::sdk::Store>(engine, settings));
    store = &engine.createObject("InAppManager").addComponent<services::InAppManager>();
    store->ListSkuCurrent = {"unlock_hero_6"};
    run(0.5);
    // Initialisation takes time, hence the run before this check. A fatal failure in SetUp keeps
    // the test body from running against a store that is not ready.
    ASSERT_TRUE(store->IsInitialized());
  }
  // Not owned: the component belongs to the engine object created in SetUp.
  services::InAppManager* store = nullptr;
};

TEST_F(ShopStoreTest, AVerifiedPurchaseUnlocksTheFighterOfItsProductWhereverTheCarouselIsThen) {
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(6, 0));
  EXPECT_EQ(text(v->txtUnlockIAP), "$4.99") << "the store's own price";
  const int achieved = achievement(Mission::UNLOCK_HERO);
  v->UnlocFighter(CurrencyType::IAP);
  EXPECT_FALSE(row(6).getUnlocked()) << "nothing before the store's answer";
  // The carousel moves while the purchase is pending. The fighter must come from the product that
  // was bought, so 6 is unlocked and 2 is not.
  select(2);
  run(2);
  EXPECT_TRUE(row(6).getUnlocked());
  EXPECT_FALSE(row(2).getUnlocked());
  EXPECT_EQ(daily(Mission::UNLOCK_HERO), 1);
  EXPECT_EQ(achievement(Mission::UNLOCK_HERO), achieved + 1) << "a purchase counts the achievement";
}

TEST_F(ShopTest, TheFightersSoldInTheStoreAreGrantedByTheirProductAlone) {
  // The game's product list sells fighter 14; this roster has seven, so its grant is refused and
  // the store keeps the purchase.
  EXPECT_TRUE(services::ProductRegistry::global().Has("unlock_hero_14"));
  EXPECT_FALSE(services::ProductRegistry::global().Grant("unlock_hero_14"));
  const int achieved = achievement(Mission::UNLOCK_HERO);
  // A grant needs no open shop, so a purchase can be delivered while another view is shown.
  EXPECT_TRUE(GrantUnlockProduct("unlock_hero_6"));
  EXPECT_TRUE(row(6).getUnlocked());
  EXPECT_EQ(achievement(Mission::UNLOCK_HERO), achieved + 1);
  // Only the exact product name counts. 60 lies outside the roster, "02" has a leading zero and
  // the last has a misspelt prefix. Looser parsing would turn the last two into fighter 2, which
  // is why that fighter is checked afterwards.
  for (const char* product : {"unlock_hero_60", "unlock_hero_02", "unlock_herro_2"}) {
    EXPECT_FALSE(GrantUnlockProduct(product)) << product;
  }
  EXPECT_FALSE(row(2).getUnlocked());
}

// --- upgrading -----------------------------------------------------------------------------------

TEST_F(ShopTest, AnUpgradeChargesItsPriceOrExplainsWhyNot) {
  engine::Localization& loc = shell::localizationOf(engine);
  auto& costs = core::ConfigDataManager::configHeroUpgrade->records[0].upgradeCosts;
  // The costs are indexed by the current level, so this blocks the step from level index 4 until
  // progress 7. The third row has progress 6 and is told stage 1.8.
  costs[4].cost[0].LevelRequire = 7;
  struct Case {
    const char* what;
    int level, coins, progress;
    int levelAfter, coinsAfter;
    std::string message;  // the option message, empty for none
    std::string optionText;
  };
  // A refusal leaves level and coins untouched. Level index 29 ends the first rank step, so even
  // 99999 coins buy nothing there and the message points to the evolve instead.
  const Case cases[] = {
      {"coins equal to the price leave none", 2, 1000, 0, 3, 0, "", ""},
      {"a coin short", 2, 999, 0, 2, 999, shortage("Heroes.Coin"), texts("Heroes.Go")},
      {"the campaign is not far enough", 4, 5000, 6, 4, 5000,
       loc.localize("Heroes.NotiLevel", {"1.8", texts("Other.StoryMode"), "Fighter 0"}), texts("Heroes.Go")},
      {"the last level of the step asks for the evolve", 29, 99999, 0, 29, 99999,
       texts("Other.WarningEvolve"), texts("Other.Evolve")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().setInt(row(0).saveKey + "level", c.level);
    setCoins(c.coins);
    setProgress(c.progress);
    const int upgrades = daily(Mission::UPGRADE_HERO);
    ShopView* v = open();
    v->OnUpgradeHero();
    EXPECT_EQ(row(0).getLevel(), c.levelAfter);
    EXPECT_EQ(data->zeni(), c.coinsAfter);
    // The daily mission counts completed upgrades only, so an empty message and a count of one
    // more go together.
    EXPECT_EQ(daily(Mission::UPGRADE_HERO), upgrades + (c.message.empty() ? 1 : 0));
    if (c.message.empty()) {
      EXPECT_EQ(spentAt("coin"), "ShopView_Upgrade_0");
    }
    auto* msg = option();
    ASSERT_EQ(msg != nullptr, !c.message.empty());
    if (msg) {
      EXPECT_EQ(msg->msg->text(), c.message);
      EXPECT_EQ(msg->optionText->text(), c.optionText);
    }
    shell::DialogManager::Hide();
    frames(2);
  }
}

TEST_F(ShopTest, AtTheLastStepTheUpgradeGoesOnToTheMaxLevel) {
  // Without the two finished rank-ups a level this high would lie beyond the cap of the first
  // step, and the shop would ask for the evolve instead of upgrading.
  prefs().setInt(row(0).saveKey + ".rankuped", 2);  // the last step: cap 50 = MaxLevel
  prefs().setInt(row(0).saveKey + "level", 48);
  setCoins(1000000);
  ShopView* v = open();
  v->OnUpgradeHero();
  EXPECT_EQ(row(0).getLevel(), 49);
  EXPECT_EQ(option(), nullptr);
  v->OnUpgradeHero();
  EXPECT_EQ(row(0).getLevel(), 50);
  EXPECT_FALSE(shown(v->btnUpgrade));
  // The button is already hidden, so the handler is called directly to show that it keeps the
  // limit itself, with plenty of coins left.
  v->OnUpgradeHero();
  EXPECT_EQ(row(0).getLevel(), 50) << "no level past MaxLevel";
}

TEST_F(ShopTest, TheFirstFighterReachingLevelIndexTwoAnnouncesItsUltimate) {
  // Level index 1 costs 500, so the wallet pays for exactly one upgrade, the one that reaches
  // index 2.
  prefs().setInt(row(0).saveKey + "level", 1);
  setCoins(500);
  ShopView* v = open();
  EXPECT_FALSE(v->stats->objFeatureUnlock->activeSelf());
  v->OnUpgradeHero();
  EXPECT_TRUE(v->stats->objFeatureUnlock->activeSelf());
  EXPECT_EQ(v->stats->txtInfoFeatureUnlock->text(), "Unlocked <color=green>Ultimate 0</color>");
}

TEST_F(ShopTest, AReachedFeatureIsAnnouncedOnceAfterTheLevelUp) {
  const std::string flag = FeatureFlagKey(0, 1);  // the damage feature at level 10
  // Saved levels count from 0 and the displayed ones from 1: index 8 is level 9, and one upgrade
  // gives index 9, shown as level 10.
  prefs().setInt(row(0).saveKey + "level", 8);
  setCoins(100000);
  ShopView* v = open();
  // Closes whatever the opening may have announced, so a panel seen later must come from the
  // upgrade.
  v->stats->CloseFeature();
  v->OnUpgradeHero();  // to level 10 (index 9)
  EXPECT_EQ(prefs().getInt(flag, 0), 2) << "set to 1 by the upgrade and announced by the redraw";
  EXPECT_TRUE(v->stats->objFeatureUnlock->activeSelf());
  EXPECT_EQ(v->stats->txtTitleFeatureUnlock->text(), "Increase Damage");
  EXPECT_EQ(v->stats->txtInfoFeatureUnlock->text(), "<color=#6FEE55>+12.5%</color>");
  v->stats->CloseFeature();
  // The flag now stands at 2, so another redraw at the same level must not open the panel again.
  v->Refresh();
  EXPECT_FALSE(v->stats->objFeatureUnlock->activeSelf()) << "announced once";
}

// --- trial, rank-up, redraws -------------------------------------------------------------------------

TEST_F(ShopTest, ATrialPlaysTheFighterAgainstFighterTwentyInTheTrainingScene) {
  gm->setPlayer(0);
  // Fighter 4 is locked; a trial does not require owning it.
  ShopView* v = open(std::make_shared<shell::ShopViewParams>(4, 0));
  v->OnTrial();
  // The trial overwrites the player's fighter with the one on trial, so the previous choice, 0, is
  // kept in playerCache.
  EXPECT_EQ(gm->playerCache(), 0);
  EXPECT_EQ(gm->player(), 4);
  EXPECT_EQ(gm->npc, 20);
  EXPECT_EQ(gm->gameMode, core::GameMode::TRANING);
  EXPECT_EQ(gm->rankPlayerTest, static_cast<int>(core::ERank::B));
  // The values above are set at once, while the view switch needs frames to finish.
  frames(2);
  EXPECT_EQ(shell::ViewManager::Existing()->currentViewIndex, ViewIndex::EmptyView);
}

TEST_F(ShopTest, TheRankUpDialogOpensForTheFighterAndTheShopRedrawsWhenItCloses) {
  ShopView* v = open();
  v->OnRankup();
  auto* dialog = currentDialog<PopupRankup>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->IDHero, 0);
  // Written straight to the saved values, past the wallet, so no change event is raised. The label
  // stays old until the closing dialog makes the shop redraw.
  prefs().setInt("hero_0", 7);  // a change the shop hears of only by redrawing
  EXPECT_NE(text(v->txtStoneRankUp), "7/10");
  dialog->OnBack();
  frames(2);
  EXPECT_EQ(text(v->txtStoneRankUp), "7/10");
}

TEST_F(ShopTest, AScrollRedrawsOnceTheCarouselStops) {
  ShopView* v = open();
  // True asks for an animated scroll. After one frame it is still moving and the name is the old
  // one; the redraw waits for the stop, so passing cards are not drawn one by one.
  v->magnetic->scrollToIndex(4, true);
  frames(1);
  EXPECT_TRUE(v->isScrolling);
  EXPECT_EQ(text(v->txtName), "Fighter 0") << "no redraw while it moves";
  run(3);
  EXPECT_FALSE(v->isScrolling);
  EXPECT_EQ(text(v->txtName), "Fighter 4");
}

TEST_F(ShopTest, WalletChangesRedrawOnlyWhileTheShopIsShown) {
  ShopView* v = open();
  data->AddFragment(0, 3, "test");
  EXPECT_EQ(text(v->txtStoneRankUp), "3/10");
  shell::ViewManager::SwitchView(ViewIndex::EmptyView);
  frames(4);
  // The balance is now 6, but the label keeps 3/10 because the hidden shop ignores the event. The
  // view still exists after the switch, so v can be read.
  data->AddFragment(0, 3, "test");
  EXPECT_EQ(text(v->txtStoneRankUp), "3/10");
}

}  // namespace
}  // namespace heroes
