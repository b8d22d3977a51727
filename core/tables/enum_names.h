#pragma once
// Enumerations in the data tables are written by name ("GEM", "SS") for readable assets, and
// read back from either the name or the number.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/log.h"

namespace core {

/// Where a table reader is, so that a bad value can be reported with its table and row.
struct ReadContext {
  static inline thread_local std::string table;
  static inline thread_local int row = -1;
  static std::string describe() {
    std::string where;
    if (!table.empty()) where += " in " + table;
    if (row >= 0) where += " row " + std::to_string(row);
    return where;
  }
};

/// Specialised next to each enumeration: `names` lists the value names in value order.
template <typename E>
struct EnumNames;

template <typename E>
std::string_view EnumName(E value) {
  const auto& names = EnumNames<E>::names;
  auto i = static_cast<size_t>(value);
  return i < names.size() ? names[i] : std::string_view{};
}

/// Case-sensitive: the lowest rank is the lower-case "e".
template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

/// Reads member `key` as a name or a number; anything else keeps `out` and logs a warning.
template <typename E, typename J>
bool ReadEnum(const J& j, std::string_view key, E& out) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return false;
  if (int number = 0; it->is_number_integer() && engine::toInteger(*it, number) == engine::IntegerFit::Fits) {
    out = static_cast<E>(number);
    return true;
  }
  if (it->is_string()) {
    if (auto v = ParseEnum<E>(it->template get<std::string>())) {
      out = *v;
      return true;
    }
  }
  engine::log::warning(std::string("unknown ") + EnumNames<E>::typeName + " value in '" + std::string(key) +
                       "': " + it->dump() + ReadContext::describe());
  return false;
}

/// Reads an array member of enumeration values; a bad element leaves the whole array as it was.
template <typename E, typename J, typename Vec>
bool ReadEnumArray(const J& j, std::string_view key, Vec& out) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return false;
  Vec values;
  for (const auto& item : *it) {
    J wrap = J::object();
    wrap["v"] = item;
    E v{};
    if (!ReadEnum(wrap, "v", v)) return false;
    values.push_back(v);
  }
  out = std::move(values);
  return true;
}

}  // namespace core
