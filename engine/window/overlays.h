#pragma once
// The platform overlays the window draws over the game: the house ad of the ad stand-in and
// the store stand-in's purchase confirmation. They take the pointer while they are up.
#include "engine/math.h"
#include "engine/window/painter.h"

namespace engine {
class Engine;
}

namespace engine::window {

class TextRenderer;

/// Where an overlay's parts sit on a screen of the given size (drawing pixels, y down).
struct OverlayLayout {
  RectF card;
  RectF close;   ///< the ad's close button
  RectF action;  ///< the ad's "learn more" / the purchase's confirm button
  RectF cancel;  ///< the purchase's cancel button
};
OverlayLayout overlayLayout(int width, int height);

/// Draws whichever overlays are up; true when one is.
bool drawOverlays(Engine& engine, Painter& painter, TextRenderer& text, int width, int height);
/// A press at a drawing-pixel point: true when an overlay is up (it takes every press then).
bool overlayPress(Engine& engine, Vec2 point, int width, int height);
bool overlayUp(Engine& engine);

}  // namespace engine::window
