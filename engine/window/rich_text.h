#pragma once
// Rich-text tags as the UI texts keep them: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red>,
// <size=N> (font pixels), <b>, <i>, and their closing tags. Tags nest; an unknown or malformed
// tag is shown as it was written, so a stray '<' never eats text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine::window {

struct TextRun {
  std::string text;
  std::optional<Color> color;  ///< none: the text's own colour
  std::optional<float> size;   ///< none: the text's own size
  bool bold = false;
};

/// Splits a text into runs of the same style; adjacent runs always differ in style.
std::vector<TextRun> parseRichText(std::string_view text);
/// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", …).
std::optional<Color> parseColor(std::string_view text);
/// The next code point of UTF-8 text at i, advancing i; U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view text, size_t& i);

}  // namespace engine::window
