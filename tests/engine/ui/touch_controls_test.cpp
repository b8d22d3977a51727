#include "engine/ui/touch_controls.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "support/ui_fixture.h"

namespace {
using engine::Vec2;
using testsupport::screenAt;

TEST(TouchControls, TwoFingersSteerAndAttackAtOnce) {
  engine::Engine e;
  auto& canvas = testsupport::makeCanvas(e, "Hud");
  auto& stickObject = testsupport::makeBox(e, canvas, "Joystick", {-700, -300}, {300, 300});
  auto& stick = stickObject.addComponent<engine::VirtualJoystick>();
  stick.radius = 100;
  testsupport::makeBox(e, canvas, "Attack", {700, -300}, {150, 150})
      .addComponent<engine::VirtualButton>()
      .button = "ATK";
  auto& in = engine::Input::of(e);

  in.setTouch(1, screenAt({-700, -300}), true);
  in.setTouch(2, screenAt({700, -300}), true);
  e.step(1.0 / 60);
  EXPECT_TRUE(in.buttonPressed("ATK"));
  EXPECT_EQ(in.joystick(), (Vec2{}));

  // The steering finger slides right past the radius, even out of the joystick's rectangle,
  // and over the attack button: it still steers and presses nothing.
  in.setTouch(1, screenAt({-700 + 250, -300 + 0.0f}), true);
  e.step(1.0 / 60);
  EXPECT_NEAR(in.joystick().x, 1, 1e-5);
  EXPECT_TRUE(in.buttonHeld("ATK"));
  in.setTouch(1, screenAt({-700 + 30, -300 + 40}), true);
  e.step(1.0 / 60);
  EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-5);
  EXPECT_NEAR(in.axis("Vertical"), 0.4f, 1e-5);

  in.setTouch(1, screenAt({-700 + 30, -300 + 40}), false);
  in.setTouch(2, screenAt({700, -300}), false);
  e.step(1.0 / 60);
  EXPECT_EQ(in.joystick(), (Vec2{}));
  EXPECT_TRUE(in.buttonReleased("ATK"));
}

TEST(TouchControls, LeaveOtherSourcesAlone) {
  engine::Engine e;
  auto& canvas = testsupport::makeCanvas(e, "Hud");
  testsupport::makeBox(e, canvas, "Attack", {700, -300}, {150, 150})
      .addComponent<engine::VirtualButton>()
      .button = "ATK";
  auto& in = engine::Input::of(e);
  // A script's press of the same button is not undone by the untouched on-screen button.
  engine::ScriptedInput::of(e).press("ATK", 0.1);
  e.step(1.0 / 60);
  e.step(1.0 / 60);
  EXPECT_TRUE(in.buttonHeld("ATK"));
}
}  // namespace
