#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// The object's Transform holds the truth: localPosition is where this object's pivot sits in the
// parent's local space, whose origin is the parent's pivot. The anchored position is that point
// measured from the anchor reference point (the anchors' point in the parent's rectangle, chosen
// by the pivot when the anchors are apart). When a rectangle's size or pivot changes, the children
// move with their anchors, so their anchored positions stay as they were.
//
// Units are canvas units; a root canvas maps them to screen pixels with its scale factor.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

/// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Each setter keeps the anchored position; children follow the changed rectangle.
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setSizeDelta(Vec2 v);

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  Vec2 offsetMin() const {
    return anchoredPosition() - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
  }
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  /// The rectangle in this object's local space (the pivot at the origin).
  Rect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  /// Sets the size along an axis, whatever the anchors are.
  void setSizeWithCurrentAnchors(RectAxis axis, float size);
  /// Anchors, pivot and position in one go: a fixed-size rectangle centred on the anchor point.
  void place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  /// Anchors stretched over the whole parent with no offsets.
  void stretch();

  /// The anchored position that puts the pivot at a world point, and the way back.
  Vec2 anchoredPositionFromWorld(Vec3 world) const;
  Vec3 worldFromAnchoredPosition(Vec2 anchored) const;
  Vec3 worldPosition() const { return object().transform().position(); }
  void setWorldPosition(Vec3 world) { object().transform().setPosition(world); }

  /// The four corners in world space (bottom-left, top-left, top-right, bottom-right).
  void worldCorners(Vec2 out[4]) const;
  /// The axis-aligned bounds of the world corners.
  Rect worldRect() const;
  /// Whether a world point is inside the rectangle (rotation and scale respected).
  bool containsWorldPoint(Vec2 world) const;

  RectTransform* parentRect() const;

 private:
  Vec2 parentSize() const;
  Vec2 anchorReference() const;
  /// Moves the children after this rectangle changed from `before`.
  void followChanged(const Rect& before);
  static Vec2 referenceIn(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

/// The object's rectangle, added when missing.
RectTransform& rectOf(SceneObject& object);

}  // namespace engine
