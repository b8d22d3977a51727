/*
 * Drives the how-to-play, help and credit screens through the real view manager, pressing their
 * buttons by path as a player would. It checks that the pages wrap at both ends, that the arcade
 * backdrop is selected, and that closing a screen returns to the one before it. Each test first
 * switches to the screen it needs, and the helpers then act on whatever view is current.
 */
#include "shell/help/help_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/small_widgets.h"
#include "tests/support/ui_root_fixture.h"

namespace {

using core::ViewIndex;
using shell::ViewManager;

class HelpViewsTest : public testsupport::UIRootTest {
 protected:
  void switchTo(ViewIndex index) {
    ViewManager::SwitchView(index);
    // The switch takes some frames to finish, so the current view is checked only after them.
    frames(8);
    ASSERT_NE(ViewManager::CurrentView(), nullptr);
    ASSERT_EQ(ViewManager::CurrentView()->viewID, index);
  }
  void press(const std::string& path) {
    engine::SceneObject* o = ViewManager::CurrentView()->object().find(path);
    ASSERT_NE(o, nullptr) << path;
    // The click itself has to be accepted, so a button that is present but refuses input fails
    // here and not in some later check.
    ASSERT_TRUE(o->getComponent<engine::Button>()->click()) << path;
  }
  /// The index of the one page shown; -1 when none or several are.
  int shownPage(shell::TutorialView& view) {
    int shown = -1;
    for (size_t i = 0; i < view.tutorialStep.size(); ++i)
      if (view.tutorialStep[i]->activeSelf()) {
        if (shown != -1) return -1;
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

TEST_F(HelpViewsTest, HowToPlayPagesWrapBothWays) {
  switchTo(ViewIndex::TutorialView);
  auto* view = dynamic_cast<shell::TutorialView*>(ViewManager::CurrentView());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->tutorialStep.size(), 4u);
  EXPECT_EQ(shownPage(*view), 0);
  // Starting on page 0, a step back has to land on page 3, and the next step forward has to return
  // to 0.
  press("PrevButton");
  EXPECT_EQ(shownPage(*view), 3);
  press("NextButton");
  EXPECT_EQ(shownPage(*view), 0);
  for (int page : {1, 2, 3, 0}) {
    press("NextButton");
    EXPECT_EQ(shownPage(*view), page);
  }
  EXPECT_FALSE(textAt(*view->tutorialStep[0], "Body").empty()) << "the pages' texts are bound";
}

TEST_F(HelpViewsTest, HowToPlayShowsTheArcadeBackdrop) {
  // The backdrop manager is set up before the switch, so it is there when the screen opens. The
  // loop below then expects the ARCADE entry to be active and the other four not.
  auto& holder = engine.createObject("UI2D");
  auto& backdrops = holder.addComponent<shell::UI2DManager>();
  for (int i = 0; i < 5; ++i)
    backdrops.UIList.push_back(&engine.createObject("Backdrop" + std::to_string(i), &holder));
  switchTo(ViewIndex::TutorialView);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(backdrops.UIList[static_cast<size_t>(i)]->activeSelf(),
              i == static_cast<int>(shell::UI2DManager::UI2D::ARCADE))
        << i;
}

// Both close buttons go back to the screen they were opened from.
TEST_F(HelpViewsTest, HelpAndCreditCloseBackToThePreviousScreen) {
  for (ViewIndex screen : {ViewIndex::HelpView, ViewIndex::CreditView}) {
    // Each pass goes through the how-to-play screen first, so the screen to return to is known.
    switchTo(ViewIndex::TutorialView);
    switchTo(screen);
    press("CloseButton");
    frames(30);
    ASSERT_NE(ViewManager::CurrentView(), nullptr);
    EXPECT_EQ(ViewManager::CurrentView()->viewID, ViewIndex::TutorialView) << static_cast<int>(screen);
  }
}

}  // namespace
