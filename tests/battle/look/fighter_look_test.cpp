// The fighters' look as the engine calls it: where and how tall a skeleton is drawn, which way it
// faces, its after-image trail, and a missing pose library.
#include "battle/look/fighter_look.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/skeleton_painter.h"
#include "engine/resources.h"
#include "support/recording_shapes.h"

namespace {

using battle::look::FighterSkeletonPainter;
using engine::AnimatedSkeleton;

struct Arena {
  engine::Engine e;
  FighterSkeletonPainter& look = battle::look::install(e);
  AnimatedSkeleton& make(const std::string& name, bool facingLeft = false, float scale = 1) {
    auto& o = e.createObject(name);
    o.transform().setLocalScale({facingLeft ? -scale : scale, scale, 1});
    auto& s = o.addComponent<AnimatedSkeleton>();
    s.setSkeletonDataAsset("skeletons/fighter");
    s.setStartingAnimation("idle_3_1", true);
    e.step(1.0 / 60);
    return s;
  }
  testsupport::RecordingShapes::Box draw(AnimatedSkeleton& s, engine::Vec2 at, float scale,
                                         std::int64_t frame = 0) {
    testsupport::RecordingShapes shapes;
    engine::SkeletonPainters::of(e).paint(shapes, {s, at, scale, 0, 0, frame});
    EXPECT_EQ(shapes.alphaDepth, 0);
    return shapes.box();
  }
};

TEST(FighterLook, IsTheGlobalPainterAndStandsWhereTheSkeletonIsFacingItsWay) {
  Arena a;
  auto& right = a.make("Right");
  auto& left = a.make("Left", true);
  EXPECT_EQ(engine::SkeletonPainters::of(a.e).painterFor(right).get(), &a.look);
  const float height = a.look.poses().worldHeight() * 2;
  const engine::Vec2 at{30, -10};
  auto r = a.draw(right, at, 2);
  // Feet on the ground and the head near the standing height, y up.
  EXPECT_NEAR(r.minY, at.y, 0.05f * height);
  EXPECT_GT(r.maxY, at.y + 0.8f * height);
  EXPECT_LT(r.maxY, at.y + 1.1f * height);
  EXPECT_LT(r.maxX - r.minX, height);
  // Facing left draws the mirror image about where it stands.
  auto l = a.draw(left, at, 2);
  EXPECT_NEAR(l.minX, 2 * at.x - r.maxX, 0.01f * height);
  EXPECT_NEAR(l.maxX, 2 * at.x - r.minX, 0.01f * height);
  EXPECT_NEAR(l.maxY, r.maxY, 0.01f * height);
}

TEST(FighterLook, AfterImagesFollowTheFlagAndAreForgottenWhenNotDrawn) {
  Arena a;
  auto& s = a.make("Dasher");
  auto frame = [&](std::int64_t n) {
    a.draw(s, {0, 0}, 1, n);
    a.look.framePainted();
  };
  frame(0);
  EXPECT_EQ(a.look.trailLength(s), 0u);  // no after-images while the flag is off
  s.setAfterImage(true);
  for (std::int64_t n = 0; n < 4; ++n) frame(n);  // one sample every second frame
  EXPECT_EQ(a.look.trailLength(s), 2u);
  for (std::int64_t n = 4; n < 40; ++n) frame(n);
  EXPECT_EQ(a.look.trailLength(s), FighterSkeletonPainter::kTrailLength);
  // A frame that does not draw it forgets its trail.
  a.look.framePainted();
  EXPECT_EQ(a.look.trailLength(s), 0u);
  frame(40);
  s.setAfterImage(false);
  frame(42);
  EXPECT_EQ(a.look.trailLength(s), 0u);
}

TEST(FighterLook, WithoutAPoseLibraryFightersStandInOnePoseAndItIsSaidOnce) {
  engine::Engine e;
  e.setResources(std::make_shared<engine::Resources>("/nonexistent/auraclash-" + std::to_string(getpid()) +
                                                     "-no-assets"));
  auto& look = battle::look::install(e);
  auto& s = e.createObject("Lone").addComponent<AnimatedSkeleton>();
  engine::LogCapture logs;
  for (int i = 0; i < 2; ++i) {
    testsupport::RecordingShapes shapes;
    engine::SkeletonPainters::of(e).paint(shapes, {s, {0, 0}, 1, 0, 0, i});
    EXPECT_GT(shapes.shapes, 5);
  }
  EXPECT_FALSE(look.poses().loaded());
  EXPECT_EQ(logs.count(engine::LogKind::Warning), 1u);
  EXPECT_TRUE(logs.contains("poses/fighter"));
}

}  // namespace
