#pragma once
// The world through the main orthographic camera: sprites (backdrop layers scroll by their
// material's texture offset), lines, particles as soft bursts, and skeletons as stick-figure
// fighters with their after-image trails. UI skeletons are drawn in their place among their
// canvas's graphics.
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/window/fighter_painter.h"
#include "engine/window/painter.h"
#include "engine/window/pose_library.h"

namespace engine {
class Engine;
class AnimatedSkeleton;
class Component;
class Renderer;
}  // namespace engine

namespace engine::window {

class SpriteCache;
class TextRenderer;
struct DrawStats;

/// The after-images of each skeleton, newest first.
class Trails {
 public:
  struct Sample {
    Pose pose;
    FighterLook look;
  };
  std::deque<Sample>& of(const AnimatedSkeleton* s) { return trails_[s]; }
  /// Forgets skeletons not drawn this frame.
  void sweep(const std::vector<const AnimatedSkeleton*>& drawn);

 private:
  std::unordered_map<const AnimatedSkeleton*, std::deque<Sample>> trails_;
};

/// Draws a fighter from its skeleton at a look (feet, height set by the caller).
void drawSkeleton(Engine& engine, Painter& painter, const PoseLibrary& poses, Trails& trails,
                  const AnimatedSkeleton& skeleton, FighterLook look);
/// The pose a skeleton shows now: its animation's name, else its pose hint, else the default.
Pose skeletonPose(const PoseLibrary& poses, const AnimatedSkeleton& skeleton);

/// Clears to the camera's background and draws the world; false when there is no camera.
bool drawWorld(Engine& engine, Painter& painter, SpriteCache& sprites, TextRenderer& text, const PoseLibrary& poses,
               Trails& trails, int width, int height, DrawStats& stats);
/// Whether the canvases' draw list should carry this component: a UI skeleton, drawn in its
/// place in the canvas order.
bool isUiSkeleton(const Component& component);
/// A UI skeleton in its rectangle (or at its position when it has none).
void drawUiSkeleton(Engine& engine, Painter& painter, const PoseLibrary& poses, Trails& trails,
                    const AnimatedSkeleton& skeleton, int height, DrawStats& stats);
/// The UI skeletons the canvases did not draw (outside any canvas, or without a rectangle), over everything.
void drawUiSkeletons(Engine& engine, Painter& painter, const PoseLibrary& poses, Trails& trails, int height,
                     DrawStats& stats, const std::vector<const Component*>& drawnInCanvases);

}  // namespace engine::window
