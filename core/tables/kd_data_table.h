#pragma once
// A data table: the rows of one record type, in authored order, plus the name of the field that
// serves as primary key. Stored as JSON: {"primaryKeyName": "id", "records": [ {...}, ... ]}.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/tables/enum_names.h"
#include "engine/json.h"
#include "engine/log.h"

namespace core {

/// A key field's value, or a key given to a lookup. Values of different kinds never match.
using FieldValue = std::variant<std::monostate, int, float, bool, std::string>;

/// Reads one field of a record by name, for key lookups.
template <typename T>
using FieldReader = std::function<FieldValue(const T&)>;

template <typename T>
concept KeyedRecord = requires(std::string_view name) {
  { T::FindField(name) } -> std::convertible_to<FieldReader<T>>;
};

template <typename T>
class KdDataTable {
 public:
  using Record = T;

  std::vector<T> records;
  std::string primaryKeyName;

  /// The first row, in row order, whose key field equals `key`; null when none does (or the key
  /// field does not exist). The field is resolved by name once and cached.
  T* GetRecord(const FieldValue& key) requires KeyedRecord<T> {
    if (!keyResolved_) {
      keyResolved_ = true;
      primaryKeyInfo = T::FindField(primaryKeyName);
      if (!primaryKeyInfo) engine::log::error("KdDataTable: no key field named '" + primaryKeyName + "'");
    }
    if (!primaryKeyInfo) return nullptr;
    for (auto& r : records)
      if (primaryKeyInfo(r) == key) return &r;
    return nullptr;
  }
  const T* GetRecord(const FieldValue& key) const requires KeyedRecord<T> {
    return const_cast<KdDataTable*>(this)->GetRecord(key);
  }

  /// Reads the two inherited members; a table's own members are read by its loader.
  void ReadTable(const engine::Json& j) {
    engine::readField(j, "primaryKeyName", primaryKeyName);
    records.clear();
    if (j.is_object() && j.contains("records") && j["records"].is_array()) {
      const auto& rows = j["records"];
      records.reserve(rows.size());
      for (size_t i = 0; i < rows.size(); ++i) {
        ReadContext::row = static_cast<int>(i);
        T r{};
        from_json(rows[i], r);
        records.push_back(std::move(r));
      }
      ReadContext::row = -1;
    }
    keyResolved_ = false;
    primaryKeyInfo = nullptr;
  }

 private:
  // Run-time cache only; never part of the stored table.
  FieldReader<T> primaryKeyInfo;
  bool keyResolved_ = false;
};

}  // namespace core
