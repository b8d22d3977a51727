#pragma once
// A scroll view: content moved inside a viewport by dragging or by its normalized position.
// Normalized positions are 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right /
// top edge. Content smaller than the viewport reads 0 and does not move.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Scrollbar;

class ScrollRect : public Component, public DragHandler {
 public:
  RectTransform* content = nullptr;
  /// The visible area; the scroll view's own rectangle when unset.
  RectTransform* viewport = nullptr;
  bool horizontal = true;
  bool vertical = true;
  Scrollbar* horizontalScrollbar = nullptr;
  Scrollbar* verticalScrollbar = nullptr;
  /// Raised with the normalized position whenever the content moves.
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x) { setAxis(0, x); }
  void setVerticalNormalizedPosition(float y) { setAxis(1, y); }
  /// How far the content can move along each axis, in world units (0 when it fits).
  Vec2 hiddenSize() const;
  RectTransform* viewRect() const;
  bool dragging() const { return dragging_; }

  void beginDrag(Vec2 screen) override;
  void drag(Vec2 screen, Vec2 delta) override;
  void endDrag(Vec2 screen) override;

 private:
  void setAxis(int axis, float value);
  /// Moves the content by a world delta, kept inside the bounds.
  void moveContent(Vec2 worldDelta);
  void changed();
  bool dragging_ = false;
};

}  // namespace engine
