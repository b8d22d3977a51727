/*
 * Checks a recycling list and a snapping carousel on a fixture canvas, with the engine stepped by
 * hand a sixtieth of a second at a time. The list pulls its row count, row sizes and filled views
 * from a source; its test scrolls, jumps and reloads, then compares the data indices on show with
 * the number of views ever created. The carousel gets pointer input or an index, and its selection
 * events are collected to show that one move reports one change.
 */
#include "engine/ui/scroll_lists.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {
using engine::Vec2;
using testsupport::makeBox;
using testsupport::makeCanvas;

struct Rows : engine::RecyclingListSource {
  int count = 100;
  int asked = 0;
  int numberOfCells(engine::RecyclingList&) override { return count; }
  float cellSize(engine::RecyclingList&, int) override { return 50; }
  engine::RecyclingCell* cellView(engine::RecyclingList& list, int index) override {
    ++asked;
    auto& cell = list.dequeueCell("row", [](engine::SceneObject& content) -> engine::RecyclingCell& {
      auto& o = content.engine().createObject("Row", &content);
      o.addComponent<engine::Text>();
      return o.addComponent<engine::RecyclingCell>();
    });
    // A reused view still holds the text of the row it showed before, so the text is set on every
    // request and not in the factory, which runs only for a new view.
    cell.getComponent<engine::Text>()->setText("row " + std::to_string(index));
    return &cell;
  }
};

std::set<int> shownIndices(const engine::RecyclingList& list) {
  std::set<int> out;
  for (const auto& c : list.activeCells()) out.insert(c->dataIndex);
  return out;
}

TEST(RecyclingList, ReusesCellViewsAsItScrolls) {
  engine::Engine e;
  auto& canvas = makeCanvas(e, "Canvas");
  auto& view = makeBox(e, canvas, "List", {0, 0}, {300, 200});
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.content = &engine::rectOf(e.createObject("Content", &view));
  auto& list = view.addComponent<engine::RecyclingList>();
  Rows rows;
  list.source = &rows;
  list.reloadData();

  EXPECT_EQ(shownIndices(list), (std::set<int>{0, 1, 2, 3}));  // 200 of 50-unit rows
  EXPECT_FLOAT_EQ(scroll.content->height(), 5000);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);  // at the top
  EXPECT_EQ(list.activeCells()[0]->getComponent<engine::Text>()->text(), "row 0");

  // Scroll 125 units down: rows 2..6 show; the two that left were reused for the new ones.
  scroll.content->setAnchoredPosition({0, 125});
  e.step(1.0 / 60);
  // The view now covers 125 to 325 of the content: row 2 spans 100 to 150 and row 6 spans 300 to
  // 350, so both show in part. Three rows came in and two views were free, so one more was made: 4
  // + 1 = 5.
  EXPECT_EQ(shownIndices(list), (std::set<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(list.cellsCreated(), 5);

  // Far down the list, still no more cells than fit in the view.
  list.jumpToDataIndex(80);
  // A jump takes effect without a step. Row 80 starts at 80 * 50 = 4000, right at the view's top
  // edge, so exactly four rows fit.
  EXPECT_EQ(shownIndices(list), (std::set<int>{80, 81, 82, 83}));
  EXPECT_EQ(list.cellsCreated(), 5);
  for (const auto& c : list.activeCells())
    EXPECT_EQ(c->getComponent<engine::Text>()->text(), "row " + std::to_string(c->dataIndex));

  // Reloading asks again and goes back to the top.
  rows.count = 2;
  list.reloadData();
  EXPECT_EQ(shownIndices(list), (std::set<int>{0, 1}));
  EXPECT_EQ(list.cellsCreated(), 5);
}

struct CarouselScene {
  engine::Engine e;
  engine::SnapCarousel* carousel;
  std::vector<engine::SceneObject*> changes;
  CarouselScene() {
    auto& canvas = makeCanvas(e, "Canvas");
    auto& viewport = makeBox(e, canvas, "Carousel", {0, 0}, {600, 300});
    viewport.addComponent<engine::Image>();
    auto& content = makeBox(e, viewport, "Content", {0, 0}, {1000, 300});
    // Five 200-wide cards, centred at 0, 200, … 800 of the content's own space.
    for (int i = 0; i < 5; ++i)
      makeBox(e, content, "Card" + std::to_string(i), {-500 + 100 + 200.0f * i, 0}, {200, 300});
    carousel = &viewport.addComponent<engine::SnapCarousel>();
    carousel->content = &engine::rectOf(content);
    // The listener captures this, so the scene must stay where it was built.
    carousel->onSelectionChanged.add([this](engine::SceneObject* o) { changes.push_back(o); });
    // Starts at rest on card 0. Whatever this first placement reports is dropped, so changes holds
    // only a test's own moves.
    carousel->scrollToIndex(0, false);
    changes.clear();
    engine::UiSystem::of(e);
  }
};

TEST(SnapCarousel, SnapsToTheNearestItemAfterADrag) {
  CarouselScene s;
  EXPECT_EQ(s.carousel->currentSelectedIndex(), 0);
  // Drag 260 pixels to the left: card 1 is nearest the middle on release.
  auto& in = engine::Input::of(s.e);
  in.setPointer(testsupport::screenAt({0, 0}), true);
  s.e.step(1.0 / 60);
  in.movePointer(testsupport::screenAt({-130, 0}));
  s.e.step(1.0 / 60);
  in.setPointer(testsupport::screenAt({-260, 0}), false);
  s.e.step(1.0 / 60);
  EXPECT_TRUE(s.carousel->isMoving());
  // Card centres are 200 apart: after 260 pixels card 1 is 60 from the middle and card 2 is 140
  // away.
  EXPECT_EQ(s.carousel->currentSelectedIndex(), 1);
  ASSERT_EQ(s.changes.size(), 1u);
  EXPECT_EQ(s.changes[0]->name(), "Card1");
  // At most 120 steps, or two seconds, so a carousel that never settles fails the next check and
  // does not hang the test.
  for (int i = 0; i < 120 && s.carousel->isMoving(); ++i) s.e.step(1.0 / 60);
  EXPECT_FALSE(s.carousel->isMoving());
  // Card 1's centre now sits in the middle of the carousel.
  EXPECT_NEAR(s.carousel->selectedItem()->transform().position().x, 960, 0.01);
}

TEST(SnapCarousel, ScrollToIndexSelectsAtOnceAndArrives) {
  CarouselScene s;
  s.carousel->scrollToIndex(3);
  EXPECT_EQ(s.carousel->currentSelectedIndex(), 3);
  EXPECT_TRUE(s.carousel->isMoving());
  ASSERT_EQ(s.changes.size(), 1u);  // not once per card passed
  for (int i = 0; i < 120 && s.carousel->isMoving(); ++i) s.e.step(1.0 / 60);
  EXPECT_NEAR(s.carousel->selectedItem()->transform().position().x, 960, 0.01);
  s.carousel->scrollToIndex(99, false);  // clamped to the last card
  EXPECT_EQ(s.carousel->currentSelectedIndex(), 4);
  EXPECT_FALSE(s.carousel->isMoving());
}
}  // namespace
