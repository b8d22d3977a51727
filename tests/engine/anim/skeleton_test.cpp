/*
 * Steps an engine by fixed amounts and checks which animation a skeleton plays, how far it has got
 * and which callbacks fired in what order. The fixture puts one skeleton on an object and attaches
 * a recorder to its state, so tests drive tracks through state(), advance time with run() and read
 * back the recorded strings. Attaching has to follow initialize(true), which drops handlers. The
 * later tests need no engine: they parse inline JSON or load assets and inspect the resulting data
 * and error list.
 */
#include "engine/anim/skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

using engine::AnimatedSkeleton;
using engine::Json;

// A power of two, so frame times add up without rounding: four steps are exactly 0.5 and eight
// exactly 1.0. Tests can therefore land right on the end of an animation.
constexpr double kStep = 0.125;

// Parsed once and shared by the tests as const data. The times are chosen against kStep: Hit at
// 0.3 falls between the frames at 0.25 and 0.375, while Tick at 0.0 sits on the loop boundary
// itself.
std::shared_ptr<const engine::SkeletonData> testData() {
  static const auto data = engine::SkeletonData::parse(Json::parse(R"({
    "name": "test", "skins": ["default", "red"],
    "animations": [
      {"name": "idle", "duration": 1.0},
      {"name": "attack", "duration": 0.5, "events": [{"name": "Hit", "time": 0.3}]},
      {"name": "spin", "duration": 0.5, "events": [{"name": "Tick", "time": 0.0}]}
    ]})"),
                                                       "test");
  return data;
}

/// Records every callback of a skeleton's state as "start idle", "Hit attack", …
struct Recorder {
  std::vector<std::string> calls;
  // The handlers capture this recorder's address, so it must stay where it is once attached.
  void attach(engine::AnimationState& s) {
    s.start.add([this](const engine::TrackEntry& e) { calls.push_back("start " + e.name()); });
    s.complete.add([this](const engine::TrackEntry& e) { calls.push_back("complete " + e.name()); });
    s.end.add([this](const engine::TrackEntry& e) { calls.push_back("end " + e.name()); });
    s.event.add([this](const engine::TrackEntry& e, const engine::SkeletonEventData& ev) {
      calls.push_back(ev.name + " " + e.name());
    });
  }
  // Compares the whole string, so the event or phase and the animation name must both match.
  size_t count(const std::string& call) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
  }
};

// Member order matters: the object comes from the engine and the skeleton from the object, so each
// initialiser relies on the one before it.
struct SkeletonFixture : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject& obj = engine.createObject("Fighter");
  AnimatedSkeleton& skeleton = obj.addComponent<AnimatedSkeleton>();
  Recorder rec;
  SkeletonFixture() {
    skeleton.setSkeletonData(testData());
    skeleton.initialize(true);
    rec.attach(skeleton.state());
  }
  void run(int frames, double dt = kStep) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
};

TEST_F(SkeletonFixture, QueuedAnimationStartsWhenTheCurrentOneCompletes) {
  // Setting an animation on an idle track fires its start at once, before any step, so "start
  // attack" heads the recorded list.
  skeleton.state().setAnimation(0, "attack", false);
  skeleton.state().addAnimation(0, "idle", true);
  run(3);  // 0.375 s
  EXPECT_EQ(skeleton.animationName(), "attack");
  run(2);  // 0.625 s: attack ended at 0.5, idle has played 0.125 s
  EXPECT_EQ(skeleton.animationName(), "idle");
  // The overshoot is handed on to the next entry: 0.625 - 0.5 leaves idle at 0.125 rather than at
  // 0.
  EXPECT_NEAR(skeleton.state().current(0)->trackTime, 0.125, 1e-9);
  // The outgoing entry completes and ends before the queued one starts; handlers that swap state
  // between animations can rely on this order.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"start attack", "Hit attack", "complete attack",
                                                 "end attack", "start idle"}));
}

TEST_F(SkeletonFixture, QueuedAfterALoopWaitsForTheLoopToEndPlusItsDelay) {
  skeleton.state().setAnimation(0, "idle", true);
  run(3);                                                   // inside the first loop
  // The delay counts from the end of the running loop, not from this call at 0.375. Nine steps
  // reach 1.125, short of 1.25, and eleven reach 1.375, which leaves attack 0.125 in.
  skeleton.state().addAnimation(0, "attack", false, 0.25);  // at 1.0 + 0.25
  run(6);                                                   // 1.125 s
  EXPECT_EQ(skeleton.animationName(), "idle");
  run(2);  // 1.375 s
  EXPECT_EQ(skeleton.animationName(), "attack");
  EXPECT_NEAR(skeleton.state().current(0)->trackTime, 0.125, 1e-9);
}

TEST_F(SkeletonFixture, EventBetweenTwoFramesFiresOnce) {
  skeleton.state().setAnimation(0, "attack", false);
  run(2);  // 0.25: not yet
  EXPECT_EQ(rec.count("Hit attack"), 0u);
  run(1);  // 0.375: crossed 0.3
  EXPECT_EQ(rec.count("Hit attack"), 1u);
  // Carries the entry to 1.625, far past its length of 0.5, to show that nothing fires again while
  // the last pose is held.
  run(10);
  EXPECT_EQ(rec.count("Hit attack"), 1u);
  EXPECT_EQ(rec.count("complete attack"), 1u);    // a finished non-looping entry completes once
  EXPECT_EQ(skeleton.animationName(), "attack");  // and holds its last pose
  EXPECT_DOUBLE_EQ(skeleton.normalizedTime(), 1.0);
}

TEST_F(SkeletonFixture, LoopingAnimationCompletesAndFiresItsEventsEveryLoop) {
  // An event fires when a frame's span includes its time at the start but not at the end. Steps up
  // to 1.0 therefore cover the Ticks at 0 and 0.5, while the one at 1.0 belongs to the next frame.
  skeleton.state().setAnimation(0, "spin", true);
  run(8);  // 1.0 s: two loops of 0.5
  EXPECT_EQ(rec.count("complete spin"), 2u);
  EXPECT_EQ(rec.count("Tick spin"), 2u);  // at 0 of each loop; the third loop's has not been crossed
  // Time goes from 1.0 to 2.3, passing the loop ends at 1.5 and 2.0 and the Ticks at 1.0, 1.5 and
  // 2.0. The remaining 0.3 of a 0.5 loop gives the normalised 0.6.
  run(1, 1.3);                            // one long frame over two more loop ends
  EXPECT_EQ(rec.count("complete spin"), 4u);
  EXPECT_EQ(rec.count("Tick spin"), 5u);
  EXPECT_NEAR(skeleton.normalizedTime(), 0.6, 1e-9);
}

TEST_F(SkeletonFixture, ReinitialisingDropsCallbacksAndTracks) {
  skeleton.state().setAnimation(0, "attack", false);
  // The initial skin is only stored here; the check below reads it after initialize(true) has
  // rebuilt the skeleton.
  skeleton.setInitialSkin("red");
  skeleton.initialize(true);
  EXPECT_EQ(skeleton.skin(), "red");
  EXPECT_EQ(skeleton.animationName(), "");
  EXPECT_TRUE(skeleton.inSetupPose());
  // Forgets what was recorded before the rebuild, so anything found later would have come through
  // a handler that survived it.
  rec.calls.clear();
  skeleton.state().setAnimation(0, "attack", false);
  // One second takes attack past both its Hit and its completion, so an empty list means the
  // handlers are gone, not that nothing happened.
  run(8);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(skeleton.inSetupPose());
}

TEST_F(SkeletonFixture, ReinitialiseFromInsideACallbackIsSafe) {
  // The fighter bridge changes skin (re-initialising) from a completion handler.
  skeleton.state().complete.add([this](const engine::TrackEntry&) {
    // This removes the very handler that is running, along with the track and the queued spin. The
    // state is fetched again afterwards instead of being kept from before the call.
    skeleton.initialize(true);
    skeleton.state().setAnimation(0, "idle", true);
  });
  skeleton.state().setAnimation(0, "attack", false);
  skeleton.state().addAnimation(0, "spin", true);
  // Attack completes on the fourth step, at 0.5. By 0.75 a surviving queue would have put spin on
  // the track in place of idle.
  run(6);
  EXPECT_EQ(skeleton.animationName(), "idle");
  EXPECT_EQ(rec.count("start spin"), 0u);
}

TEST_F(SkeletonFixture, HandlerReplacingTheAnimationStopsTheOldOne) {
  // Fires on the third step, when 0.3 is crossed. Idle has no events, so the handler is not
  // entered again.
  skeleton.state().event.add([this](const engine::TrackEntry&, const engine::SkeletonEventData&) {
    skeleton.state().setAnimation(0, "idle", true);
  });
  skeleton.state().setAnimation(0, "attack", false);
  // Reaches 0.625, beyond attack's own end at 0.5. The replaced entry must report its end once and
  // never a completion.
  run(5);
  EXPECT_EQ(skeleton.animationName(), "idle");
  EXPECT_EQ(rec.count("complete attack"), 0u);
  EXPECT_EQ(rec.count("end attack"), 1u);
}

TEST_F(SkeletonFixture, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  // The exception must not escape setAnimation: it becomes a log entry of kind Exception, and the
  // call goes on to set the animation.
  skeleton.state().start.add([](const engine::TrackEntry&) { throw std::runtime_error("handler broke"); });
  skeleton.state().setAnimation(0, "idle", true);
  EXPECT_TRUE(log.contains(engine::LogKind::Exception, "handler broke"));
  EXPECT_EQ(rec.count("start idle"), 1u);
}

TEST_F(SkeletonFixture, ClearTracksTimeScaleAndUnknownNames) {
  engine::LogCapture log;
  skeleton.state().setAnimation(0, "idle", true);
  skeleton.state().addAnimation(0, "attack", false);
  // Clearing fires end for the playing entry and discards the queued one.
  skeleton.state().clearTracks();
  EXPECT_EQ(skeleton.animationName(), "");
  EXPECT_EQ(skeleton.state().queuedCount(0), 0u);
  EXPECT_EQ(rec.count("end idle"), 1u);

  // An unknown name yields null and a warning instead of an entry, so callers that use the
  // returned pointer have to check it.
  EXPECT_EQ(skeleton.state().setAnimation(0, "fly", false), nullptr);
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "no animation 'fly'"));
  // A refused skin leaves the current one in place.
  EXPECT_FALSE(skeleton.setSkin("green"));
  EXPECT_EQ(skeleton.skin(), "default");

  skeleton.setTimeScale(2);
  skeleton.state().setAnimation(0, "idle", true);
  // Two steps of 0.125 at double speed are 0.5 s of idle's 1.0.
  run(2);
  EXPECT_NEAR(skeleton.normalizedTime(), 0.5, 1e-9);
  engine.setTimeScale(0);  // scaled time: a paused game stops the skeleton
  run(2);
  EXPECT_NEAR(skeleton.normalizedTime(), 0.5, 1e-9);
}

TEST_F(SkeletonFixture, RendererFacingFlagsAndNames) {
  // Facing is read from the sign of the horizontal scale.
  obj.transform().setLocalScale({-1, 1, 1});
  EXPECT_TRUE(skeleton.facingLeft());
  EXPECT_FALSE(skeleton.isUi());
  auto& ui = engine.createObject("Badge").addComponent<engine::UiSkeleton>();
  EXPECT_TRUE(ui.isUi());
  EXPECT_TRUE(skeleton.hasAnimation("spin"));
  // Lookup is case-sensitive, and the names below come back in the order of the data, not sorted.
  EXPECT_FALSE(skeleton.hasAnimation("Spin"));
  EXPECT_EQ(skeleton.animationNames(), (std::vector<std::string>{"idle", "attack", "spin"}));
}

// ------------------------------------------------------------------------------ data assets

TEST(SkeletonData, FaultsAreReportedByPathAndTheRestLoads) {
  // Each fault costs only the part it is in. The event at 2 lies beyond its animation's length of
  // 1 and is dropped while the animation stays; the repeated, nameless and negative animations are
  // dropped whole. With the unknown default skin, that makes five errors.
  std::vector<std::string> errors;
  auto data = engine::SkeletonData::parse(Json::parse(R"({
    "name": "bad", "defaultSkin": "none",
    "animations": [
      {"name": "ok", "duration": 1, "events": [{"name": "Late", "time": 2}]},
      {"name": "ok", "duration": 1},
      {"duration": 1},
      {"name": "negative", "duration": -1}
    ]})"),
                                          "skeletons/bad", &errors);
  EXPECT_EQ(data->animationNames(), (std::vector<std::string>{"ok"}));
  EXPECT_TRUE(data->findAnimation("ok")->events.empty());
  // With no skins listed, the data still gets "default", which also replaces the unknown
  // defaultSkin.
  EXPECT_EQ(data->skins, (std::vector<std::string>{"default"}));
  EXPECT_EQ(data->defaultSkin, "default");
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[0].find("skeletons/bad: defaultSkin"), std::string::npos);
  EXPECT_NE(errors[1].find("animations[0] 'ok'.events[0]"), std::string::npos);
  EXPECT_NE(errors[2].find("used twice"), std::string::npos);
}

TEST(SkeletonData, EveryAssetLoadsCleanly) {
  engine::Resources resources(engine::Resources::findAssetsFolder(""));
  auto paths = resources.list("skeletons");
  // Without this, an empty folder would let the loop pass having checked nothing.
  ASSERT_FALSE(paths.empty());
  for (const auto& path : paths) {
    std::vector<std::string> errors;
    auto data = engine::SkeletonData::load(resources, path, &errors);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_TRUE(errors.empty()) << path << ": " << (errors.empty() ? "" : errors.front());
    EXPECT_FALSE(data->animations.empty()) << path;
  }
}

TEST(SkeletonData, TheFighterHasEveryAnimationTheFightersPlay) {
  engine::Resources resources(engine::Resources::findAssetsFolder(""));
  auto data = engine::SkeletonData::load(resources, "skeletons/fighter");
  ASSERT_NE(data, nullptr);
  // Names are matched exactly, so the spelling here has to equal the one in the asset.
  for (const char* name : {"idle_3_1",
                           "idle_2_1",
                           "run",
                           "Move_Up",
                           "Move_Down",
                           "Move_Forward",
                           "Move_Back",
                           "Jump_Up_1",
                           "Jump_Up_1_1",
                           "Jump_Down_1",
                           "Jump_Down_1_1",
                           "Teleport",
                           "Block",
                           "buff_power_2_1_2",
                           "buff_power_2_2_2",
                           "Tranform_1_1",
                           "Tranform_2_2",
                           "Atk_Combo_0",
                           "Atk_Combo_1",
                           "Atk_Combo_2",
                           "Atk_Combo_3",
                           "Atk_Combo_4",
                           "Atk_Combo_5",
                           "Atk_Combo_7",
                           "Atk_Strong_1",
                           "Atk_Strong_Dash",
                           "Counter_prepare",
                           "Push",
                           "Hit_Normal_0",
                           "Hit_Normal_1",
                           "Hit_die",
                           "Normal_Skill_0",
                           "Normal_Skill_1",
                           "Skill_Ultimate_1"})
    EXPECT_NE(data->findAnimation(name), nullptr) << name;
  // The hits the fighter bridge turns into attack slots come from "Hit" events.
  for (const char* attack : {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Combo_3", "Atk_Strong_1"}) {
    const auto* a = data->findAnimation(attack);
    ASSERT_NE(a, nullptr);
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(a->events.empty()) << attack;
    EXPECT_EQ(a->events.front().name, "Hit") << attack;
  }
  EXPECT_GE(data->skins.size(), 3u);
}

TEST(SkeletonData, BaseFileIsExtendedAndOverridden) {
  engine::Resources resources(engine::Resources::findAssetsFolder(""));
  // Passing the resources lets "base" be looked up. An animation with a known name replaces the
  // inherited one, a new name is added, and skins join those of the base.
  auto data = engine::SkeletonData::parse(Json::parse(R"({
    "base": "skeletons/fighter", "name": "heavy", "skins": ["stone"],
    "animations": [{"name": "run", "duration": 0.9}, {"name": "Atk_Combo_3-Holvi", "duration": 0.6,
                    "events": [{"name": "Hit", "time": 0.2}]}]})"),
                                          "inline", nullptr, &resources);
  EXPECT_EQ(data->name, "heavy");
  EXPECT_DOUBLE_EQ(data->findAnimation("run")->duration, 0.9);
  EXPECT_NE(data->findAnimation("idle_3_1"), nullptr);
  EXPECT_NE(data->findAnimation("Atk_Combo_3-Holvi"), nullptr);
  EXPECT_TRUE(data->hasSkin("stone"));
  EXPECT_TRUE(data->hasSkin("default"));
}

}  // namespace
