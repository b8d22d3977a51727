/*
 * Turns tagged UI text into runs of one style, and holds the colour and UTF-8 readers used along
 * the way. The run splitter walks the text once and gathers plain bytes in a pending buffer. A tag
 * that changes the style first flushes that buffer as a run, then puts the earlier style on a
 * stack so that the closing tag can bring it back. A tag that is not understood joins the buffer
 * as written.
 */
#include "engine/window/rich_text.h"

#include <cctype>
#include <charconv>

namespace engine::window {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Style {
  std::optional<Color> color;
  std::optional<float> size;
  bool bold = false;
};

enum class TagKind { Color, Size, Bold, Italic };

}  // namespace

std::optional<Color> parseColor(std::string_view t) {
  // One pair of surrounding quotes is dropped, so "red" in quotes reads as red; the size test
  // keeps a lone quote from counting as both ends.
  if (!t.empty() && t.front() == '"' && t.back() == '"' && t.size() >= 2) t = t.substr(1, t.size() - 2);
  if (!t.empty() && t[0] == '#') {
    std::string_view h = t.substr(1);
    for (char c : h)
      if (hexDigit(c) < 0) return std::nullopt;
    // Two hex digits make one channel: 80 is 8 * 16 + 0 = 128, giving 128 / 255, about 0.502.
    auto pair = [&](size_t i) {
      return static_cast<float>(hexDigit(h[i]) * 16 + hexDigit(h[i + 1])) / 255.0f;
    };
    // A single digit runs from 0 to 15, so dividing by 15 makes F exactly 1, just as FF is in the
    // longer forms.
    if (h.size() == 3)
      return Color{static_cast<float>(hexDigit(h[0])) / 15.0f, static_cast<float>(hexDigit(h[1])) / 15.0f,
                   static_cast<float>(hexDigit(h[2])) / 15.0f, 1};
    if (h.size() == 6) return Color{pair(0), pair(2), pair(4), 1};
    if (h.size() == 8) return Color{pair(0), pair(2), pair(4), pair(6)};
    return std::nullopt;
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named names[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},        {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},         {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
  };
  for (const auto& n : names)
    if (n.name == t) return n.color;
  return std::nullopt;
}

// Needs i < s.size(), because the first byte is read unchecked. Each path advances i by at least
// one, so a caller's loop ends even on broken text.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The top bits of the lead byte tell how many bytes follow: 0xE2 >> 4 is 0xE, so two do. A stray
  // continuation byte, or a sequence cut off by the end of the text, gives U+FFFD.
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<size_t>(k));
    // Only the lead byte is skipped here, so the byte that broke the sequence is read again as a
    // possible start.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

std::vector<TextRun> parseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  std::vector<std::pair<TagKind, Style>> stack;  // the style before each open tag
  Style style;
  std::string pending;
  auto emit = [&] {
    if (pending.empty()) return;
    if (!runs.empty() && runs.back().color == style.color && runs.back().size == style.size &&
        runs.back().bold == style.bold) {
      runs.back().text += pending;
    } else {
      runs.push_back({pending, style.color, style.size, style.bold});
    }
    pending.clear();
  };
  // Goes back to the style before the innermost open tag of this kind, dropping tags opened inside
  // it: in <b><size=20>x</b>y the y is neither bold nor sized. With no such tag open it returns
  // false, and the closing tag is shown as text.
  auto close = [&](TagKind kind) {
    for (size_t k = stack.size(); k-- > 0;)
      if (stack[k].first == kind) {
        emit();
        style = stack[k].second;
        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k), stack.end());
        return true;
      }
    return false;
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      pending += text[i++];
      continue;
    }
    size_t end = text.find('>', i);
    if (end == std::string_view::npos) {
      pending += text.substr(i);
      break;
    }
    std::string_view tag = text.substr(i + 1, end - i - 1);
    bool handled = false;
    if (tag == "b" || tag == "i") {
      emit();
      stack.push_back({tag == "b" ? TagKind::Bold : TagKind::Italic, style});
      if (tag == "b") style.bold = true;
      handled = true;
    } else if (tag == "/b") {
      handled = close(TagKind::Bold);
    } else if (tag == "/i") {
      handled = close(TagKind::Italic);
    } else if (tag == "/color") {
      handled = close(TagKind::Color);
    } else if (tag == "/size") {
      handled = close(TagKind::Size);
    } else if (tag.starts_with("color=")) {
      if (auto c = parseColor(tag.substr(6))) {
        emit();
        stack.push_back({TagKind::Color, style});
        style.color = c;
        handled = true;
      }
    } else if (tag.starts_with("size=")) {
      std::string_view v = tag.substr(5);
      float px = 0;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), px);
      // The whole value has to parse, so size=20px is refused, as are 0 and 1000.
      if (ec == std::errc() && ptr == v.data() + v.size() && px > 0 && px < 1000) {
        emit();
        stack.push_back({TagKind::Size, style});
        style.size = px;
        handled = true;
      }
    }
    if (!handled) pending += text.substr(i, end - i + 1);
    i = end + 1;
  }
  emit();
  return runs;
}

}  // namespace engine::window
