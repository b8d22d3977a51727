/*
 * Steps an engine at a fixed 1/60 s and checks what its input object reports after each step.
 * State arrives either through the scripted source, which times presses and axes itself, or
 * through direct calls such as setKey and setAxis. Both input objects are fetched with of(e), so a
 * script acts on the same input that the test reads.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/scripted_input.h"

namespace {
constexpr double kStep = 1.0 / 60;

struct Frame {
  bool pressed, held, released;
};

TEST(Input, ButtonPressedHeldReleasedOverFrames) {
  engine::Engine e;
  auto& in = engine::Input::of(e);
  auto& script = engine::ScriptedInput::of(e);
  script.press("ATK", 2 * kStep);
  // Down for two frames' time: pressed once, held while down, released once.
  const Frame want[] = {
      {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  for (size_t i = 0; i < std::size(want); ++i) {
    e.step(kStep);
    auto b = in.button("ATK");
    EXPECT_EQ(b.pressed, want[i].pressed) << "frame " << i;
    EXPECT_EQ(b.held, want[i].held) << "frame " << i;
    EXPECT_EQ(b.released, want[i].released) << "frame " << i;
  }
  EXPECT_FALSE(script.busy());
}

// Both changes arrive before the first step, so they are spread over two frames: the first reports
// pressed and held although the key is already up, and the second reports the release. The pointer
// positions follow suit, (10, 20) for the press and (12, 22) for the release.
TEST(Input, PressAndReleaseBetweenTwoFramesStillCounts) {
  engine::Engine e;
  auto& in = engine::Input::of(e);
  in.setKey("E", true);
  in.setKey("E", false);
  in.setPointer({10, 20}, true);
  in.setPointer({12, 22}, false);
  e.step(kStep);
  EXPECT_TRUE(in.keyPressed("E"));
  EXPECT_TRUE(in.keyHeld("E"));
  EXPECT_TRUE(in.pointer().pressed);
  EXPECT_EQ(in.pointerPosition(), (engine::Vec2{10, 20}));
  e.step(kStep);
  EXPECT_TRUE(in.key("E").released);
  EXPECT_FALSE(in.keyHeld("E"));
  EXPECT_TRUE(in.pointer().released);
  EXPECT_EQ(in.pointerReleasePosition(), (engine::Vec2{12, 22}));
  e.step(kStep);
  EXPECT_FALSE(in.key("E").released);
}

// A push past the dead zone gets length 1 whatever its strength: (-0.3, 0.4) has length 0.5 and
// becomes (-0.6, 0.8). The cases share one engine, so each sets both axes to replace the last
// values.
TEST(Input, JoystickIsNormalisedWithADeadZone) {
  struct Case {
    float h, v;
    engine::Vec2 want;
  } cases[] = {
      {0, 0, {0, 0}},    {0.000005f, 0.000005f, {0, 0}},  // length ~7e-6: below the dead zone
      {0.5f, 0, {1, 0}}, {-0.3f, 0.4f, {-0.6f, 0.8f}},   {0, -1, {0, -1}},
  };
  engine::Engine e;
  auto& in = engine::Input::of(e);
  for (const auto& c : cases) {
    in.setAxis("Horizontal", c.h);
    in.setAxis("Vertical", c.v);
    e.step(kStep);
    auto j = in.joystick();
    EXPECT_NEAR(j.x, c.want.x, 1e-5) << c.h << "," << c.v;
    EXPECT_NEAR(j.y, c.want.y, 1e-5) << c.h << "," << c.v;
  }
}

TEST(Input, ScriptedAxisHoldsThenReturnsToZero) {
  engine::Engine e;
  auto& in = engine::Input::of(e);
  engine::ScriptedInput::of(e).axis(1, 0, 3 * kStep);
  e.step(kStep);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
  for (int i = 0; i < 3; ++i) e.step(kStep);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
  EXPECT_EQ(in.joystick(), (engine::Vec2{}));
}

TEST(Input, BackKeyAndNamedButtons) {
  engine::Engine e;
  auto& in = engine::Input::of(e);
  engine::ScriptedInput::of(e).backKey();
  // A hold time of 0 still lasts one whole frame: pressed in the first step, released in the
  // second.
  engine::ScriptedInput::of(e).press("SPECIAL_MOVE", 0);
  e.step(kStep);
  EXPECT_TRUE(in.backKeyPressed());
  EXPECT_TRUE(in.buttonPressed("SPECIAL_MOVE"));
  e.step(kStep);
  EXPECT_FALSE(in.backKeyPressed());
  EXPECT_TRUE(in.buttonReleased("SPECIAL_MOVE"));
}
}  // namespace
