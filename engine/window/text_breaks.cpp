#include "engine/window/text_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log.h"

namespace engine::window {

namespace {

// Kana and ideographs: Japanese breaks by phrase. Other scripts need no locale of their own
// (ICU's root rules already know Thai words).
bool japanese(char32_t cp) {
  return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xFF66 && cp <= 0xFF9F);
}

enum class Kind { Line, LinePhrase, Character };

// Making an iterator costs far more than using one: one of each kind per thread, kept.
icu::BreakIterator* iterator(Kind kind) {
  thread_local std::unique_ptr<icu::BreakIterator> made[3];
  thread_local bool tried[3] = {false, false, false};
  const int k = static_cast<int>(kind);
  if (!tried[k]) {
    tried[k] = true;
    UErrorCode status = U_ZERO_ERROR;
    if (kind == Kind::Character)
      made[k].reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    else
      made[k].reset(icu::BreakIterator::createLineInstance(
          kind == Kind::LinePhrase ? icu::Locale("ja@lw=phrase") : icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
      made[k].reset();
      log::warning(std::string("text: ICU break rules unavailable (") + u_errorName(status) +
                   "); lines break at spaces only");
    }
  }
  return made[k].get();
}

}  // namespace

BreakPoints findBreaks(std::u32string_view text) {
  BreakPoints out;
  out.lineStart.assign(text.size(), false);
  out.characterStart.assign(text.size(), true);
  if (text.empty()) return out;

  icu::UnicodeString u;
  std::vector<int32_t> unitOf;  // UTF-16 offset of each code point
  unitOf.reserve(text.size() + 1);
  bool anyJapanese = false;
  for (char32_t cp : text) {
    unitOf.push_back(u.length());
    u.append(static_cast<UChar32>(cp));
    anyJapanese = anyJapanese || japanese(cp);
  }
  unitOf.push_back(u.length());
  auto codePointAt = [&](int32_t unit) {
    // Offsets ICU returns are code point boundaries of the text it was given.
    auto it = std::lower_bound(unitOf.begin(), unitOf.end(), unit);
    return static_cast<size_t>(it - unitOf.begin());
  };

  if (icu::BreakIterator* line = iterator(anyJapanese ? Kind::LinePhrase : Kind::Line)) {
    line->setText(u);
    for (int32_t p = line->next(); p != icu::BreakIterator::DONE; p = line->next()) {
      const size_t i = codePointAt(p);
      if (i > 0 && i < text.size()) out.lineStart[i] = true;
    }
  } else {
    for (size_t i = 1; i < text.size(); ++i) out.lineStart[i] = text[i - 1] == U' ';
  }
  if (icu::BreakIterator* chars = iterator(Kind::Character)) {
    out.characterStart.assign(text.size(), false);
    chars->setText(u);
    out.characterStart[0] = true;
    for (int32_t p = chars->next(); p != icu::BreakIterator::DONE; p = chars->next())
      if (size_t i = codePointAt(p); i < text.size()) out.characterStart[i] = true;
  }
  return out;
}

}  // namespace engine::window
