#pragma once
// One attack's hit description (an entry of a fighter's tuning asset): its reaction class, knock-
// back, timing, effect and sound, and the damage formulas of the hero and the enemy sides.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/fighter/asset_fields.h"
#include "core/fighter/sound_index.h"
#include "core/tables/enum_names.h"

namespace core {

enum class HitType { Normal = 0, Hard = 1, Broken = 2 };
/// Horizontal plays "Hit_Normal_1", Vertical "Hit_Normal_0", None no new hit animation and no shake.
enum class HitDirection { Horizontal = 0, Vertical = 1, None = 2 };

/// Which attack a hit record describes (its slot in `hitDataList`).
enum class HitDataIndexName {
  NONE = 0,
  ATK_COMBO_1 = 1,
  ATK_COMBO_2 = 2,
  ATK_COMBO_3 = 3,
  ATK_COMBO_4 = 4,
  NORMAL_MOVE = 5,
  ULTIMATE_MOVE_0 = 6,
  SUPER_ATK_1 = 7,
  SUPER_ATK_2 = 8,
  SUPER_ATK_PUSH = 9,
  DASH_ATK = 10,
  COUNTER = 11,
  COUNTER_ATK = 12,
  ULTIMATE_MOVE_1 = 13,
  ULTIMATE_MOVE_LOSE = 14,
  ULTRA_MOVE = 15,
};

template <>
struct EnumNames<HitType> {
  static constexpr const char* typeName = "HitType";
  static constexpr std::array<std::string_view, 3> names{"Normal", "Hard", "Broken"};
};
template <>
struct EnumNames<HitDirection> {
  static constexpr const char* typeName = "HitDirection";
  static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "None"};
};
template <>
struct EnumNames<HitDataIndexName> {
  static constexpr const char* typeName = "HitDataIndexName";
  static constexpr std::array<std::string_view, 16> names{
      "NONE",        "ATK_COMBO_1",     "ATK_COMBO_2",        "ATK_COMBO_3",
      "ATK_COMBO_4", "NORMAL_MOVE",     "ULTIMATE_MOVE_0",    "SUPER_ATK_1",
      "SUPER_ATK_2", "SUPER_ATK_PUSH",  "DASH_ATK",           "COUNTER",
      "COUNTER_ATK", "ULTIMATE_MOVE_1", "ULTIMATE_MOVE_LOSE", "ULTRA_MOVE"};
};

struct HitData {
  HitDataIndexName index = HitDataIndexName::NONE;
  HitType hitType = HitType::Normal;
  HitDirection hitDirection = HitDirection::Horizontal;
  int dame = 0;                  ///< base damage
  std::string hitFx;             ///< effect template spawned at the contact point; empty: none
  bool useFxWithRankUp = false;  ///< skills pick hitFxs[rank-ups] instead
  std::vector<std::string> hitFxs;
  SoundIndex hitSound = SoundIndex::None;  ///< played by the attacker on a clean hit
  float pushForce = 0;                     ///< initial knock-back speed, units per second
  float friction = 0;                      ///< knock-back slow-down factor per second
  float stunTime = 0;                      ///< length of the hit reaction, s
  float moveTime = 0;                      ///< how long the knock-back moves the defender, s
  bool canCounter = false;
  bool canBreakBlock = false;

  /// The hero side: base damage grown by level, rank-ups, level features and the POWER talent.
  int getDamage(int level, int heroId) const;
  /// The same with one more rank-up (the fighter screens' preview).
  int getDamage_NextRank(int level, int heroId) const;
  /// The enemy side: by campaign position, boss level and difficulty, or in a tournament the
  /// player's own formula scaled by the round.
  int getDamage_NPC() const;

 private:
  int heroDamage(int level, int heroId, int rankUps) const;
};

void visitFields(FieldVisitor& v, HitData& r);

}  // namespace core
