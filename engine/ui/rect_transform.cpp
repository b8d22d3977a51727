/*
 * Computes rectangles on demand from anchors, pivot and sizeDelta, and keeps the position only in
 * the Transform. rect and anchorReference both ask the parent's rectangle, so each call climbs the
 * chain of parents. Changes to the fields follow one order: take the old rect, assign, put the
 * anchored position back where its reference moved, then call followChanged, which shifts the
 * children and recurses into them.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

RectTransform& rectOf(SceneObject& object) {
  if (auto* r = object.getComponent<RectTransform>()) return *r;
  return object.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  SceneObject* p = object().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::parentSize() const {
  if (auto* p = parentRect()) return p->rect().size();
  // Without a parent rectangle the anchors add nothing, and the size is sizeDelta alone.
  return {};
}

Vec2 RectTransform::referenceIn(const Rect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot) {
  // A parent starting at x -200 and 400 wide, with anchors 0.25 and 0.75, gives 0 for pivot 0.5
  // and -100 for pivot 0. When the anchors meet, the pivot drops out.
  return {parent.x + parent.width * (aMin.x + (aMax.x - aMin.x) * pivot.x),
          parent.y + parent.height * (aMin.y + (aMax.y - aMin.y) * pivot.y)};
}

Vec2 RectTransform::anchorReference() const {
  auto* p = parentRect();
  if (!p) return {};
  return referenceIn(p->rect(), anchorMin_, anchorMax_, pivot_);
}

Rect RectTransform::rect() const {
  Vec2 ps = parentSize();
  // Between spread anchors sizeDelta is a correction: a parent 400 wide, anchors 0 to 1 and
  // sizeDelta -20 give 380.
  float w = ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::anchoredPosition() const {
  return object().transform().localPosition().xy() - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  Transform& t = object().transform();
  Vec2 at = anchorReference() + p;
  t.setLocalPosition({at.x, at.y, t.localPosition().z});
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  Vec2 ap = anchoredPosition();
  setSizeDelta(sizeDelta_ - d);
  // Keeps the opposite edge still: moving the left edge right by 10 cuts the width by 10 and
  // shifts a centred pivot by 5.
  setAnchoredPosition(ap + Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)});
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  Vec2 ap = anchoredPosition();
  setSizeDelta(sizeDelta_ + d);
  setAnchoredPosition(ap + Vec2{d.x * pivot_.x, d.y * pivot_.y});
}

void RectTransform::setAnchorMin(Vec2 v) {
  setAnchors(v, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 v) {
  setAnchors(anchorMin_, v);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  // Both readings depend on the anchors, so they must come before the assignments.
  Rect before = rect();
  Vec2 ap = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  setAnchoredPosition(ap);
  followChanged(before);
}

void RectTransform::setPivot(Vec2 v) {
  Rect before = rect();
  Vec2 ap = anchoredPosition();
  // The rectangle slides around the kept position: 100 wide at 0, it spans -50 to 50 with pivot
  // 0.5 and 0 to 100 with pivot 0.
  pivot_ = v;
  setAnchoredPosition(ap);
  followChanged(before);
}

void RectTransform::setSizeDelta(Vec2 v) {
  Rect before = rect();
  // The anchor reference does not depend on the size, so the position needs no restoring here.
  sizeDelta_ = v;
  followChanged(before);
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
  Vec2 ps = parentSize();
  Vec2 sd = sizeDelta_;
  if (axis == RectAxis::Horizontal) {
    // Solves rect's width formula for sizeDelta: 300 wide in a parent of 400 with anchors 0 to 1
    // needs -100.
    sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  }
  setSizeDelta(sd);
}

void RectTransform::place(Vec2 anchor, Vec2 ap, Vec2 size, Vec2 pivot) {
  Rect before = rect();
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  sizeDelta_ = size;
  setAnchoredPosition(ap);
  followChanged(before);
}

void RectTransform::stretch() {
  Rect before = rect();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  setAnchoredPosition({0, 0});
  followChanged(before);
}

void RectTransform::followChanged(const Rect& before) {
  Rect now = rect();
  // Also ends the recursion: a child whose anchors meet keeps its size, so its own children stay
  // put.
  if (now == before) return;
  for (SceneObject* child : object().children()) {
    auto* c = child->getComponent<RectTransform>();
    if (!c) continue;
    // The child's old size came from our old size.
    Vec2 oldSize{before.width * (c->anchorMax_.x - c->anchorMin_.x) + c->sizeDelta_.x,
                 before.height * (c->anchorMax_.y - c->anchorMin_.y) + c->sizeDelta_.y};
    // c->rect() cannot supply this, because it already uses the new parent size.
    Rect childBefore = {-c->pivot_.x * oldSize.x, -c->pivot_.y * oldSize.y, oldSize.x, oldSize.y};
    // When a parent with a centred pivot grows from 400 to 600 wide, a left-anchored child shifts
    // by -100, a centred one by 0 and a right-anchored one by 100.
    Vec2 shift = referenceIn(now, c->anchorMin_, c->anchorMax_, c->pivot_) -
                 referenceIn(before, c->anchorMin_, c->anchorMax_, c->pivot_);
    c->object().transform().translate({shift.x, shift.y, 0});
    c->followChanged(childBefore);
  }
}

Vec2 RectTransform::anchoredPositionFromWorld(Vec3 world) const {
  SceneObject* p = object().parent();
  Vec2 local = p ? p->transform().inverseTransformPoint(world).xy() : world.xy();
  return local - anchorReference();
}

Vec3 RectTransform::worldFromAnchoredPosition(Vec2 anchored) const {
  SceneObject* p = object().parent();
  Vec2 local = anchorReference() + anchored;
  return p ? p->transform().transformPoint({local.x, local.y, 0}) : Vec3{local.x, local.y, 0};
}

void RectTransform::worldCorners(Vec2 out[4]) const {
  Rect r = rect();
  const Transform& t = object().transform();
  out[0] = t.transformPoint({r.x, r.y, 0}).xy();
  out[1] = t.transformPoint({r.x, r.y + r.height, 0}).xy();
  out[2] = t.transformPoint({r.x + r.width, r.y + r.height, 0}).xy();
  out[3] = t.transformPoint({r.x + r.width, r.y, 0}).xy();
}

Rect RectTransform::worldRect() const {
  Vec2 c[4];
  worldCorners(c);
  // Rotation can make any corner the extreme, so all four are compared; a square of 100 turned by
  // 45 degrees has bounds about 141 wide.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
  // Points exactly on an edge count as inside.
  return rect().contains(object().transform().inverseTransformPoint({world.x, world.y, 0}).xy());
}

}  // namespace engine
