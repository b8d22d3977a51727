// The ad-removal and premium offers: the two ad removals (the second with gems) stopping every
// interstitial, the video removal closing once its gems have landed and answering every video at
// once, the super offer's timer and way to the gems, and the premium pass.
#include "shop/offers/ad_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/ads/ads_manager.h"
#include "shell/ui/view.h"
#include "shop/packs/buy_pack_dialog.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using core::DialogIndex;
using testing_support::ShopRun;
using testing_support::TestFolder;
using testing_support::Wallet;

TEST(RemoveAds, EitherProductStopsTheInterstitialsTheSecondWithGems) {
  // Each product gets a folder and a run of its own, so the second does not start with the ads
  // already removed by the first.
  for (bool withGems : {false, true}) {
    SCOPED_TRACE(withGems ? "with gems" : "alone");
    TestFolder folder;
    ShopRun s(folder);
    auto* offer = s.open<PopupRemoveAds>(DialogIndex::PopupRemoveAds);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->txtPack1->text(), "$2.99");
    EXPECT_EQ(offer->txtPack2->text(), "$4.99");
    const Wallet before = Wallet::of(s.data());
    s.answer(testing_support::kBought);
    if (withGems)
      offer->OnBuyPack2();
    else
      offer->OnBuyPack1();
    s.run.run(1);
    // The pointer is read after the offer has closed: these tests count on a hidden dialog staying
    // alive.
    EXPECT_FALSE(offer->isShow);
    auto* pack = s.run.topDialog<BuyPackDialog>();
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->slots[0]->activeSelf());
    EXPECT_EQ(pack->slots[1]->activeSelf(), withGems) << "the gems beside the ad removal";
    s.run.run(2.5);
    // The whole wallet is compared, so the product without gems must leave every balance as it
    // was.
    EXPECT_EQ(Wallet::of(s.data()) - before, (Wallet{0, withGems ? 1000 : 0}));
    EXPECT_EQ(s.pref(services::AdsManager::kRemoveAdsKey), 1);
    EXPECT_FALSE(s.data().isUnlockAds());

    // An interstitial asked for now is not even looked for.
    engine::LogCapture logs;
    // The capture starts after the purchase and so holds the output of this request alone. The
    // missing "not ready" line shows that the request ended before an ad was looked for.
    s.run.ads->ShowIS("Test");
    EXPECT_FALSE(logs.contains("Interstitial Ad not ready"));
  }
}

TEST(RemoveVideoAds, TheGemsLandThenTheOfferClosesAndEveryVideoAnswersAtOnce) {
  TestFolder folder;
  ShopRun s(folder);
  auto* offer = s.open<PopupRemoveVideoAd>(DialogIndex::PopupRemoveVideoAd);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->txtCost->text(), "$5.99");
  const int gems = s.data().diamond();
  s.answer(testing_support::kBought);
  offer->OnBuy();
  // Long enough for the purchase to be recorded, too short for all the gems to land. The removal
  // must already be stored at this point, while the offer is still open without its close button.
  s.run.run(0.6);
  EXPECT_EQ(s.pref(services::AdsManager::kRemoveVideoAdsKey), 1);
  EXPECT_FALSE(offer->btnClose->object().activeSelf()) << "no closing while the gems fly";
  EXPECT_TRUE(offer->isShow);
  s.run.run(2);
  EXPECT_EQ(s.data().diamond() - gems, 1000);
  EXPECT_FALSE(offer->isShow) << "closed once the last gem landed";
  // The gems are no longer owed once they have landed, so a later start has nothing left to pay.
  EXPECT_TRUE(s.owed().empty());

  // Starts empty, so the comparison with true fails on a refusal and also when the callback is not
  // called. No time runs in between: the answer has to come inside the call.
  std::optional<bool> answer;
  s.run.ads->ShowRewardBasedVideo("Test", [&](bool earned) { answer = earned; });
  EXPECT_EQ(answer, true) << "no video to watch any more";
}

TEST(SuperOffer, ItsTimerReadsTimeupOnceOverAndGoLeadsToTheGems) {
  TestFolder folder;
  ShopRun s(folder);
  // Set before the offer opens, one minute in the past, so the timer has already run out when it
  // is first drawn.
  s.user()._X2SuperSaleSchedule->ExpiredTime = core::TrueTime::Now() - core::TimeSpan::fromMinutes(1);
  s.prefs().setInt(PopupSuperOffer::kCounterKey, 50);
  auto* offer = s.open<PopupSuperOffer>(DialogIndex::PopupSuperSale);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->txtTimer->text(), "Timeup");
  // Opening the offer is enough to bring the stored 50 down to 40; nothing has been pressed yet.
  EXPECT_EQ(s.pref(PopupSuperOffer::kCounterKey), 40);
  offer->OnGo();
  s.run.run(0.5);
  EXPECT_FALSE(offer->isShow);
  auto* shop = s.run.topDialog<PopupIAP>();
  ASSERT_NE(shop, nullptr);
  // The shop is told which panel to open on, and index 1 is the gems.
  EXPECT_EQ(shop->targetPanel, 1);
}

// The screen beneath hears of the purchase; one without a handler is fine too.
TEST(PremiumPass, ABoughtPassIsMarkedAndTheScreenTold) {
  TestFolder folder;
  ShopRun s(folder);
  auto& screen = s.run.standInView<shell::View>(core::ViewIndex::BattlePassView);
  // The view has to be the current screen before the offer opens over it, since that is where the
  // message goes. The second of running time lets the switch finish.
  shell::ViewManager::SwitchView(core::ViewIndex::BattlePassView);
  s.run.run(1);
  int told = 0;
  // Counts over both attempts below, so the final 1 also shows that the declined purchase sent no
  // message.
  screen.onMessage(PopupPremiumPass::kBoughtMessage, [&] { ++told; });
  auto* offer = s.open<PopupPremiumPass>(DialogIndex::PopupPremiumPass);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->txtCost->text(), "$4.99");
  s.answer(testing_support::kDeclined);
  offer->OnBuy();
  s.run.run(1);
  EXPECT_FALSE(s.data().IsBuyBattlePass());
  EXPECT_TRUE(offer->isShow) << "a declined purchase leaves the offer open";
  s.answer(testing_support::kBought);
  offer->OnBuy();
  s.run.run(1);
  EXPECT_TRUE(s.data().IsBuyBattlePass());
  EXPECT_FALSE(offer->isShow);
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace shop
