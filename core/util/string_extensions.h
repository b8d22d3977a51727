#pragma once
// Culture-aware casing for the localized text binding (UTF-8 in and out).
#include <string>
#include <string_view>

namespace core {

class StringExtensions {
 public:
  /// The first character upper-cased in the current culture, the rest unchanged.
  /// An empty input is a caller error: std::invalid_argument "input cannot be empty".
  static std::string FirstCharToUpper(std::string_view input);
  /// Title casing of the lower-cased text: each word a capital followed by lower case.
  static std::string ToTitleCase(std::string_view text);

  /// The culture both helpers use, as a locale id ("en_US", "tr_TR"); the device's by default.
  static void SetCulture(std::string localeId);
  static std::string CurrentCulture();
};

}  // namespace core
