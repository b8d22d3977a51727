#pragma once
// JSON reading helpers: missing members keep their defaults, members of the wrong type are
// ignored, and no type information is ever taken from the text. Every integer is read through
// one checked conversion (toInteger), so a number that does not fit is never cast.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log.h"

namespace engine {

using Json = nlohmann::json;
/// Member order is part of a stored form: use this wherever a record is written for keeps.
using OrderedJson = nlohmann::ordered_json;

/// How a JSON value fits an integer field.
enum class IntegerFit {
  Fits,        ///< stored in the field
  NotANumber,  ///< not a JSON number at all
  OutOfRange,  ///< a number beyond the field's range, or not finite
};

template <typename T>
concept IntegerField = std::integral<T> && !std::same_as<T, bool>;

/// The one checked conversion of a JSON value to an integer: integers within T's range as they
/// are, finite floats truncated toward zero when the result is within T's range. `out` changes
/// only when the value fits.
template <IntegerField T, typename J>
IntegerFit toInteger(const J& value, T& out) {
  using Limits = std::numeric_limits<T>;
  if (value.is_number_unsigned()) {
    const auto v = value.template get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return IntegerFit::OutOfRange;
    out = static_cast<T>(v);
    return IntegerFit::Fits;
  }
  if (value.is_number_integer()) {
    const auto v = value.template get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max()))
        return IntegerFit::OutOfRange;
    } else {
      if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
        return IntegerFit::OutOfRange;
    }
    out = static_cast<T>(v);
    return IntegerFit::Fits;
  }
  if (value.is_number_float()) {
    const double t = std::trunc(value.template get<double>());
    // max() + 1 is a power of two, exact in a double, so the bound is exact for every width.
    if (!std::isfinite(t) || t < static_cast<double>(Limits::min()) ||
        t >= static_cast<double>(Limits::max()) + 1.0)
      return IntegerFit::OutOfRange;
    out = static_cast<T>(t);
    return IntegerFit::Fits;
  }
  return IntegerFit::NotANumber;
}

/// Warns that a stored number does not fit its field, naming the record and the field.
template <typename J>
void warnOutOfRange(std::string_view record, std::string_view field, const J& value) {
  log::warning(std::string(record) + ": \"" + std::string(field) + "\" holds " + value.dump() +
               ", which does not fit the field; its default is used");
}

template <typename T>
concept IntegerList = !std::same_as<T, std::string> && requires(T list) {
  requires IntegerField<typename T::value_type>;
  list.push_back(typename T::value_type{});
};

/// Reads member `key` into `out`; false, with `out` as it was, when it is absent, null, of the
/// wrong type or (integers, lists of integers) does not fit.
template <typename J, typename T>
bool readField(const J& j, std::string_view key, T& out) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return false;
  if constexpr (IntegerField<T>) {
    const IntegerFit fit = toInteger(*it, out);
    if (fit == IntegerFit::OutOfRange) warnOutOfRange("JSON", key, *it);
    return fit == IntegerFit::Fits;
  } else if constexpr (IntegerList<T>) {
    if (!it->is_array()) return false;
    T values;
    for (const auto& element : *it) {
      typename T::value_type v{};
      const IntegerFit fit = toInteger(element, v);
      if (fit == IntegerFit::OutOfRange) warnOutOfRange("JSON", key, element);
      if (fit != IntegerFit::Fits) return false;
      values.push_back(v);
    }
    out = std::move(values);
    return true;
  } else {
    try {
      T value = it->template get<T>();
      out = std::move(value);
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }
}

/// Parses without exceptions; a discarded value on error.
inline Json parseJson(std::string_view text) {
  return Json::parse(text, nullptr, false);
}
inline OrderedJson parseOrderedJson(std::string_view text) {
  return OrderedJson::parse(text, nullptr, false);
}

}  // namespace engine
