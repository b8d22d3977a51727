#pragma once
// The fighters' look: every skeleton the game shows (the fighters of a fight, the ones on menu
// screens) drawn as a stick figure posed from the pose library, through the engine's skeleton
// painter (engine/render/skeleton_painter.h). From a skeleton component it reads:
//   - the animation on track 0 and its normalised time: the pose (the library maps animation
//     names to its own animations, exact names first, then prefixes; else the animation's pose
//     hint; else the library's default);
//   - the skin: the colours (the library's skin table, else colours derived from the name);
//   - the colour: a tint on body and accent; its alpha fades the whole figure;
//   - facing (the object's x scale sign) and where it stands; its height is the library's
//     worldHeight times the object's vertical scale, or most of its rectangle on a screen;
//   - the after-image flag: fading silhouettes of its last poses (one every second frame, at
//     most kTrailLength); switched off, or not drawn for a frame, the trail is forgotten.
// install() makes it the painter of every skeleton; the fight needs nothing else to be seen.
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "battle/look/fighter_painter.h"
#include "battle/look/pose_library.h"
#include "engine/handle.h"
#include "engine/render/skeleton_painter.h"

namespace engine {
class AnimatedSkeleton;
class Engine;
}  // namespace engine

namespace battle::look {

/// The pose a skeleton shows now: its animation's, else its pose hint's, else the default.
Pose skeletonPose(const PoseLibrary& poses, const engine::AnimatedSkeleton& skeleton);

class FighterSkeletonPainter final : public engine::SkeletonPainter {
 public:
  static constexpr size_t kTrailLength = 5;

  /// Reads the pose library from the engine's resources on first use.
  explicit FighterSkeletonPainter(engine::Engine& engine) : engine_(engine) {}

  /// The library ("poses/fighter"); when it is missing or bad that is logged once and every
  /// fighter stands in one plain pose.
  const PoseLibrary& poses();

  void paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& drawing) override;
  void framePainted() override;

  /// After-images a skeleton has now.
  size_t trailLength(const engine::AnimatedSkeleton& skeleton) const;

 private:
  struct Sample {
    Pose pose;
    FighterLook look;
  };
  struct Trail {
    engine::ObjectId skeleton;
    std::deque<Sample> samples;  // newest first
    bool drawn = false;          // since the last framePainted
  };
  Trail& trailOf(const engine::AnimatedSkeleton& skeleton);
  FighterLook lookOf(const engine::SkeletonDrawing& drawing);
  void paintTrail(engine::ShapePainter& shapes, const Trail& trail, const FighterLook& look);

  engine::Engine& engine_;
  PoseLibrary poses_;
  bool posesTried_ = false;
  std::vector<Trail> trails_;
};

/// Makes the fighters' look the painter of every skeleton of the engine; returns it.
FighterSkeletonPainter& install(engine::Engine& engine);

}  // namespace battle::look
