/*
 * Slides a content rectangle behind a view rectangle by changing its world position. Drags pass
 * through moveContent and normalized positions through setAxis. Both measure the two world
 * rectangles afresh, work out a shift, and finish in changed(), which updates the scrollbars
 * before raising onValueChanged. A shift of zero ends early, without an event.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/ui/selectable.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (viewport) return viewport;
  return object().getComponent<RectTransform>();
}

Vec2 ScrollRect::hiddenSize() const {
  RectTransform* view = viewRect();
  if (!content || !view) return {};
  Rect c = content->worldRect(), v = view->worldRect();
  return {std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* view = viewRect();
  if (!content || !view) return {};
  Rect c = content->worldRect(), v = view->worldRect();
  Vec2 hidden = hiddenSize();
  Vec2 out;
  out.x = hidden.x > 0 ? clamp01((v.x - c.x) / hidden.x) : 0;
  out.y = hidden.y > 0 ? clamp01((v.y - c.y) / hidden.y) : 0;
  return out;
}

// Each axis that moves raises onValueChanged by itself, so a diagonal jump raises it twice, the
// first time with the old y.
void ScrollRect::setNormalizedPosition(Vec2 p) {
  setAxis(0, p.x);
  setAxis(1, p.y);
}

void ScrollRect::setAxis(int axis, float value) {
  RectTransform* view = viewRect();
  if (!content || !view) return;
  Rect c = content->worldRect(), v = view->worldRect();
  Vec2 hidden = hiddenSize();
  value = clamp01(value);
  Vec2 delta;
  if (axis == 0) {
    // With content 300 wide in a view 100 wide, hidden.x is 200, so a value of 0.25 puts the
    // content's left edge 50 units left of the view's.
    delta.x = (v.x - hidden.x * value) - c.x;
  } else {
    delta.y = (v.y - hidden.y * value) - c.y;
  }
  if (delta == Vec2{}) return;
  content->setWorldPosition(content->worldPosition() + Vec3{delta.x, delta.y, 0});
  changed();
}

void ScrollRect::moveContent(Vec2 worldDelta) {
  RectTransform* view = viewRect();
  if (!content || !view) return;
  if (!horizontal) worldDelta.x = 0;
  if (!vertical) worldDelta.y = 0;
  Rect c = content->worldRect(), v = view->worldRect();
  Vec2 hidden = hiddenSize();
  // The content's min corner stays within [view min - hidden, view min].
  float x = std::clamp(c.x + worldDelta.x, v.x - hidden.x, v.x);
  float y = std::clamp(c.y + worldDelta.y, v.y - hidden.y, v.y);
  Vec2 d{x - c.x, y - c.y};
  if (d == Vec2{}) return;
  content->setWorldPosition(content->worldPosition() + Vec3{d.x, d.y, 0});
  changed();
}

void ScrollRect::changed() {
  Vec2 p = normalizedPosition();
  // Set without notify, so a scrollbar listener that scrolls this view is not called back from
  // here.
  if (horizontalScrollbar) horizontalScrollbar->setValueWithoutNotify(p.x);
  if (verticalScrollbar) verticalScrollbar->setValueWithoutNotify(p.y);
  onValueChanged.raise(p);
}

void ScrollRect::beginDrag(Vec2) {
  dragging_ = true;
}
void ScrollRect::drag(Vec2, Vec2 delta) {
  moveContent(delta);
}
void ScrollRect::endDrag(Vec2) {
  dragging_ = false;
}

}  // namespace engine
