/*
 * Checks the flat list of draw items that the UI system collects from canvases: its order, and
 * each item's colour, clip rectangle, corners and scale. The tests build small hierarchies,
 * collect into a vector and compare the object names joined in draw order. An item refers either
 * to a graphic or, when the caller passes a filter, to another component that the filter accepts.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {
using engine::Rect;
using engine::Vec2;
using testsupport::makeBox;
using testsupport::makeCanvas;

// Takes the name from the graphic when there is one and from the other component otherwise, so
// mixed lists can be compared as a single string.
std::string names(const std::vector<engine::UiDrawItem>& items) {
  std::string out;
  for (const auto& i : items)
    out += (out.empty() ? "" : " ") + (i.graphic ? i.graphic->object() : i.other->object()).name();
  return out;
}

TEST(UiDrawList, OrderAlphaAndClipping) {
  engine::Engine e;
  auto& top = makeCanvas(e, "Top", 10);  // made first, drawn last
  auto& bottom = makeCanvas(e, "Bottom", 0);
  makeBox(e, top, "Dialog", {0, 0}, {100, 100}).addComponent<engine::Image>();

  auto& panel = makeBox(e, bottom, "Panel", {0, 0}, {400, 200});
  panel.addComponent<engine::Image>().sprite = "ui/panel";
  panel.addComponent<engine::CanvasGroup>().alpha = 0.5f;
  panel.addComponent<engine::Mask>();
  auto& row = makeBox(e, panel, "Row", {200, 0}, {200, 50});  // half outside the panel
  row.addComponent<engine::Image>().color = {1, 0, 0, 0.8f};
  // Disabled, so it must be missing from the expected names.
  makeBox(e, panel, "Hidden", {0, 0}, {10, 10}).addComponent<engine::Image>().setEnabled(false);
  makeBox(e, panel, "Label", {0, 0}, {100, 30}).addComponent<engine::Text>().setText("<b>Go</b>");

  std::vector<engine::UiDrawItem> items;
  engine::UiSystem::of(e).collectDrawList(items);
  ASSERT_EQ(names(items), "Panel Row Label Dialog");
  // The group's alpha of 0.5 scales the panel's own opaque colour, and it also reaches the
  // children: the row's 0.8 becomes 0.4.
  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
  // The mask clips what is below the panel, not the panel's own graphic.
  EXPECT_FALSE(items[0].clipped);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
  EXPECT_TRUE(items[1].clipped);
  // The panel is centred on a 1920 x 1080 screen: 960 - 200 = 760 and 540 - 100 = 440.
  EXPECT_EQ(items[1].clip, (Rect{760, 440, 400, 200}));
  // The row's centre is 200 to the right, at (1160, 540), so it spans 1060 to 1260 and 515 to 565.
  // The corners keep the full size although the clip ends at x = 1160; cutting is left to whoever
  // draws the item.
  EXPECT_EQ(items[1].corners[0], (Vec2{1060, 515}));
  EXPECT_EQ(items[1].corners[2], (Vec2{1260, 565}));
  EXPECT_EQ(items[2].graphic->kind(), engine::GraphicKind::Text);
  EXPECT_EQ(items[3].canvas, top.getComponent<engine::Canvas>());

  // A scaled canvas: canvas units become pixels through the scale factor.
  auto& scaled = makeCanvas(e, "Scaled", 20);
  auto& canvas = *scaled.getComponent<engine::Canvas>();
  // Half the screen in both directions, so the scale is 2 and the 100-unit icon covers 200 pixels,
  // 100 to each side of the centre.
  canvas.referenceResolution = {960, 540};
  makeBox(e, scaled, "Icon", {0, 0}, {100, 100}).addComponent<engine::Image>();
  // Reuses the vector from the first call. The new canvas has the highest order, so its icon has
  // to be last.
  engine::UiSystem::of(e).collectDrawList(items);
  ASSERT_EQ(items.back().graphic->object().name(), "Icon");
  EXPECT_FLOAT_EQ(items.back().scale, 2);
  EXPECT_EQ(items.back().corners[0], (Vec2{960 - 100, 540 - 100}));
}
// A component a renderer draws itself (the window's fighters on a canvas).
struct Figure : engine::Component {};

TEST(UiDrawList, OtherDrawnComponentsComeInTheirPlaceInTheOrder) {
  engine::Engine e;
  auto& canvas = makeCanvas(e, "Canvas", 0);
  makeBox(e, canvas, "Back", {0, 0}, {400, 300}).addComponent<engine::Image>();
  auto& stage = makeBox(e, canvas, "Stage", {0, 0}, {200, 300});
  stage.addComponent<Figure>();
  stage.addComponent<engine::CanvasGroup>().alpha = 0.5f;
  makeBox(e, stage, "Name", {0, -120}, {200, 30}).addComponent<engine::Text>().setText("Hero");
  makeBox(e, canvas, "Front", {0, -140}, {400, 40}).addComponent<engine::Image>();
  // The filter below would accept its type, so its absence from the list shows that disabled
  // components are left out before or regardless of the filter.
  makeBox(e, canvas, "Off", {0, 0}, {10, 10}).addComponent<Figure>().setEnabled(false);

  std::vector<engine::UiDrawItem> items;
  auto& ui = engine::UiSystem::of(e);
  ui.collectDrawList(items);
  EXPECT_EQ(names(items), "Back Name Front");  // asked for nothing else
  // The stage has no graphic of its own. The filter gives it an item at its place in the
  // hierarchy, after Back and before its child Name, and the exact match shows that the earlier
  // contents of the vector were replaced.
  ui.collectDrawList(items,
                     [](const engine::Component& c) { return dynamic_cast<const Figure*>(&c) != nullptr; });
  ASSERT_EQ(names(items), "Back Stage Name Front");
  EXPECT_EQ(items[1].graphic, nullptr);
  EXPECT_EQ(items[1].other, stage.getComponent<Figure>());
  // The group's alpha applies to items without a graphic as well, so a renderer can fade them
  // along with the rest.
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_EQ(items[0].other, nullptr);
}
}  // namespace
