#pragma once
// The two enumerations that prices, rewards and fighters share across the whole game.
#include "core/tables/enum_names.h"

namespace core {

/// Kinds of currency and reward.
enum class CurrencyType : int {
  ZENIE = 0,  ///< coins
  FRAGMENT = 1,
  ADS = 2,
  DIRECT_ADS = 3,
  COMMING_SOON = 4,
  NOEL_GIFT = 5,
  GEM = 6,
  KEY_EPIC = 7,
  KEY_COMMON = 8,
  STONE = 9,  ///< soul stones
  TICKET_SPIN = 10,
  MISSION_MEDAL = 11,
  IAP = 12,  ///< real-money purchase
};

/// Fighter ranks, weakest first. Compared and indexed by value, never by name.
enum class ERank : int { e = 0, D = 1, C = 2, B = 3, A = 4, AA = 5, S = 6, SS = 7, SSS = 8 };

template <>
struct EnumNames<CurrencyType> {
  static constexpr const char* typeName = "CurrencyType";
  static constexpr std::array<std::string_view, 13> names{
      "ZENIE",    "FRAGMENT",   "ADS",   "DIRECT_ADS",  "COMMING_SOON",  "NOEL_GIFT", "GEM",
      "KEY_EPIC", "KEY_COMMON", "STONE", "TICKET_SPIN", "MISSION_MEDAL", "IAP"};
};

template <>
struct EnumNames<ERank> {
  static constexpr const char* typeName = "ERank";
  static constexpr std::array<std::string_view, 9> names{"e", "D", "C", "B", "A", "AA", "S", "SS", "SSS"};
};

}  // namespace core
