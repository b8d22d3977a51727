#pragma once
// Layout groups place their active children each frame (late update) and on layoutNow():
// horizontal and vertical rows with spacing and padding, and grids of fixed-size cells. Placed
// children get top-left anchors (their pivot is kept). A content size fitter on the same object
// resizes it to what the group needs first, so the children land in the resized rectangle.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Per-child layout settings; a child without one uses its current size.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;   ///< < 0: the child's current width
  float preferredHeight = -1;  ///< < 0: the child's current height
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAlignment childAlignment = TextAlignment::UpperLeft;
  /// Lays the children out now.
  void layoutNow();
  /// Size the children need, padding included.
  virtual Vec2 preferredSize() const = 0;
  void onLateUpdate() override { layoutNow(); }
  void onEnabled() override { layoutNow(); }

 protected:
  virtual void place(Rect inner) = 0;
  /// Calls f(RectTransform&, Vec2 size) for each child the group lays out, in sibling order.
  template <typename F>
  void forChildren(F&& f) const;
  static Vec2 childSize(const RectTransform& r);
  /// Puts a child's rectangle with its top-left corner at (x, yFromTop) of the parent's rectangle.
  void setChild(RectTransform& child, float x, float yFromTop, Vec2 size, bool setWidth, bool setHeight);
};

/// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  /// The group sets the children's sizes: the preferred size, or the available size on the cross
  /// axis and a share of the free space on the main axis when force-expanded.
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;
  Vec2 preferredSize() const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  void place(Rect inner) override;

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// Horizontal fills a row before starting the next one.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Vec2 preferredSize() const override;
  /// Columns and rows used for n children in a rectangle of the given inner width / height.
  void gridShape(int n, Rect inner, int& columns, int& rows) const;

 protected:
  void place(Rect inner) override;
};

/// Resizes its object to the preferred size of the layout group on it.
class ContentSizeFitter : public Component {
 public:
  bool fitWidth = false;
  bool fitHeight = false;
};

}  // namespace engine
