// The free wheel built alone from its template, as the battle HUD hosts it: slot amounts by the
// lost fight's chapter, one spin for a video that pays its slot through the item-received dialog
// and closes the panel 2 s later, a close that grants nothing, and a stop while the wheel turns
// paid once at the next start.
#include "heroes/free_spin/popup_free_spin.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/game/map_selection.h"
#include "engine/templates/templates.h"
#include "heroes/casino/wheel.h"
#include "shell/rewards/owed_rewards.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

using testing_support::CampaignRun;

// Switches on the free wheel's panel for a chapter, starts a spin with a video and moves time on
// in steps taken from the panel's own constants, so that each check falls before or after a known
// moment. The run lives behind a pointer because the stop test destroys it and starts another on
// the saved disk. Coins and today's video count are the shared state that the tests compare across
// those steps.
class FreeSpinTest : public ::testing::Test {
 protected:
  // Declared before run, whose initializer uses it: members are initialized in the order of their
  // declaration.
  std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>();
  std::unique_ptr<CampaignRun> run = std::make_unique<CampaignRun>(testing_support::onDisk(disk));
  PopupFreeSpin* panel = nullptr;
  core::DataManager& data() { return *run->data; }

  /// As the HUD does after a loss in `chapter`: builds the hidden panel and switches it on.
  void activate(int chapter) {
    // Set before the panel is built, because the slot amounts depend on the chapter.
    core::MapSelection::MapSelected = chapter;
    // Each problem found in the template is reported as a failure of its own, without stopping the
    // test.
    for (const auto& e : engine::Templates::of(run->engine).validate(PopupFreeSpin::kTemplate))
      ADD_FAILURE() << e;
    engine::SceneObject* o =
        engine::Templates::of(run->engine).instantiate(PopupFreeSpin::kTemplate, run->root);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf()) << "built hidden";
    o->setActive(true);
    panel = o->getComponent<PopupFreeSpin>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->configHero.size(), 8u);
    run->run(0.1);
  }
  int videosToday() { return run->engine.prefs().getInt(PopupFreeSpin::kVideosTodayKey, 0); }
};

TEST_F(FreeSpinTest, EverySlotPaysOneToFourThousandCoinsPlusFiveThousandAChapter) {
  struct Case {
    int chapter, lowest;
  };
  // The lowest slot is 1000 + 5000 * chapter, so chapter 9 starts at 46000 and ends at 49000. With
  // the check for whole thousands, four amounts are possible.
  for (const Case& c : {Case{0, 1000}, Case{1, 6000}, Case{9, 46000}}) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter));
    activate(c.chapter);
    for (size_t j = 0; j < panel->configHero.size(); ++j) {
      const RewardConfig& slot = panel->configHero[j];
      EXPECT_EQ(slot.currencyType, core::CurrencyType::ZENIE);
      EXPECT_GE(slot.amount, c.lowest);
      EXPECT_LE(slot.amount, c.lowest + 3000);
      EXPECT_EQ(slot.amount % 1000, 0);
      EXPECT_EQ(slot.chance, 10) << "equal chances";
      EXPECT_EQ(panel->cardItem[j]->txtValue->text(), "x" + std::to_string(slot.amount));
    }
  }
}

TEST_F(FreeSpinTest, OneVideoSpinsOncePaysItsSlotAndThePanelClosesTwoSecondsAfterThePrize) {
  activate(2);
  // Starting at 3 shows that a paid video adds to the day's count, giving "4/5", and that a failed
  // one leaves it alone.
  run->engine.prefs().setInt(PopupFreeSpin::kVideosTodayKey, 3);
  panel->OnVideo();  // no video is loaded
  EXPECT_FALSE(panel->isSpinning);
  EXPECT_EQ(videosToday(), 3);

  testing_support::videosAlwaysPay(*run);
  const int coins = data().zeni();
  panel->OnVideo();
  ASSERT_TRUE(panel->isSpinning);
  EXPECT_EQ(videosToday(), 4);
  EXPECT_EQ(panel->txtRemainingValue->text(), "4/5");
  EXPECT_FALSE(panel->btnVideo->interactable);
  // Both calls come while the wheel turns and must do nothing: the panel stays open, and the video
  // count is still 4 after the prize.
  panel->OnBack();
  panel->OnVideo();
  // Ends with the turn itself; the prize waits for kPrizeDelay more, so the coins are still
  // unchanged here.
  run->run(wheel::kTurnSeconds);
  EXPECT_TRUE(panel->object().activeSelf()) << "no closing while it turns";
  EXPECT_EQ(data().zeni(), coins);

  run->run(PopupFreeSpin::kPrizeDelay + 0.1);
  auto* prize = run->topDialog<shop::BuyZeniDialog>();
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->location, PopupFreeSpin::kLocation);
  EXPECT_TRUE(prize->offersVideo()) << "the coins come with their x2 offer";
  // Copied now, because the prize dialog is closed before the balance is compared.
  const int paid = prize->value;
  bool aSlot = false;
  // The winning slot is not known in advance, so the prize only has to equal one of the eight
  // amounts.
  for (const RewardConfig& slot : panel->configHero) aSlot |= slot.amount == paid;
  EXPECT_TRUE(aSlot) << paid << " is no slot's amount";
  EXPECT_FALSE(panel->btnVideo->object().activeSelf());
  EXPECT_EQ(videosToday(), 4) << "one video, one spin";

  run->run(PopupFreeSpin::kCloseAfterPrize + PopupFreeSpin::kCloseSeconds + 0.1);
  EXPECT_FALSE(panel->object().activeSelf());
  // Closes the prize and anything stacked with it, giving each time to finish before the coins are
  // counted.
  while (shell::DialogManager::CurrentDialog() && shell::DialogManager::CurrentDialog()->isShow) {
    shell::DialogManager::Hide();
    run->run(2.5);  // the coins fly in
  }
  EXPECT_EQ(data().zeni(), coins + paid);
  // An entry left here would be paid again at the next start.
  EXPECT_TRUE(shell::OwedRewards(run->engine).Entries().empty());
}

TEST_F(FreeSpinTest, ClosingWithoutAVideoGrantsNothing) {
  activate(0);
  const int coins = data().zeni();
  panel->OnBack();
  run->run(PopupFreeSpin::kCloseSeconds + 0.1);
  EXPECT_FALSE(panel->object().activeSelf());
  EXPECT_EQ(data().zeni(), coins);
  EXPECT_EQ(videosToday(), 0);
}

TEST_F(FreeSpinTest, AStopWhileTheWheelTurnsPaysTheSlotOnceAtTheNextStart) {
  activate(1);
  testing_support::videosAlwaysPay(*run);
  const int coins = data().zeni();
  panel->OnVideo();
  run->run(2);
  // Taken while the run is alive and the wheel still turns, so the next start sees what a killed
  // game leaves and not what an orderly end would write.
  auto afterKill = testing_support::killedAt(*disk);
  // The panel belongs to this run, so its pointer must not be used from here on.
  run.reset();

  run = std::make_unique<CampaignRun>(testing_support::onDisk(afterKill));
  // Starting alone pays nothing yet; the owed slot is paid when the scene loads.
  EXPECT_EQ(data().zeni(), coins);
  EXPECT_EQ(videosToday(), 1) << "the video was counted with its prize";
  run->sceneLoaded();
  const int paid = data().zeni() - coins;
  // Chapter 1 pays between 1000 + 5000 and 4000 + 5000 coins.
  EXPECT_GE(paid, 6000);
  EXPECT_LE(paid, 9000);
  // A second scene load finds the debt already settled and must add nothing.
  run->sceneLoaded();
  EXPECT_EQ(data().zeni(), coins + paid) << "once";
}

}  // namespace
}  // namespace heroes
