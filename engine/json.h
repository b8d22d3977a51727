#pragma once
// JSON reading helpers: missing members keep their defaults, members of the wrong type are
// ignored, and no type information is ever taken from the text.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
/// Member order is part of a stored form: use this wherever a record is written for keeps.
using OrderedJson = nlohmann::ordered_json;

template <typename J, typename T>
bool readField(const J& j, std::string_view key, T& out) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return false;
  try {
    T value = it->template get<T>();
    out = std::move(value);
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

/// Parses without exceptions; a discarded value on error.
inline Json parseJson(std::string_view text) { return Json::parse(text, nullptr, false); }
inline OrderedJson parseOrderedJson(std::string_view text) { return OrderedJson::parse(text, nullptr, false); }

}  // namespace engine
