#pragma once
// The records of the local leaderboard: one player's entry (a generated board entry, the
// player's own entry or the drawn opponent), the board, the records the two text assets are read
// into, and the rules every shown name passes through.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace modes {

/// A record of the fake-name pool ("newFakeUser"): a name and its country code.
struct PlayerData {
  std::string name;
  std::string code;
};

/// A record of the country table ("dataFlag").
struct CodeInfo {
  std::string name;
  std::string code;
};

/// One leaderboard entry.
struct PlayerInfo {
  static constexpr const char* kUnknownCountry = "un";
  /// The player's own portrait until they pick one.
  static constexpr int kPlayerIconId = 43;

  std::string name;
  std::string code = kUnknownCountry;  ///< lower-case country code; "un" while unknown
  int iconId = 0;                      ///< portrait: an index into the game manager's spriteChars
  int heroId = 0;                      ///< fighter-table row; for the player's entry a hero-table row
  int heroRank = 0;                    ///< ERank value of a generated entry's fighter
  int score = 0;                       ///< PvP points
  int pvpTop = 0;                      ///< rank number shown
  bool isPlayer = false;

  PlayerInfo() = default;
  /// A pool record: its name made safe to show, its code lower-cased.
  explicit PlayerInfo(const PlayerData& data);
  /// The player's first entry.
  PlayerInfo(std::string name, std::string code, int score);

  /// The stored form: the eight members in this order.
  engine::OrderedJson toJson() const;
  /// A stored entry: members of the wrong type keep their defaults, names are made safe, codes
  /// lower-cased. Null for anything but an object.
  static std::shared_ptr<PlayerInfo> fromJson(const engine::Json& j);
};

/// The board: the generated entries, highest score first once sorted. Entries are shared: on
/// the run that generates the board they are the very records of the name pool.
struct FLBTable {
  std::vector<std::shared_ptr<PlayerInfo>> playerInfos;

  /// Highest score first (the order among equal scores is not defined).
  void Sort();
  /// {"playerInfos": [...]}, the entries there are.
  engine::OrderedJson toJson() const;
  /// The entries of a stored board (non-objects skipped); none when the text has no
  /// "playerInfos" array.
  static std::optional<FLBTable> fromJson(const engine::Json& j);
};

/// How many code points a shown name keeps.
constexpr size_t kMaxNameCodePoints = 16;

/// A name as it may be shown: broken UTF-8 and control characters dropped, white space trimmed
/// at both ends, cut to kMaxNameCodePoints, and '<' '>' replaced by '‹' '›' (labels read rich-text
/// tags). Empty when nothing is left.
std::string SanitizePlayerName(std::string_view raw);

/// ASCII lower case (country codes).
std::string LowerAscii(std::string_view text);
/// Exactly two letters a-z: a country code that may name a flag picture.
bool IsCountryCode(std::string_view code);

}  // namespace modes
