#pragma once
// A shape painter that keeps what it was asked to draw: every point of every shape (circles by
// their extreme points), for tests of what a look draws and where.
#include <algorithm>
#include <vector>

#include "engine/render/shape_painter.h"

namespace testsupport {

class RecordingShapes final : public engine::ShapePainter {
 public:
  struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  };
  std::vector<engine::Vec2> points;
  int shapes = 0;
  int alphaDepth = 0;
  float pixelSize = 1;

  /// The box around everything drawn.
  Box box() const {
    Box b;
    for (const auto& p : points) {
      b.minX = std::min(b.minX, p.x);
      b.minY = std::min(b.minY, p.y);
      b.maxX = std::max(b.maxX, p.x);
      b.maxY = std::max(b.maxY, p.y);
    }
    return b;
  }

  float pixel() const override { return pixelSize; }
  void line(engine::Vec2 a, engine::Vec2 b, float, engine::Color) override { add({a, b}); }
  void capsule(engine::Vec2 a, engine::Vec2 b, float, engine::Color) override { add({a, b}); }
  void fillCircle(engine::Vec2 c, float r, engine::Color) override { circle(c, r); }
  void ring(engine::Vec2 c, float, float outer, engine::Color, engine::Color) override { circle(c, outer); }
  void fillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color, engine::Color,
                    engine::Color) override {
    add({a, b, c});
  }
  void fillPolygon(const std::vector<engine::Vec2>& corners, engine::Color) override { add(corners); }
  void setAdditive(bool) override {}
  void pushAlpha(float) override { ++alphaDepth; }
  void popAlpha() override { --alphaDepth; }

 private:
  void add(const std::vector<engine::Vec2>& ps) {
    ++shapes;
    points.insert(points.end(), ps.begin(), ps.end());
  }
  void circle(engine::Vec2 c, float r) {
    add({{c.x - r, c.y}, {c.x + r, c.y}, {c.x, c.y - r}, {c.x, c.y + r}});
  }
};

}  // namespace testsupport
