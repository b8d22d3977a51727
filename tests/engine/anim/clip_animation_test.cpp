/*
 * Plays clips and state machines frame by frame and watches which events reach a component on the
 * same object. ClipAnimation plays one named clip at a time, firing its timed events and stopping
 * or looping at the end; Animator moves through the states of a controller by elapsed time, bools
 * and triggers. Both get their data from JSON, and faulty entries are left out with a warning or
 * an error text. Time advances through run(), so the expected states follow from a number of 0.125
 * s frames.
 */
#include "engine/anim/clip_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::Json;

// An eighth of a second is exact in binary, so added frames meet ends such as 0.5 and 1.0 without
// rounding error; eight frames make a second.
constexpr double kStep = 0.125;

/// A component with handlers for the events the clips below send.
struct Listener : engine::Component {
  std::vector<std::string> heard;
  Listener() {
    // The list holds string literals, which live for the whole program, so the handlers can keep
    // the bare pointer.
    for (const char* name : {"OnEventReward", "OnStep", "OnOpened"})
      onMessage(name, [this, name] { heard.emplace_back(name); });
  }
};

struct ClipFixture : ::testing::Test {
  // Members are built in the order written: obj needs the engine and listener needs obj, so the
  // order must stay.
  engine::Engine engine;
  engine::SceneObject& obj = engine.createObject("Popup");
  Listener& listener = obj.addComponent<Listener>();
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kStep);
  }
};

TEST_F(ClipFixture, ClipPlaysByNameFiresItsEventsOnceAndStopsAtItsEnd) {
  auto& anim = obj.addComponent<engine::ClipAnimation>();
  // Off, so that nothing but play() starts a clip in this test.
  anim.setPlayAutomatically(false);
  anim.addClips(Json::parse(R"([
    {"name": "Start", "length": 0.5},
    {"name": "Reward", "length": 1.0, "events": [{"name": "OnEventReward", "time": 0.3}, {"name": "OnStep", "time": 1.0}]},
    {"name": "Pulse", "length": 0.25, "loop": true, "events": [{"name": "OnStep", "time": 0.1}]}
  ])"),
                "test");
  EXPECT_EQ(anim.defaultClip(), "Start");
  std::vector<std::string> finished;
  anim.finished.add([&](const std::string& n) { finished.push_back(n); });

  ASSERT_TRUE(anim.play("Reward"));
  EXPECT_TRUE(anim.isPlaying("Reward"));
  // Three frames reach 0.375 s, past the event at 0.3 and short of the one at 1.0.
  run(3);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"OnEventReward"}));
  // Ten more frames would reach 1.625 s, beyond the clip's end, yet the event at exactly 1.0 is
  // heard once and the clip has stopped.
  run(10);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"OnEventReward", "OnStep"}));  // the end event too
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(finished, (std::vector<std::string>{"Reward"}));

  listener.heard.clear();
  anim.play("Pulse");
  // Pulse is two frames long and passes its event at 0.1 once in each loop, hence four events.
  run(8);  // 1 s: four loops
  EXPECT_EQ(listener.heard.size(), 4u);
  anim.stop("Reward");  // not the one playing
  EXPECT_TRUE(anim.isPlaying());
  anim.stop();
  EXPECT_FALSE(anim.isPlaying());

  // Without a name the default clip plays, not the one played last.
  EXPECT_TRUE(anim.play());
  EXPECT_EQ(anim.currentClip(), "Start");
  engine::LogCapture log;
  EXPECT_FALSE(anim.play("Missing"));
  // A failed play() leaves the current clip as it was.
  EXPECT_EQ(anim.currentClip(), "Start");
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "no clip 'Missing'"));
}

TEST_F(ClipFixture, DefaultClipPlaysWhenEnabledAndBadClipsAreRefused) {
  engine::LogCapture log;
  auto& child = engine.createObject("Text", &obj);
  // Switched off before the component is added, so that the clips can be set up before anything
  // plays.
  child.setActive(false);
  auto& anim = child.addComponent<engine::ClipAnimation>();
  anim.addClips(Json::parse(R"([{"name": "Blink", "length": 1, "loop": true},
                                {"name": "Bad", "length": 1, "events": [{"name": "OnStep", "time": 3}]}])"),
                "ui/Test");
  anim.setDefaultClip("Blink");
  // Bad has an event at 3 s in a clip of 1 s; the whole clip is refused, not just the event, and
  // the warning names its index.
  EXPECT_EQ(anim.clipCount(), 1u);
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "ui/Test: clips[1]: 'Bad'.events[0]"));
  EXPECT_FALSE(anim.isPlaying());
  child.setActive(true);
  EXPECT_TRUE(anim.isPlaying("Blink"));
}

// ------------------------------------------------------------------------------- animator

const char* kController = R"({
  "defaultState": "Open",
  "parameters": [{"name": "Selected", "type": "bool"}, {"name": "Close", "type": "trigger"}],
  "states": [
    {"name": "Open", "length": 0.5, "next": "Idle", "events": [{"name": "OnOpened", "time": 0.5}]},
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Selected", "length": 1, "loop": true},
    {"name": "CloseFreeSpin", "length": 0.25}
  ],
  "transitions": [
    {"from": "Idle", "to": "Selected", "when": [{"parameter": "Selected", "value": true}]},
    {"from": "Selected", "to": "Idle", "when": [{"parameter": "Selected", "value": false}]},
    {"from": "*", "to": "CloseFreeSpin", "when": [{"parameter": "Close"}]}
  ]})";

TEST_F(ClipFixture, AnimatorRunsStatesParametersAndTriggers) {
  std::vector<std::string> errors;
  auto controller = engine::AnimatorController::fromJson(Json::parse(kController), &errors);
  EXPECT_TRUE(errors.empty());
  auto& animator = obj.addComponent<engine::Animator>();
  std::vector<std::string> entered;
  // Added before setController(), which enters Open at once; a later listener would miss that
  // first entry.
  animator.stateEntered.add([&](const std::string& s) { entered.push_back(s); });
  animator.setController(controller);
  EXPECT_EQ(animator.currentState(), "Open");

  run(4);  // Open ends: its end event, then on to Idle
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"OnOpened"}));
  EXPECT_EQ(animator.currentState(), "Idle");

  animator.setBool("Selected", true);
  run(1);
  EXPECT_EQ(animator.currentState(), "Selected");
  animator.setBool("Selected", false);
  run(1);
  EXPECT_EQ(animator.currentState(), "Idle");

  animator.setTrigger("Close");
  // The transition from * applies in whatever state is current, here Idle, and taking it uses up
  // the trigger.
  run(1);
  EXPECT_EQ(animator.currentState(), "CloseFreeSpin");
  EXPECT_FALSE(animator.isTriggerSet("Close"));  // consumed
  run(4);
  EXPECT_EQ(animator.currentState(), "CloseFreeSpin");  // no next: holds its end
  // More time has gone by than the 0.25 s the state lasts; the normalised time stops at 1 rather
  // than running on.
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 1.0);

  animator.setEnabled(false);
  // play() still switches the state and reports it, as the last Idle in the list below shows; only
  // the passing of time is halted.
  animator.play("Idle");
  run(4);
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);  // a disabled animator stands still
  EXPECT_EQ(entered, (std::vector<std::string>{"Open", "Idle", "Selected", "Idle", "CloseFreeSpin", "Idle"}));

  engine::LogCapture log;
  EXPECT_FALSE(animator.play("Nowhere"));
  animator.setBool("Unknown", true);
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "no state 'Nowhere'"));
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "no parameter 'Unknown'"));
}

TEST(AnimatorController, FaultsAreReportedAndLeftOut) {
  std::vector<std::string> errors;
  auto c = engine::AnimatorController::fromJson(Json::parse(R"({
    "defaultState": "Gone",
    "parameters": [{"name": "X", "type": "float"}],
    "states": [{"name": "A", "length": 1, "next": "B"}, {"name": "A", "length": 1}],
    "transitions": [{"from": "A", "to": "C"}, {"from": "A", "to": "A", "when": [{"parameter": "X"}]}]})"),
                                                &errors);
  EXPECT_EQ(c->states.size(), 1u);
  // The state itself stays; just its link to the unknown B is emptied.
  EXPECT_TRUE(c->states[0].next.empty());
  EXPECT_TRUE(c->transitions.empty());
  // The unknown default Gone gives way to the one state that remains.
  EXPECT_EQ(c->defaultState, "A");
  // One each for the float parameter, the next state B, the second A, the default Gone, the target
  // C and the condition on X, which is unknown once its parameter has been left out.
  EXPECT_EQ(errors.size(), 6u);
}

}  // namespace
