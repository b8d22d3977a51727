// Every text of every built screen fits its rectangle in each of the six languages. The game is
// booted in the language, each screen and dialog with a template is opened from the menu and
// drawn offscreen at the device's screen size, and each text it draws is laid out as the drawing
// lays it out (best fit included): it must stay inside its rectangle with no word broken.
// What is drawn beside a text (notification dots, icons) stays outside its rectangle. Screens and texts added
// later are checked without touching this test.
#include <gtest/gtest.h>

#include <algorithm>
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
constexpr Sheet kSheets[] = {{"English", "English"}, {"Japanese", "Japan"},     {"Portuguese", "BDN"},
                             {"Spanish", "TBN"},     {"Thai", "ThaiLan"},       {"Vietnamese", "VietNam"}};

bool within(const engine::SceneObject* o, const engine::SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

bool overlaps(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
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
    ASSERT_NE(root, nullptr) << why;

    engine::window::OffscreenRenderer out;
    std::string error;
    ASSERT_TRUE(out.open(game.engine.app().screenWidth, game.engine.app().screenHeight, error)) << error;
    if (!out.text().isOpen()) GTEST_SKIP() << "the main font is not installed";
    out.draw(game.engine);

    std::vector<engine::UiDrawItem> items;
    engine::UiSystem::of(game.engine).collectDrawList(items);
    const float height = static_cast<float>(out.height());
    std::vector<const engine::Text*> texts;
    for (const auto& item : items) {
      if (!item.graphic || item.graphic->kind() != engine::GraphicKind::Text) continue;
      const auto& t = static_cast<const engine::Text&>(*item.graphic);
      if (t.text().empty() || item.color.a <= 0.01f || !within(&t.object(), root)) continue;
      texts.push_back(&t);
      const engine::window::TextFit fit = engine::window::fitUiText(out.text(), item, height);
      const engine::window::RectF box = engine::window::toDrawing(item.corners, height).bounds();
      std::ostringstream where;
      where << t.object().path() << " \"" << t.text() << "\" in " << box.w << "x" << box.h << " px: " << fit.size.x
            << "x" << fit.size.y << " at size " << fit.fontSize << (t.bestFit ? " (best fit)" : "");
      EXPECT_FALSE(fit.brokeWord) << "breaks a word: " << where.str();
      EXPECT_TRUE(fit.brokeWord || fit.fits) << "leaves its rectangle: " << where.str();
    }
    // What is drawn beside a text (a notification dot, an icon, a "+", another text) keeps out
    // of its rectangle; a background behind the whole text may hold it.
    // A coach mark's hand lies over the control it points at on purpose.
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
        const engine::Rect other = engine::rectOf(*sibling).worldRect();
        const bool behind = other.x <= own.x && other.y <= own.y && other.x + other.width >= own.x + own.width &&
                            other.y + other.height >= own.y + own.height;
        EXPECT_FALSE(!behind && overlaps(other, own)) << sibling->path() << " covers part of the rectangle of "
                                                      << t->object().path() << " \"" << t->text() << "\"";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltScreens, TextsFit, ::testing::ValuesIn(testsupport::builtScreens()),
                         [](const ::testing::TestParamInfo<BuiltScreen>& info) { return info.param.label(); });

}  // namespace
