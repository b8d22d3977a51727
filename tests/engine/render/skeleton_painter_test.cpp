// Which painter draws a skeleton, what a frame's end tells the painters, a painter that fails,
// and the engine's own plain figure.
#include "engine/render/skeleton_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/recording_shapes.h"

namespace {

using engine::AnimatedSkeleton;
using engine::SkeletonDrawing;
using engine::SkeletonPainters;

// Counts a paint before it may throw, so a failed attempt still shows in painted. The frame count
// is separate, which lets a test tell drawing apart from hearing of the frame's end.
struct CountingPainter final : engine::SkeletonPainter {
  int painted = 0, frames = 0;
  bool fail = false;
  void paint(engine::ShapePainter&, const SkeletonDrawing&) override {
    ++painted;
    if (fail) throw std::runtime_error("no ink");
  }
  void framePainted() override { ++frames; }
};

// Two skeletons in one engine, painted in the order a, b. The references are set up from e, so e
// must stay declared before them: members are initialised in the order of declaration.
struct Stage {
  engine::Engine e;
  AnimatedSkeleton& a = e.createObject("A").addComponent<AnimatedSkeleton>();
  AnimatedSkeleton& b = e.createObject("B").addComponent<AnimatedSkeleton>();
  testsupport::RecordingShapes shapes;
  SkeletonPainters& painters = SkeletonPainters::of(e);
  void frame() {
    for (AnimatedSkeleton* s : {&a, &b}) painters.paint(shapes, {*s, {0, 0}, 1, 0, 0, 0});
    painters.endFrame();
  }
};

TEST(SkeletonPainters, ASkeletonsOwnPainterComesFirstThenTheGlobalOneThenThePlainOne) {
  Stage s;
  // With neither an own nor a global painter set, the lookup falls back to the plain one.
  EXPECT_NE(dynamic_cast<engine::PlainSkeletonPainter*>(s.painters.painterFor(s.a).get()), nullptr);

  auto global = std::make_shared<CountingPainter>();
  auto own = std::make_shared<CountingPainter>();
  s.painters.setGlobal(global);
  s.b.setPainter(own);
  s.frame();
  s.frame();
  // Only a reaches the global painter, once in each of the two frames; b's own painter takes
  // precedence over it.
  EXPECT_EQ(global->painted, 2);
  EXPECT_EQ(own->painted, 2);
  // Each painter that drew hears of the frame's end once per frame.
  EXPECT_EQ(global->frames, 2);
  EXPECT_EQ(own->frames, 2);

  // Clearing the global painter sends a back to the plain one, while b keeps its own.
  s.painters.setGlobal(nullptr);
  EXPECT_NE(dynamic_cast<engine::PlainSkeletonPainter*>(s.painters.painterFor(s.a).get()), nullptr);
  EXPECT_EQ(s.painters.painterFor(s.b), own);
}

TEST(SkeletonPainters, APainterThatThrowsIsLoggedOnceAndTheOthersStillDraw) {
  Stage s;
  auto failing = std::make_shared<CountingPainter>();
  failing->fail = true;
  auto fine = std::make_shared<CountingPainter>();
  s.a.setPainter(failing);
  s.b.setPainter(fine);
  engine::LogCapture logs;
  s.frame();
  s.frame();
  EXPECT_EQ(fine->painted, 2);
  // A painter that threw is still told of the frame's end, so whatever it does there runs after a
  // failed paint too.
  EXPECT_EQ(failing->frames, 2);
  // It threw in both frames, yet only the first failure is logged; without that limit a broken
  // painter would add an entry every frame.
  EXPECT_EQ(logs.count(engine::LogKind::Exception), 1u);
  EXPECT_TRUE(logs.contains("no ink"));
}

// A frame height of 0 lets the scale decide, at 100 units per unit of scale, so scale 2 stands 200
// high. A positive frame height decides instead: the figure fills 95% of it, and 300 gives 285.
TEST(PlainSkeletonPainter, StandsWhereTheSkeletonIsAsTallAsItsScaleOrFrameFacingItsWay) {
  struct Case {
    const char* what;
    engine::Vec2 origin;
    float scale, frameHeight;
    bool facingLeft;
    float height;  // expected standing height
  } cases[] = {
      {"world, scale 1", {10, 20}, 1, 0, false, 100},
      {"world, scale 2, facing left", {-40, 5}, 2, 0, true, 200},
      {"in a rectangle 300 high", {640, 100}, 1, 300, false, 285},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine e;
    auto& o = e.createObject("Figure");
    // The facing comes from the sign of the object's x scale; it is not passed in the drawing.
    if (c.facingLeft) o.transform().setLocalScale({-1, 1, 1});
    auto& s = o.addComponent<AnimatedSkeleton>();
    testsupport::RecordingShapes shapes;
    engine::PlainSkeletonPainter().paint(shapes, {s, c.origin, c.scale, c.frameHeight, 0, 0});
    auto box = shapes.box();
    // The tolerances grow with the figure: at height 200 the feet may be off by 2 units and the
    // head by 4.
    EXPECT_NEAR(box.minY, c.origin.y, 0.01f * c.height);  // feet on the ground, y up
    EXPECT_NEAR(box.maxY, c.origin.y + c.height, 0.02f * c.height);
    EXPECT_LT(box.maxX - box.minX, 0.5f * c.height);
    EXPECT_NEAR((box.minX + box.maxX) / 2, c.origin.x, 0.1f * c.height);
    EXPECT_EQ(shapes.alphaDepth, 0);
    // The eye, the last thing drawn, is on the side it faces.
    EXPECT_EQ(shapes.points.back().x > c.origin.x, !c.facingLeft);
  }
}

}  // namespace
