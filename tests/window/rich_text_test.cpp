/*
 * Checks how marked-up text is cut into runs that carry their own size and colour, and that
 * decoding UTF-8 stays within the string. Tags that cannot be understood must come back as
 * ordinary text.
 */
#include "engine/window/rich_text.h"

#include <gtest/gtest.h>

namespace {

using engine::window::parseRichText;

TEST(RichText, TagsSplitRunsAndUnknownTagsStayVisible) {
  struct Case {
    const char* text;
    std::vector<std::string> runs;
  };
  for (const Case& c : std::vector<Case>{
           {"plain", {"plain"}},
           {"a <color=#ff0000>red</color> b", {"a ", "red", " b"}},
           {"<size=40>big<color=yellow>gold</color></size>", {"big", "gold"}},
           {"x < y and <unknown>tag", {"x < y and <unknown>tag"}},
           {"<color=#zzz>bad</color>", {"<color=#zzz>bad</color>"}},
           {"open <b>bold", {"open ", "bold"}},
           {"unclosed <color=red", {"unclosed <color=red"}},
       }) {
    auto runs = parseRichText(c.text);
    std::vector<std::string> texts;
    for (const auto& r : runs) texts.push_back(r.text);
    EXPECT_EQ(texts, c.runs) << c.text;
  }
  // Closing the colour returns to the enclosing style: "x" keeps size 40 but has no colour, and
  // "y" has neither. The alpha digits 80 are 128 of 255.
  auto runs = parseRichText("<size=40>big<color=#00ff0080>g</color>x</size>y");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].size, 40.0f);
  EXPECT_EQ(runs[1].size, 40.0f);
  EXPECT_NEAR(runs[1].color->a, 128 / 255.0, 1e-3);
  EXPECT_FALSE(runs[2].color);
  EXPECT_FALSE(runs[3].size);
}

TEST(RichText, BrokenUtf8NeverReadsPastTheEnd) {
  // The lead byte promises three bytes but two remain; the index must still advance, or the loop
  // would never end.
  std::string s = "a\xE0\xB8";  // a Thai letter cut short
  size_t i = 0;
  std::vector<char32_t> cps;
  while (i < s.size()) cps.push_back(engine::window::nextCodePoint(s, i));
  EXPECT_EQ(cps.front(), U'a');
  EXPECT_EQ(i, s.size());
  std::string thai = "\xE0\xB8\x81";  // U+0E01
  i = 0;
  EXPECT_EQ(engine::window::nextCodePoint(thai, i), U'\u0E01');
}

}  // namespace
