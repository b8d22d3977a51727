/*
 * Gives a fighter's sounds their numeric ids and pairs those ids with the text names used for them
 * in data. The enum and its EnumNames specialisation are two parallel lists joined only by
 * position, so the name at place n has to belong to the enumerator with value n. A change to one
 * list needs the same change in the other.
 */
#pragma once
// The sounds of one fighter by index. The tuning assets name them (hit and attack sounds), so the
// index lives with the data; the audio players of the shell play them.
#include <array>
#include <string_view>

#include "core/tables/enum_names.h"

namespace core {

// Values run from 0 to 18 without gaps, so a value can serve directly as a place in the names
// array.
enum class SoundIndex {
  None = 0,
  TELEPORT = 1,
  KI_CHARGE_START = 2,
  KI_CHARGE_LOOP = 3,
  JUMP = 4,
  ATK_1 = 5,
  ATK_2 = 6,
  ATK_3 = 7,
  HIT_1 = 8,
  HIT_2 = 9,
  HIT_3 = 10,
  HIT_4 = 11,
  HIT_5 = 12,
  NORMAL_SKILL = 13,
  FINAL_SKILL_CHARGE = 14,
  FINAL_SKILL_LAUNCH = 15,
  TRANSFORM = 16,
  COUNTER = 17,
  GROUND_SMASH = 18,
};

template <>
struct EnumNames<SoundIndex> {
  static constexpr const char* typeName = "SoundIndex";
  // JUMP is 4 and its name stands at names[4]. Adding a name without raising the size does not
  // compile, while raising the size alone leaves an empty string_view at the end.
  static constexpr std::array<std::string_view, 19> names{"None",
                                                          "TELEPORT",
                                                          "KI_CHARGE_START",
                                                          "KI_CHARGE_LOOP",
                                                          "JUMP",
                                                          "ATK_1",
                                                          "ATK_2",
                                                          "ATK_3",
                                                          "HIT_1",
                                                          "HIT_2",
                                                          "HIT_3",
                                                          "HIT_4",
                                                          "HIT_5",
                                                          "NORMAL_SKILL",
                                                          "FINAL_SKILL_CHARGE",
                                                          "FINAL_SKILL_LAUNCH",
                                                          "TRANSFORM",
                                                          "COUNTER",
                                                          "GROUND_SMASH"};
};

}  // namespace core
