// The battle pass: its bars, texts and timer as tables, and the screen on the real frameworks: a
// new pass's first node, claims of each kind of reward (saved with the reward owed), the premium
// column and offer, the skip for gems, and the way back to the daily missions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tables/config_data_manager.h"
#include "core/util/date_time_helper.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "heroes/reward/card_data.h"
#include "heroes/reward/popup_show_reward.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "shop/battlepass/battle_pass_view.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "shop/quests/quests_dialog.h"
#include "tests/support/live_ops_fixture.h"

namespace shop::battlepass {
namespace {

using core::DialogIndex;
using core::ViewIndex;

// A node costs 50 medals and a full bar is 334 units, so 60 medals leave 10 toward the next node:
// 334 * 10 / 50 = 66.8, and the target is 60 / 50 + 1 = 2. The end of the pass is a special case:
// at 1000 the bar stays full instead of wrapping to 0/50, the target text becomes 50 and the
// marker goes. Below 50 medals the marker is hidden too.
TEST(BattlePassRules, TheBarTowardTheNextNodeAndItsTexts) {
  struct Case {
    int progress;
    float bar;
    std::string text, target;
    bool marker;
  };
  const Case cases[] = {
      {0, 0, "0/50", "1", false},      {25, 167, "25/50", "1", false},      {50, 0, "0/50", "2", true},
      {60, 66.8f, "10/50", "2", true}, {999, 327.32f, "49/50", "20", true}, {1000, 334, "50/50", "50", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    EXPECT_NEAR(NextNodeBar(c.progress), c.bar, 0.01);
    EXPECT_EQ(NextNodeText(c.progress), c.text);
    EXPECT_EQ(TargetText(c.progress), c.target);
    EXPECT_EQ(NextMarkerShown(c.progress), c.marker);
  }
}

// The track is interpolated between node positions: 525 medals are ten and a half nodes, halfway
// between x 1430 and 1580, hence 1505. Before the first node it grows from zero, so 25 medals give
// half of 80. The scroll counts whole nodes only, 10 / 20 = 0.5 for the same 525, and stays at 0
// while just one node is reached.
TEST(BattlePassRules, TheTrackAndTheScrollFollowTheMedals) {
  std::vector<float> nodeX;
  for (int i = 0; i < kNodes; ++i) nodeX.push_back(80.0f + 150.0f * static_cast<float>(i));
  struct Case {
    int progress;
    float track, scroll;
  };
  for (const Case c : {Case{25, 40, 0}, Case{50, 80, 0}, Case{75, 155, 0}, Case{100, 230, 0.1f},
                       Case{525, 1505, 0.5f}, Case{1000, 2930, 1}}) {
    EXPECT_FLOAT_EQ(TrackLength(c.progress, nodeX), c.track) << c.progress;
    EXPECT_FLOAT_EQ(ScrollPosition(c.progress, kNodes), c.scroll) << c.progress;
  }
}

// Whole days are 10 minus the day, and the hours and minutes run to midnight. At exactly 0:00 the
// remaining 24 hours carry into the days, so day 0 gives 11D 0H 0M. Past day 10 the day count
// stops at zero instead of going negative, while the rest of today is still shown.
TEST(BattlePassRules, TheTimerCountsTheDaysLeftAndTheRestOfToday) {
  struct Case {
    int day, hour, minute;
    const char* text;
  };
  for (const Case c : {Case{10, 18, 30, "0D 5H 30M"}, Case{0, 0, 0, "11D 0H 0M"}, Case{3, 23, 59, "7D 0H 1M"},
                       Case{12, 10, 0, "0D 14H 0M"}})
    EXPECT_EQ(TimeLeft(c.day, c.hour, c.minute), c.text) << "day " << c.day;
}

class BattlePassTest : public ::testing::Test {
 protected:
  // The default argument is evaluated at each construction, so every test starts on its own empty
  // in-memory disk and no save leaks from one test into the next.
  explicit BattlePassTest(
      std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>())
      : live(std::move(disk)) {}
  void SetUp() override {
    // This counter is static and outlives the fixture, so it is reset here to keep tests
    // independent of their order.
    BuyZeniDialog::BuyZeniDialogCounter = 0;
    ASSERT_NE(live.showMenu(), nullptr);
    // The premium offer is replaced by a recording dialog, which lets tests count how often it was
    // opened without running the real popup.
    offer = &live.standIn(DialogIndex::PopupPremiumPass);
  }
  testing_support::CampaignRun& run() { return live.run; }
  core::DataManager& data() { return *live.run.data; }
  // Enters the pass through the menu button as a player would, so the menu must be the current
  // view. The cast gives null if the switch did not end on the battle pass, which is why callers
  // assert the result before using it.
  BattlePassView* open() {
    live.menu()->OnBattlePass();
    run().run(1.5);  // the curtain and the switch
    return dynamic_cast<BattlePassView*>(shell::ViewManager::CurrentView());
  }
  BattlePassNode& node(BattlePassView& view, int i) { return *view.battlePassNodes[static_cast<size_t>(i)]; }
  // Null unless an item-received dialog is on top; tests also use that to show that a reward was
  // paid without one.
  BuyZeniDialog* reward() { return run().topDialog<BuyZeniDialog>(); }

  testing_support::LiveOpsRun live;
  testing_support::RecordingDialog* offer = nullptr;
};

// A new pass starts at 50 medals: node 0's free reward can be claimed at once, the premium column
// is locked, and the day's first visit offers the premium pass (once).
TEST_F(BattlePassTest, ANewPassOpensNodeZeroAndTheDaysFirstVisitOffersThePremium) {
  BattlePassView* view = open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(live.shownDialog(), DialogIndex::PopupPremiumPass);
  live.closeDialogs();
  EXPECT_TRUE(node(*view, 0).btnFreeClaim->object().activeSelf());
  EXPECT_FALSE(node(*view, 0).btnPassClaim->object().activeSelf());
  EXPECT_TRUE(node(*view, 0).objPassLock->activeSelf());
  EXPECT_FALSE(node(*view, 1).btnFreeClaim->object().activeSelf());
  EXPECT_EQ(node(*view, 0).imgStar->sprite, node(*view, 0).spStarHighlight);
  EXPECT_EQ(view->txtCurrentNodeProgress->text(), "0/50");
  // With 50 medals node 0 is complete, so the bar already starts again from zero toward node 2.
  EXPECT_EQ(view->txtTargetCurrentNode->text(), "2");
  EXPECT_TRUE(view->btnBuyPass->object().activeSelf());

  view->OnBack();
  run().run(1.5);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(offer->opened, 1) << "once a day";
}

// A claim is saved, then granted: coins fly to their counter; the node closes; a second tap pays
// nothing; the premium reward needs the pass.
TEST_F(BattlePassTest, AClaimIsSavedThenItsCoinsFly) {
  BattlePassView* view = open();
  ASSERT_NE(view, nullptr);
  live.closeDialogs();
  ASSERT_EQ(view->giftNodes[0].freeGift.gift, EBattlePassGift::COIN);
  const int coins = data().zeni();
  view->OnClaimGift(0, false);
  // Checked before any engine time runs: the claim must be recorded before the coins start to fly,
  // while the wallet is compared only after two seconds of flight.
  EXPECT_TRUE(data().isClaimedBattleFree(0));
  EXPECT_FALSE(node(*view, 0).btnFreeClaim->object().activeSelf());
  EXPECT_TRUE(node(*view, 0).objFreeClaimed->activeSelf());
  run().run(2);
  EXPECT_EQ(data().zeni() - coins, view->giftNodes[0].freeGift.value);
  view->OnClaimGift(0, false);
  run().run(2);
  EXPECT_EQ(data().zeni() - coins, view->giftNodes[0].freeGift.value) << "claimed once";

  const int gems = data().diamond();
  view->OnClaimGift(0, true);
  run().run(2);
  EXPECT_FALSE(data().isClaimedBattlePass(0)) << "the premium column needs the pass";
  EXPECT_EQ(data().diamond(), gems);
  data().OnBuyBattlePass();
  // The pass was bought directly on the data, so the view has to be shown again before its nodes
  // reflect the purchase.
  view->OnShow();
  EXPECT_TRUE(node(*view, 0).btnPassClaim->object().activeSelf());
  view->OnClaimGift(0, true);
  run().run(2);
  EXPECT_EQ(data().diamond() - gems, view->giftNodes[0].passGift.value);
  // Ids come from buttons: outside the track nothing is read or claimed.
  for (int bad : {-1, 20, 99}) view->OnClaimGift(bad, false);
}

// Stones by their step, or a random common tier; fragments of a fighter of the table, with the
// video bonus; keys straight to the wallet.
TEST_F(BattlePassTest, EachKindOfRewardGoesThroughItsOwnChannel) {
  // Node i opens at 50 * (i + 1) medals, so a full pass puts node 5, which needs 300, within reach
  // for the claims below.
  data().battlePassData.progress = 1000;
  data().OnBuyBattlePass();
  BattlePassView* view = open();
  ASSERT_NE(view, nullptr);
  live.closeDialogs();
  auto claim = [&](BattlePassGift gift) {
    view->giftNodes[5].freeGift = gift;
    // Clearing the flag lets one node be claimed again with another gift; otherwise every claim
    // after the first would be refused as already taken.
    data().battlePassData.isFreeClaims[5] = false;
    view->OnClaimGift(5, false);
  };
  claim({EBattlePassGift::STONE, 3, 4});
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->typeItem, BuyZeniDialog::TypeItem::STONE);
  EXPECT_EQ(reward()->ID, 4);
  EXPECT_FALSE(reward()->offersVideo());
  EXPECT_EQ(reward()->location, "BattlePass");
  live.closeDialogs();
  // An id of -1 asks for a random stone, so only the range 0 to 2 can be checked, not an exact
  // tier.
  claim({EBattlePassGift::STONE, 2, -1});
  ASSERT_NE(reward(), nullptr);
  EXPECT_GE(reward()->ID, 0);
  EXPECT_LE(reward()->ID, 2) << "a common tier";
  live.closeDialogs();
  claim({EBattlePassGift::FRAGMENT, 5, 0});
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->typeItem, BuyZeniDialog::TypeItem::HERO);
  EXPECT_LT(reward()->ID, static_cast<int>(core::ConfigDataManager::configHeroData->records.size()));
  EXPECT_TRUE(reward()->offersVideo());
  live.closeDialogs();
  const int keys = data().epickey();
  claim({EBattlePassGift::EPIC_KEY, 2, 0});
  EXPECT_EQ(reward(), nullptr);
  // Keys are in the wallet as soon as the call returns, whereas the tickets below are compared
  // only after two seconds of engine time.
  EXPECT_EQ(data().epickey() - keys, 2);
  const int tickets = data().ticket_spin();
  claim({EBattlePassGift::TICKET, 3, 0});
  run().run(2);
  EXPECT_EQ(data().ticket_spin() - tickets, 3);
}

// A chest's cards are owed in the claim's own save and credited once: by the collection's reveal
// (closed early, it credits those not shown), at once without a reveal, and at the next start
// after a stop before the reveal showed them.
TEST(BattlePassStop, AChestsCardsAreCreditedOnceWithOrWithoutTheRevealAndAfterAStop) {
  // StandIn records the reveal but credits nothing, so the debt survives the stop. Closed uses the
  // real reveal and shuts it early. Missing removes the dialog, so the claim has to credit the
  // cards itself.
  enum class Reveal { StandIn, Closed, Missing };
  struct Case {
    const char* what;
    Reveal reveal;
    bool creditedBeforeTheStop;
  };
  const std::vector<Case> cases = {
      {"stopped under a reveal that credits nothing", Reveal::StandIn, false},
      {"the collection's reveal closed early", Reveal::Closed, true},
      {"no reveal", Reveal::Missing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The disk is created outside the inner block because it must outlive the first run:
    // destroying that run is the stop, and the second run starts from whatever was saved here.
    auto disk = std::make_shared<engine::MemoryPrefsBackend>();
    int coins = 0, owedCards = 0, credited = 0;
    {
      testing_support::LiveOpsRun first(disk);
      ASSERT_NE(first.showMenu(), nullptr);
      testing_support::RecordingDialog* reveal = nullptr;
      if (c.reveal == Reveal::StandIn) reveal = &first.standIn(DialogIndex::PopupShowReward);
      if (c.reveal == Reveal::Missing) first.run.withoutDialog(DialogIndex::PopupShowReward);
      first.standIn(DialogIndex::PopupPremiumPass);
      // 100 medals open node 1, whose premium gift is the common chest claimed below.
      first.run.data->battlePassData.progress = 100;
      first.run.data->OnBuyBattlePass();
      first.menu()->OnBattlePass();
      first.run.run(1.5);
      auto* view = dynamic_cast<BattlePassView*>(shell::ViewManager::CurrentView());
      ASSERT_NE(view, nullptr);
      first.closeDialogs();
      ASSERT_EQ(view->giftNodes[1].passGift.gift, EBattlePassGift::COMMON_CHEST);
      coins = first.run.data->zeni();
      view->OnClaimGift(1, true);
      if (reveal) {
        auto cards = std::dynamic_pointer_cast<heroes::RewardParams>(reveal->params);
        ASSERT_NE(cards, nullptr);
        owedCards = static_cast<int>(cards->listData.size());
        EXPECT_GT(owedCards, 0);
        // The reveal receives only an id that links its cards to the saved debt; the debt must
        // hold one piece for each card, or a stop would lose some of them.
        const auto owed = shell::OwedRewards(first.run.engine).Find(cards->owedId);
        ASSERT_TRUE(owed.has_value());
        EXPECT_EQ(static_cast<int>(owed->pieces.size()), owedCards);
      }
      if (c.reveal == Reveal::Closed) {
        auto* shown = first.run.topDialog<heroes::Popup::ShowReward::PopupShowReward>();
        ASSERT_NE(shown, nullptr);
        // Half a second is meant to leave the reveal unfinished, so closing it has to credit the
        // cards not yet shown.
        first.run.run(0.5);
        shown->OnClose();
      }
      first.run.run(2);  // coins fly to the wallet
      // The comparison is itself a bool: a gain of at least 1000 coins must happen exactly in the
      // cases expected to be credited before the stop.
      EXPECT_EQ(first.run.data->zeni() - coins >= 1000, c.creditedBeforeTheStop) << "the chest's coin card";
      EXPECT_EQ(first.owedPieces() == 0, c.creditedBeforeTheStop);
      credited = first.run.data->zeni();
    }
    testing_support::LiveOpsRun second(disk);
    EXPECT_TRUE(second.run.data->isClaimedBattlePass(1));
    if (!c.creditedBeforeTheStop) {
      EXPECT_EQ(second.owedPieces(), owedCards);
    }
    // Loading the scene is what pays the saved debts. It is called again below because a debt that
    // was not cleared after payment would pay a second time.
    second.sceneLoaded();
    EXPECT_EQ(second.owedPieces(), 0);
    EXPECT_GE(second.run.data->zeni() - coins, 1000) << "the chest's coin card";
    if (c.creditedBeforeTheStop) {
      EXPECT_EQ(second.run.data->zeni(), credited) << "nothing twice";
    }
    const int afterCredit = second.run.data->zeni();
    second.sceneLoaded();
    EXPECT_EQ(second.run.data->zeni(), afterCredit) << "once";
  }
}

// 200 gems skip 50 medals; without them the shortage message leads to the gem shop.
TEST_F(BattlePassTest, TheSkipCostsTwoHundredGemsForFiftyMedals) {
  BattlePassView* view = open();
  ASSERT_NE(view, nullptr);
  live.closeDialogs();
  auto& message = live.standIn(DialogIndex::MessageWithOptionDialog);
  view->ShowBuySkip();
  EXPECT_TRUE(view->objPopupBuySkip->activeSelf());
  view->OnBuySkipPass();
  EXPECT_EQ(data().GetBattlePassProgress(), 50) << "no gems, no medals";
  auto params = std::dynamic_pointer_cast<shell::MessageWithOptionDialogParams>(message.params);
  ASSERT_NE(params, nullptr);
  engine::Localization& loc = shell::localizationOf(run().engine);
  // The expected words come from the localization table, so the check does not depend on the
  // language in use.
  EXPECT_NE(params->msg.find(loc.localize("Heroes.Gem")), std::string::npos);
  EXPECT_EQ(params->option, loc.localize("Heroes.Go"));
  live.closeDialogs();

  data().AddDiamond(250, "cheat");
  view->OnBuySkipPass();
  // The wallet started without gems, so 250 - 200 leaves 50, and the medals go from 50 to 100.
  EXPECT_EQ(data().diamond(), 50);
  EXPECT_EQ(data().GetBattlePassProgress(), 100);
  EXPECT_FALSE(view->objPopupBuySkip->activeSelf());
  EXPECT_TRUE(node(*view, 1).btnFreeClaim->object().activeSelf()) << "the next node opened";
  EXPECT_EQ(view->txtTargetCurrentNode->text(), "3");

  // Ten medals short of the end, a skip of 50 would reach 1040; the progress must stop at 1000 and
  // the screen must switch to its finished state.
  data().battlePassData.progress = 990;
  data().AddDiamond(200, "cheat");
  view->OnBuySkipPass();
  EXPECT_EQ(data().GetBattlePassProgress(), 1000);
  EXPECT_EQ(view->txtCurrentNodeProgress->text(), "50/50");
  EXPECT_EQ(view->txtTargetCurrentNode->text(), "50");
  EXPECT_FLOAT_EQ(view->rtfCurrenNodeProgress->width(), kBarUnits);
  EXPECT_FALSE(view->tfNextNode->activeSelf());
}

// The premium bought in the offer: on its closing the buy button goes and the column opens.
TEST_F(BattlePassTest, BuyingThePremiumOpensItsColumn) {
  data().battlePassData.progress = 100;
  BattlePassView* view = open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(live.shownDialog(), DialogIndex::PopupPremiumPass);
  data().OnBuyBattlePass();
  // Sent by name to the view's object while the offer is still open; the column and the success
  // popup are checked once the offer has closed.
  view->object().sendMessage("OnBuySuccessed");
  live.closeDialogs();
  EXPECT_FALSE(view->btnBuyPass->object().activeSelf());
  EXPECT_TRUE(node(*view, 1).btnPassClaim->object().activeSelf());
  EXPECT_TRUE(view->objPopupBuySuccessed->activeSelf());
  view->OnBuyPass();
  run().run(0.2);
  // The single opening is the automatic offer of the day's first visit, so the tap on the buy
  // button added none.
  EXPECT_EQ(offer->opened, 1) << "no offer once bought";
}

TEST_F(BattlePassTest, TheTimerShowsWhatIsLeftOfThePass) {
  data().battlePassData.day = 10;
  BattlePassView* view = open();
  ASSERT_NE(view, nullptr);
  const engine::LocalDateTime now = core::DateTimeHelper::GetTimeNow();
  EXPECT_EQ(view->txtTimer->text(), TimeLeft(10, now.hour, now.minute));
  // 61 seconds cross a minute boundary whatever second the clock stands at, so the text has to
  // change.
  run().clock->advanceSeconds(61);
  run().run(0.1);
  const engine::LocalDateTime later = core::DateTimeHelper::GetTimeNow();
  EXPECT_EQ(view->txtTimer->text(), TimeLeft(10, later.hour, later.minute))
      << "redrawn as the minute changes";
}

// "Get medals" leads back to the menu with the daily missions open.
TEST_F(BattlePassTest, GetMedalsOpensTheDailyMissions) {
  BattlePassView* view = open();
  ASSERT_NE(view, nullptr);
  live.closeDialogs();
  view->ShowGoGetMedal();
  EXPECT_TRUE(view->objPopupGoGetMedal->activeSelf());
  view->OnGoGetMedal(true);
  run().run(2);
  // Asserted first because the checks below read the menu's own panel, which only means something
  // once the menu is the current view.
  ASSERT_EQ(live.shownView(), ViewIndex::MenuView);
  EXPECT_TRUE(live.menu()->OBJ_DAILY_QUESTSA->activeSelf());
  EXPECT_TRUE(live.menu()->dailyTaskPanelOpen);
}

}  // namespace
}  // namespace shop::battlepass
