#pragma once
// Field-by-field JSON for the side records: public fields by name, in declaration order, no
// indentation. A record lists its fields once, in a static `visit(self, v)`; writing and reading
// both walk that list. Reading starts from the record as constructed: members that are absent or
// of the wrong type keep their values, arrays in the text replace the record's arrays.
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json.h"

namespace core::fieldjson {

template <typename T>
engine::OrderedJson write(const T& value);

template <typename T>
void read(const engine::Json& j, T& out);

namespace detail {

struct Writer {
  engine::OrderedJson& j;
  template <typename T>
  void operator()(const char* key, const T& value) {
    j[key] = write(value);
  }
};

struct Reader {
  const engine::Json& j;
  template <typename T>
  void operator()(const char* key, T& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    read(*it, out);
  }
};

}  // namespace detail

template <typename T>
engine::OrderedJson write(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return engine::OrderedJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return engine::OrderedJson(static_cast<int>(value));
  } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T> || std::is_same_v<T, std::string>) {
    return engine::OrderedJson(value);
  } else if constexpr (requires { value.begin(); value.size(); }) {
    engine::OrderedJson a = engine::OrderedJson::array();
    for (const auto& e : value) a.push_back(write(static_cast<const std::decay_t<decltype(e)>&>(e)));
    return a;
  } else {
    engine::OrderedJson o = engine::OrderedJson::object();
    detail::Writer w{o};
    T::visit(value, w);
    return o;
  }
}

template <typename T>
void read(const engine::Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_number_integer()) out = static_cast<T>(j.get<int>());
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_integer()) {
      out = j.get<T>();
    } else if (j.is_number_float()) {
      out = static_cast<T>(j.get<double>());
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_number()) out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) out = j.get<std::string>();
  } else if constexpr (requires { out.resize(0); out.push_back(std::declval<typename T::value_type>()); }) {
    if (!j.is_array()) return;
    T fresh;
    for (const auto& e : j) {
      typename T::value_type item{};
      read(e, item);
      fresh.push_back(std::move(item));
    }
    out = std::move(fresh);
  } else if constexpr (requires { std::tuple_size<T>::value; }) {
    if (!j.is_array()) return;
    for (size_t i = 0; i < out.size() && i < j.size(); ++i) read(j[i], out[i]);
  } else {
    if (!j.is_object()) return;
    detail::Reader r{j};
    T::visit(out, r);
  }
}

template <typename T>
std::string toText(const T& value) {
  return write(value).dump();
}

}  // namespace core::fieldjson
