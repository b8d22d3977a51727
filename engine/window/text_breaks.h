#pragma once
// Where a line of text may break, from ICU's line-break rules: after spaces, between Thai words
// (ICU's dictionary), between Japanese phrases (ICU's phrase breaking, so "ヒーローパック" stays
// whole), never inside a word when the rules give a break elsewhere. Text is given as code
// points; the answers are per code point.
#include <string_view>
#include <vector>

namespace engine::window {

struct BreakPoints {
  /// lineStart[i]: a line may begin at code point i (never at 0).
  std::vector<bool> lineStart;
  /// characterStart[i]: code point i begins a character as the reader sees it, so a break that
  /// must fall inside a word still keeps a Thai vowel or tone mark with its letter.
  std::vector<bool> characterStart;
};

/// The break points of a text; '\n' is left to the caller (a line always ends there).
BreakPoints findBreaks(std::u32string_view text);

}  // namespace engine::window
