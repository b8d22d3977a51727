#pragma once
// The engine's shape painter over the window's painter: a space with y up, mapped to drawing
// pixels by a uniform scale (the world through its camera: pixels per unit; a screen: 1).
// Drawing left half done (alpha pushed, additive on) is undone when it goes out of scope, so a
// painter that fails midway cannot spoil the rest of the frame.
#include "engine/render/shape_painter.h"
#include "engine/window/painter.h"

namespace engine::window {

class PainterShapes final : public ShapePainter {
 public:
  /// `origin`: where the space's (0, 0) lands in drawing pixels (y down); `scale`: pixels per unit.
  PainterShapes(Painter& painter, Vec2 origin, float scale);
  /// Canvas pixels with y up on a drawing `height` pixels high.
  static PainterShapes screen(Painter& painter, int height) {
    return {painter, {0, static_cast<float>(height)}, 1};
  }
  ~PainterShapes() override;
  PainterShapes(const PainterShapes&) = delete;
  PainterShapes& operator=(const PainterShapes&) = delete;

  /// Drawing pixels of a point of this space.
  Vec2 toDrawing(Vec2 p) const { return {origin_.x + p.x * scale_, origin_.y - p.y * scale_}; }

  float pixel() const override { return 1 / scale_; }
  void line(Vec2 a, Vec2 b, float width, Color c) override;
  void capsule(Vec2 a, Vec2 b, float width, Color c) override;
  void fillCircle(Vec2 centre, float radius, Color c) override;
  void ring(Vec2 centre, float innerRadius, float outerRadius, Color inner, Color outer) override;
  void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) override;
  void fillPolygon(const std::vector<Vec2>& corners, Color c) override;
  void setAdditive(bool on) override;
  void pushAlpha(float alpha) override;
  void popAlpha() override;

 private:
  Painter* painter_;
  Vec2 origin_;
  float scale_;
  int pushed_ = 0;
  bool additive_ = false;
};

}  // namespace engine::window
