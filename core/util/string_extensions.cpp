#include "core/util/string_extensions.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace core {
namespace {
// Empty means the device's culture (ICU's default locale, taken from the environment).
std::string& cultureId() {
  static std::string id;
  return id;
}

icu::Locale culture() {
  const std::string& id = cultureId();
  return id.empty() ? icu::Locale::getDefault() : icu::Locale(id.c_str());
}

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}
}  // namespace

std::string StringExtensions::FirstCharToUpper(std::string_view input) {
  if (input.empty()) throw std::invalid_argument("input cannot be empty (parameter 'input')");
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(input.data(), static_cast<int32_t>(input.size())));
  if (text.isEmpty()) return std::string(input);
  // One code point, upper-cased as text so that e.g. a sharp s may become two letters.
  int32_t firstLength = text.moveIndex32(0, 1);
  icu::UnicodeString first(text, 0, firstLength);
  first.toUpper(culture());
  icu::UnicodeString rest(text, firstLength);
  return toUtf8(first) + toUtf8(rest);
}

std::string StringExtensions::ToTitleCase(std::string_view text) {
  icu::UnicodeString s =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::Locale loc = culture();
  s.toLower(loc);
  s.toTitle(nullptr, loc);
  return toUtf8(s);
}

void StringExtensions::SetCulture(std::string localeId) {
  cultureId() = std::move(localeId);
}

std::string StringExtensions::CurrentCulture() {
  return culture().getName();
}

}  // namespace core
