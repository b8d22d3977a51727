// Offscreen drawing of a canvas: the kept picture of an unchanged screen never outlives a
// change, and the painter's own drawing looks like the renderer's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen.h"
#include "engine/window/painter.h"

namespace {

using namespace engine;
using namespace engine::window;

// A 320x180 canvas with three images and a rich text on it, stepped once and ready to draw. Each
// test, and each change within the first one, builds its own, because the tests alter the widgets
// through these pointers. The objects belong to the engine.
struct Screen {
  Engine e;
  SceneObject* root = nullptr;
  Image* panel = nullptr;
  Image* bar = nullptr;
  Image* icon = nullptr;
  Text* label = nullptr;

  Screen() {
    log::setQuiet(true);
    e.app().screenWidth = 320;
    e.app().screenHeight = 180;
    root = &e.createObject("Canvas");
    rectOf(*root);
    // The reference resolution equals the screen size, so one canvas unit is one pixel.
    root->addComponent<Canvas>().referenceResolution = {320, 180};
    panel = &make("Panel", {-60, 20}, {150, 90}).addComponent<Image>();
    panel->color = {0.2f, 0.3f, 0.6f, 0.8f};
    bar = &make("Bar", {-60, -40}, {140, 14}).addComponent<Image>();
    bar->color = {0.9f, 0.2f, 0.2f, 1};
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Radial360;
    bar->fillAmount = 0.6f;
    icon = &make("Icon", {90, 20}, {80, 60}).addComponent<Image>();
    icon->sprite = "ui/Icons/shield";
    label = &make("Label", {40, -60}, {200, 30}).addComponent<Text>();
    label->setText("Gold <color=#ffcc00>120</color>");
    label->fontSize = 18;
    label->alignment = TextAlignment::MiddleCenter;
    e.step(1.0 / 60);
  }
  // Places a child of the canvas by its centre, measured from the middle of the screen with y up.
  // Panel, at (-60, 20) and 150x90, covers pixels x 25 to 175 and y 25 to 115. Later children draw
  // over earlier ones.
  SceneObject& make(const std::string& name, Vec2 centre, Vec2 size) {
    auto& o = e.createObject(name, root);
    rectOf(o).place({0.5f, 0.5f}, centre, size);
    return o;
  }
};

// An ASSERT leaves only this helper, so a failed open is reported but the calling test runs on.
void open(OffscreenRenderer& r) {
  std::string error;
  ASSERT_TRUE(r.open(320, 180, error)) << error;
}

// Each change is drawn by a renderer that has already kept the old picture, and then by a new one
// that keeps nothing. Equal pixels show that neither the old widget nor the moving square is left
// behind.
TEST(RetainedCanvases, AChangeIsDrawnAtOnceAndNothingOverTheCanvasesLeavesATrail) {
  struct Change {
    const char* what;
    std::function<void(Screen&)> apply;
  };
  const Change changes[] = {
      {"text", [](Screen& s) { s.label->setText("Gold 121"); }},
      {"colour",
       [](Screen& s) {
         s.panel->color = {0.6f, 0.3f, 0.2f, 0.8f};
       }},
      {"fill", [](Screen& s) { s.bar->fillAmount = 0.2f; }},
      {"sprite", [](Screen& s) { s.icon->sprite = "ui/Icons/sword"; }},
      {"position",
       [](Screen& s) {
         rectOf(s.icon->object()).place({0.5f, 0.5f}, {70, 0}, {80, 60});
       }},
      {"hidden", [](Screen& s) { s.panel->object().setActive(false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Screen screen;
    OffscreenRenderer kept;
    open(kept);
    // Something drawn over the canvases that moves every frame, as a fighter would.
    float square = 10;
    // The square's position is captured by reference, so the copy of this callback given to the
    // fresh renderer reads the same value.
    kept.drawer().afterDraw = [&](Painter& p, TextRenderer&, int, int) {
      p.fillRect({square, 10, 20, 20}, Color::white());
    };
    // The square is drawn at x 10, 50 and 90 and is left at 130, where all later draws put it. A
    // trail at the earlier places would show up in the comparison with the fresh picture.
    for (int frame = 0; frame < 3; ++frame, square += 40) kept.draw(screen.e);
    EXPECT_TRUE(kept.drawer().canvasesReused());

    change.apply(screen);
    screen.e.step(1.0 / 60);
    kept.draw(screen.e);
    // The first draw after a change must not use the kept picture, or the change would show a
    // frame late.
    EXPECT_FALSE(kept.drawer().canvasesReused());
    kept.draw(screen.e);
    kept.draw(screen.e);  // from the kept picture again
    EXPECT_TRUE(kept.drawer().canvasesReused());

    OffscreenRenderer fresh;
    open(fresh);
    fresh.drawer().retainCanvases = false;
    fresh.drawer().afterDraw = kept.drawer().afterDraw;
    fresh.draw(screen.e);
    EXPECT_TRUE(kept.pixels() == fresh.pixels());
    // The last kept frame did not redraw its canvases, yet its counts must equal those of a full
    // draw.
    EXPECT_EQ(kept.drawer().stats().widgets, fresh.drawer().stats().widgets);
    EXPECT_EQ(kept.drawer().stats().texts, fresh.drawer().stats().texts);
  }
}

TEST(RetainedCanvases, ThePaintersOwnDrawingLooksLikeTheRenderers) {
  Screen screen;
  OffscreenRenderer direct, renderer;
  open(direct);
  open(renderer);
  // With no surface to draw into directly, this painter sends its shapes through the renderer,
  // while the other one stays as open left it.
  renderer.drawer().painter().drawDirectlyInto(nullptr);
  for (auto* r : {&direct, &renderer})
    r->drawer().afterDraw = [](Painter& p, TextRenderer&, int, int) {
      p.capsule({40, 150}, {120, 110}, 14, {0.9f, 0.5f, 0.2f, 0.7f});
      p.setAdditive(true);
      p.ring({250, 60}, 0, 40, {0.3f, 0.6f, 1, 0.6f}, {0.3f, 0.6f, 1, 0});
      p.setAdditive(false);
    };
  direct.draw(screen.e);
  renderer.draw(screen.e);
  auto a = direct.pixels(), b = renderer.pixels();
  // The loop below indexes both pictures by the size of the first, so a mismatch has to stop the
  // test here.
  ASSERT_EQ(a.size(), b.size());
  // Edges may fall a pixel apart and blends round differently; nothing more.
  size_t far = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int gap = 0;
    // Takes the largest difference among the three colour bytes; the top byte, alpha, is left out.
    for (int shift = 0; shift < 24; shift += 8)
      gap = std::max(
          gap, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    if (gap > 24) ++far;
  }
  // A 320x180 picture has 57600 pixels, so at most 575 may differ by more than 24 in some channel.
  EXPECT_LT(far, a.size() / 100) << far << " pixels differ clearly";
}

TEST(RetainedCanvases, AFighterOnACanvasIsDrawnInItsPlaceInTheCanvasOrder) {
  Screen screen;
  // A fighter standing in a frame, half covered by a later sibling: the cover hides its legs.
  auto& stage = screen.make("Stage", {0, 0}, {80, 160});
  auto& hero = stage.addComponent<UiSkeleton>();
  hero.setSkeletonDataAsset("skeletons/fighter");
  hero.setInitialSkin("red");
  auto& cover = screen.make("Cover", {0, -40}, {120, 80}).addComponent<Image>();
  cover.color = {0, 0.5f, 0, 1};
  // The step in the constructor ran before the stage and the cover existed, so they need one of
  // their own.
  screen.e.step(1.0 / 60);

  OffscreenRenderer r;
  open(r);
  std::vector<std::uint32_t> frames[2];
  // The second frame is the one examined below, since a kept picture could be used from then on.
  for (auto& f : frames) {
    r.draw(screen.e);
    f = r.pixels();
    EXPECT_FALSE(r.drawer().canvasesReused());  // what covers a fighter is drawn again each frame
  }
  // Two frames were drawn but one skeleton is counted, so the figures are those of a single frame.
  EXPECT_EQ(r.drawer().stats().skeletons, 1);
  // Reads a pixel of the second frame without its alpha. The cover's green of 0.5 comes out as
  // 0x80, and the cover spans x 100 to 220 and y 90 to 170, so the probes start 5 pixels inside
  // it.
  auto at = [&](int x, int y) {
    return frames[1][static_cast<size_t>(y) * 320 + static_cast<size_t>(x)] & 0xFFFFFF;
  };
  // Canvas (0, -40) is pixel (160, 130); the whole cover shows its own colour.
  for (int y = 95; y < 165; y += 5)
    for (int x = 105; x < 215; x += 5) ASSERT_EQ(at(x, y), 0x008000u) << x << "," << y;
  // Above the cover the fighter shows: something other than the background there.
  int fighter = 0;
  for (int y = 10; y < 90; ++y)
    for (int x = 120; x < 200; ++x) fighter += at(x, y) != (frames[1][0] & 0xFFFFFF);
  EXPECT_GT(fighter, 100);
}

}  // namespace
