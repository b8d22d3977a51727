// Every text of every built screen and battle popup fits its rectangle in each of the six languages. The game
// is booted in the language, each screen and dialog with a template is opened from the menu and drawn
// offscreen at the device's screen size, and each text it draws is laid out as the drawing lays it out (best
// fit included): it must stay inside its rectangle with no word broken. Notification dots stay outside the
// rectangles of the texts beside them, icons off their glyphs. Screens and texts added later are checked
// without touching this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/window/offscreen.h"
#include "engine/window/text.h"
#include "engine/window/ui_drawing.h"
#include "shell/help/coach_marks.h"
#include "support/booted_game.h"

namespace {

using testsupport::BootedGame;
using testsupport::BuiltScreen;

struct Sheet {
  const char* deviceLanguage;
  const char* name;
};
constexpr Sheet kSheets[] = {{"English", "English"}, {"Japanese", "Japan"}, {"Portuguese", "BDN"},
                             {"Spanish", "TBN"},     {"Thai", "ThaiLan"},   {"Vietnamese", "VietNam"}};

bool within(const engine::SceneObject* o, const engine::SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

bool overlaps(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(engine::Rect outer, engine::Rect inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

/// Where a laid-out text of this size sits in its box (drawing pixels, y down), as a rectangle in
/// screen pixels with y up.
engine::Rect inkedBox(engine::TextAlignment a, engine::window::RectF box, engine::Vec2 size,
                      float screenHeight) {
  const int column = static_cast<int>(a) % 3,
            row = static_cast<int>(a) / 3;  // left/centre/right, upper/middle/lower
  const float x = box.x + (box.w - size.x) * 0.5f * static_cast<float>(column);
  const float y = box.y + (box.h - size.y) * 0.5f * static_cast<float>(row);
  return {x, screenHeight - y - size.y, size.x, size.y};
}

class TextsFit : public ::testing::TestWithParam<BuiltScreen> {};

TEST_P(TextsFit, InEverySheetNoTextLeavesItsRectangleOrBreaksAWord) {
  const BuiltScreen& screen = GetParam();
  for (const Sheet& sheet : kSheets) {
    SCOPED_TRACE(sheet.name);
    BootedGame game(sheet.deviceLanguage, screen.armed);
    ASSERT_TRUE(game.reachMenu());
    std::string why;
    engine::SceneObject* root = game.openScreen(screen, why);
    if (!root && game.declined) GTEST_SKIP() << screen.name << ": " << why;
    ASSERT_NE(root, nullptr) << why;

    engine::window::OffscreenRenderer out;
    std::string error;
    ASSERT_TRUE(out.open(game.engine.app().screenWidth, game.engine.app().screenHeight, error)) << error;
    if (!out.text().isOpen()) GTEST_SKIP() << "the main font is not installed";
    out.draw(game.engine);

    std::vector<engine::UiDrawItem> items;
    engine::UiSystem::of(game.engine).collectDrawList(items);
    const float height = static_cast<float>(out.height());
    // Each text drawn, with where its glyphs fall (screen pixels, y up, as rectangles are).
    std::map<const engine::SceneObject*, engine::Rect> inked;
    std::vector<const engine::Text*> texts;
    for (const auto& item : items) {
      if (!item.graphic || item.graphic->kind() != engine::GraphicKind::Text) continue;
      const auto& t = static_cast<const engine::Text&>(*item.graphic);
      if (t.text().empty() || item.color.a <= 0.01f || !within(&t.object(), root)) continue;
      texts.push_back(&t);
      const engine::window::TextFit fit = engine::window::fitUiText(out.text(), item, height);
      const engine::window::RectF box = engine::window::toDrawing(item.corners, height).bounds();
      inked[&t.object()] = inkedBox(t.alignment, box, fit.size, height);
      std::ostringstream where;
      where << t.object().path() << " \"" << t.text() << "\" in " << box.w << "x" << box.h
            << " px: " << fit.size.x << "x" << fit.size.y << " at size " << fit.fontSize
            << (t.bestFit ? " (best fit)" : "");
      EXPECT_FALSE(fit.brokeWord) << "breaks a word: " << where.str();
      EXPECT_TRUE(fit.brokeWord || fit.fits) << "leaves its rectangle: " << where.str();
    }
    // Beside a text: a notification dot ("...Note") keeps out of the text's rectangle; anything
    // else drawn there (an icon, a "+", a lock, another text) keeps off its glyphs. A background
    // behind the whole text may hold it, and a coach mark's hand lies over its control on purpose.
    std::vector<const engine::SceneObject*> hands;
    for (const auto* mark : game.engine.findAll<shell::TutorialView1>())
      for (const auto& hand : mark->tfhands) hands.push_back(hand.get());
    for (const engine::Text* t : texts) {
      engine::SceneObject* parent = t->object().parent();
      if (!parent) continue;
      const engine::Rect own = engine::rectOf(t->object()).worldRect();
      for (engine::SceneObject* sibling : parent->children()) {
        if (sibling == &t->object() || !sibling->activeInHierarchy()) continue;
        if (std::find(hands.begin(), hands.end(), sibling) != hands.end()) continue;
        if (!sibling->getComponent<engine::Image>() && !sibling->getComponent<engine::Text>()) continue;
        const auto ink = inked.find(sibling);
        const engine::Rect other = ink != inked.end() ? ink->second : engine::rectOf(*sibling).worldRect();
        const std::string& name = sibling->name();
        const bool dot = name.size() >= 4 && name.compare(name.size() - 4, 4, "Note") == 0;
        if (dot) {
          EXPECT_FALSE(overlaps(other, own))
              << sibling->path() << " covers the rectangle of " << t->object().path();
          continue;
        }
        if (contains(other, own)) continue;
        EXPECT_FALSE(overlaps(other, inked[&t->object()]))
            << sibling->path() << " covers the text of " << t->object().path() << " \"" << t->text() << "\"";
      }
    }
  }
}

std::string screenLabel(const ::testing::TestParamInfo<BuiltScreen>& info) {
  return info.param.label();
}

INSTANTIATE_TEST_SUITE_P(BuiltScreens, TextsFit, ::testing::ValuesIn(testsupport::builtScreens()),
                         screenLabel);
INSTANTIATE_TEST_SUITE_P(HudPanels, TextsFit, ::testing::ValuesIn(testsupport::hudPanels()), screenLabel);

}  // namespace
