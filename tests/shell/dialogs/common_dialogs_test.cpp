/*
 * Drives the shared dialogs (message, option, yes/no, quit, rating) through DialogManager and
 * checks what each answer leaves behind. A test shows a dialog by its index with a parameter
 * record holding texts and callbacks, presses a button of the dialog on top, then inspects the
 * callback log, the dialog stack, the save data or the engine. The order under test is close
 * first, action second, which is what lets an action open a further dialog. Dialog instances may
 * be reused between shows, so several tests show the same index twice.
 */
#include "shell/dialogs/common_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/sdk/review.h"
#include "engine/ui/selectable.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/ui/dialog_manager.h"
#include "tests/support/ui_root_fixture.h"

namespace {

using core::DialogIndex;
using shell::DialogManager;

// Gives the tests a way to press buttons and a log of callbacks. The ASSERT macros in press return
// from press only, so after a failed lookup the calling test carries on and its later expectations
// run as well.
class CommonDialogsTest : public testsupport::UIRootTest {
 protected:
  /// Clicks the Button at a path below the current dialog.
  void press(const char* path) {
    // Looked up at each press, so the click goes to whatever dialog is on top now, including one
    // opened by an earlier action.
    shell::BaseDialog* d = DialogManager::CurrentDialog();
    ASSERT_NE(d, nullptr);
    engine::SceneObject* o = d->object().find(path);
    ASSERT_NE(o, nullptr) << path;
    auto* button = o->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    // click reports whether the button accepted the click, so a button that refuses it fails here
    // and not later as a missing callback.
    ASSERT_TRUE(button->click()) << path;
  }
  // One log for all recorded callbacks in the order they ran, so comparing it checks order and
  // count together.
  std::vector<std::string> calls;
  // The returned callback keeps its own copy of the text but points back to the fixture, so it
  // must not be run after the test has ended.
  std::function<void()> record(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

// What each answer of each dialog runs: the matching action only, after the dialog closed, and
// the caller's onClose once. The device back key closes and runs no action.
TEST_F(CommonDialogsTest, EachButtonClosesTheDialogAndThenRunsItsOwnAction) {
  struct Case {
    const char* name;
    DialogIndex index;
    // A factory, not a finished record, so that each case gets fresh parameters built at the
    // moment it is shown.
    std::function<std::shared_ptr<shell::DialogParams>()> params;
    const char* button;  // null: the device back key
    std::vector<std::string> expected;
  };
  // The second callback belongs to the close button: the case "option close" expects "back", while
  // the back key expects neither callback.
  auto option = [this] {
    return std::make_shared<shell::MessageWithOptionDialogParams>("Update?", record("option"),
                                                                  record("back"));
  };
  auto yesNo = [this] {
    return std::make_shared<shell::YesNoDialogParams>("Sure?", record("yes"), record("no"));
  };
  const std::vector<Case> cases = {
      {"message close",
       DialogIndex::MessageDialog,
       [] { return std::make_shared<shell::MessageDialogParams>("Hi"); },
       "Content/CloseButton",
       {"closed"}},
      {"option button",
       DialogIndex::MessageWithOptionDialog,
       option,
       "Content/OptionButton",
       {"closed", "option"}},
      {"option close",
       DialogIndex::MessageWithOptionDialog,
       option,
       "Content/CloseButton",
       {"closed", "back"}},
      {"option back key", DialogIndex::MessageWithOptionDialog, option, nullptr, {"closed"}},
      {"yes", DialogIndex::YesNoDialog, yesNo, "Content/YesButton", {"closed", "yes"}},
      {"no", DialogIndex::YesNoDialog, yesNo, "Content/NoButton", {"closed", "no"}},
      {"yes/no back key", DialogIndex::YesNoDialog, yesNo, nullptr, {"closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so entries of the previous case have to go before the next
    // dialog is shown.
    calls.clear();
    shell::BaseDialog* d = DialogManager::Show(c.index, c.params());
    ASSERT_NE(d, nullptr);
    // Set on the dialog after Show, separately from the actions in the parameters. Its "closed"
    // entry is what makes the order visible: pressing yes must log "closed" and then "yes".
    d->onClose = record("closed");
    if (c.button) {
      press(c.button);
    } else {
      // Hiding from outside takes the place of the device back key: the dialog closes without any
      // of its buttons being clicked.
      DialogManager::Hide();
    }
    // Whole-vector equality also fails on a second "closed", on the other button's action and on a
    // swapped order.
    EXPECT_EQ(calls, c.expected);
    // The dialog is read after it closed, so this relies on a hidden dialog object staying alive.
    EXPECT_FALSE(d->isShow);
    EXPECT_TRUE(DialogManager::Existing()->dialogStack.empty());
  }
}

// The new dialog is opened from inside the yes action. It must end up on top and shown, which
// holds because the yes/no dialog has already closed by then and its closing cannot take the new
// one away.
TEST_F(CommonDialogsTest, AnActionMayOpenTheNextDialog) {
  auto params = std::make_shared<shell::YesNoDialogParams>(
      "Sure?",
      [] {
        DialogManager::Show(DialogIndex::MessageDialog, std::make_shared<shell::MessageDialogParams>("Done"));
      },
      nullptr);
  DialogManager::Show(DialogIndex::YesNoDialog, params);
  press("Content/YesButton");
  shell::BaseDialog* top = DialogManager::CurrentDialog();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->dialogID, DialogIndex::MessageDialog);
  EXPECT_TRUE(top->isShow);
  EXPECT_EQ(textAt(top->object(), "Content/Message"), "Done");
}

// The caller's texts win over the template's localized ones; empty texts keep the template's.
TEST_F(CommonDialogsTest, OptionDialogShowsTheCallersTextsOverTheTemplates) {
  struct Case {
    const char* option;
    const char* defaultOption;
    const char* optionShown;
    const char* closeShown;
  };
  // Kept in named strings because the cases below store only c_str pointers into them.
  const std::string go = localization().localize("Dialog.Option");
  const std::string close = localization().localize("Dialog.Close");
  // Covers no caller text, both texts and only the first. In the last case the option button reads
  // "Update" while the close button keeps the localized Dialog.Close text.
  for (const Case& c : {Case{"", "", go.c_str(), close.c_str()}, Case{"Update", "Later", "Update", "Later"},
                        Case{"Update", "", "Update", close.c_str()}}) {
    SCOPED_TRACE(std::string(c.option) + "/" + c.defaultOption);
    auto* d = DialogManager::Show(DialogIndex::MessageWithOptionDialog,
                                  std::make_shared<shell::MessageWithOptionDialogParams>(
                                      "A new version is out", nullptr, nullptr, c.option, c.defaultOption));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(textAt(d->object(), "Content/Message"), "A new version is out");
    EXPECT_EQ(textAt(d->object(), "Content/OptionButton/Label"), c.optionShown);
    EXPECT_EQ(textAt(d->object(), "Content/CloseButton/Label"), c.closeShown);
    DialogManager::Hide();
  }
}

TEST_F(CommonDialogsTest, OptionDialogKeepsTheCallersTextsWhenTheLanguageChanges) {
  auto* d = DialogManager::Show(
      DialogIndex::MessageWithOptionDialog,
      std::make_shared<shell::MessageWithOptionDialogParams>("m", nullptr, nullptr, "Update", "Later"));
  ASSERT_NE(d, nullptr);
  // Switched while the dialog is open: the title must follow the new language, but labels supplied
  // by the caller must not be overwritten by the refresh.
  localization().setLanguage("Japan");
  EXPECT_EQ(textAt(d->object(), "Content/Title"), localization().localize("Dialog.Notice"));
  EXPECT_EQ(textAt(d->object(), "Content/OptionButton/Label"), "Update");
  EXPECT_EQ(textAt(d->object(), "Content/CloseButton/Label"), "Later");
}

// A reused instance must not keep the previous caller's actions.
TEST_F(CommonDialogsTest, AReusedDialogRunsOnlyTheNewCallersActions) {
  DialogManager::Show(
      DialogIndex::MessageWithOptionDialog,
      std::make_shared<shell::MessageWithOptionDialogParams>("1", record("old option"), record("old back")));
  // Hide runs no action, so anything found in the log at the end can only come from the presses on
  // the second showing.
  DialogManager::Hide();
  DialogManager::Show(DialogIndex::MessageWithOptionDialog,
                      std::make_shared<shell::MessageWithOptionDialogParams>("2", nullptr, nullptr));
  // The second caller passed null actions, so this press also checks that a button without an
  // action can be clicked.
  press("Content/OptionButton");
  DialogManager::Show(DialogIndex::YesNoDialog,
                      std::make_shared<shell::YesNoDialogParams>("1", record("old yes"), nullptr));
  DialogManager::Hide();
  DialogManager::Show(DialogIndex::YesNoDialog,
                      std::make_shared<shell::YesNoDialogParams>("2", nullptr, nullptr));
  press("Content/YesButton");
  EXPECT_TRUE(calls.empty());
}

// A yes/no record is handed to the message dialog. The dialog still opens and can be closed, so a
// caller's mistake does not trap the player, but its message stays empty instead of showing "x".
TEST_F(CommonDialogsTest, AWrongRecordIsLoggedAndShowsNothingOfIt) {
  engine::LogCapture logs;
  auto* d = DialogManager::Show(DialogIndex::MessageDialog,
                                std::make_shared<shell::YesNoDialogParams>("x", nullptr, nullptr));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "MessageDialog"));
  EXPECT_EQ(textAt(d->object(), "Content/Message"), "");
  press("Content/CloseButton");
  EXPECT_FALSE(d->isShow);
}

// Cancel is tried first, so its check that no quit was requested cannot be mixed up with the
// request made by Ok.
TEST_F(CommonDialogsTest, QuitDialogQuitsOnOkAndOnlyClosesOnCancel) {
  DialogManager::Show(DialogIndex::ExitGameDialog);
  press("Content/CancelButton");
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_TRUE(DialogManager::Existing()->dialogStack.empty());
  DialogManager::Show(DialogIndex::ExitGameDialog);
  press("Content/OkButton");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(CommonDialogsTest, RatingRequestIsMarkedAsShownInTheSaveWhenItOpens) {
  // The counter has to start at zero for the 1 below to prove that opening alone, before any
  // answer, marks the request.
  ASSERT_EQ(fixture.data->saveData->ratingCounter, 0);
  DialogManager::Show(DialogIndex::RatingDialog);
  EXPECT_EQ(fixture.data->saveData->ratingCounter, 1);
  // Written through: a fresh load of the same store sees it.
  fixture.data->LoadSaveGameData();
  EXPECT_EQ(fixture.data->saveData->ratingCounter, 1);
}

// Answering no replaces the rating dialog with a thank-you message. The stack then holds two
// entries, the untouched question below and the message above, so the rating dialog itself must
// have left.
TEST_F(CommonDialogsTest, RatingNoThanksThePlayerOnTopOfWhatWasUnder) {
  auto* under = DialogManager::Show(DialogIndex::YesNoDialog,
                                    std::make_shared<shell::YesNoDialogParams>("Q", nullptr, nullptr));
  DialogManager::Show(DialogIndex::RatingDialog);
  press("Content/NoButton");
  const auto& stack = DialogManager::Existing()->dialogStack;
  // Fatal on a mismatch, because the next line indexes the stack.
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0].get(), under);
  shell::BaseDialog* top = DialogManager::CurrentDialog();
  EXPECT_EQ(top->dialogID, DialogIndex::MessageDialog);
  EXPECT_EQ(textAt(top->object(), "Content/Message"), "Thanks you!");
}

// "Yes" reaches the store's review flow; when the platform cannot prepare it, the store page opens.
TEST_F(CommonDialogsTest, RatingYesLaunchesTheStoreReviewFlowAndCloses) {
  for (engine::sdk::ReviewError outcome :
       {engine::sdk::ReviewError::NoError, engine::sdk::ReviewError::StoreNotFound}) {
    SCOPED_TRACE(engine::sdk::reviewErrorName(outcome));
    auto review = std::make_shared<engine::sdk::ReviewService>(engine, 0.1);
    // Decides how the next review request ends, so it must be queued before the yes button starts
    // one.
    review->queueRequest(outcome);
    engine.setService(review);
    // The list of opened addresses keeps growing over both rounds, so only the difference counts.
    const size_t urlsBefore = engine.app().openedUrls().size();
    DialogManager::Show(DialogIndex::RatingDialog);
    press("Content/YesButton");
    // Checked before time advances: the dialog closes at once and does not wait for the review
    // flow, which gets its second afterwards.
    EXPECT_TRUE(DialogManager::Existing()->dialogStack.empty());
    seconds(1);
    const bool fine = outcome == engine::sdk::ReviewError::NoError;
    EXPECT_EQ(review->launchesShown(), fine ? 1 : 0);
    const size_t opened = engine.app().openedUrls().size() - urlsBefore;
    if (fine) {
      EXPECT_EQ(opened, 0u);
    } else {
      EXPECT_GE(opened, 1u) << "the store page";
    }
  }
}

}  // namespace
