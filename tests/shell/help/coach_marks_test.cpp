/*
 * Runs a three-step coach mark sequence on a small hand-built screen and checks which control is
 * lifted above the mask at given moments. A saved preference arms the sequence, OnShow starts it,
 * and each raise of OnNextTutorial moves it on after that step's delay. While it runs, the layout
 * group is off and the shown control sits under another parent, so the tests look above all at
 * whether everything returns to its place. That has to hold when the sequence finishes and also
 * when the overlay or the whole screen is closed midway.
 */
#include "shell/help/coach_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using shell::TutorialView1;

// A screen with a row of three buttons laid out by a group, a message bubble (with a hand) per
// button, and the overlay with its mask and the place lifted controls go to.
class CoachMarksTest : public testsupport::EngineTest {
 protected:
  static constexpr const char* kKey = "MenuGoTalent";

  void SetUp() override {
    screen = &engine.createObject("Screen");
    row = &engine.createObject("Row", screen);
    layout = &row->addComponent<engine::HorizontalLayoutGroup>();
    for (const char* name : {"A", "B", "C"}) controls.push_back(&engine.createObject(name, row));
    overlay = &engine.createObject("Overlay", screen);
    // The overlay starts closed, so a test that finds it active knows that OnShow opened it.
    overlay->setActive(false);
    overlay->addComponent<engine::Image>();
    lifted = &engine.createObject("Lifted", overlay);
    marks = &overlay->addComponent<TutorialView1>();
    marks->viewname = kKey;
    marks->tfParent = lifted;
    marks->layouts = {layout};
    marks->isHandChild = true;
    for (int i = 0; i < 3; ++i) {
      // The lists on the component run in parallel: entry i of each describes step i, with its
      // control, the parent to return it to, its bubble and its hand. They have to be filled
      // together to stay aligned.
      auto& message = engine.createObject("Message" + std::to_string(i), overlay);
      message.setActive(false);
      auto& hand = engine.createObject("Hand" + std::to_string(i), &message);
      engine::rectOf(hand);
      // A depth of 7 serves as a marker: shownStep expects the hand to be moved to (0, -50) under
      // the control with this z kept.
      hand.transform().setLocalPosition({0, 0, 7});
      hand.setActive(false);
      marks->tfShowTuts.push_back(controls[static_cast<size_t>(i)]);
      marks->tfShowTutParrents.push_back(row);
      marks->indexTransform.push_back(i);
      marks->objMessages.push_back(&message);
      marks->tfhands.push_back(&hand);
      messages.push_back(&message);
      hands.push_back(&hand);
    }
  }

  void arm() { engine.prefs().setInt(kKey, TutorialView1::kArmed); }
  bool maskOn() { return overlay->getComponent<engine::Image>()->enabled(); }
  /// Which control is lifted above the mask with its bubble and hand; -1 when none is.
  int shownStep() {
    // A control counts as shown when its parent is the lifted holder. For that one the bubble and
    // hand are checked too, so each call also verifies the whole step and reports a second lifted
    // control.
    int shown = -1;
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i]->parent() != lifted) continue;
      EXPECT_EQ(shown, -1) << "two controls lifted";
      EXPECT_TRUE(messages[i]->activeSelf());
      EXPECT_EQ(hands[i]->parent(), controls[i]);
      EXPECT_TRUE(hands[i]->activeSelf());
      EXPECT_EQ(engine::rectOf(*hands[i]).anchoredPosition(), (engine::Vec2{0, -50}));
      EXPECT_FLOAT_EQ(hands[i]->transform().localPosition().z, 7);
      shown = static_cast<int>(i);
    }
    return shown;
  }
  // Compares the row child by child, because a control returned to the right parent at the wrong
  // index would change the order of the buttons. Bubbles are judged in the hierarchy, so a closed
  // overlay is enough to hide them.
  void expectAllInPlace() {
    ASSERT_EQ(row->childCount(), 3u);
    for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(row->child(i), controls[i]) << i;
    for (auto* m : messages) EXPECT_FALSE(m->activeInHierarchy());
  }

  engine::SceneObject *screen = nullptr, *row = nullptr, *overlay = nullptr, *lifted = nullptr;
  engine::HorizontalLayoutGroup* layout = nullptr;
  TutorialView1* marks = nullptr;
  std::vector<engine::SceneObject*> controls, messages, hands;
};

TEST_F(CoachMarksTest, ThreeStepsShowOneAfterAnotherAndTheFourthPressClosesTheOverlay) {
  // Entries 0 to 2 are the waits before each step, and the fourth is the wait between the last
  // press and the closing of the overlay.
  marks->timeDelay = {0.5f, 0.2f, 0.2f, 0.3f};
  arm();
  marks->OnShow();
  ASSERT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(marks->isTutorialRunning);
  EXPECT_FALSE(layout->enabled());
  // At 0.4 s the first delay of 0.5 s is still running, so nothing is lifted and the preference
  // must still say armed. A player who leaves now has not used the sequence up.
  seconds(0.4);
  EXPECT_EQ(shownStep(), -1);
  EXPECT_EQ(engine.prefs().getInt(kKey), TutorialView1::kArmed);
  seconds(0.2);
  EXPECT_EQ(shownStep(), 0);
  EXPECT_TRUE(maskOn());
  EXPECT_EQ(engine.prefs().getInt(kKey), TutorialView1::kSeen) << "seen from the first step on";

  for (int step = 1; step <= 2; ++step) {
    marks->OnNextTutorial.raise();
    // The mask goes off at the press itself, before the next step's 0.2 s delay has passed.
    EXPECT_FALSE(maskOn());
    seconds(0.25);
    EXPECT_EQ(shownStep(), step);
    // The control shown before is back in its place.
    EXPECT_EQ(controls[static_cast<size_t>(step - 1)]->parent(), row);
    EXPECT_FALSE(messages[static_cast<size_t>(step - 1)]->activeSelf());
  }

  // With no fourth step left, this press starts the 0.3 s closing delay: the overlay is still up
  // after 0.2 s and gone after 0.35 s.
  marks->OnNextTutorial.raise();
  seconds(0.2);
  EXPECT_TRUE(overlay->activeSelf()) << "waits the closing delay";
  seconds(0.15);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(marks->isTutorialRunning);
  EXPECT_TRUE(layout->enabled());
  expectAllInPlace();
  for (auto* h : hands) EXPECT_FALSE(h->activeSelf());
}

TEST_F(CoachMarksTest, ASequenceNotArmedDoesNotShow) {
  for (int value : {0, TutorialView1::kSeen, -1}) {
    // The value -1 is never stored; it selects the pass in which the key is missing altogether.
    if (value < 0) {
      engine.prefs().remove(kKey);
    } else {
      engine.prefs().setInt(kKey, value);
    }
    // Opened by hand in each pass, so that finding it closed afterwards proves OnShow shut it.
    overlay->setActive(true);
    marks->OnShow();
    EXPECT_FALSE(overlay->activeSelf()) << value;
    seconds(0.3);
    EXPECT_EQ(shownStep(), -1) << value;
    expectAllInPlace();
  }
}

TEST_F(CoachMarksTest, AStepDelayBelowATenthOfASecondWaitsATenth) {
  // Covers zero, a negative delay and a list too short to hold the step, which must all fall back
  // to the same tenth of a second.
  for (const std::vector<float>& delays :
       {std::vector<float>{0}, std::vector<float>{-2}, std::vector<float>{}}) {
    // Armed anew in every pass, since showing the first step marks the sequence as seen.
    arm();
    marks->timeDelay = delays;
    marks->OnShow();
    // The two looks fall at 0.07 s and 0.13 s, on either side of the tenth.
    seconds(0.07);
    EXPECT_EQ(shownStep(), -1);
    seconds(0.06);
    EXPECT_EQ(shownStep(), 0);
    // Closing the overlay returns the control to the row, so the next pass starts with nothing
    // lifted.
    overlay->setActive(false);
  }
}

// Leaving the screen mid-sequence puts every control back and keeps the sequence seen.
TEST_F(CoachMarksTest, ClosingTheScreenMidSequenceRestoresTheControls) {
  arm();
  marks->OnShow();
  seconds(0.15);
  marks->OnNextTutorial.raise();
  seconds(0.15);
  ASSERT_EQ(shownStep(), 1);
  // The overlay is switched off through its parent here, not by its own flag, and the clean-up has
  // to run all the same.
  screen->setActive(false);
  EXPECT_FALSE(marks->isTutorialRunning);
  EXPECT_TRUE(layout->enabled());
  EXPECT_EQ(engine.prefs().getInt(kKey), TutorialView1::kSeen);
  expectAllInPlace();
  // The press handler left with the overlay.
  screen->setActive(true);
  overlay->setActive(false);
  // A handler left on the event would advance the sequence and lift a control out of the row
  // within the wait below.
  marks->OnNextTutorial.raise();
  seconds(0.2);
  expectAllInPlace();
}

TEST_F(CoachMarksTest, TheOwnerMayPickTheFirstControlAtRunTime) {
  auto& levels = engine.createObject("Levels", screen);
  auto& current = engine.createObject("Level7", &levels);
  // The owner passes the container, and the control that gets lifted is its child Level7. The
  // return parent for step 0 has to be changed along with it, or the control would go back to the
  // row.
  marks->OnShowTutIndex0(&levels);
  marks->tfShowTutParrents[0] = &levels;
  arm();
  marks->OnShow();
  seconds(0.15);
  EXPECT_EQ(current.parent(), lifted);
  overlay->setActive(false);
  EXPECT_EQ(current.parent(), &levels);
}

}  // namespace
