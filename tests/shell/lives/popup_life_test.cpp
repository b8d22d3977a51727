/*
 * Opens the lives dialog over a test wallet and checks its three parts: the text with the time to
 * the next life, the purchase with gems, and the free lives for watching a video. Gems and the
 * video count change at once, while the lives are added when the flying icons land, so the tests
 * run the clock before they read the lives. Set-up creates the ads manager first, then shows the
 * dialog.
 */
#include "shell/lives/popup_life.h"

#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "services/ads/ads_manager.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "tests/support/wallet_ui_fixture.h"

namespace {

using shell::PopupLife;

class PopupLifeTest : public ::testing::Test {
 protected:
  testing_support::WalletUiFixture w;
  PopupLife* dialog = nullptr;

  void SetUp() override {
    w.engine.createObject("AdsManager").addComponent<services::AdsManager>();
    dialog = dynamic_cast<PopupLife*>(shell::DialogManager::Show(core::DialogIndex::PopupLife));
    ASSERT_NE(dialog, nullptr);
    w.run(0.1);
  }
  std::string desc() const { return dialog->txtDesc->text(); }
  int videosUsed() { return w.engine.prefs().getInt(PopupLife::kVideosUsedKey, 0); }
  // The wallet takes a difference, not a total: with 20 gems held, setGems(120) adds 100. A lower
  // target gives a negative amount. setLives works the same way.
  void setGems(int gems) { w.data->AddDiamond(gems - w.data->diamond(), "test"); }
  void setLives(int lives) { w.lives().AddLife(lives - core::LifeSystemTask::LifeCurrent()); }
};

TEST_F(PopupLifeTest, ShowsFullOrTheTimeToTheNextLife) {
  engine::Localization& texts = shell::localizationOf(w.engine);
  EXPECT_EQ(desc(), texts.localize("Other.DogtagFull"));
  setLives(93);
  w.run(1.1);  // the lives routine notices the spend within a second
  w.run(55.3);
  // The timer is read once and reused, so the text is compared with the same moment. Only the
  // minutes are fixed by the test, as the seconds depend on when the routine noticed the spend.
  const std::string timer = w.lives().GetTimer();
  EXPECT_EQ(timer.substr(0, 6), "00:02:");
  EXPECT_EQ(desc(), texts.localize("Other.DogtagDesc", {timer}));
  EXPECT_NE(desc().find(timer), std::string::npos);
}

TEST_F(PopupLifeTest, GemsBuyThirtyLivesAsTheIconsLand) {
  // The price is 50 gems, so 120 leaves 70 straight after the press. The 30 lives follow with the
  // icons and take 90 to 120.
  setGems(120);
  setLives(90);
  dialog->OnGem();
  EXPECT_EQ(w.data->diamond(), 70);
  EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), 90) << "the lives come with the icons";
  w.run(2);
  EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), 120);
  w.run(5);
  EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), 120) << "no regeneration above the ceiling";
  EXPECT_TRUE(w.lives().IsFull());
}

TEST_F(PopupLifeTest, TooFewGemsSpendNothingAndPointToTheGemShop) {
  // One gem short of the price of 50.
  setGems(49);
  setLives(40);
  dialog->OnGem();
  w.run(2);
  EXPECT_EQ(w.data->diamond(), 49);
  EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), 40);

  auto* message = dynamic_cast<shell::MessageWithOptionDialog*>(shell::DialogManager::CurrentDialog());
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->isShow);
  engine::Localization& texts = shell::localizationOf(w.engine);
  std::string expected = texts.localize("Heroes.NotiValue", {texts.localize("Heroes.Gem")});
  // The table's text holds a backslash followed by n, which the dialog shows as a line break. The
  // expected text gets the same change; without that pair in the text, replace would throw.
  expected.replace(expected.find("\\n"), 2, "\n");
  EXPECT_EQ(message->msg->text(), expected);
  EXPECT_EQ(message->msg->text().find("\\n"), std::string::npos);
  ASSERT_TRUE(message->OnOptionButton);
  // Called directly, as pressing the option button would do.
  message->OnOptionButton();
  shell::BaseDialog* shop = shell::DialogManager::CurrentDialog();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->dialogID, core::DialogIndex::PopupIAP) << "the option leads to the shop dialog";
  EXPECT_TRUE(shop->isShow);
}

TEST_F(PopupLifeTest, AtMostThreeVideosADay) {
  w.engine.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);  // every video request succeeds
  setLives(10);
  // The count and its label follow each request at once, but the lives need the wait after the
  // loop: 10 + 3 * 30 = 100.
  for (int i = 1; i <= 3; ++i) {
    dialog->OnFree();
    EXPECT_EQ(videosUsed(), i);
    EXPECT_EQ(dialog->txtRemaining->text(), std::to_string(i) + "/3");
  }
  w.run(2);
  EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), 100);
  // The fourth request would succeed as well, so the limit of three alone has to stop it.
  dialog->OnFree();
  w.run(2);
  EXPECT_EQ(videosUsed(), 3);
  EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), 100);
  EXPECT_EQ(dialog->txtRemaining->text(), "3/3");

  shell::DialogManager::Hide();
  // Reopening must show the used videos straight away, before any press updates the label.
  auto* again = dynamic_cast<PopupLife*>(shell::DialogManager::Show(core::DialogIndex::PopupLife));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->txtRemaining->text(), "3/3");
}

TEST_F(PopupLifeTest, FailedVideoChangesNothing) {
  setLives(10);
  dialog->OnFree();  // no video loaded: the request answers false
  w.run(2);
  EXPECT_EQ(videosUsed(), 0);
  EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), 10);
  EXPECT_EQ(dialog->txtRemaining->text(), "0/3");
}

}  // namespace
