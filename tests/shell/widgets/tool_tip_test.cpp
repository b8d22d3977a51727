#include "shell/widgets/tool_tip.h"

#include <gtest/gtest.h>

#include "core/game/game_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/ui/dialog_manager.h"
#include "tests/support/wallet_ui_fixture.h"

namespace {

using engine::Vec3;

class ToolTipTest : public ::testing::Test {
 protected:
  testing_support::WalletUiFixture w;
  /// A point given in the manager's own space, as a world point.
  Vec3 at(float x, float y) { return w.dialogs().object().transform().transformPoint({x, y, 0}); }
  shell::ToolTip* tip() {
    auto* o = w.dialogs().FindSingleWindow(shell::DialogManager::kToolTipPath);
    return o ? o->getComponent<shell::ToolTip>() : nullptr;
  }
  shell::ToolTipItem* itemTip() {
    auto* o = w.dialogs().FindSingleWindow(shell::DialogManager::kToolTipItemPath);
    return o ? o->getComponent<shell::ToolTipItem>() : nullptr;
  }
};

TEST_F(ToolTipTest, OpensOnTheSideThatStaysOnScreen) {
  const float halfWidth = engine::rectOf(w.dialogs().object()).width() * 0.5f;
  struct Case {
    const char* what;
    engine::Vec2 point;
    engine::Vec2 anchored;
    float bubbleScaleY;
    engine::Vec2 bubbleAt;
  } cases[] = {
      {"upper half: below the point, flipped", {100, 200}, {100, 120}, -1, {0, -10}},
      {"lower half: above the point", {-100, -200}, {-100, -100}, 1, {0, -25}},
      {"far right: pulled in", {2000, 50}, {halfWidth - 170, -30}, -1, {0, -10}},
      {"far left: pulled in", {-2000, -50}, {-(halfWidth - 170), 50}, 1, {0, -25}},
  };
  for (const auto& c : cases) {
    w.dialogs().ShowToolTip(at(c.point.x, c.point.y), "Title", "Info", nullptr, 0);
    shell::ToolTip* t = tip();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->object().activeSelf()) << c.what;
    EXPECT_EQ(t->txtTitle->text(), "Title");
    engine::Vec2 p = t->rtfToolTip->anchoredPosition();
    EXPECT_NEAR(p.x, c.anchored.x, 0.01) << c.what;
    EXPECT_NEAR(p.y, c.anchored.y, 0.01) << c.what;
    EXPECT_EQ(t->rtfBg->object().transform().localScale().y, c.bubbleScaleY) << c.what;
    EXPECT_NEAR(t->rtfBg->anchoredPosition().y, c.bubbleAt.y, 0.01) << c.what;
  }
}

TEST_F(ToolTipTest, CloseRules) {
  int hidden = 0;
  // The timer closes it once and runs the hide action.
  w.dialogs().ShowToolTip(
      at(0, 0), "T", "I", [&] { ++hidden; }, 1.0f);
  w.run(0.9);
  EXPECT_TRUE(tip()->object().activeSelf());
  w.run(0.2);
  EXPECT_FALSE(tip()->object().activeSelf());
  EXPECT_EQ(hidden, 1);

  // Its button closes it; the pending timer is cancelled and does not run the action again.
  w.dialogs().ShowToolTip(
      at(0, 0), "T", "I", [&] { ++hidden; }, 1.0f);
  tip()->OnClose();
  w.run(1.5);
  EXPECT_EQ(hidden, 2);

  // A new show replaces the old timer: the tooltip stays its full time.
  w.dialogs().ShowToolTip(at(0, 0), "T", "I", nullptr, 1.0f);
  w.run(0.6);
  w.dialogs().ShowToolTip(at(0, 0), "T", "I", nullptr, 1.0f);
  w.run(0.6);
  EXPECT_TRUE(tip()->object().activeSelf());

  // The manager: IsCloseToolTip closes an open one only.
  EXPECT_TRUE(w.dialogs().IsCloseToolTip());
  EXPECT_FALSE(w.dialogs().IsCloseToolTip());

  // A close request with a dialog open takes the tooltip first, the dialog next.
  shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::PopupLife);
  ASSERT_NE(dialog, nullptr);
  w.dialogs().ShowToolTip(at(0, 0), "T", "I", nullptr, 0);
  shell::DialogManager::Hide();
  EXPECT_FALSE(tip()->object().activeSelf());
  EXPECT_TRUE(dialog->isShow);
  shell::DialogManager::Hide();
  EXPECT_FALSE(dialog->isShow);
}

TEST_F(ToolTipTest, ItemTooltipShowsTheItemsIconAndAmount) {
  core::GameManager::I()->spritesStone = {"ui/stone_0", "ui/stone_1", "ui/stone_2", "ui/stone_3"};
  struct Case {
    core::GiftItem item;
    const char* value;
    const char* sprite;
  } cases[] = {
      {{core::CurrencyType::FRAGMENT, 7, 0}, "x7", "ui/icon_fragment"},
      {{core::CurrencyType::STONE, 2, 3}, "x2", "ui/stone_3"},
      {{core::CurrencyType::STONE, 1, 6}, "x1", ""},  // a tier without a sprite
      {{core::CurrencyType::GEM, 50, 0}, "x50", "ui/icon_gem"},
  };
  for (const auto& c : cases) {
    w.dialogs().ShowToolTipItem(at(0, 0), c.item, nullptr, 0);
    shell::ToolTipItem* t = itemTip();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isShow);
    EXPECT_EQ(t->txtValue->text(), c.value);
    EXPECT_EQ(t->imgIcon->sprite, c.sprite) << c.value;
  }
  // Low on screen it opens above the point with the bubble flipped; elsewhere below it.
  w.dialogs().ShowToolTipItem(at(900, -300), {core::CurrencyType::GEM, 1, 0}, nullptr, 0);
  EXPECT_NEAR(itemTip()->rtfToolTip->anchoredPosition().x, 555, 0.01);
  EXPECT_NEAR(itemTip()->rtfToolTip->anchoredPosition().y, -225, 0.01);
  EXPECT_EQ(itemTip()->rtfBg->object().transform().localScale().y, -1);
  w.dialogs().ShowToolTipItem(at(0, -100), {core::CurrencyType::GEM, 1, 0}, nullptr, 0);
  EXPECT_NEAR(itemTip()->rtfToolTip->anchoredPosition().y, -160, 0.01);
  EXPECT_EQ(itemTip()->rtfBg->object().transform().localScale().y, 1);

  int hidden = 0;
  w.dialogs().ShowToolTipItem(
      at(0, 0), {core::CurrencyType::GEM, 1, 0}, [&] { ++hidden; }, 0.5f);
  w.run(0.6);
  EXPECT_FALSE(itemTip()->isShow);
  EXPECT_FALSE(itemTip()->object().activeSelf());
  EXPECT_EQ(hidden, 1);
}

}  // namespace
