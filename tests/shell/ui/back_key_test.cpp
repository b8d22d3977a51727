/*
 * Presses the back key once for each row of a table and checks who answers: the open dialog, the
 * screen, or neither. One view and one dialog are built, the row puts them in a state, and the
 * screen's count of backs and the dialog's visibility are read a few frames later.
 */
#include "shell/ui/back_key.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/input.h"
#include "tests/support/shell_ui_fixture.h"

namespace {

struct BackCase {
  const char* what;
  bool dialogOpen;
  bool dialogClosedAgain;  // open, then closed: current but not shown
  bool skipDevice;
  bool cover;
  bool screenBack;  // the screen's OnBack ran
  bool dialogStillShown;
};

// Found by gtest through the parameter's type, so a failing case prints its sentence and not the
// raw bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.what;
}

class BackKeyTest : public testsupport::ShellUiTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, AnOpenDialogClosesBeforeTheScreenGoesBack) {
  const BackCase& c = GetParam();
  writeView("EmptyView");
  writeDialog("MessageDialog");
  makeManagers({"EmptyView"}, {"MessageDialog"});
  frames(2);
  auto* screen = shown();
  ASSERT_NE(screen, nullptr);
  screen->pollBackKey = true;
  shell::BaseDialog* dialog = nullptr;
  if (c.dialogOpen) {
    dialog = shell::DialogManager::Show(core::DialogIndex::MessageDialog);
    dialog->isSkipDevice = c.skipDevice;
    if (c.dialogClosedAgain) shell::DialogManager::Hide();
  }
  if (c.cover) dialogs->OnShowLoadingIAP();

  engine::Input::of(engine).setBackKey(true);
  frames(1);
  // The key is down for one frame only. The two frames after it leave time for a late or repeated
  // answer, which would show as a wrong count of backs.
  engine::Input::of(engine).setBackKey(false);
  frames(2);
  EXPECT_EQ(screen->backs, c.screenBack ? 1 : 0) << c.what;
  if (dialog) {
    EXPECT_EQ(dialog->isShow, c.dialogStillShown) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyTest,
    ::testing::Values(
        BackCase{"no dialog: the screen goes back", false, false, false, false, true, false},
        BackCase{"an open dialog closes first", true, false, false, false, false, false},
        BackCase{"a dialog that skips the device key stays", true, false, true, false, false, true},
        BackCase{"a closed current dialog does not count", true, true, false, false, true, false},
        BackCase{"nothing under the purchase cover", true, false, false, true, false, true},
        BackCase{"nothing under the cover without a dialog", false, false, false, true, false, false}));

}  // namespace
