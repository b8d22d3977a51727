// Text layout with the real fonts, offscreen: where lines break in the six languages, one
// baseline across fonts, and best fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen.h"
#include "engine/window/rich_text.h"
#include "engine/window/text.h"
#include "engine/window/text_breaks.h"

namespace {

using engine::window::OffscreenRenderer;
using engine::window::RectF;
using engine::window::TextLayout;
using engine::window::TextRenderer;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(screen.open(400, 200, error)) << error;
    if (!text().isOpen()) GTEST_SKIP() << "the main font is not installed";
  }
  TextRenderer& text() { return screen.text(); }
  static TextLayout at(float size) {
    TextLayout l;
    l.size = size;
    return l;
  }
  float width(const std::string& s, float size = 24) { return text().measure(s, 0, at(size)).x; }
  OffscreenRenderer screen;
};

TEST(TextBreaks, LinesMayStartAfterSpacesBetweenThaiWordsAndJapanesePhrases) {
  struct Case {
    const char32_t* text;
    std::vector<size_t> starts;  ///< code points where a line may begin
  } cases[] = {
      {U"Fragmentos de héroe", {11, 14}},
      {U"ไม่มีโฆษณา", {5}},        // "no" | "ads"
      {U"อัญมณี", {}},             // one word: gems
      {U"ファイター追加", {5}},  // fighter | add
      {U"ヒーローパック", {}},   // one phrase
      {U"line\nnext", {}},       // a break the caller makes itself
  };
  for (const auto& c : cases) {
    const std::u32string_view text(c.text);
    const auto breaks = engine::window::findBreaks(text);
    std::vector<size_t> starts;
    for (size_t i = 0; i < breaks.lineStart.size(); ++i)
      if (breaks.lineStart[i] && text[i - 1] != U'\n') starts.push_back(i);
    EXPECT_EQ(starts, c.starts);
  }
  // Thai vowels and tone marks belong to the letter before them.
  const auto thai = engine::window::findBreaks(U"ไม่มี");
  EXPECT_EQ(thai.characterStart, (std::vector<bool>{true, true, false, true, false}));
}

// Wrapped lines break only where a line may begin; a word that fits no line is the only one
// broken, and it is reported.
TEST_F(TextLayoutTest, WrapsBetweenWordsInEveryScriptAndReportsAWordThatCannotFit) {
  struct Case {
    const char* text;
    const char* widest;  ///< the part the box is made to fit
    std::vector<std::string> lines;
  } cases[] = {
      {"Fragmentos de héroe", "Fragmentos", {"Fragmentos", "de héroe"}},
      {"Không Quảng Cáo", "Không Quảng", {"Không Quảng", "Cáo"}},
      {"+30 ด้วย 50 อัญมณี", "+30 ด้วย 50", {"+30 ด้วย 50", "อัญมณี"}},
      {"ไม่มีโฆษณา", "โฆษณา", {"ไม่มี", "โฆษณา"}},
      {"ファイター追加", "ファイター", {"ファイター", "追加"}},
  };
  for (const auto& c : cases) {
    const float box = width(c.widest) + 2;
    EXPECT_EQ(text().lineTexts(c.text, box, at(24)), c.lines) << c.text;
    EXPECT_FALSE(text().fit(c.text, {0, 0, box, 200}, at(24)).brokeWord) << c.text;
  }
  // No break point at all: the word breaks, between letters, and says so.
  const std::string word = "อัญมณี";
  const auto lines = text().lineTexts(word, width(word) * 0.6f, at(24));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0] + lines[1], word);
  // ...and never between a letter and its marks.
  size_t split = 0;
  for (size_t i = 0; i < lines[0].size();) split += (engine::window::nextCodePoint(lines[0], i), 1);
  EXPECT_TRUE(engine::window::findBreaks(U"อัญมณี").characterStart[split]) << lines[0] << " | " << lines[1];
  EXPECT_TRUE(text().fit(word, {0, 0, width(word) * 0.6f, 200}, at(24)).brokeWord);
}

// Best fit shrinks until the text fits its box, as large as it can; a text that fits keeps its
// size, and one that fits at no size stops at the minimum.
TEST_F(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFits) {
  TextLayout l = at(28);
  l.bestFit = true;
  l.minSize = 12;
  const RectF button{0, 0, 110, 40};

  const auto shrunk = text().fit("ヒーローパック", button, l);
  EXPECT_TRUE(shrunk.fits);
  EXPECT_LT(shrunk.fontSize, 28);
  EXPECT_GE(shrunk.fontSize, 12);
  TextLayout bigger = l;
  bigger.size = shrunk.fontSize + 1;
  bigger.bestFit = false;
  EXPECT_FALSE(text().fit("ヒーローパック", button, bigger).fits) << "one size up would not fit";

  EXPECT_EQ(text().fit("OK", button, l).fontSize, 28);
  const auto tooLong = text().fit("Không Quảng Cáo Không Quảng Cáo Không Quảng Cáo", {0, 0, 60, 20}, l);
  EXPECT_EQ(tooLong.fontSize, 12);
  EXPECT_FALSE(tooLong.fits);
}

// Glyphs of the Japanese font sit on the line's baseline with the main font's: a full-width digit
// ends where a Latin digit does.
TEST_F(TextLayoutTest, RunsOfDifferentFontsShareOneBaseline) {
  if (text().faceFor(U'５') != 2 || text().faceFor(U'5') != 0)
    GTEST_SKIP() << "the Japanese font is not installed";
  auto inkBottom = [this](const char* s) {
    screen.drawer().afterDraw = [&](engine::window::Painter& painter, TextRenderer& t, int, int) {
      t.draw(painter, s, {10, 10, 380, 100}, at(48));
    };
    engine::Engine e;
    screen.draw(e);
    const auto pixels = screen.pixels();
    int bottom = -1;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x)
        if ((pixels[static_cast<size_t>(y * screen.width() + x)] & 0xFF) > 0x80) bottom = y;
    return bottom;
  };
  const int latin = inkBottom("5");
  const int japanese = inkBottom("５");
  ASSERT_GT(latin, 0);
  EXPECT_NEAR(japanese, latin, 1.5) << "the full-width digit sits off the baseline";
  EXPECT_NEAR(inkBottom("5５"), latin, 1.5);
}

}  // namespace
