// A canvas laid out for 1280 x 720 on screens of other shapes: each mode's uniform scale and
// the canvas area it leaves, and a tap where a corner button is drawn reaching that button.
#include <gtest/gtest.h>

#include <string>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Canvas;
using engine::Vec2;

struct ScaleCase {
  std::string name;
  Canvas::ScreenMatch mode;
  int width, height;
  float scale;
  Vec2 canvasSize;  ///< canvas units
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, ScalesUniformlyAndTheCornerButtonTakesItsTap) {
  const ScaleCase& c = GetParam();
  engine::Engine e;
  e.app().screenWidth = c.width;
  e.app().screenHeight = c.height;
  auto& root = e.createObject("Canvas");
  engine::rectOf(root);
  auto& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1280, 720};
  canvas.matchWidthOrHeight = 1;
  canvas.screenMatchMode = c.mode;
  canvas.fitScreen();  // as the UI system does before drawing and hit tests
  // A button in the top-right corner, 20 units in from both edges.
  auto& corner = e.createObject("Corner", &root);
  engine::rectOf(corner).place({1, 1}, {-20, -20}, {100, 50}, {1, 1});
  corner.addComponent<engine::Image>();
  int clicks = 0;
  corner.addComponent<engine::Button>().addListener([&] { ++clicks; });
  engine::UiSystem::of(e);
  e.step(1.0 / 60);

  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
  const engine::Rect area = engine::rectOf(root).rect();
  EXPECT_NEAR(area.width, c.canvasSize.x, 0.5f);
  EXPECT_NEAR(area.height, c.canvasSize.y, 0.5f);

  // Drawn 20 units (scaled) from the screen's corner; a tap there, in screen pixels, reaches it.
  const float inset = (20 + 25) * c.scale;
  engine::ScriptedInput::of(e).tap({c.width - (20 + 50) * c.scale, c.height - inset});
  e.step(1.0 / 60);
  e.step(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

using Mode = Canvas::ScreenMatch;
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(
        // A narrower screen keeps the whole width: the extra height is margin.
        ScaleCase{
            "ExpandOnANarrowWindow", Mode::Expand, 900, 700, 900.0f / 1280, {1280, 700 * 1280.0f / 900}},
        // A wider one keeps the whole height: the extra width is margin.
        ScaleCase{"ExpandOnAWidePhone", Mode::Expand, 2400, 1080, 1.5f, {1600, 720}},
        ScaleCase{"ExpandOnTheReferenceShape", Mode::Expand, 1920, 1080, 1.5f, {1280, 720}},
        // Matching the height alone cuts a narrow window's width below the layout's.
        ScaleCase{"MatchHeightOnANarrowWindow",
                  Mode::MatchWidthOrHeight,
                  900,
                  700,
                  700.0f / 720,
                  {900 * 720.0f / 700, 720}},
        ScaleCase{"ShrinkOnAWidePhone", Mode::Shrink, 2400, 1080, 1.875f, {1280, 576}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
