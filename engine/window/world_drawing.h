#pragma once
// The world through the main orthographic camera: sprites (backdrop layers scroll by their
// material's texture offset), lines, particles as soft bursts, and skeletons through their
// painters (engine/render/skeleton_painter.h). UI skeletons are drawn in their place among their
// canvas's graphics.
#include <vector>

#include "engine/math.h"
#include "engine/window/painter.h"

namespace engine {
class Engine;
class AnimatedSkeleton;
class Component;
}  // namespace engine

namespace engine::window {

class SpriteCache;
class TextRenderer;
struct DrawStats;

/// Clears to the camera's background and draws the world; false when there is no camera.
bool drawWorld(Engine& engine, Painter& painter, SpriteCache& sprites, TextRenderer& text, int width,
               int height, DrawStats& stats);
/// Whether the canvases' draw list should carry this component: a UI skeleton, drawn in its
/// place in the canvas order.
bool isUiSkeleton(const Component& component);
/// A UI skeleton standing in its rectangle (or at its position when it has none).
void drawUiSkeleton(Engine& engine, Painter& painter, const AnimatedSkeleton& skeleton, int height,
                    DrawStats& stats);
/// The UI skeletons the canvases did not draw (outside any canvas, or without a rectangle), over everything.
void drawUiSkeletons(Engine& engine, Painter& painter, int height, DrawStats& stats,
                     const std::vector<const Component*>& drawnInCanvases);

}  // namespace engine::window
