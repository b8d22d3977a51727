/*
 * Maps points from a y-up space to drawing pixels and passes each call on to the Painter, with
 * lengths multiplied by the scale. It counts the alphas it pushed and remembers the additive
 * switch, so the destructor can take back what is left over.
 */
#include "engine/window/painter_shapes.h"

namespace engine::window {

// A scale of zero or less becomes 1, as pixel() divides by it. The painter is held by pointer and
// has to outlive this object, whose destructor uses it.
PainterShapes::PainterShapes(Painter& painter, Vec2 origin, float scale)
    : painter_(&painter), origin_(origin), scale_(scale > 0 ? scale : 1) {}

PainterShapes::~PainterShapes() {
  if (!painter_) return;
  for (; pushed_ > 0; --pushed_) painter_->popAlpha();
  if (additive_) painter_->setAdditive(false);
}

void PainterShapes::line(Vec2 a, Vec2 b, float width, Color c) {
  painter_->line(toDrawing(a), toDrawing(b), width * scale_, c);
}

void PainterShapes::capsule(Vec2 a, Vec2 b, float width, Color c) {
  painter_->capsule(toDrawing(a), toDrawing(b), width * scale_, c);
}

void PainterShapes::fillCircle(Vec2 centre, float radius, Color c) {
  painter_->fillCircle(toDrawing(centre), radius * scale_, c);
}

void PainterShapes::ring(Vec2 centre, float innerRadius, float outerRadius, Color inner, Color outer) {
  painter_->ring(toDrawing(centre), innerRadius * scale_, outerRadius * scale_, inner, outer);
}

void PainterShapes::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
  painter_->fillTriangle(toDrawing(a), toDrawing(b), toDrawing(c), ca, cb, cc);
}

void PainterShapes::fillPolygon(const std::vector<Vec2>& corners, Color c) {
  if (corners.size() < 3) return;
  const Vec2 first = toDrawing(corners[0]);
  // A fan from corner 0: five corners give three triangles. It fills convex outlines correctly.
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    painter_->fillTriangle(first, toDrawing(corners[i]), toDrawing(corners[i + 1]), c);
}

void PainterShapes::setAdditive(bool on) {
  additive_ = on;
  painter_->setAdditive(on);
}

void PainterShapes::pushAlpha(float alpha) {
  ++pushed_;
  painter_->pushAlpha(alpha);
}

void PainterShapes::popAlpha() {
  if (pushed_ == 0) return;  // never below what the frame itself pushed
  --pushed_;
  painter_->popAlpha();
}

}  // namespace engine::window
