#pragma once
// A polyline with a width and a colour that run from its first point to its last.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  size_t positionCount() const { return points_.size(); }
  /// Growing keeps the old points and adds points at the origin; shrinking drops the last ones.
  void setPositionCount(size_t n) { points_.resize(n); }
  /// Out-of-range indexes are ignored (read as the origin).
  void setPosition(size_t index, Vec3 p) {
    if (index < points_.size()) points_[index] = p;
  }
  Vec3 position(size_t index) const { return index < points_.size() ? points_[index] : Vec3{}; }
  void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return points_; }
  /// Points in world space, or in the object's local space when false.
  void setUseWorldSpace(bool on) { useWorldSpace_ = on; }
  /// A point in world space, whichever space the points are kept in.
  Vec3 worldPosition(size_t index) const {
    return useWorldSpace_ ? position(index) : transform().transformPoint(position(index));
  }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  void setWidth(float both) { setWidth(both, both); }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void setColor(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }
  void setColor(Color both) { setColor(both, both); }
  std::string typeName() const override { return "LineRenderer"; }

 private:
  std::vector<Vec3> points_;
  bool useWorldSpace_ = true;
  float startWidth_ = 1, endWidth_ = 1;
  Color startColor_ = Color::white(), endColor_ = Color::white();
};

}  // namespace engine
