#pragma once
// The six languages the player can choose: the language popup's button id, the localization
// sheet, the platform's system-language number kept under the preference "language", and the
// name the settings dialog shows.
#include <array>

namespace shell {

struct GameLanguage {
  int buttonId;
  const char* sheet;
  int number;
  const char* label;
};

inline constexpr const char* kLanguagePreference = "language";
inline constexpr int kEnglishLanguage = 10;

/// In button order; position 0 is English, the fallback for anything unknown.
inline constexpr std::array<GameLanguage, 6> kGameLanguages{{
    {0, "English", 10, "English"},
    {1, "VietNam", 39, "Vietnamese"},
    {2, "Japan", 22, "日本語"},
    {3, "BDN", 28, "Português"},
    {4, "TBN", 34, "Español"},
    {5, "ThaiLan", 36, "ภาษาไทย"},
}};

/// The language of a popup button; an id not listed is English.
const GameLanguage& languageOfButton(int buttonId);
/// The language of a stored number; a number not listed is English.
const GameLanguage& languageOfNumber(int number);

}  // namespace shell
