#pragma once
// Drawing of the UI's images and texts, from the draw list the UI system hands out.
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/window/painter.h"
#include "engine/window/text.h"

namespace engine {
class Engine;
}

namespace engine::window {

class SpriteCache;

/// Corners in drawing pixels (y down): bottom-left, top-left, top-right, bottom-right.
struct Quad {
  Vec2 corners[4];
  /// The point at (u, v) of the rectangle, u to the right and v upwards, both 0..1.
  Vec2 at(float u, float v) const;
  RectF bounds() const;
  bool axisAligned() const;
};

/// The screen-pixel corners of an item (origin bottom-left) turned into drawing pixels.
Quad toDrawing(const Vec2 corners[4], float screenHeight);

/// The part of the unit square a fill shows, as a convex polygon in (u, v), counter-clockwise.
/// Empty when nothing shows.
std::vector<Vec2> fillPolygon(FillMethod method, int fillOrigin, bool clockwise, float amount);

/// How a UI text is laid out: its component's size, alignment, wrapping and best fit, at the
/// item's scale.
TextLayout textLayoutOf(const Text& text, const UiDrawItem& item);
/// How a UI text item falls in its rectangle, as drawUiItem draws it (item.graphic is a Text).
TextFit fitUiText(TextRenderer& text, const UiDrawItem& item, float screenHeight);

void drawUiItem(Engine& engine, Painter& painter, SpriteCache& sprites, TextRenderer& text,
                const UiDrawItem& item, float screenHeight);

}  // namespace engine::window
