/*
 * Checks two small widgets: one shows a single backdrop out of a list by index and logs a bad
 * index or list, the other sets its horizontal position from the screen's aspect.
 */
#include "shell/widgets/small_widgets.h"

#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/log.h"
#include "tests/support/engine_fixture.h"

namespace {

class SmallWidgetsTest : public testsupport::EngineTest {};

TEST_F(SmallWidgetsTest, ShowUIShowsOnlyTheAskedBackdrop) {
  auto& manager = engine.createObject("UI2D").addComponent<shell::UI2DManager>();
  std::vector<engine::SceneObject*> backdrops;
  for (int i = 0; i < 5; ++i) backdrops.push_back(&engine.createObject("Backdrop" + std::to_string(i)));
  manager.UIList = backdrops;
  // Returns the indexes of all active backdrops, so one comparison shows that the asked one is on
  // and the others are off.
  auto activeOnes = [&] {
    std::vector<int> on;
    for (int i = 0; i < 5; ++i)
      if (backdrops[static_cast<size_t>(i)]->activeSelf()) on.push_back(i);
    return on;
  };

  manager.ShowUI(shell::UI2DManager::UI2D::MENU);
  EXPECT_EQ(activeOnes(), std::vector<int>{0});
  manager.ShowUI(shell::UI2DManager::UI2D::SELECTMODE);
  EXPECT_EQ(activeOnes(), std::vector<int>{4});

  engine::LogCapture logs;
  // The list has indexes 0 to 4. The value 7 is still stored in idUI, but the backdrop shown
  // before stays on.
  manager.ShowUI(7);
  EXPECT_EQ(manager.idUI, 7);
  EXPECT_EQ(activeOnes(), std::vector<int>{4}) << "out of range changes nothing else";
  EXPECT_TRUE(logs.contains(engine::LogKind::Warning, "idUI is out of bounds in ShowUI"));

  // VERSUS is index 2, so this hits the empty slot: in range, but with no object to show.
  manager.UIList[2] = nullptr;
  manager.ShowUI(shell::UI2DManager::UI2D::VERSUS);
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "UIList[2] is null in ShowUI"));

  // An empty list is reported with the same words as a null one.
  manager.UIList.clear();
  manager.ShowUI(shell::UI2DManager::UI2D::MENU);
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "UIList is null in ShowUI"));
}

TEST_F(SmallWidgetsTest, MenuIconSitsByScreenAspect) {
  // The size is set before the icon's first frame. The aspect is 2400 / 1080, about 2.22; only x
  // follows from it, while y and z keep the values set below.
  engine.app().screenWidth = 2400;
  engine.app().screenHeight = 1080;
  auto& icon = engine.createObject("Icon").addComponent<shell::MenuIcon>();
  icon.transform().setLocalPosition({5, 40, 2});
  frames(1);
  EXPECT_NEAR(icon.transform().localPosition().x, 277.78, 0.01);
  EXPECT_EQ(icon.transform().localPosition().y, 40);
  EXPECT_EQ(icon.transform().localPosition().z, 2);
}

}  // namespace
