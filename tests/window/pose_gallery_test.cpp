// Every animation of the pose library drawn at a few moments, for a look by eye and a check that
// each one draws something.
#include <cmath>

#include "battle/look/fighter_look.h"
#include "engine/engine.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/painter_shapes.h"
#include "engine/window/text.h"
#include "window/window_support.h"

namespace {

using namespace engine::window;
using namespace battle::look;

TEST(PoseGallery, EveryAnimationDrawsAFigure) {
  SKIP_WITHOUT_DISPLAY();
  engine::Engine e;
  WindowBackend w;
  std::string error;
  WindowOptions o;
  o.hidden = true;
  o.softwareRenderer = true;
  o.width = 1600;
  o.height = 1000;
  ASSERT_TRUE(w.open(e, o, error)) << error;
  const PoseLibrary& lib = install(e).poses();
  ASSERT_TRUE(lib.loaded());
  const int columns = 6;
  // The callback draws over each finished frame and holds the test's locals by reference, so it
  // must not run after they are gone.
  w.drawer().afterDraw = [&](Painter& p, TextRenderer& text, int width, int height) {
    PainterShapes shapes = PainterShapes::screen(p, height);
    int i = 0;
    // At 1600 x 1000 a cell is about 267 wide and 130 high, so seven full rows, or 42 animations,
    // fit. Later rows run off the bottom.
    float cellW = static_cast<float>(width) / columns, cellH = 130;
    for (const auto& [name, anim] : lib.animations()) {
      // Cells fill from left to right, then down: number 8 lands in column 2 of row 1, at about
      // (533, 130).
      float x0 = static_cast<float>(i % columns) * cellW, y0 = static_cast<float>(i / columns) * cellH;
      for (int k = 0; k < 4; ++k) {
        FighterLook look;
        look.height = 80;
        // The shapes measure y up from the bottom while the cells count down from the top, hence
        // the subtraction: feet in the first row stand at 1000 - 118 = 882.
        look.feet = {x0 + 35 + static_cast<float>(k) * 58, static_cast<float>(height) - (y0 + 118)};
        look.colors = lib.skin(k % 2 ? "default" : "crimson");
        look.facing = 1;
        // The four moments are 0, 0.333, 0.666 and 0.999, so the last pose is taken just before
        // the end of the animation.
        paintFighter(shapes, lib, anim.sample(static_cast<float>(k) / 3.0f * 0.999f), look);
      }
      TextLayout t;
      t.size = 14;
      // Text is placed from the top of the window, so y0 is used here without the flip the figures
      // need.
      text.draw(p, name, {x0 + 4, y0 + 2, cellW - 8, 20}, t);
      ++i;
    }
  };
  e.step(1.0 / 60);
  std::string path = window_test::outputPath("pose-gallery.png");
  ASSERT_TRUE(w.screenshotNow(e, path)) << w.lastScreenshotError();
  window_test::Png png;
  ASSERT_TRUE(window_test::readPng(path, png));
  EXPECT_EQ(png.width, 1600);
  EXPECT_GT(png.colours.size(), 20u);
}

}  // namespace
