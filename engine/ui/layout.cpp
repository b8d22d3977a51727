/*
 * Measures a group's children and writes their anchors, sizes and positions. layoutNow drives a
 * pass: an enabled ContentSizeFitter first resizes the group to preferredSize, then place receives
 * the inner rectangle left by the padding. The linear and grid groups supply those two methods,
 * measuring through forChildren and writing through setChild. No measurement is kept between
 * passes, so changes to the children are picked up by the next one.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// 0, 0.5 or 1 along each axis; y counts from the top.
Vec2 alignmentFactors(TextAlignment a) {
  // The enum values must run row by row in threes from the upper left: value 5 gives 5 % 3 = 2 and
  // 5 / 3 = 1, so {1, 0.5}.
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

template <typename F>
void LayoutGroup::forChildren(F&& f) const {
  for (SceneObject* child : object().children()) {
    if (!child->activeSelf()) continue;
    auto* r = child->getComponent<RectTransform>();
    if (!r) continue;
    if (auto* le = child->getComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    f(*r, childSize(*r));
  }
}

Vec2 LayoutGroup::childSize(const RectTransform& r) {
  Vec2 s = r.rect().size();
  if (auto* le = r.object().getComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0) s.x = le->preferredWidth;
    if (le->preferredHeight >= 0) s.y = le->preferredHeight;
  }
  return s;
}

void LayoutGroup::setChild(RectTransform& child, float x, float yFromTop, Vec2 size, bool setWidth,
                           bool setHeight) {
  // With both anchors on one point the size equals sizeDelta, so the writes below set it outright.
  // Layout runs every late update, hence the comparisons that skip needless setter calls.
  if (child.anchorMin() != Vec2{0, 1} || child.anchorMax() != Vec2{0, 1}) child.setAnchors({0, 1}, {0, 1});
  Vec2 sd = child.sizeDelta();
  if (setWidth) sd.x = size.x;
  if (setHeight) sd.y = size.y;
  if (sd != child.sizeDelta()) child.setSizeDelta(sd);
  // Read back after the write, since an axis the group does not control keeps the child's own
  // size.
  Vec2 s = child.rect().size();
  Vec2 pv = child.pivot();
  // Turns the corner into a pivot position, negative in y because anchored y grows upwards. A 100
  // by 40 child with a centred pivot at x 10, yFromTop 20 gets {60, -40}.
  Vec2 ap{x + s.x * pv.x, -(yFromTop + s.y * (1 - pv.y))};
  if (ap != child.anchoredPosition()) child.setAnchoredPosition(ap);
}

void LayoutGroup::layoutNow() {
  if (!isActiveAndEnabled()) return;
  RectTransform* self = object().getComponent<RectTransform>();
  if (!self) return;
  if (auto* fit = object().getComponent<ContentSizeFitter>(); fit && fit->enabled()) {
    Vec2 want = preferredSize();
    Rect r = self->rect();
    if (fit->fitWidth && want.x != r.width) self->setSizeWithCurrentAnchors(RectAxis::Horizontal, want.x);
    if (fit->fitHeight && want.y != r.height) self->setSizeWithCurrentAnchors(RectAxis::Vertical, want.y);
  }
  // Read again, because the fitter may just have changed it.
  Rect r = self->rect();
  // Inner rectangle measured from the top-left corner, y downwards.
  place({padding.left, padding.top, r.width - padding.left - padding.right,
         r.height - padding.top - padding.bottom});
}

// ------------------------------------------------------------------------------ linear

Vec2 LinearLayoutGroup::preferredSize() const {
  float main = 0, cross = 0;
  int n = 0;
  forChildren([&](RectTransform&, Vec2 s) {
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
    ++n;
  });
  // Three children 50 wide with spacing 10 and padding 5 on both sides need 150 + 20 + 10 = 180.
  if (n > 1) main += spacing * static_cast<float>(n - 1);
  Vec2 out = vertical_ ? Vec2{cross, main} : Vec2{main, cross};
  return out + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

void LinearLayoutGroup::place(Rect inner) {
  int n = 0;
  float used = 0;
  forChildren([&](RectTransform&, Vec2 s) {
    used += vertical_ ? s.y : s.x;
    ++n;
  });
  if (n == 0) return;
  used += spacing * static_cast<float>(n - 1);
  const float available = vertical_ ? inner.height : inner.width;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  // Free space is shared equally and never negative, so overflowing children are not shrunk. With
  // 350 available and two children of 100 spaced by 10, used is 210 and each gains 70.
  float extra = controlMain && expandMain ? std::max(0.0f, available - used) / static_cast<float>(n) : 0;
  if (extra > 0) used = available;
  Vec2 align = alignmentFactors(childAlignment);
  float cursor = (available - used) * (vertical_ ? align.y : align.x);
  // Overflowing children start at the leading edge, whatever the alignment.
  if (cursor < 0) cursor = 0;

  auto visit = [&](RectTransform& r, Vec2 s) {
    float mainSize = (vertical_ ? s.y : s.x) + extra;
    float crossAvail = vertical_ ? inner.width : inner.height;
    float crossSize = controlCross && expandCross ? crossAvail : (vertical_ ? s.x : s.y);
    // Not clamped like the cursor: a centred child of 140 in a space of 100 gets -20 and overhangs
    // both sides equally.
    float crossPos = (crossAvail - crossSize) * (vertical_ ? align.x : align.y);
    Vec2 size = vertical_ ? Vec2{crossSize, mainSize} : Vec2{mainSize, crossSize};
    float x = inner.x + (vertical_ ? crossPos : cursor);
    float y = inner.y + (vertical_ ? cursor : crossPos);
    setChild(r, x, y, size, vertical_ ? controlCross : controlMain, vertical_ ? controlMain : controlCross);
    cursor += mainSize + spacing;
  };
  if (!reverseArrangement) {
    forChildren(visit);
    return;
  }
  // Repeats forChildren's filter from last to first. Both must skip the same children, or used
  // would not match the ones placed here.
  const auto& kids = object().children();
  for (size_t i = kids.size(); i-- > 0;) {
    SceneObject* child = kids[i];
    if (!child->activeSelf()) continue;
    auto* r = child->getComponent<RectTransform>();
    if (!r) continue;
    if (auto* le = child->getComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    visit(*r, childSize(*r));
  }
}

// -------------------------------------------------------------------------------- grid

void GridLayoutGroup::gridShape(int n, Rect inner, int& columns, int& rows) const {
  // A fixed count overrides startAxis, and the other dimension rounds up to hold every child: 7
  // children in 3 columns need (7 + 2) / 3 = 3 rows.
  int count = std::max(1, constraintCount);
  columns = rows = 1;
  if (n <= 0) return;
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else if (startAxis == Axis::Horizontal) {
    // The last column has no gap after it, so one spacing is added first: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small constant keeps an exact fit from rounding
    // down.
    columns = std::max(
        1, static_cast<int>(std::floor((inner.width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = (n + columns - 1) / columns;
  } else {
    rows = std::max(
        1, static_cast<int>(std::floor((inner.height + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    columns = (n + rows - 1) / rows;
  }
}

Vec2 GridLayoutGroup::preferredSize() const {
  int n = 0;
  forChildren([&](RectTransform&, Vec2) { ++n; });
  int columns, rows;
  Rect inner{0, 0, 0, 0};
  if (auto* self = object().getComponent<RectTransform>()) {
    Rect r = self->rect();
    // A flexible grid takes its shape from the current rectangle, so fitting the width trims it to
    // whole columns: 350 with cells of 100 and no gaps or padding becomes 300.
    inner = {0, 0, r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  }
  gridShape(n, inner, columns, rows);
  // gridShape reports one by one for an empty grid; zero leaves just the padding.
  if (n == 0) columns = rows = 0;
  auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
  return {span(columns, cellSize.x, spacing.x) + padding.left + padding.right,
          span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::place(Rect inner) {
  int n = 0;
  forChildren([&](RectTransform&, Vec2) { ++n; });
  if (n == 0) return;
  int columns, rows;
  gridShape(n, inner, columns, rows);
  Vec2 align = alignmentFactors(childAlignment);
  float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
  float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  float x0 = inner.x + std::max(0.0f, inner.width - usedW) * align.x;
  float y0 = inner.y + std::max(0.0f, inner.height - usedH) * align.y;
  int i = 0;
  forChildren([&](RectTransform& r, Vec2) {
    // With three columns, index 5 lands in column 2, row 1; filling downwards with three rows puts
    // it in column 1, row 2.
    int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    setChild(r, x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize, true,
             true);
    ++i;
  });
}

}  // namespace engine
