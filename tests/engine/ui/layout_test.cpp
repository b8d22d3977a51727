#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {
using engine::Rect;
using engine::Vec2;
using testsupport::makeBox;
using testsupport::makeCanvas;

// Rectangles of the children in the group's local space (its pivot at the origin).
std::vector<Rect> childRects(engine::SceneObject& group) {
  std::vector<Rect> out;
  for (auto* c : group.children()) {
    auto* r = c->getComponent<engine::RectTransform>();
    Rect local = r->rect();
    Vec2 at = c->transform().localPosition().xy();
    out.push_back({at.x + local.x, at.y + local.y, local.width, local.height});
  }
  return out;
}

TEST(RectTransform, AnchorsFollowTheParentAndOffsetsRoundTrip) {
  engine::Engine e;
  auto& canvas = makeCanvas(e, "Canvas");
  auto& panel = makeBox(e, canvas, "Panel", {0, 0}, {400, 200});
  auto& bar = e.createObject("Bar", &panel);
  auto& r = engine::rectOf(bar);
  r.setAnchors({0, 1}, {1, 1});  // stretched along the top edge
  r.setPivot({0.5f, 1});
  r.setSizeDelta({-20, 30});
  r.setAnchoredPosition({0, -5});
  EXPECT_FLOAT_EQ(r.width(), 380);
  EXPECT_FLOAT_EQ(r.height(), 30);
  EXPECT_EQ(r.offsetMin(), (Vec2{10, -35}));
  EXPECT_EQ(r.offsetMax(), (Vec2{-10, -5}));
  EXPECT_EQ(r.worldRect(), (Rect{960 - 190, 540 + 100 - 35, 380, 30}));

  // The parent grows: the bar stays on its top edge with the same offsets.
  engine::rectOf(panel).setSizeDelta({600, 400});
  EXPECT_FLOAT_EQ(r.width(), 580);
  EXPECT_EQ(r.anchoredPosition(), (Vec2{0, -5}));
  EXPECT_EQ(r.worldRect(), (Rect{960 - 290, 540 + 200 - 35, 580, 30}));

  r.setOffsetMin({0, -50});
  EXPECT_EQ(r.offsetMin(), (Vec2{0, -50}));
  EXPECT_EQ(r.offsetMax(), (Vec2{-10, -5}));

  // World position and anchored position convert both ways.
  Vec2 ap = r.anchoredPositionFromWorld({960, 700, 0});
  EXPECT_EQ(r.worldFromAnchoredPosition(ap).xy(), (Vec2{960, 700}));
}

TEST(Layout, GroupsPlaceTheirChildren) {
  engine::Engine e;
  auto& canvas = makeCanvas(e, "Canvas");

  auto& row = makeBox(e, canvas, "Row", {0, 0}, {500, 100});
  auto& h = row.addComponent<engine::HorizontalLayoutGroup>();
  h.spacing = 10;
  h.padding = {5, 5, 5, 5};
  for (int i = 0; i < 3; ++i) makeBox(e, row, "C" + std::to_string(i), {0, 0}, {50 + 10.0f * i, 40});
  makeBox(e, row, "Off", {0, 0}, {50, 50}).setActive(false);  // inactive children take no room
  h.layoutNow();
  // Left edge -250 + padding 5; widths 50, 60, 70 with 10 between; tops at 50 - 5.
  auto rects = childRects(row);
  EXPECT_EQ(rects[0], (Rect{-245, 5, 50, 40}));
  EXPECT_EQ(rects[1], (Rect{-185, 5, 60, 40}));
  EXPECT_EQ(rects[2], (Rect{-115, 5, 70, 40}));
  EXPECT_EQ(h.preferredSize(), (Vec2{5 + 50 + 10 + 60 + 10 + 70 + 5, 50}));

  auto& column = makeBox(e, canvas, "Column", {0, 0}, {200, 300});
  auto& v = column.addComponent<engine::VerticalLayoutGroup>();
  v.spacing = 4;
  v.childAlignment = engine::TextAlignment::UpperCenter;
  v.childControlWidth = v.childForceExpandWidth = true;
  for (int i = 0; i < 2; ++i) makeBox(e, column, "R" + std::to_string(i), {0, 0}, {80, 30});
  v.layoutNow();
  rects = childRects(column);
  EXPECT_EQ(rects[0], (Rect{-100, 120, 200, 30}));  // widened to the column
  EXPECT_EQ(rects[1], (Rect{-100, 86, 200, 30}));

  auto& grid = makeBox(e, canvas, "Grid", {0, 0}, {330, 300});
  auto& g = grid.addComponent<engine::GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 20};
  for (int i = 0; i < 5; ++i) makeBox(e, grid, "G" + std::to_string(i), {0, 0}, {1, 1});
  g.layoutNow();
  rects = childRects(grid);
  // Three columns fit in 330; the fourth cell starts the second row.
  EXPECT_EQ(rects[2], (Rect{-165 + 220, 100, 100, 50}));
  EXPECT_EQ(rects[3], (Rect{-165, 30, 100, 50}));

  // A fitter makes the content as tall as its rows, and the rows start at its new top.
  auto& list = makeBox(e, canvas, "List", {0, 0}, {100, 10});
  auto& lv = list.addComponent<engine::VerticalLayoutGroup>();
  list.addComponent<engine::ContentSizeFitter>().fitHeight = true;
  for (int i = 0; i < 4; ++i) makeBox(e, list, "L" + std::to_string(i), {0, 0}, {100, 25});
  lv.layoutNow();
  EXPECT_FLOAT_EQ(engine::rectOf(list).height(), 100);
  EXPECT_EQ(childRects(list)[0], (Rect{-50, 25, 100, 25}));
}
}  // namespace
