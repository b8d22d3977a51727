/*
 * Drives a live wallet bar inside an engine fixture and checks that its counters show what the
 * wallet holds and that reward icons fly to those counters. SetUp instantiates the bar from its
 * template, then the tests change the wallet or the bar and let engine time run where movement
 * matters. Two shared helpers do the checking: one compares the texts with the wallet, the other
 * compares the dialog manager's fly targets with the counters' world positions.
 */
#include "shell/widgets/top_ui_menu.h"

#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/fx/fx_clamp_item.h"
#include "tests/support/wallet_ui_fixture.h"

namespace {

class TopUIMenuTest : public ::testing::Test {
 protected:
  testing_support::WalletUiFixture w;
  shell::TopUIMenu* bar = nullptr;

  void SetUp() override {
    engine::SceneObject* o =
        engine::Templates::of(w.engine).instantiate(shell::TopUIMenu::kTemplate, &w.screenLayer());
    ASSERT_NE(o, nullptr);
    bar = o->getComponent<shell::TopUIMenu>();
    ASSERT_NE(bar, nullptr);
  }
  std::string shown(engine::Text* t) { return t ? t->text() : "<none>"; }
  void expectTargetsOnCounters() {
    shell::DialogManager& dm = w.dialogs();
    struct Case {
      engine::RectTransform* counter;
      engine::Vec3 target;
    } cases[] = {
        {bar->vtCoin, dm.vtTargetCoin},
        {bar->vtGem, dm.vtTargetDiamond},
        {bar->vtTicket, dm.vtTargetTicketSpin},
        {bar->vtDogtag, dm.vtTargetDogtag},
    };
    for (const auto& c : cases) {
      ASSERT_NE(c.counter, nullptr);
      // The targets are points in the dialog manager's local space while the counters report world
      // positions, so they must be converted before they can be compared.
      const engine::Vec3 world = dm.object().transform().transformPoint(c.target);
      EXPECT_NEAR(world.x, c.counter->worldPosition().x, 0.01);
      EXPECT_NEAR(world.y, c.counter->worldPosition().y, 0.01);
    }
  }
  void expectWalletShown() {
    EXPECT_EQ(shown(bar->txtCoin), std::to_string(w.data->zeni()));
    EXPECT_EQ(shown(bar->txtGem), std::to_string(w.data->diamond()));
    EXPECT_EQ(shown(bar->txtTicketSpin), std::to_string(w.data->ticket_spin()));
    // This text shows lives out of 100, not tickets; spin tickets have their own text in
    // txtTicketSpin.
    EXPECT_EQ(shown(bar->txtTicket), std::to_string(core::LifeSystemTask::LifeCurrent()) + "/100");
  }
};

TEST_F(TopUIMenuTest, CountersFollowEveryWalletChangeWhileEnabled) {
  expectWalletShown();
  w.data->AddZeni(250, "test");
  w.data->AddDiamond(40, "test");
  w.data->AddTicketSpin(3, "test");
  w.lives().AddLife(-7);
  EXPECT_EQ(shown(bar->txtTicket), "93/100");
  expectWalletShown();

  bar->object().setActive(false);
  const std::string coinsBefore = shown(bar->txtCoin);
  w.data->AddZeni(5, "test");
  EXPECT_EQ(shown(bar->txtCoin), coinsBefore) << "a hidden bar is not subscribed";
  bar->object().setActive(true);
  expectWalletShown();
  w.data->AddZeni(5, "test");
  expectWalletShown();  // subscribed again, once
}

TEST_F(TopUIMenuTest, DoubleGemBadgeShowsWhileAnOfferIsOpen) {
  ASSERT_EQ(bar->objX2.size(), 1u);
  EXPECT_FALSE(bar->objX2[0]->activeSelf());
  w.engine.prefs().setInt("packgemx2" + std::to_string(3), 1);
  // The preference is written behind the bar's back, so the badge is checked only after a wallet
  // change has given the bar a reason to refresh.
  w.data->AddZeni(1, "test");
  EXPECT_TRUE(bar->objX2[0]->activeSelf());
}

TEST_F(TopUIMenuTest, RewardIconsLandOnTheirCounters) {
  shell::DialogManager& dm = w.dialogs();
  expectTargetsOnCounters();
  const int start = w.data->zeni();
  dm.OnClaimCoin(125, "PopupWin", {0, 0, 0}, dm.vtTargetCoin, nullptr, nullptr);
  w.run(0.9);
  auto icons = w.engine.findAll<shell::Fx_ClampItem>();
  // Ten icons carry 125 coins, which does not divide evenly, so the exact total expected at 1.6
  // seconds also proves that no coin is lost to rounding.
  ASSERT_EQ(icons.size(), 10u);
  w.run(0.5);  // the first icons have landed, the last ones are still flying
  EXPECT_GT(w.data->zeni(), start);
  EXPECT_LT(w.data->zeni(), start + 125);
  expectWalletShown();
  w.run(0.2);
  EXPECT_EQ(w.data->zeni(), start + 125);
  expectWalletShown();
}

// A screen is built off to the side and moved in after its bar is enabled: the icons still fly
// to where the counters are once laid out, not to where they were built.
TEST_F(TopUIMenuTest, FlyTargetsFollowTheBarWhereverItIsLaidOut) {
  engine::Transform& t = bar->object().transform();
  const engine::Vec3 home = t.localPosition();
  bar->object().setActive(false);
  // The offset is huge so that a target captured while the bar is enabled here would miss its
  // counter by a million units, far beyond the 0.01 tolerance.
  t.setLocalPosition({home.x - 1000000, home.y, home.z});
  bar->object().setActive(true);
  t.setLocalPosition(home);
  w.run(1.0 / 60);
  expectTargetsOnCounters();
}

}  // namespace
