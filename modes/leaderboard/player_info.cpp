/*
 * Turns untrusted text and stored JSON into leaderboard records and back. Both value constructors
 * of an entry and its JSON reader pass the name through one sanitizer and the code through one
 * lower-casing step. The sanitizer decodes UTF-8 into code points, filters, trims and cuts that
 * list, then encodes it again, so a cut cannot split a character. The board's reader builds on the
 * entry's reader and drops what that rejects; writing follows the same path backwards. Nothing is
 * shared between calls.
 */
#include "modes/leaderboard/player_info.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace modes {

namespace {

/// The next code point of UTF-8 text at i, advancing i; nullopt (one byte skipped) for a broken
/// or overlong sequence or a surrogate.
std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i) {
  // Plain char may be signed, so a byte such as 0xC3 would compare as negative; the cast makes the
  // mask tests below work on 0 to 255.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07;
  } else {
    // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above ends up here.
    ++i;
    return std::nullopt;
  }
  // The sequence would run past the end of the text. A lone 0xC3 as the last of 5 bytes gives 4 +
  // 1 >= 5 and is dropped.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(i + static_cast<size_t>(k));
    if ((c & 0xC0) != 0x80) {
      // Skipping one byte instead of the whole sequence keeps a good character that follows a
      // broken lead: in C3 41 the 41 is still read as 'A'.
      ++i;
      return std::nullopt;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest value that needs each count of extra bytes, indexed by extra. C0 80 decodes to 0,
  // below 0x80, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Expects a code point that nextCodePoint accepted and does no range check. U+2039 becomes E2 80
// B9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

bool isSpace(char32_t cp) {
  return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
         cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Leaves out untouched when the key is absent or holds another type, so the caller's default
// survives. An integer outside the 32-bit range counts as absent, and so does a number stored with
// a fraction.
template <typename T>
void readMember(const engine::Json& j, const char* key, T& out) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->template get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (it->is_number_integer()) {
      const auto v = it->template get<long long>();
      if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
    }
  } else {
    if (it->is_string()) out = it->template get<std::string>();
  }
}

}  // namespace

// Running the result through again changes nothing, so a name that is stored and read back stays
// the same.
std::string SanitizePlayerName(std::string_view raw) {
  std::vector<char32_t> kept;
  for (size_t i = 0; i < raw.size();) {
    const std::optional<char32_t> cp = nextCodePoint(raw, i);
    if (cp && !isControl(*cp)) kept.push_back(*cp);
  }
  // With white space alone, first reaches the end, the reverse search has an empty range, and last
  // equals first: the result is empty.
  auto first = std::find_if_not(kept.begin(), kept.end(), isSpace);
  auto last = std::find_if_not(kept.rbegin(), std::make_reverse_iterator(first), isSpace).base();
  if (static_cast<size_t>(last - first) > kMaxNameCodePoints) last = first + kMaxNameCodePoints;
  // Cutting may leave white space at the new end.
  while (last != first && isSpace(*(last - 1))) --last;
  std::string out;
  for (auto it = first; it != last; ++it)
    appendUtf8(out, *it == U'<' ? U'\u2039' : *it == U'>' ? U'\u203A' : *it);
  return out;
}

// Bytes outside A-Z, including those of multi-byte characters, pass through unchanged.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsCountryCode(std::string_view code) {
  return code.size() == 2 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

PlayerInfo::PlayerInfo(const PlayerData& data)
    : name(SanitizePlayerName(data.name)), code(LowerAscii(data.code)) {}

PlayerInfo::PlayerInfo(std::string name_, std::string code_, int score_)
    : name(SanitizePlayerName(name_)), code(LowerAscii(code_)), score(score_) {}

engine::OrderedJson PlayerInfo::toJson() const {
  engine::OrderedJson j = engine::OrderedJson::object();
  j["name"] = name;
  j["code"] = code;
  j["iconId"] = iconId;
  j["heroId"] = heroId;
  j["heroRank"] = heroRank;
  j["score"] = score;
  j["pvpTop"] = pvpTop;
  j["isPlayer"] = isPlayer;
  return j;
}

// The members are read into a default entry first; cleaning comes last because readMember copies
// the raw strings.
std::shared_ptr<PlayerInfo> PlayerInfo::fromJson(const engine::Json& j) {
  if (!j.is_object()) return nullptr;
  auto p = std::make_shared<PlayerInfo>();
  readMember(j, "name", p->name);
  readMember(j, "code", p->code);
  readMember(j, "iconId", p->iconId);
  readMember(j, "heroId", p->heroId);
  readMember(j, "heroRank", p->heroRank);
  readMember(j, "score", p->score);
  readMember(j, "pvpTop", p->pvpTop);
  readMember(j, "isPlayer", p->isPlayer);
  p->name = SanitizePlayerName(p->name);
  p->code = LowerAscii(p->code);
  return p;
}

// Entries must be non-null, as the comparison reads both scores. The sort is stable: equal scores
// keep the order they had.
void FLBTable::Sort() {
  std::stable_sort(playerInfos.begin(), playerInfos.end(),
                   [](const auto& a, const auto& b) { return a->score > b->score; });
}

engine::OrderedJson FLBTable::toJson() const {
  engine::OrderedJson list = engine::OrderedJson::array();
  for (const auto& p : playerInfos)
    if (p) list.push_back(p->toJson());
  engine::OrderedJson j = engine::OrderedJson::object();
  j["playerInfos"] = std::move(list);
  return j;
}

std::optional<FLBTable> FLBTable::fromJson(const engine::Json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find("playerInfos");
  if (it == j.end() || !it->is_array()) return std::nullopt;
  FLBTable table;
  // An entry that is no object gives a null pointer and is left out, so a loaded table holds no
  // null entries.
  for (const auto& entry : *it)
    if (auto p = PlayerInfo::fromJson(entry)) table.playerInfos.push_back(std::move(p));
  return table;
}

}  // namespace modes
