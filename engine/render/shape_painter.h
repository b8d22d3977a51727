#pragma once
// Filled shapes in the space of what is being drawn (world units for the world, canvas pixels for
// a screen), y up. The window implements it over its own painter; drawing code above the engine
// (a skeleton's look) draws through it and never sees the window's renderer.
#include <vector>

#include "engine/math.h"

namespace engine {

class ShapePainter {
 public:
  virtual ~ShapePainter() = default;

  /// The size of one output pixel in this space: for outlines and dots that must stay visible
  /// however small the drawing is.
  virtual float pixel() const = 0;

  /// A thick segment with square ends.
  virtual void line(Vec2 a, Vec2 b, float width, Color c) = 0;
  /// A thick segment with round ends.
  virtual void capsule(Vec2 a, Vec2 b, float width, Color c) = 0;
  virtual void fillCircle(Vec2 centre, float radius, Color c) = 0;
  /// A ring between two radii, its colour running from inner to outer (a soft glow when the
  /// outer colour is transparent).
  virtual void ring(Vec2 centre, float innerRadius, float outerRadius, Color inner, Color outer) = 0;
  /// A triangle, its colour blended between its corners.
  virtual void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) = 0;
  /// A convex polygon, corners in order (either way round).
  virtual void fillPolygon(const std::vector<Vec2>& corners, Color c) = 0;

  /// Light adds up instead of covering (glows) until switched off.
  virtual void setAdditive(bool on) = 0;
  /// Multiplies the alpha of everything drawn until popped.
  virtual void pushAlpha(float alpha) = 0;
  virtual void popAlpha() = 0;
};

}  // namespace engine
