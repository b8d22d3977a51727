/*
 * Finds a language by linear search, falling back to the first entry: number 22 gives Japan, 99
 * gives English.
 */
#include "shell/settings/languages.h"

namespace shell {

const GameLanguage& languageOfButton(int buttonId) {
  for (const auto& l : kGameLanguages)
    if (l.buttonId == buttonId) return l;
  return kGameLanguages[0];
}

const GameLanguage& languageOfNumber(int number) {
  for (const auto& l : kGameLanguages)
    if (l.number == number) return l;
  return kGameLanguages[0];
}

}  // namespace shell
