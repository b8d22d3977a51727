/*
 * Turns a talent and its raw table value into the strings shown in the tooltip and the result
 * panel. KeysOf picks the localization keys, while TooltipArguments and ResultOf choose a format
 * for each talent and build on the same number helpers. Those two switches must agree on the fixed
 * percent bases, or the tooltip and the panel would show different figures for one value.
 */
#include "heroes/talents/talent_texts.h"

#include <cmath>
#include <cstdlib>

#include "engine/localization/localization.h"

namespace heroes::talents {

using core::ETalent;

std::string ShortNumber(double value) {
  // Talent values are floats: 0.15 x 100 lands near 15, not on it.
  const long long hundredths = std::llround(value * 100.0);
  // The sign is taken from hundredths because whole loses it for small values: -0.6 gives -60,
  // then whole 0 and part 60, and ends as "-0.6".
  const long long whole = std::llabs(hundredths) / 100;
  long long part = std::llabs(hundredths) % 100;
  std::string out = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (part == 0) return out;
  // Pads to two digits, so 12.05 (part 5) becomes "05" and not "5", which would read as 12.5.
  std::string decimals = part < 10 ? "0" + std::to_string(part) : std::to_string(part);
  // One removal is enough, since part is not 0 here: 60 becomes "6", while "05" stays.
  if (decimals.back() == '0') decimals.pop_back();
  return out + "." + decimals;
}

TalentKeys KeysOf(ETalent talent) {
  switch (talent) {
    case ETalent::STRENGTH:
      return {"Heroes.SkillStrengthTitle", "Heroes.SkillStrength"};
    case ETalent::RECOVER:
      return {"Heroes.SkillRecoverTitle", "Heroes.SkillRecover"};
    case ETalent::PATROL_EARNINGS:
      return {"Heroes.SkillEarningsTitle", "Heroes.SkillEarnings"};
    case ETalent::DMG_BOOSTER:
      return {"Heroes.SkillDmgBoosterTitle", "Heroes.SkillDmgBooster"};
    case ETalent::HP_BOOSTER:
      return {"Heroes.SkillHpBoosterTitle", "Heroes.SkillHpBooster"};
    case ETalent::ENERGY:
      return {"Heroes.SkillEnergyTitle", "Heroes.SkillEnergy"};
    case ETalent::SKILL_SPECIAL:
      return {"Heroes.SkillSpecialTitle", "Heroes.SkillSpecial"};
    case ETalent::SKILL_ULTIMATE:
      return {"Heroes.SkillUltimateTitle", "Heroes.SkillUltimate"};
    case ETalent::POWER:
      return {"Heroes.SkillPowerTitle", "Heroes.SkillPower"};
  }
  // Reached by a value that matches no case. The empty title is what ShowTalentUpgrade tests for
  // its fallback.
  return {};
}

namespace {
/// A fraction shown as a percent with a fixed base added: (v x 100 + base) "%".
std::string Percent(float v, double base) {
  return ShortNumber(static_cast<double>(v) * 100.0 + base) + "%";
}
// Cuts the fraction off instead of rounding: 12.9 gives "12".
std::string Whole(float v) {
  return std::to_string(static_cast<int>(v));
}
}  // namespace

// The order within each list matters, as the arguments fill the talent's localized text: item name
// first, then the figure.
std::vector<std::string> TooltipArguments(ETalent talent, float v, engine::Localization& texts) {
  switch (talent) {
    case ETalent::STRENGTH:
    case ETalent::ENERGY:
      return {Whole(v)};
    case ETalent::RECOVER:
      return {texts.localize("Heroes.MaxHP"), Percent(v, 30)};
    case ETalent::PATROL_EARNINGS:
      return {texts.localize("Heroes.Coin"), Percent(v, 0)};
    case ETalent::DMG_BOOSTER:
      return {texts.localize("Heroes.MaxDamage"), Percent(v, 20)};
    case ETalent::HP_BOOSTER:
      return {texts.localize("Heroes.MaxHP"), Percent(v, 30)};
    case ETalent::SKILL_SPECIAL:
    case ETalent::SKILL_ULTIMATE:
      return {ShortNumber(v)};
    case ETalent::POWER:
      return {Percent(v, 0)};
  }
  return {};
}

// The base applies to both sides, so RECOVER going from 0 to 0.05 reads "30%" to "35%". Change a
// base here and in TooltipArguments together.
ResultTexts ResultOf(ETalent talent, float a, float b) {
  switch (talent) {
    case ETalent::STRENGTH:
      return {Whole(a), Whole(b), "Increase your hero's HP"};
    case ETalent::RECOVER:
      return {Percent(a, 30), Percent(b, 30), "Increase % HP when resurrecting heroes"};
    case ETalent::PATROL_EARNINGS:
      return {Percent(a, 0), Percent(b, 0), "Get more gold when you win the battle"};
    case ETalent::DMG_BOOSTER:
      return {Percent(a, 20), Percent(b, 20), "Increase % dmg when using booster"};
    case ETalent::HP_BOOSTER:
      return {Percent(a, 30), Percent(b, 30), "Increase % HP when using booster"};
    case ETalent::ENERGY:
      return {Whole(a), Whole(b), "Increase your hero's KI"};
    case ETalent::SKILL_SPECIAL:
    case ETalent::SKILL_ULTIMATE:
      return {ShortNumber(a) + "s", ShortNumber(b) + "s", "Skill cooldown reduced"};
    case ETalent::POWER:
      return {Percent(a, 0), Percent(b, 0), "Increase your hero's power"};
  }
  return {};
}

}  // namespace heroes::talents
