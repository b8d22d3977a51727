// The gifts dialog on the real dialog framework, clock and item-received dialog: the online chain
// over 240 seconds of play and its video twins, the free gifts' videos, the login calendar's
// automatic gift and tomorrow's by video, the day-7 and random fighters, and the offers that
// follow a collection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "heroes/unlock/popup_unlock.h"
#include "shell/dialogs/card_hero_params.h"
#include "shop/gifts/daily_gift.h"
#include "shop/gifts/free_gifts.h"
#include "shop/gifts/online_and_free_dialog.h"
#include "shop/gifts/online_gifts.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/support/live_ops_fixture.h"

namespace shop::gifts {
namespace {

using core::DialogIndex;
using S = ItemState;

class GiftsTest : public ::testing::Test {
 protected:
  explicit GiftsTest(
      std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>())
      : live(std::move(disk)) {}
  void SetUp() override {
    BuyZeniDialog::BuyZeniDialogCounter = 0;
    ASSERT_NE(live.showMenu(), nullptr);
  }
  testing_support::CampaignRun& run() { return live.run; }
  core::DataManager& data() { return *live.run.data; }
  engine::Preferences& prefs() { return run().engine.prefs(); }

  OnlineAndFreeDialog* open(OnlineTab tab) {
    auto* dialog = dynamic_cast<OnlineAndFreeDialog*>(shell::DialogManager::Show(
        DialogIndex::OnlineAndFreeDialog, std::make_shared<shell::OnlineParams>(tab)));
    run().run(0.1);
    return dialog;
  }
  BuyZeniDialog* reward() { return run().topDialog<BuyZeniDialog>(); }
  /// Closes the item-received dialog on top, its icons landed.
  void takeReward() {
    run().run(2.5);
    if (reward()) shell::DialogManager::Hide();
    run().run(0.2);
  }
  /// Seconds of play, in quarter-second frames.
  void play(double seconds) { run().run(seconds, 0.25); }
  int seconds() { return core::TrueTime::main->time_get_online_reward; }
  void ownFighters(int upTo) {
    auto& heroes = core::ConfigDataManager::configHeroData->records;
    for (int i = 0; i <= upTo && i < static_cast<int>(heroes.size()); ++i)
      heroes[static_cast<size_t>(i)].setUnlocked();
  }

  testing_support::LiveOpsRun live;
};

// From the daily reset: the first gift counts down four minutes of play, then waits to be taken;
// taking it restarts the count for the next one and counts the daily mission ONLINE_GIFT.
TEST_F(GiftsTest, AnOnlineGiftOpensAfterFourMinutesOfPlayAndRestartsTheCount) {
  data().setMapCurrent(2);
  core::TrueTime::main->OnResetTimeGetRewardOnline();  // as the daily reset leaves it
  OnlineAndFreeDialog* dialog = open(OnlineTab::ONLINE);
  ASSERT_NE(dialog, nullptr);
  NoelGiftDialog& online = *dialog->noelGiftDialog;
  ItemOnlineReward& first = *online.itemOnlineRewards[0];
  ItemOnlineReward& second = *online.itemOnlineRewards[1];
  ASSERT_EQ(seconds(), 0);
  EXPECT_EQ(first.itemState, S::TIMER_COUNTDOWN);
  EXPECT_EQ(second.itemState, S::WAIT_COUNTDOWN);
  EXPECT_EQ(second.txtTimer->text(), "04:00");
  EXPECT_EQ(first.txtValue->text(), "x1500") << "500 coins and 500 a chapter";

  play(120);
  EXPECT_NEAR(seconds(), 120, 1);
  first.OnUpdate();  // the frame's own redraw ran before the clock's second of that frame
  EXPECT_EQ(first.txtTimer->text(), OnlineTimer(S::TIMER_COUNTDOWN, seconds()))
      << "counting down the seconds played";
  first.OnCollect(0);
  EXPECT_EQ(reward(), nullptr) << "not ready yet";
  play(121);
  EXPECT_EQ(first.itemState, S::WAIT_COLLECT);
  EXPECT_TRUE(first.objCollect->activeSelf());
  dialog->CheckNoti();
  EXPECT_TRUE(dialog->objNotiOnline->activeSelf());

  const int coins = data().zeni();
  first.OnCollect(0);
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->value, 1500);
  EXPECT_EQ(reward()->location, "ItemOnlineReward");
  EXPECT_TRUE(reward()->offersVideo());
  EXPECT_EQ(data().get_online_reward_counter(), 0);
  EXPECT_EQ(seconds(), 0);
  EXPECT_EQ(prefs().getInt(core::TrueTime::kOnlineRewardKey), 0);
  EXPECT_EQ(data()
                .GetDailyMission(static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::ONLINE_GIFT))
                .number,
            1);
  EXPECT_EQ(first.itemState, S::COLLECTED);
  EXPECT_EQ(second.itemState, S::TIMER_COUNTDOWN);
  EXPECT_EQ(second.txtTimer->text(), "04:00");
  takeReward();
  EXPECT_EQ(data().zeni() - coins, 1500);
  first.OnCollect(0);
  EXPECT_EQ(reward(), nullptr) << "taken once";
}

// A twin opens only after its predecessor, pays without the bonus and keeps the seconds played.
TEST_F(GiftsTest, AVideoTwinFollowsItsOnlineGiftAndKeepsTheSecondsPlayed) {
  live.videosAlwaysPay();
  OnlineAndFreeDialog* dialog = open(OnlineTab::ONLINE);
  ASSERT_NE(dialog, nullptr);
  NoelGiftDialog& online = *dialog->noelGiftDialog;
  ItemOnlineReward& twin0 = *online.itemOnlineRewardsVideo[0];
  ItemOnlineReward& twin1 = *online.itemOnlineRewardsVideo[1];
  play(241);
  online.itemOnlineRewards[0]->OnCollect(0);
  takeReward();
  play(241);
  online.ItemRefresh();
  EXPECT_EQ(online.itemOnlineRewards[1]->itemState, S::WAIT_COLLECT);
  EXPECT_EQ(twin0.itemState, S::WAIT_COLLECT);
  EXPECT_EQ(twin1.itemState, S::WAIT_COUNTDOWN) << "its predecessor is not taken";
  EXPECT_EQ(twin1.txtTimer->text(), "04:00");
  twin1.OnCollectVideo(1);
  run().run(0.2);
  EXPECT_EQ(reward(), nullptr) << "stays closed";

  const int playedBefore = seconds();
  twin0.OnCollectVideo(0);
  run().run(0.2);
  ASSERT_NE(reward(), nullptr);
  EXPECT_FALSE(reward()->offersVideo());
  EXPECT_EQ(reward()->value, 1000);
  EXPECT_EQ(prefs().getInt("onlinereward.itemonline0"), 1);
  EXPECT_EQ(data().get_online_reward_counter_video(), 0);
  EXPECT_GE(seconds(), playedBefore) << "the seconds are not reset";
  EXPECT_EQ(twin0.itemState, S::COLLECTED);
  EXPECT_EQ(twin1.itemState, S::WAIT_COLLECT);
}

// The gem gift (three videos a gift, three a day, once a day) pays on the third video; the coin
// gift is worth 500 and 1000 a chapter; the free dot goes out once one gift is used up.
TEST_F(GiftsTest, AFreeGiftPaysOnItsCostsVideoAndTurnsBlackWhenUsedUp) {
  live.videosAlwaysPay();
  data().setMapCurrent(2);
  OnlineAndFreeDialog* dialog = open(OnlineTab::FREE);
  ASSERT_NE(dialog, nullptr);
  AchievementDialog& free = *dialog->achievementDialog;
  EXPECT_EQ(free.freeGifts[0]->txtValue->text(), "x2500");
  EXPECT_EQ(free.freeGifts[0]->VideoLocation(), "FreeGiftItem_ZENIE");
  FreeGiftItem& gems = *free.freeGifts[1];
  EXPECT_EQ(gems.VideoLocation(), "FreeGiftItem_GEM");
  dialog->CheckNoti();
  EXPECT_TRUE(dialog->objNotiFree->activeSelf());
  const int before = data().diamond();
  for (int video = 1; video <= 3; ++video) {
    SCOPED_TRACE("video " + std::to_string(video));
    gems.OnShowReward();
    run().run(0.2);
    EXPECT_EQ(prefs().getInt("freegift_1"), video);
    EXPECT_EQ(prefs().getInt("daily_freegift_1"), video);
    EXPECT_EQ(reward() != nullptr, video == 3);
    EXPECT_EQ(gems.costProgress->text(), std::to_string(video) + "/3");
  }
  EXPECT_FALSE(reward()->offersVideo());
  EXPECT_EQ(reward()->location, "FreeGiftItem");
  takeReward();
  EXPECT_EQ(data().diamond() - before, 20);
  EXPECT_EQ(gems.imgBG->sprite, gems.sprite_black);
  EXPECT_FALSE(gems.objAnim->activeSelf());
  gems.OnShowReward();
  run().run(0.2);
  EXPECT_EQ(prefs().getInt("freegift_1"), 3) << "used up for the day";
  dialog->CheckNoti();
  EXPECT_FALSE(dialog->objNotiFree->activeSelf());
}

// The first day: entry 0 is collected a second after the tab opens, then tomorrow's gift is taken
// by video, then only a coin is left; closing the dialog opens the offers.
TEST_F(GiftsTest, TheCalendarCollectsTodayByItselfAndTomorrowByVideo) {
  live.videosAlwaysPay();
  prefs().setInt("isCollectDailyGift", 0);
  prefs().setInt("isCollectNextDailyGiftByAds", 0);
  auto& combo = live.standIn(DialogIndex::PackCombo);
  auto& removeAds = live.standIn(DialogIndex::PopupRemoveAds);
  auto& fighterOffer = live.standIn(DialogIndex::PopupBragoG5);
  OnlineAndFreeDialog* dialog = open(OnlineTab::DAILY);
  ASSERT_NE(dialog, nullptr);
  PopupDailyGift& calendar = *dialog->popupDaily;
  ASSERT_EQ(calendar.dailyItemUIs.size(), 7u);
  DailyItemUI& today = *calendar.dailyItemUIs[0];
  DailyItemUI& tomorrow = *calendar.dailyItemUIs[1];
  EXPECT_FALSE(today.btnGet->interactable) << "waiting for the automatic collection";
  EXPECT_EQ(reward(), nullptr);
  run().run(1.0);
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->value, calendar.dailyItems[0].value);
  EXPECT_EQ(reward()->location, "PopupDailyGift");
  EXPECT_TRUE(data().isCollectDailyGift());
  EXPECT_TRUE(today.objDone->activeSelf());
  EXPECT_TRUE(tomorrow.objAds->activeSelf());
  EXPECT_EQ(tomorrow.txtTimer->text(), "");
  EXPECT_EQ(calendar.dailyItemUIs[2]->txtTimer->text(), "Day 3");
  takeReward();

  tomorrow.btnGet->click();
  run().run(0.2);
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->value, calendar.dailyItems[1].value);
  EXPECT_TRUE(data().isCollectNextDailyGiftByAds());
  EXPECT_TRUE(tomorrow.objDone->activeSelf());
  takeReward();
  calendar.OnClaim();
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->value, 1) << "nothing left but a coin";
  takeReward();

  dialog->OnClose();
  run().run(0.3);
  EXPECT_NE(live.shownDialog(), DialogIndex::OnlineAndFreeDialog);
  EXPECT_EQ(live.shownDialog(), DialogIndex::PopupBragoG5) << "the fighter offer last, over the sale offer";
  EXPECT_EQ(fighterOffer.opened, 1);
  EXPECT_EQ(combo.opened + removeAds.opened, 1) << "the combo offer, or else the ad removal";
}

TEST_F(GiftsTest, ClosingWithoutACollectionOpensNoOffer) {
  for (DialogIndex offer : {DialogIndex::PackCombo, DialogIndex::PopupRemoveAds, DialogIndex::PopupBragoG5})
    live.standIn(offer);
  OnlineAndFreeDialog* dialog = open(OnlineTab::DAILY);
  ASSERT_NE(dialog, nullptr);
  run().run(1.5);
  EXPECT_EQ(reward(), nullptr) << "today's gift was taken already";
  dialog->OnClose();
  run().run(0.3);
  EXPECT_EQ(live.shownDialog(), DialogIndex::None);
}

// Day 41 of play: the fourth week's entries, today the sixth cell.
TEST_F(GiftsTest, OnDayFortyTheFourthWeekShowsWithTodayInItsSixthCell) {
  data().saveData->playedDay = 40;
  OnlineAndFreeDialog* dialog = open(OnlineTab::DAILY);
  ASSERT_NE(dialog, nullptr);
  PopupDailyGift& calendar = *dialog->popupDaily;
  EXPECT_EQ(calendar._giftId, 26);
  EXPECT_EQ(calendar._giftUIId, 5);
  for (size_t c = 0; c < 7; ++c) {
    const auto& entry = calendar.dailyItems[21 + c];
    if (entry.typeItem == PopupDailyGift::TypeItem::COIN || entry.typeItem == PopupDailyGift::TypeItem::GEM) {
      EXPECT_EQ(calendar.dailyItemUIs[c]->txtValue->text(), "x" + std::to_string(entry.value))
          << "cell " << c;
    }
  }
  EXPECT_TRUE(calendar.dailyItemUIs[4]->objDone->activeSelf());
  EXPECT_TRUE(calendar.dailyItemUIs[5]->objDone->activeSelf()) << "taken today";
  EXPECT_TRUE(calendar.dailyItemUIs[6]->objAds->activeSelf());
}

struct FighterCase {
  const char* name;
  int playedDay;  ///< 6: the day-7 fighter; 13: a random locked fighter
  int storedId;   ///< "idHeroDailyDay7"
  int owned;      ///< fighters 0..owned owned
  DialogIndex dialog;
  int fighter;
};

class GiftsFighterTest : public GiftsTest, public ::testing::WithParamInterface<FighterCase> {};

// The seventh day's fighter: its 10 fragments through the fighter card when owned, the unlock
// celebration when locked. A random fighter when every fighter is owned pays fragments as well.
TEST_P(GiftsFighterTest, TheFighterGiftUnlocksOrPaysFragments) {
  const FighterCase& c = GetParam();
  auto& card = live.standIn(DialogIndex::PopupShowCardHero);
  auto& unlock = live.standIn(DialogIndex::PopupUnlock);
  prefs().setInt("isCollectDailyGift", 0);
  prefs().setInt("idHeroDailyDay7", c.storedId);
  data().saveData->playedDay = c.playedDay;
  ownFighters(c.owned);
  ASSERT_NE(open(OnlineTab::DAILY), nullptr);
  run().run(1.1);
  EXPECT_EQ(live.shownDialog(), c.dialog);
  if (c.dialog == DialogIndex::PopupShowCardHero) {
    auto params = std::dynamic_pointer_cast<shell::PopupShowCardHeroParams>(card.params);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->ID, c.fighter);
    EXPECT_EQ(params->value, 10);
    EXPECT_FALSE(params->isX2);
    const auto owed = shell::OwedRewards(run().engine).Find(params->owedId);
    ASSERT_TRUE(owed.has_value()) << "the fragments are owed until the card shows them";
    EXPECT_EQ(owed->pieces.front().kind, shell::OwedRewards::Kind::Fragment);
    EXPECT_EQ(owed->pieces.front().id, c.fighter);
  } else {
    auto params = std::dynamic_pointer_cast<heroes::PopupUnlockParams>(unlock.params);
    ASSERT_NE(params, nullptr);
    if (c.fighter >= 0) {
      EXPECT_EQ(params->ID, c.fighter);
    }
    EXPECT_FALSE(params->isRankup);
    EXPECT_FALSE(
        core::ConfigDataManager::configHeroData->records[static_cast<size_t>(params->ID)].getUnlocked())
        << "a locked fighter";
  }
}

constexpr FighterCase kFighterCases[] = {
    {"DaySevenOwned", 6, 1, 5, DialogIndex::PopupShowCardHero, 1},
    {"DaySevenLocked", 6, 1, 0, DialogIndex::PopupUnlock, 1},
    {"DaySevenStoredBeyondTheTable", 6, 99, 5, DialogIndex::PopupShowCardHero, 1},
    {"DaySevenStoredNegative", 6, -4, 0, DialogIndex::PopupUnlock, 1},
    {"DaySevenAnotherStoredFighter", 6, 7, 7, DialogIndex::PopupShowCardHero, 7},
    {"RandomLocked", 13, 1, 3, DialogIndex::PopupUnlock, -1},
    {"RandomWithEveryFighterOwned", 13, 1, 14, DialogIndex::PopupShowCardHero, 14},
};

INSTANTIATE_TEST_SUITE_P(Calendar, GiftsFighterTest, ::testing::ValuesIn(kFighterCases),
                         [](const ::testing::TestParamInfo<FighterCase>& info) {
                           return std::string(info.param.name);
                         });

// The day-7 fighter's fragments are owed from the claim's own save and paid once: without a
// fighter card to show them they are credited at once; a stop before the card shows them credits
// them at the next start.
TEST(GiftsStop, TheFighterCardsFragmentsArePaidOnceWithoutTheCardAndAfterAStop) {
  for (bool card : {true, false}) {
    SCOPED_TRACE(card ? "stopped before the card shows them" : "no fighter card");
    auto disk = std::make_shared<engine::MemoryPrefsBackend>();
    int before = 0;
    {
      testing_support::LiveOpsRun first(disk);
      ASSERT_NE(first.showMenu(), nullptr);
      if (card)
        first.run.standInDialog<testing_support::RecordingDialog>(DialogIndex::PopupShowCardHero);
      else
        first.run.withoutDialog(DialogIndex::PopupShowCardHero);
      auto& heroes = core::ConfigDataManager::configHeroData->records;
      heroes[1].setUnlocked();
      first.run.engine.prefs().setInt("isCollectDailyGift", 0);
      first.run.data->saveData->playedDay = 6;
      first.run.data->SaveGameData();
      before = first.run.data->GetFragment(1);
      shell::DialogManager::Show(
          DialogIndex::OnlineAndFreeDialog,
          std::make_shared<shell::OnlineParams>(shell::OnlineParams::OnlineTab::DAILY));
      first.run.run(1.1);
      ASSERT_TRUE(first.run.data->isCollectDailyGift());
      // The stand-in credits nothing.
      EXPECT_EQ(first.run.data->GetFragment(1) - before, card ? 0 : 10);
    }
    testing_support::LiveOpsRun second(disk);
    EXPECT_TRUE(second.run.data->isCollectDailyGift());
    second.sceneLoaded();
    EXPECT_EQ(second.run.data->GetFragment(1) - before, 10);
    second.sceneLoaded();
    EXPECT_EQ(second.run.data->GetFragment(1) - before, 10) << "once";
  }
}

}  // namespace
}  // namespace shop::gifts
