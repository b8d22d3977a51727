#pragma once
// A world renderer that draws itself with shapes (engine/render/shape_painter.h) in world units,
// y up, in its place among the other renderers' drawing order. What it looks like is its own
// business: the window and the offscreen screenshot call paint() and nothing else.
#include "engine/render/renderer.h"
#include "engine/render/shape_painter.h"

namespace engine {

class ShapeRenderer : public Renderer {
 public:
  /// `time`: game seconds, for flicker and pulses; `frame`: the engine's frame count.
  virtual void paint(ShapePainter& shapes, double time, std::int64_t frame) const = 0;
};

}  // namespace engine
