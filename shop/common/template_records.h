#pragma once
// Small records set on templates as JSON objects ({"typeItem": "COIN", "value": 100}): helpers
// for the readers a record type gives the template system (a specialisation of
// engine::template_values::Reader), so lists of them are template properties too.
#include <array>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/templates/registry.h"

namespace shop::records {

/// Reads member `name` with the template reader of its type; an absent member keeps `out`.
template <typename V>
bool member(const engine::Json& j, const char* name, V& out) {
  auto it = j.find(name);
  return it == j.end() || engine::template_values::Reader<V>::read(*it, out);
}

/// Reads an enumeration member by its value's name (`names` in value order), or by its number.
template <typename E, size_t N>
bool enumMember(const engine::Json& j, const char* name, E& out,
                const std::array<std::string_view, N>& names) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (it->is_string()) {
    for (size_t i = 0; i < N; ++i)
      if (names[i] == it->template get<std::string>()) {
        out = static_cast<E>(i);
        return true;
      }
    return false;
  }
  int v = 0;
  if (!engine::template_values::Reader<int>::read(*it, v) || v < 0 || static_cast<size_t>(v) >= N)
    return false;
  out = static_cast<E>(v);
  return true;
}

/// Every member of `j` is one of `known`.
template <size_t N>
bool onlyMembers(const engine::Json& j, const std::array<std::string_view, N>& known) {
  if (!j.is_object()) return false;
  for (const auto& [key, value] : j.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) return false;
  }
  return true;
}

}  // namespace shop::records
