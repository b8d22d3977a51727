/*
 * Drives the dialog manager through its static calls and checks the stack it keeps, the dialog it
 * calls current and the order of events in a close. SetUp writes small template files and builds
 * the managers, so a test starts with an empty stack. Show puts a dialog on top; Hide, HideAndRun
 * or the dialog's own deactivation takes it off and walks in the one below. The journal records
 * the walks, and tests clear it where earlier entries would get in the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/shell_ui_fixture.h"

namespace {

using core::DialogIndex;
using shell::DialogManager;
using Names = std::vector<std::string>;

// MessageDialog, ExitGameDialog and YesNoDialog stand for any three dialogs.
class DialogManagerTest : public testsupport::ShellUiTest {
 protected:
  void SetUp() override {
    ShellUiTest::SetUp();
    writeDialog("MessageDialog");
    writeDialog("ExitGameDialog");
    writeDialog("YesNoDialog");
    // The extra property makes this dialog refuse to close, and the one in PopupIAP makes that
    // dialog close itself during setup. The tests of those two cases depend on them.
    writeDialog("RatingDialog", R"("tutorial": true)");
    writeDialog("PopupIAP", R"("closeOnSetup": true)");
    writeDialog("BoosterDialog");
    writeDialog("BoosterDialog3vs3");
    writeView("EmptyView");
    // BuyDiamondDialog is left out here and gets no file, so that a test can ask for a dialog that
    // cannot be found.
    makeManagers({"EmptyView"}, {"MessageDialog", "ExitGameDialog", "YesNoDialog", "RatingDialog", "PopupIAP",
                                 "BoosterDialog", "BoosterDialog3vs3"});
  }
  shell::BaseDialog* show(DialogIndex id) { return DialogManager::Show(id); }
};

TEST_F(DialogManagerTest, StackedDialogsCloseInOrderAndTheOneBelowWalksInAgain) {
  auto* a = show(DialogIndex::MessageDialog);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->dialogID, DialogIndex::MessageDialog);
  EXPECT_EQ(a->object().parent(), &dialogs->object());
  int aClosed = 0, bClosed = 0;
  a->onClose = [&] { ++aClosed; };
  auto* b = show(DialogIndex::ExitGameDialog);
  // Set through CurrentDialog and not through b, so the count in bClosed also proves that the new
  // dialog became the current one.
  DialogManager::CurrentDialog()->onClose = [&] { ++bClosed; };
  EXPECT_TRUE(a->isShow) << "the dialog below stays visible";
  EXPECT_EQ(journal->count("MessageDialog.WalkOut"), 0u);
  EXPECT_EQ(dialogStackNames(), (Names{"MessageDialog", "ExitGameDialog"}));

  DialogManager::Hide();
  EXPECT_FALSE(b->isShow);
  EXPECT_FALSE(b->object().activeSelf());
  EXPECT_EQ(bClosed, 1);
  EXPECT_EQ(DialogManager::CurrentDialog(), a);
  // Two walks in: one when it was first shown, one when the dialog above it closed.
  EXPECT_EQ(journal->count("MessageDialog.WalkIn"), 2u);

  DialogManager::Hide();
  EXPECT_EQ(aClosed, 1);
  EXPECT_TRUE(dialogs->dialogStack.empty());
  // A current dialog that is not null therefore does not mean that one is open; isShow or the
  // stack tells that.
  EXPECT_EQ(DialogManager::CurrentDialog(), a) << "the last closed dialog stays current";
  EXPECT_FALSE(a->isShow);

  // Shown again later: the same pooled instance, and onClose runs once per close only.
  EXPECT_EQ(show(DialogIndex::ExitGameDialog), b);
  DialogManager::Hide();
  EXPECT_EQ(bClosed, 1);
}

TEST_F(DialogManagerTest, HideWithNothingShownDoesNothing) {
  show(DialogIndex::MessageDialog);
  DialogManager::Hide();
  int actions = 0;
  dialogs->hideAction = [&] { ++actions; };
  journal->clear();
  DialogManager::Hide();
  // The current dialog is the closed one, not null, so this form is tried with a real dialog that
  // is already hidden.
  DialogManager::Hide(DialogManager::CurrentDialog());
  EXPECT_EQ(journal->count("MessageDialog.WalkOut"), 0u);
  EXPECT_EQ(actions, 0) << "the pending hide action waits for a real hide";
  show(DialogIndex::YesNoDialog);
  DialogManager::Hide();
  EXPECT_EQ(actions, 1);
}

TEST_F(DialogManagerTest, ShowingAnOpenDialogMovesItToTheTop) {
  auto* a = show(DialogIndex::MessageDialog);
  show(DialogIndex::ExitGameDialog);
  EXPECT_EQ(show(DialogIndex::MessageDialog), a);
  EXPECT_EQ(dialogStackNames(), (Names{"ExitGameDialog", "MessageDialog"}));
  // The object becomes the last child too, so the order of the objects agrees with the order of
  // the stack.
  EXPECT_EQ(a->object().siblingIndex(), static_cast<int>(dialogs->object().childCount()) - 1);
  DialogManager::Hide();
  EXPECT_FALSE(a->isShow);
  EXPECT_EQ(current()->object().name(), "ExitGameDialog");
  // This second close must empty the stack. Had the repeated Show added an entry instead of moving
  // the old one, three entries would have been made and one would be left.
  DialogManager::Hide();
  EXPECT_TRUE(dialogs->dialogStack.empty());
}

TEST_F(DialogManagerTest, ADialogSwitchingItselfOffCountsAsClosed) {
  auto* a = show(DialogIndex::MessageDialog);
  auto* b = show(DialogIndex::ExitGameDialog);
  int closed = 0, actions = 0;
  b->onClose = [&] { ++closed; };
  dialogs->hideAction = [&] { ++actions; };
  journal->clear();
  // Goes round Hide: the manager has to notice the deactivation itself and do the same work as for
  // a normal close, callbacks included.
  b->object().setActive(false);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(dialogStackNames(), (Names{"MessageDialog"}));
  EXPECT_EQ(DialogManager::CurrentDialog(), a);
  // The hidden entry comes before the walk out because the object is already off when the manager
  // hears of it. The dialog below walks in last.
  EXPECT_EQ(journal->lines,
            (Names{"ExitGameDialog.hidden", "ExitGameDialog.WalkOut", "MessageDialog.WalkIn"}));

  // A dialog that closes itself while setting up never reaches the stack.
  EXPECT_EQ(show(DialogIndex::PopupIAP), nullptr);
  EXPECT_EQ(dialogStackNames(), (Names{"MessageDialog"}));
  EXPECT_EQ(DialogManager::CurrentDialog(), a);
}

TEST_F(DialogManagerTest, ADialogOpeningTheNextAsItClosesLeavesThatOneOnTop) {
  // Four deep, so the next one grows the stack's storage (the first round is on a new stack).
  for (const bool fromOutside : {true, false}) {
    SCOPED_TRACE(fromOutside ? "switched off" : "hidden");
    auto* a = show(DialogIndex::MessageDialog);
    show(DialogIndex::BoosterDialog);
    show(DialogIndex::BoosterDialog3vs3);
    auto* b = dynamic_cast<testsupport::JournalDialog*>(show(DialogIndex::ExitGameDialog));
    ASSERT_NE(b, nullptr);
    // This Show runs in the middle of b's close, so the stack changes while the manager is still
    // working on it. A reference into the stack held across the callback could dangle, and taking
    // off whatever is on top afterwards would remove YesNoDialog instead of b.
    b->onWalkOut = [] { DialogManager::Show(DialogIndex::YesNoDialog); };
    if (fromOutside)
      b->object().setActive(false);
    else
      DialogManager::Hide();
    // The instance is pooled and outlives this round, so the callback is cleared lest a later
    // close open YesNoDialog again.
    b->onWalkOut = nullptr;
    EXPECT_EQ(dialogStackNames(),
              (Names{"MessageDialog", "BoosterDialog", "BoosterDialog3vs3", "YesNoDialog"}));
    ASSERT_NE(DialogManager::CurrentDialog(), nullptr);
    EXPECT_EQ(DialogManager::CurrentDialog()->dialogID, DialogIndex::YesNoDialog);
    EXPECT_TRUE(a->isShow);
    for (int i = 0; i < 4; ++i) DialogManager::Hide();
    EXPECT_TRUE(dialogs->dialogStack.empty());
  }
}

TEST_F(DialogManagerTest, SetupPlaysTheOpenAnimationWhenTheDialogHasOne) {
  // Replaces the plain file from SetUp. It has to come before the first Show of this dialog, since
  // a built dialog is pooled and its file is not read again.
  writeAsset("ui/Dialogs/YesNoDialog", R"({"template": 1,
      "components": [{"type": "JournalDialog"}, {"type": "Animator", "controller": {"defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Open", "length": 0.3, "next": "Idle"}]}}],
      "children": [{"name": "Frame", "children": [{"name": "Content", "rect": {"sizeDelta": [400, 300]}}]}]})");
  engine::LogCapture logs;
  auto* animated = show(DialogIndex::YesNoDialog);
  ASSERT_NE(animated, nullptr);
  ASSERT_TRUE(animated->anim);
  // Idle is the default state, so finding Open proves that setup started it. No frame runs in
  // between, as Open lasts 0.3 and then passes to Idle.
  EXPECT_EQ(animated->anim->currentState(), "Open");
  ASSERT_TRUE(animated->contentRect);
  EXPECT_EQ(animated->contentRect->object().name(), "Content");

  // A dialog with no animator and no content object is allowed: both handles stay empty and
  // nothing is logged.
  auto* plain = show(DialogIndex::MessageDialog);
  EXPECT_FALSE(plain->anim);
  EXPECT_FALSE(plain->contentRect);
  EXPECT_EQ(logs.count(engine::LogKind::Warning) + logs.count(engine::LogKind::Error), 0u);
}

TEST_F(DialogManagerTest, AMissingDialogIsReportedAndTheStackStays) {
  show(DialogIndex::MessageDialog);
  engine::LogCapture logs;
  EXPECT_EQ(show(DialogIndex::BuyDiamondDialog), nullptr);
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "View prefab not found BuyDiamondDialog"));
  EXPECT_EQ(dialogStackNames(), (Names{"MessageDialog"}));
}

// One name is the beginning of the other, so a lookup that matched only part of a name could
// return the wrong dialog.
TEST_F(DialogManagerTest, TheShorterNameIsNotTakenForTheLongerOne) {
  EXPECT_EQ(show(DialogIndex::BoosterDialog)->object().name(), "BoosterDialog");
  EXPECT_EQ(show(DialogIndex::BoosterDialog3vs3)->object().name(), "BoosterDialog3vs3");
}

TEST_F(DialogManagerTest, ClosingADialogThatIsNotOnTopIsRefusedWithTheErrorLines) {
  auto* a = show(DialogIndex::MessageDialog);
  show(DialogIndex::ExitGameDialog);
  engine::LogCapture logs;
  bool ran = false;
  // A refused close changes nothing: the action is dropped, the dialog stays visible and the stack
  // keeps its order. Only the error lines tell the caller.
  DialogManager::HideAndRun(a, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(a->isShow);
  EXPECT_EQ(dialogStackNames(), (Names{"MessageDialog", "ExitGameDialog"}));
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "[DialogManager] Hide wrong dialog!!!"));
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "Current dialog: ExitGameDialog"));
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "Hide dialog: MessageDialog"));
}

TEST_F(DialogManagerTest, HideAndRunRunsTheActionThenThePendingHideAction) {
  auto* a = show(DialogIndex::MessageDialog);
  std::vector<std::string> order;
  a->onClose = [&] { order.push_back("onClose"); };
  dialogs->hideAction = [&] { order.push_back("hideAction"); };
  DialogManager::HideAndRun(a, [&] { order.push_back("action"); });
  EXPECT_EQ(order, (Names{"onClose", "action", "hideAction"}));
  // Running the pending action also empties it, so it serves one close and is not repeated by the
  // next.
  EXPECT_FALSE(dialogs->hideAction);
}

TEST_F(DialogManagerTest, ClosesAreRefusedWhileTheCoverShowsOrATutorialDialogIsCurrent) {
  auto* a = show(DialogIndex::MessageDialog);
  dialogs->OnShowLoadingIAP();
  DialogManager::Hide();
  DialogManager::Hide(a);
  DialogManager::HideAndRun(a, nullptr);
  EXPECT_TRUE(a->isShow) << "closed under the purchase cover";
  dialogs->OnHideLoadingIAP();

  auto* tutorial = show(DialogIndex::RatingDialog);
  DialogManager::Hide();
  DialogManager::Hide(tutorial);
  EXPECT_TRUE(tutorial->isShow) << "a tutorial step was closed";
  // The flag is looked at when a close is asked for, so clearing it on the open dialog is enough.
  // The first Hide then closes the tutorial dialog and the second closes MessageDialog.
  static_cast<testsupport::JournalDialog*>(tutorial)->tutorial = false;
  DialogManager::Hide();
  DialogManager::Hide();
  EXPECT_FALSE(a->isShow);
}

TEST_F(DialogManagerTest, TheTooltipAndTheLanguagePopupCloseBeforeTheDialog) {
  writeAsset("ui/Popup/ToolTip", R"({"template": 1})");
  writeAsset("ui/Popup/PopupLanguage", R"({"template": 1, "components": [{"type": "JournalDialog"}]})");
  auto* a = show(DialogIndex::MessageDialog);
  ASSERT_NE(a, nullptr);

  // The window is built on the first request and handed out again on the next, as a child of the
  // manager's object.
  engine::SceneObject* tip = dialogs->SingleWindow(DialogManager::kToolTipPath);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(dialogs->SingleWindow(DialogManager::kToolTipPath), tip) << "one instance per window";
  EXPECT_EQ(tip->parent(), &dialogs->object());
  DialogManager::Hide();
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_TRUE(a->isShow) << "Hide with the tooltip open closes only the tooltip";

  engine::SceneObject* language = dialogs->SingleWindow(dialogs->popupLanguage);
  ASSERT_NE(language, nullptr);
  // The manager closes this popup by its "Hide" message, so the test supplies the handler that
  // switches it off. Without one the popup would stay active and keep standing in front of the
  // dialog.
  language->getComponent<testsupport::JournalDialog>()->onMessage("Hide",
                                                                  [language] { language->setActive(false); });
  EXPECT_TRUE(dialogs->HasPopupLanguage());
  DialogManager::Hide();
  EXPECT_FALSE(dialogs->HasPopupLanguage());
  EXPECT_TRUE(a->isShow);

  // Each Hide closes one thing: the tooltip, then the language popup, and only now, with both
  // gone, the dialog.
  DialogManager::Hide();
  EXPECT_FALSE(a->isShow);
}

}  // namespace
