// The shop dialog's frame: the panel it opens on, tab switching by the toggle that turns on, the
// tab dots by the profile's timers and the keys held, and its wallet subscription.
#include "shop/iap/popup_iap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/dialogs/dialog_params.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using Panel = shell::PopupIapParams::TypePopup;
using testing_support::ShopRun;
using testing_support::TestFolder;

// Each test gets its own instance of this fixture, so timers, keys and preferences changed by one
// test don't reach the next.
class PopupIapTest : public ::testing::Test {
 protected:
  TestFolder folder;
  // Declared after the folder because it is built from it: members are constructed in declaration
  // order and destroyed in reverse, so the folder outlives the shop run.
  ShopRun shop{folder};
};

// Opens the shop once per panel within one run, so each pass also checks that nothing of the
// previous panel's state stays on.
TEST_F(PopupIapTest, OpensOnTheAskedPanelWithItsToggleOnAndNotPressable) {
  for (int panel = 0; panel < PopupIAP::kPanels; ++panel) {
    SCOPED_TRACE("panel " + std::to_string(panel));
    PopupIAP* dialog = shop.openShop(static_cast<Panel>(panel));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->targetPanel, panel);
    // Exactly one panel may be active and one toggle on. The shown tab's toggle is also the only
    // one that can't be pressed, so pressing it again can't turn it off.
    for (int i = 0; i < PopupIAP::kPanels; ++i) {
      EXPECT_EQ(dialog->panels[static_cast<size_t>(i)]->activeSelf(), i == panel) << "panel " << i;
      EXPECT_EQ(dialog->toggles[static_cast<size_t>(i)]->isOn(), i == panel) << "toggle " << i;
      EXPECT_EQ(dialog->toggles[static_cast<size_t>(i)]->interactable, i != panel) << "toggle " << i;
    }
    EXPECT_EQ(dialog->txtTitle->text(), dialog->txtNameTabs[static_cast<size_t>(panel)]->text());
    EXPECT_FALSE(dialog->txtTitle->text().empty());
    // The dialog is closed and given time to run before the next pass opens the shop again in the
    // same run.
    dialog->Back();
    shop.run.run(0.2);
  }
}

// The pressed tab turns on and the shown one off; only the one turning on switches, so the
// shop ends on the pressed tab.
TEST_F(PopupIapTest, OnlyTheToggleTurningOnSwitchesPanels) {
  // CHEST is panel 3, so the click below moves the shop from index 3 to index 1, and both ends are
  // checked.
  PopupIAP* dialog = shop.openShop(Panel::CHEST);
  ASSERT_NE(dialog, nullptr);
  dialog->toggles[1]->pointerClick();
  EXPECT_EQ(dialog->targetPanel, 1);
  EXPECT_TRUE(dialog->panels[1]->activeSelf());
  EXPECT_FALSE(dialog->panels[3]->activeSelf());
  EXPECT_FALSE(dialog->toggles[3]->isOn());
  EXPECT_TRUE(dialog->toggles[3]->interactable);
  EXPECT_FALSE(dialog->toggles[1]->interactable);
  EXPECT_EQ(dialog->txtTitle->text(), dialog->txtNameTabs[1]->text());
  // Color 0 marks the shown tab's name and color 1 the others.
  EXPECT_EQ(dialog->txtNameTabs[1]->color, dialog->colorsNameTab[0]);
  EXPECT_EQ(dialog->txtNameTabs[3]->color, dialog->colorsNameTab[1]);

  // A toggle turning off asks for nothing (out of its group, which would refuse it).
  dialog->toggles[1]->setGroup(nullptr);
  // With no group to keep one toggle on, this really turns off the shown tab's toggle. The target
  // must still be 1, since a change to off picks no panel.
  dialog->toggles[1]->setIsOn(false);
  EXPECT_FALSE(dialog->toggles[1]->isOn());
  EXPECT_EQ(dialog->targetPanel, 1);
}

// Each row sets six timers and two key counts, opens the shop afresh and compares the dots.
TEST_F(PopupIapTest, TheTabDotsFollowTheTimersAndTheKeys) {
  struct Case {
    const char* what;
    bool freeGem, freeGemVideo, freeCoin, freeCoinVideo, commonChest, epicChest;  // counting down
    int commonKeys, epicKeys;
    bool gemsDot, coinsDot, chestDot;
  };
  // A dot needs just one free thing behind it: with one gem timer counting and the other free, the
  // gems dot is on, and it goes off only when both count. The chest dot also lights for a key of
  // either kind while both chests are counting.
  const std::vector<Case> cases = {
      {"everything free", false, false, false, false, false, false, 0, 0, true, true, true},
      {"both gem timers counting", true, true, false, false, true, true, 0, 0, false, true, false},
      {"one gem timer counting", true, false, true, true, true, true, 0, 0, true, false, false},
      {"the epic chest free, no key", true, true, true, true, true, false, 0, 0, false, false, true},
      {"both chests counting, a common key", true, true, true, true, true, true, 1, 0, false, false, true},
      {"both chests counting, an epic key", true, true, true, true, true, true, 0, 1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::CurrentUser& user = shop.user();
    // An expiry an hour ahead means counting down; no expiry at all means free.
    auto set = [](auto& schedule, bool counting) {
      if (counting)
        schedule->ExpiredTime = core::TrueTime::Now() + core::TimeSpan::fromHours(1);
      else
        schedule->ExpiredTime.reset();
    };
    set(user._freeGemSchedule, c.freeGem);
    set(user._freeGemVideoSchedule, c.freeGemVideo);
    set(user._freeCoinSchedule, c.freeCoin);
    set(user._freeCoinVideoSchedule, c.freeCoinVideo);
    set(user._CommonChestSchedule, c.commonChest);
    set(user._EpicChestSchedule, c.epicChest);
    // Spending the difference leaves exactly the row's number of keys, whatever the row before
    // left. Going from one key to none spends 1; going from none to one spends -1, so these rows
    // need a negative spend to add a key.
    shop.data().SpendCommonKey(shop.data().commonkey() - c.commonKeys, "Test");
    shop.data().SpendEpicKey(shop.data().epickey() - c.epicKeys, "Test");
    // Opened only after the timers and keys are set, so the dots are judged as the opening draws
    // them.
    PopupIAP* dialog = shop.openShop(Panel::PACKS);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->objPacksNote->activeSelf());
    EXPECT_EQ(dialog->objGemsNote->activeSelf(), c.gemsDot);
    EXPECT_EQ(dialog->objCoinsNote->activeSelf(), c.coinsDot);
    EXPECT_EQ(dialog->objChestNote->activeSelf(), c.chestDot);
    EXPECT_FALSE(dialog->objCheckFragNote->activeSelf()) << "the fragment shop comes later";
    dialog->Back();
    shop.run.run(0.2);
  }
}

// The walk-in repeats whenever a dialog above closes: one subscription per opening, none after.
TEST_F(PopupIapTest, OneWalletSubscriptionPerOpeningAndADotLeftAloneWhileClosed) {
  // The list may hold other listeners, so sizes are compared with this baseline and not with fixed
  // numbers.
  const size_t before = shop.data().OnItemChange.size();
  PopupIAP* dialog = shop.openShop(Panel::COINS);
  ASSERT_NE(dialog, nullptr);
  const size_t open = shop.data().OnItemChange.size();
  // Three dialogs open and close above the shop. If each return subscribed again, the list would
  // have grown by three.
  for (int i = 0; i < 3; ++i) {
    shell::DialogManager::Show(core::DialogIndex::MessageDialog,
                               std::make_shared<shell::MessageDialogParams>("above"));
    shell::DialogManager::Hide();
  }
  EXPECT_EQ(shop.data().OnItemChange.size(), open);

  // With both chests counting down, only a key can light the chest dot, so the dot checked below
  // comes from the added key.
  shop.user()._CommonChestSchedule->ExpiredTime = core::TrueTime::Now() + core::TimeSpan::fromHours(1);
  shop.user()._EpicChestSchedule->ExpiredTime = core::TrueTime::Now() + core::TimeSpan::fromHours(1);
  shop.data().AddEpicKey(1, "Test");
  EXPECT_TRUE(dialog->objChestNote->activeSelf()) << "a wallet change redraws the dots while open";
  dialog->Back();
  shop.run.run(0.5);
  EXPECT_EQ(shop.data().OnItemChange.size(), before);
  // Takes back the key that lit the dot while both timers still count. A listener left behind
  // would redraw the dots here.
  shop.data().SpendEpicKey(1, "Test");
  EXPECT_TRUE(dialog->objChestNote->activeSelf()) << "closed: the dots are left as they were";
}

}  // namespace
}  // namespace shop
