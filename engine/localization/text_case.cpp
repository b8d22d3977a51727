/*
 * Changes the case of UTF-8 text by converting it to ICU's UTF-16 strings, applying the locale's
 * rules there and converting back. The result can differ in length from the input, and the locale
 * matters: "i" becomes "İ" under "tr" but "I" under the root locale.
 */
#include "engine/localization/text_case.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace engine {

namespace {
icu::UnicodeString fromUtf8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}
std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}
icu::Locale localeOf(const std::string& id) {
  return icu::Locale(id.empty() ? "" : id.c_str());
}
}  // namespace

std::string upperCase(std::string_view text, const std::string& locale) {
  icu::UnicodeString s = fromUtf8(text);
  s.toUpper(localeOf(locale));
  return toUtf8(s);
}

std::string lowerCase(std::string_view text, const std::string& locale) {
  icu::UnicodeString s = fromUtf8(text);
  s.toLower(localeOf(locale));
  return toUtf8(s);
}

std::string titleCase(std::string_view text, const std::string& locale) {
  icu::Locale loc = localeOf(locale);
  icu::UnicodeString s = fromUtf8(text);
  s.toLower(loc);
  // ICU calls do nothing when handed a failing status, so it must start as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(loc, status));
  if (U_FAILURE(status)) words.reset();
  s.toTitle(words.get(), loc);  // null: ICU's own word iterator for the locale
  return toUtf8(s);
}

std::string upperFirst(std::string_view text, const std::string& locale) {
  icu::UnicodeString s = fromUtf8(text);
  if (s.isEmpty()) return std::string(text);
  // A character outside the basic plane takes two UTF-16 units; cutting between them would leave
  // broken halves.
  int32_t firstLength = U16_IS_LEAD(s.charAt(0)) && s.length() > 1 ? 2 : 1;
  icu::UnicodeString first(s, 0, firstLength);
  first.toUpper(localeOf(locale));
  return toUtf8(first) + toUtf8(icu::UnicodeString(s, firstLength));
}

}  // namespace engine
