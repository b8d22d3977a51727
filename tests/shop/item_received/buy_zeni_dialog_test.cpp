// The item-received dialog on the real dialog framework and fly-in: how each kind of reward is
// credited, once per opening; the daily video bonus and its "X3" turn; a failed video; and what
// an opening without a record or with a reward already credited does.
#include "shop/item_received/buy_zeni_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/fx/claims_in_flight.h"
#include "shell/rewards/owed_rewards.h"
#include "tests/support/campaign_fixture.h"

namespace shop {
namespace {

using core::DialogIndex;
using Type = BuyZeniDialog::TypeItem;

/// Videos answer at once and successfully, as they do once the video ads are bought off.
void videosAlwaysPay(testing_support::CampaignRun& run) {
  // A test that leaves this out has no video loaded, and its OnX2Rward ends in the failure branch
  // instead.
  run.engine.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);
}

// Owns one campaign run per test and opens the dialog through the dialog manager, so that setup,
// walk-in and closing happen in the framework's own order. Rewards that fly need run.run to
// advance the time before they are in the save.
class ItemReceivedTest : public ::testing::Test {
 protected:
  testing_support::CampaignRun run;
  // The counter is static and outlives both the dialog and the test. It is cleared on both sides,
  // so a test that leaves it at 5 cannot turn another test's "X2" into "X3".
  void SetUp() override { BuyZeniDialog::BuyZeniDialogCounter = 0; }
  void TearDown() override { BuyZeniDialog::BuyZeniDialogCounter = 0; }

  // The cast gives null both when nothing was shown and when another kind of dialog was, so a test
  // can tell a refused record by the result alone.
  BuyZeniDialog* open(std::shared_ptr<shell::DialogParams> record) {
    return dynamic_cast<BuyZeniDialog*>(
        shell::DialogManager::Show(DialogIndex::BuyZeniDialog, std::move(record)));
  }
  // The flag is the wish for the video offer. It defaults to true here, so a plain gems(10) offers
  // the video and counts towards the "X3" turn.
  std::shared_ptr<shell::GemDialogParams> gems(int value, bool x2 = true) {
    return std::make_shared<shell::GemDialogParams>(value, x2, "Test");
  }
  void close() {
    shell::DialogManager::Hide();
    run.run(0.1);
  }
  // Counts the videos already used, whatever the key is called: a stored 6 is drawn as "6/7" and
  // the next video makes it 7.
  int videosToday() { return run.engine.prefs().getInt(BuyZeniDialog::kRemainingKey, 0); }
};

// Coins, gems and spin tickets fly into their counters; keys and stones are credited as the
// dialog walks in; fragments while it sets up, so its progress text already counts them.
TEST_F(ItemReceivedTest, EachKindOfRewardReachesItsOwnerByItsChannel) {
  auto& d = *run.data;
  struct Case {
    const char* what;
    std::function<std::shared_ptr<shell::DialogParams>()> record;
    std::function<int()> owned;
    int amount;
    bool flies;
    std::string video;
  };
  // The records are built by functions, so each is created in its own turn, and owned reads the
  // live balance each time it is called. No row wishes for the video. Mind the argument order: the
  // ticket record takes that flag last, and the stone record takes the amount 4 first and then the
  // stone index 3.
  const Case cases[] = {
      {"coins", [] { return std::make_shared<shell::BuyZeniDialogParams>(25, false, "T"); },
       [&] { return d.zeni(); }, 25, true, "X2_COIN"},
      {"gems", [] { return std::make_shared<shell::GemDialogParams>(30, false, "T"); },
       [&] { return d.diamond(); }, 30, true, "X2_GEM"},
      {"spin tickets", [] { return std::make_shared<shell::TicketSpinDialogParams>(3, "T", false); },
       [&] { return d.ticket_spin(); }, 3, true, "X2_TICKET_SPIN"},
      {"common keys", [] { return std::make_shared<shell::CommonKeyDialogParams>(2, false, "T"); },
       [&] { return d.commonkey(); }, 2, false, "X2_COMMON_KEY"},
      {"epic keys", [] { return std::make_shared<shell::EpicKeyDialogParams>(1, false, "T"); },
       [&] { return d.epickey(); }, 1, false, "X2_EPIC_KEY"},
      {"stones", [] { return std::make_shared<shell::StoneDialogParams>(4, 3, false, "T"); },
       [&] { return d.GetStone(3); }, 4, false, "X2_STONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = c.owned();
    BuyZeniDialog* dialog = open(c.record());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->VideoLocation(), c.video);
    // Read before any time has run. Keys and stones must already be in the save here, while a
    // reward that flies still shows a difference of 0.
    EXPECT_EQ(c.owned() - before, c.flies ? 0 : c.amount) << "at once, or only as the icons land";
    run.run(2);
    // After the flight both channels must show the exact amount, so a reward credited at once may
    // not be paid again as time passes.
    EXPECT_EQ(c.owned() - before, c.amount);
    close();
  }
}

TEST_F(ItemReceivedTest, FragmentsAreInTheSaveBeforeTheProgressIsDrawn) {
  const int hero = 1;
  const int before = run.data->GetFragment(hero);
  BuyZeniDialog* dialog = open(std::make_shared<shell::HeroFragmentDialogParams>(5, hero, false, "T"));
  ASSERT_NE(dialog, nullptr);
  // Checked without advancing the time, because the progress text below is drawn during the same
  // setup and has to agree with the save.
  EXPECT_EQ(run.data->GetFragment(hero), before + 5);
  EXPECT_TRUE(dialog->objCardHero->activeSelf());
  EXPECT_FALSE(dialog->objGroupCoin->activeSelf());
  const std::string progress = dialog->txtPogress->text();
  // The part before the slash is the owned total: with none owned before, it must read 5. Without
  // a slash, find gives npos and the entire text is compared.
  EXPECT_EQ(progress.substr(0, progress.find('/')), std::to_string(before + 5));
  EXPECT_EQ(dialog->VideoLocation(), "X2_HERO");
}

TEST_F(ItemReceivedTest, TwentyFiveCoinsFlyAsNineIconsOfTwoAndOneOfSeven) {
  std::vector<int> landings;
  int last = run.data->zeni();
  // Stores the step from the previous balance, so every landing icon leaves one entry. Twenty-five
  // coins over ten icons give 25 / 10 = 2 each; nine of them make 18 and the last takes the
  // remaining 7. The listener holds references to locals, so no item may change after the test
  // body has ended.
  run.data->OnItemChange.add([&] {
    landings.push_back(run.data->zeni() - last);
    last = run.data->zeni();
  });
  open(std::make_shared<shell::BuyZeniDialogParams>(25, false, "T"));
  run.run(2);
  EXPECT_EQ(landings, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
}

// The framework walks a dialog in again whenever one above it closes: the reward, and the pick of
// the multiplier, belong to the opening, not to the walk-in.
TEST_F(ItemReceivedTest, AWalkInAgainGrantsNothingMoreAndKeepsTheMultiplier) {
  // Five counted openings make the next one the "X3" turn, which sets the counter back to 0. A
  // second pick during a walk-in would show "X2" and move the counter on from 0.
  BuyZeniDialog::BuyZeniDialogCounter = 5;
  const int before = run.data->diamond();
  BuyZeniDialog* dialog = open(gems(40));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtX2->text(), "X3");
  for (int i = 0; i < 2; ++i) {
    shell::DialogManager::Show(DialogIndex::MessageDialog,
                               std::make_shared<shell::MessageDialogParams>("above"));
    shell::DialogManager::Hide();
  }
  run.run(2);
  // One payment in spite of three walk-ins; paying at each of them would give 120.
  EXPECT_EQ(run.data->diamond() - before, 40);
  EXPECT_EQ(dialog->txtX2->text(), "X3");
  EXPECT_EQ(BuyZeniDialog::BuyZeniDialogCounter, 0);
}

TEST_F(ItemReceivedTest, TheDayHasSevenBonusVideosAndTheLastOneShowsSevenOfSeven) {
  videosAlwaysPay(run);
  run.engine.prefs().setInt(BuyZeniDialog::kRemainingKey, 6);
  const int before = run.data->diamond();
  BuyZeniDialog* dialog = open(gems(30));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->objRemaining->activeSelf());
  EXPECT_EQ(dialog->txtRemaining->text(), "6/7");
  EXPECT_TRUE(dialog->btnVideo->object().activeSelf());
  EXPECT_FALSE(dialog->btnClaim->object().activeSelf());

  // The video answers inside this call, so the texts and buttons below are checked before any time
  // runs. The counter started at 0, so the multiplier is two and 30 becomes 60.
  dialog->OnX2Rward();
  EXPECT_EQ(dialog->txtRemaining->text(), "7/7");
  EXPECT_EQ(videosToday(), 7);
  EXPECT_EQ(dialog->txtValue->text(), "x60");
  EXPECT_FALSE(dialog->btnVideo->object().activeSelf());
  EXPECT_TRUE(dialog->btnClaim->object().activeSelf());
  run.run(2);
  EXPECT_EQ(run.data->diamond() - before, 60);
  close();

  // This record does wish for the video, so the missing offer comes from the day's count of 7 and
  // not from the record.
  dialog = open(std::make_shared<shell::CommonKeyDialogParams>(1, true, "T"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->offersVideo()) << "no offer once the day's videos are used";
  EXPECT_FALSE(dialog->btnVideo->object().activeSelf());
  EXPECT_TRUE(dialog->btnClaim->object().activeSelf());
  EXPECT_FALSE(dialog->objRemaining->activeSelf());
}

TEST_F(ItemReceivedTest, TheSixthOpeningWithTheOfferTriplesAndOpeningsWithoutItDoNotCount) {
  videosAlwaysPay(run);
  // Each turn opens the dialog twice, once with the offer and once without. Ten openings therefore
  // leave the counter at 5, and the next one with the offer is the sixth.
  for (int opening = 1; opening <= 5; ++opening) {
    BuyZeniDialog* dialog = open(gems(10));
    EXPECT_EQ(dialog->txtX2->text(), "X2") << opening;
    close();
    // A coins record built without the wish never offers the video and never counts.
    open(std::make_shared<shell::BuyZeniDialogParams>(5, false, "T"));
    close();
  }
  EXPECT_EQ(BuyZeniDialog::BuyZeniDialogCounter, 5);
  // close() advances the time by only 0.1 seconds, so icons from the loop may still be in flight.
  // They have to land before the balance is read, or they would be mixed into the 30 gems measured
  // next.
  run.run(3);
  const int before = run.data->diamond();
  BuyZeniDialog* sixth = open(gems(10));
  ASSERT_NE(sixth, nullptr);
  EXPECT_EQ(sixth->txtX2->text(), "X3");
  sixth->OnX2Rward();
  EXPECT_EQ(sixth->txtValue->text(), "x30");
  run.run(2);
  EXPECT_EQ(run.data->diamond() - before, 30) << "the amount and twice more";
  close();
  EXPECT_EQ(open(gems(10))->txtX2->text(), "X2") << "counting starts again";
}

TEST_F(ItemReceivedTest, AFailedVideoShowsTheExitAtOnceAndChangesNoCounter) {
  // Two used videos keep the offer open, and a failure counted by mistake would show as "3/7".
  run.engine.prefs().setInt(BuyZeniDialog::kRemainingKey, 2);
  const int before = run.data->diamond();
  BuyZeniDialog* dialog = open(gems(30));
  ASSERT_NE(dialog, nullptr);
  // Far short of the two-second wait, so the exit seen after the call below can come only from the
  // failed video.
  run.run(0.2);
  ASSERT_FALSE(dialog->btnExit->object().activeSelf()) << "the exit waits two seconds";
  dialog->OnX2Rward();  // no video is loaded: the answer is a failure
  EXPECT_TRUE(dialog->btnExit->object().activeSelf());
  EXPECT_TRUE(dialog->btnVideo->object().activeSelf()) << "the offer stays";
  EXPECT_TRUE(dialog->offersVideo());
  EXPECT_EQ(videosToday(), 2);
  EXPECT_EQ(dialog->txtRemaining->text(), "2/7");
  EXPECT_EQ(dialog->txtValue->text(), "x30");
  run.run(2);
  EXPECT_EQ(run.data->diamond() - before, 30);
}

TEST_F(ItemReceivedTest, AnOpeningWithoutARecordGrantsNothing) {
  // Pays and closes an ordinary opening first, so that there is an earlier record whose 50 coins a
  // refused opening could wrongly pay again.
  open(std::make_shared<shell::BuyZeniDialogParams>(50, false, "T"));
  run.run(2);
  close();
  const int before = run.data->zeni();
  EXPECT_EQ(open(nullptr), nullptr) << "nothing to show";
  // A record of a type that is no reward is turned away just as a null one is.
  EXPECT_EQ(open(std::make_shared<shell::MessageDialogParams>("not a reward")), nullptr);
  run.run(2);
  EXPECT_EQ(run.data->zeni(), before) << "the previous opening's coins are not paid again";
}

// A paid reward comes with the owed entry its payment wrote; the dialog credits that entry, once.
TEST_F(ItemReceivedTest, APaidRewardIsCreditedFromItsOwedEntryOnce) {
  shell::OwedRewards owed(run.engine);
  const int entry = owed.Open("PiggyBank", {{shell::OwedRewards::Kind::Gem, 2500}});
  run.engine.prefs().save();
  const int before = run.data->diamond();
  // The record repeats the amount of the entry and carries its id, which ties this opening to the
  // debt.
  auto record = gems(2500, false);
  record->owedId = entry;
  ASSERT_NE(open(record), nullptr);
  // The reward moves from the owed list to the claims in flight within the opening itself, so it
  // is on record in one of the two while its icons fly.
  EXPECT_FALSE(owed.Find(entry)) << "handed to the fly-in";
  EXPECT_EQ(shell::ClaimsInFlight(run.engine).Claims().size(), 1u);
  run.run(2);
  EXPECT_EQ(run.data->diamond() - before, 2500);
  close();
  // The same record again, with an id whose entry is gone: the balance stays 2500 above the start
  // instead of rising to 5000.
  open(record);
  run.run(2);
  EXPECT_EQ(run.data->diamond() - before, 2500) << "an entry already credited pays nothing";
}

}  // namespace
}  // namespace shop
