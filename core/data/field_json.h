#pragma once
// Field-by-field JSON for the side records: public fields by name, in declaration order, no
// indentation. A record lists its fields once, in a static `visit(self, v)`; writing and reading
// both walk that list. Reading starts from the record as constructed: members that are absent or
// of the wrong type keep their values, arrays in the text replace the record's arrays. A read
// answers false when some member present in the text was not what the record expects (wrong
// type, or a number beyond its field), so the caller can keep the text aside.
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json.h"

namespace core::fieldjson {

template <typename T>
engine::OrderedJson write(const T& value);

template <typename T>
bool read(const engine::Json& j, T& out);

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
  bool clean = true;
  template <typename T>
  void operator()(const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (read(*it, out)) return;
    clean = false;
    // A leaf names its value; a list or record says which member holds the bad part.
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
      engine::log::warning(std::string("stored record: \"") + key + "\" holds " + it->dump() +
                           ", which does not fit it; its default is used");
    } else {
      engine::log::warning(std::string("stored record: \"") + key + "\" holds a part that does not fit it");
    }
  }
};

}  // namespace detail

template <typename T>
engine::OrderedJson write(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return engine::OrderedJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return engine::OrderedJson(static_cast<int>(value));
  } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T> ||
                       std::is_same_v<T, std::string>) {
    return engine::OrderedJson(value);
  } else if constexpr (requires {
                         value.begin();
                         value.size();
                       }) {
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
bool read(const engine::Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    int number = 0;
    if (!j.is_number_integer() || engine::toInteger(j, number) != engine::IntegerFit::Fits) return false;
    out = static_cast<T>(number);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return engine::toInteger(j, out) == engine::IntegerFit::Fits;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    out = j.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (requires {
                         out.resize(0);
                         out.push_back(std::declval<typename T::value_type>());
                       }) {
    if (!j.is_array()) return false;
    T fresh;
    bool clean = true;
    for (const auto& e : j) {
      typename T::value_type item{};
      clean = read(e, item) && clean;
      fresh.push_back(std::move(item));
    }
    out = std::move(fresh);
    return clean;
  } else if constexpr (requires { std::tuple_size<T>::value; }) {
    if (!j.is_array()) return false;
    bool clean = true;
    for (size_t i = 0; i < out.size() && i < j.size(); ++i) clean = read(j[i], out[i]) && clean;
    return clean;
  } else {
    if (!j.is_object()) return false;
    detail::Reader r{j};
    T::visit(out, r);
    return r.clean;
  }
}

template <typename T>
std::string toText(const T& value) {
  return write(value).dump();
}

}  // namespace core::fieldjson
