/*
 * Checks the lifetime of the warning banner, which DialogManager shows by title and which hides
 * itself after five seconds. The tests advance engine time to just before and just after the
 * deadline, and show the banner again to prove that each showing has its own full time.
 */
#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "shell/dialogs/warning_dialog.h"
#include "shell/ui/dialog_manager.h"
#include "tests/support/ui_root_fixture.h"

namespace {

class WarningBannerTest : public testsupport::UIRootTest {
 protected:
  void show(const std::string& title) { shell::DialogManager::Existing()->ShowWarning(title); }
  engine::SceneObject* banner() {
    return shell::DialogManager::Existing()->FindSingleWindow(shell::DialogManager::kWarningPath);
  }
  // A banner that cannot be found counts as not shown, so this may be asked at any time.
  bool shown() { return banner() && banner()->activeSelf(); }
};

TEST_F(WarningBannerTest, ShowsTheTitleForFiveSecondsThenClosesItself) {
  show("Piggy bank is full");
  ASSERT_TRUE(shown());
  EXPECT_EQ(textAt(*banner(), "Title"), "Piggy bank is full");
  seconds(4.9);
  EXPECT_TRUE(shown());
  seconds(0.2);
  EXPECT_FALSE(shown());
}

// The timer of an earlier show must not close a newer banner early.
TEST_F(WarningBannerTest, ShowingAgainRestartsTheFiveSeconds) {
  show("first");
  seconds(3);
  show("second");
  seconds(2.5);  // 5.5 s after the first show
  ASSERT_TRUE(shown());
  EXPECT_EQ(textAt(*banner(), "Title"), "second");
  seconds(2.6);  // 5.1 s after the second
  EXPECT_FALSE(shown());
}

// The first timer would be due at 5 s, but the second banner opens at 3 s. It must still be up at
// 7.5 s and gone at 8.1 s.
TEST_F(WarningBannerTest, CloseButtonClosesAtOnceAndANewShowGetsItsFullTime) {
  show("first");
  seconds(1);
  auto* close = banner()->find("CloseButton")->getComponent<engine::Button>();
  ASSERT_TRUE(close && close->click());
  EXPECT_FALSE(shown());
  seconds(2);
  show("again");
  seconds(4.5);
  EXPECT_TRUE(shown());
  seconds(0.6);
  EXPECT_FALSE(shown());
}

}  // namespace
