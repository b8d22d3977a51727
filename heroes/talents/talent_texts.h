#pragma once
// What the talents dialog writes about a talent: the tooltip of its button and the values of
// the result panel after an upgrade. Pure functions of the talent and its values, so every rule
// is checked without a dialog.
//
// Both cooldown talents show one number of seconds in the tooltip and in the result panel: the
// seconds the talent takes off (its value), the amount the fight subtracts from the special
// skills' cooldowns.
#include <string>
#include <utility>
#include <vector>

#include "core/tables/config_talent_data.h"

namespace engine {
class Localization;
}

namespace heroes::talents {

/// A number as the dialog shows it: at most two decimals, no trailing zeros ("35", "0.6").
std::string ShortNumber(double value);

/// The localization keys of a talent's title and text; empty for a value outside the table.
struct TalentKeys {
  std::string title;
  std::string text;
};
TalentKeys KeysOf(core::ETalent talent);

/// The tooltip's arguments for value v (item names localized through `texts`).
std::vector<std::string> TooltipArguments(core::ETalent talent, float v, engine::Localization& texts);

/// The result panel's new and old values for the value a at the new level and b at the level
/// before (0 for an unlearnt talent), and its fixed info line.
struct ResultTexts {
  std::string newValue;
  std::string oldValue;
  std::string info;
};
ResultTexts ResultOf(core::ETalent talent, float a, float b);

}  // namespace heroes::talents
