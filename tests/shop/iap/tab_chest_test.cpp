// The chest panel: what each opening costs and counts, where a shortage sends the player, the
// free openings on their timers, and the cards owed from the payment on (credited at once when
// there is no reveal to show them, by the collection's reveal as it shows them, and at the next
// start after a stop).
#include "shop/iap/tab_chest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tables/table_records.h"
#include "engine/ui/graphic.h"
#include "heroes/reward/popup_show_reward.h"
#include "services/ads/ads_manager.h"
#include "shell/help/coach_marks.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using Mission = core::ConfigDailyMissionRecord::TypeMission;
using Panel = shell::PopupIapParams::TypePopup;
using testing_support::ShopRun;
using testing_support::TestFolder;

struct Chests {
  PopupIAP* shop = nullptr;
  TabChestCommon* common = nullptr;
  TabChestEpic* epic = nullptr;
};

Chests openChests(ShopRun& s) {
  Chests c;
  c.shop = s.openShop(Panel::CHEST);
  if (!c.shop) return c;
  c.common = c.shop->panels[3]->findDeepChild("Common")->getComponent<TabChestCommon>();
  c.epic = c.shop->panels[3]->findDeepChild("Epic")->getComponent<TabChestEpic>();
  return c;
}

int mission(ShopRun& s, Mission m) {
  return s.data().GetDailyMission(static_cast<int>(m)).number;
}
int epicAchievement(ShopRun& s) {
  auto* note = s.data().GetAchievement(static_cast<int>(Mission::USING_EPIC_CHEST));
  return note ? note->number : 0;
}

TEST(ChestTabs, EachOpeningPaysItsPriceAndCountsOrSendsThePlayerToTheRightPanel) {
  struct Case {
    const char* what;
    int gems, commonKeys, epicKeys;
    std::function<void(Chests&)> press;
    int gemsSpent, commonKeysSpent, epicKeysSpent;
    int cards;  // 0: nothing opened
    int panel;  // the shop's panel afterwards
    int commonMission, epicMission, epicAchievement;
  };
  auto gem = [](Chests& c) { c.common->OnOpenGem(); };
  auto epicGem = [](Chests& c) { c.epic->OnOpenGem(); };
  auto epicTen = [](Chests& c) { c.epic->OnOpenGemx10(); };
  auto commonKey = [](Chests& c) { c.common->OnOpenKey(); };
  auto epicKey = [](Chests& c) { c.epic->OnOpenKey(); };
  const std::vector<Case> cases = {
      {"common for 100 gems", 100, 0, 0, gem, 100, 0, 0, 3, 3, 1, 0, 0},
      {"common with 99 gems", 99, 0, 0, gem, 0, 0, 0, 0, 1, 0, 0, 0},
      {"epic for exactly 400 gems", 400, 0, 0, epicGem, 400, 0, 0, 5, 3, 0, 1, 1},
      {"epic with 399 gems", 399, 0, 0, epicGem, 0, 0, 0, 0, 1, 0, 0, 0},
      {"ten epic for 3600 gems", 3600, 0, 0, epicTen, 3600, 0, 0, 3, 3, 0, 1, 10},
      {"ten epic with 3599 gems", 3599, 0, 0, epicTen, 0, 0, 0, 0, 1, 0, 0, 0},
      {"common with a key", 0, 2, 0, commonKey, 0, 1, 0, 3, 3, 1, 0, 0},
      {"common without a key", 500, 0, 1, commonKey, 0, 0, 0, 0, 0, 0, 0, 0},
      {"epic with a key", 0, 0, 1, epicKey, 0, 0, 1, 5, 3, 0, 1, 1},
      {"epic without a key", 500, 1, 0, epicKey, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    ShopRun s(folder);
    s.data().AddDiamond(c.gems, "Test");
    s.data().AddCommonKey(c.commonKeys, "Test");
    s.data().AddEpicKey(c.epicKeys, "Test");
    Chests chests = openChests(s);
    ASSERT_NE(chests.common, nullptr);
    ASSERT_NE(chests.epic, nullptr);
    const int achievement = epicAchievement(s);
    c.press(chests);
    s.run.run(0.2);
    EXPECT_EQ(c.gems - s.data().diamond(), c.gemsSpent);
    EXPECT_EQ(c.commonKeys - s.data().commonkey(), c.commonKeysSpent);
    EXPECT_EQ(c.epicKeys - s.data().epickey(), c.epicKeysSpent);
    EXPECT_EQ(chests.shop->targetPanel, c.panel);
    EXPECT_EQ(mission(s, Mission::CHEST_COMMON), c.commonMission);
    EXPECT_EQ(mission(s, Mission::CHEST_EPIC), c.epicMission);
    EXPECT_EQ(epicAchievement(s) - achievement, c.epicAchievement);
    if (c.cards == 0) {
      EXPECT_TRUE(s.reveal->opened.empty());
      continue;
    }
    ASSERT_EQ(s.reveal->opened.size(), 1u) << "the cards go to the reveal";
    const auto& cards = *s.reveal->opened.front();
    EXPECT_EQ(cards.listData.size(), static_cast<size_t>(c.cards));
    EXPECT_EQ(cards.listData.back().itemType, static_cast<int>(heroes::Popup::ShowReward::ItemType::COIN))
        << "coins last";
    // Paid for, so owed from the payment's save on: one piece per card.
    const auto entry = shell::OwedRewards(s.run.engine).Find(cards.owedId);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->pieces.size(), cards.listData.size());
  }
}

TEST(ChestTabs, FreeChestsOpenOnTheirTimers) {
  TestFolder folder;
  ShopRun s(folder);
  Chests chests = openChests(s);
  ASSERT_NE(chests.common, nullptr);
  // No video to watch: the common chest stays shut and its timer free.
  chests.common->OnOpenFree();
  s.run.run(0.2);
  EXPECT_TRUE(s.reveal->opened.empty());
  EXPECT_FALSE(s.user()._CommonChestSchedule->IsCounDown());
  EXPECT_TRUE(chests.common->objFree->activeSelf());

  s.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);  // every video pays at once
  chests.common->OnOpenFree();
  s.run.run(0.2);
  EXPECT_EQ(s.reveal->opened.size(), 1u);
  EXPECT_TRUE(s.user()._CommonChestSchedule->IsCounDown());
  EXPECT_FALSE(chests.common->objFree->activeSelf());
  EXPECT_TRUE(chests.common->objNokey->activeSelf());
  chests.common->OnOpenFree();  // a second answer while the timer runs opens nothing
  EXPECT_EQ(s.reveal->opened.size(), 1u);

  chests.epic->OnOpenFree();
  s.run.run(0.2);
  EXPECT_EQ(s.reveal->opened.size(), 1u) << "the epic chest counts three days from the first start";
  s.user()._EpicChestSchedule->ExpiredTime.reset();
  s.run.run(0.1);
  EXPECT_TRUE(chests.epic->objFree->activeSelf()) << "the frame poll shows the free state";
  s.data().AddEpicKey(1, "Test");
  EXPECT_TRUE(chests.epic->objFree->activeSelf()) << "a wallet change leaves a free chest free";
  chests.epic->OnOpenFree();
  s.run.run(0.2);
  EXPECT_EQ(s.reveal->opened.size(), 2u);
  const auto left = *s.user()._EpicChestSchedule->ExpiredTime - core::TrueTime::Now();
  EXPECT_GT(left, core::TimeSpan::fromDays(3) - core::TimeSpan::fromMinutes(1));
  EXPECT_TRUE(chests.epic->objHasKey->activeSelf());
  EXPECT_EQ(chests.epic->txtKey->text(), "1/1");
}

// The coach mark's free chest needs no video and still starts the day's wait.
TEST(ChestTabs, TheCoachMarksFreeChestNeedsNoVideo) {
  TestFolder folder;
  ShopRun s(folder);
  s.prefs().setInt("TabChestCommon", 1);
  Chests chests = openChests(s);
  ASSERT_NE(chests.common, nullptr);
  ASSERT_NE(chests.common->tutorialChestCommon, nullptr);
  s.run.run(1);
  ASSERT_TRUE(chests.common->tutorialChestCommon->isTutorialRunning);
  chests.common->OnOpenFree();
  s.run.run(0.2);
  EXPECT_EQ(s.reveal->opened.size(), 1u);
  EXPECT_TRUE(s.user()._CommonChestSchedule->IsCounDown());
  EXPECT_EQ(s.pref("MenuStart"), 1);
}

// Paid cards are never lost and never paid twice: without a reveal to show them they are
// credited at once; the collection's reveal credits them as they show, or all that are left when
// it closes early; a stop under the reveal leaves them owed, and the next start credits them. In
// every case the next start credits nothing more than the opening paid for.
TEST(ChestTabs, PaidCardsAreCreditedOnceWithOrWithoutARevealAndAfterAStop) {
  using testing_support::CollectionDialog;
  struct Case {
    const char* what;
    CollectionDialog reveal;
    bool closeTheReveal;
    bool creditedBeforeTheStop;
  };
  const std::vector<Case> cases = {
      {"no reveal", CollectionDialog::Missing, false, true},
      {"the reveal closed early", CollectionDialog::Real, true, true},
      {"stopped under the reveal", CollectionDialog::Real, false, false},
      {"stopped under a reveal that credits nothing", CollectionDialog::StandIn, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    testing_support::ShopRunOptions options;
    options.reveal = c.reveal;
    int coins = 0;
    int credited = 0;
    {
      ShopRun first(folder, options);
      first.data().AddDiamond(400, "Test");
      coins = first.data().zeni();
      Chests chests = openChests(first);
      ASSERT_NE(chests.epic, nullptr);
      chests.epic->OnOpenGem();
      first.run.run(0.2);
      EXPECT_EQ(first.data().diamond(), 0);
      if (c.closeTheReveal) {
        auto* reveal = first.run.topDialog<heroes::Popup::ShowReward::PopupShowReward>();
        ASSERT_NE(reveal, nullptr);
        reveal->OnClose();
        first.run.run(0.5);
      }
      EXPECT_EQ(first.data().zeni() > coins, c.creditedBeforeTheStop);
      EXPECT_EQ(first.owed().empty(), c.creditedBeforeTheStop);
      credited = first.data().zeni();
    }
    ShopRun next(folder, options);
    next.run.sceneLoaded();
    EXPECT_GE(next.data().zeni() - coins, 3000) << "the coin card";
    if (c.creditedBeforeTheStop) {
      EXPECT_EQ(next.data().zeni(), credited) << "nothing twice";
    }
    EXPECT_TRUE(next.owed().empty());
    const int after = next.data().zeni();
    next.run.sceneLoaded();
    EXPECT_EQ(next.data().zeni(), after) << "once";
  }
}

}  // namespace
}  // namespace shop
