#pragma once
// Reading an authored record member by member, with every fault named by its path:
//
//   void visitFields(FieldVisitor& v, DashStateData& r) {
//     v.field("waitTime", r.waitTime);
//     v.field("changeTime", r.changeTime, Need::Optional);
//   }
//
// A missing required member, a member of the wrong type and an unknown member are faults; the
// record keeps its defaults for them and reading goes on, so one bad value never loses the rest.
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/enum_names.h"
#include "engine/json.h"
#include "engine/math.h"

namespace core {

enum class Need { Required, Optional };

class FieldVisitor {
 public:
  FieldVisitor(const engine::Json& object, std::string path, std::vector<std::string>& errors);
  ~FieldVisitor();
  FieldVisitor(const FieldVisitor&) = delete;
  FieldVisitor& operator=(const FieldVisitor&) = delete;

  void field(const char* key, int& out, Need need = Need::Required);
  void field(const char* key, float& out, Need need = Need::Required);
  void field(const char* key, bool& out, Need need = Need::Required);
  void field(const char* key, std::string& out, Need need = Need::Required);
  void field(const char* key, engine::Vec2& out, Need need = Need::Required);
  void field(const char* key, engine::Vec3& out, Need need = Need::Required);
  void field(const char* key, engine::Color& out, Need need = Need::Required);
  void field(const char* key, std::vector<std::string>& out, Need need = Need::Required);
  void field(const char* key, std::vector<engine::Json>& out, Need need = Need::Required);

  template <typename E>
  requires std::is_enum_v<E>
  void field(const char* key, E& out, Need need = Need::Required) {
    const engine::Json* v = member(key, need);
    if (!v) return;
    if (v->is_number_integer()) {
      int i = v->get<int>();
      if (i >= 0 && static_cast<size_t>(i) < EnumNames<E>::names.size()) {
        out = static_cast<E>(i);
        return;
      }
    } else if (v->is_string()) {
      if (auto e = ParseEnum<E>(v->get<std::string>())) {
        out = *e;
        return;
      }
    }
    fault(key, std::string("not a ") + EnumNames<E>::typeName + " name: " + v->dump());
  }

  /// A nested record (its type has visitFields).
  template <typename R>
  requires requires(FieldVisitor& f, R& r) { visitFields(f, r); }
  void field(const char* key, R& out, Need need = Need::Required) {
    const engine::Json* v = member(key, need);
    if (!v) return;
    if (!v->is_object()) return fault(key, "expected an object");
    FieldVisitor inner(*v, at(key), errors_);
    visitFields(inner, out);
  }

  /// A list of nested records.
  template <typename R>
  requires requires(FieldVisitor& f, R& r) { visitFields(f, r); }
  void field(const char* key, std::vector<R>& out, Need need = Need::Required) {
    const engine::Json* v = member(key, need);
    if (!v) return;
    if (!v->is_array()) return fault(key, "expected a list");
    out.clear();
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      const std::string where = at(key) + "[" + std::to_string(i) + "]";
      out.emplace_back();
      if (!(*v)[i].is_object()) {
        errors_.push_back(where + ": expected an object");
        continue;
      }
      FieldVisitor inner((*v)[i], where, errors_);
      visitFields(inner, out.back());
    }
  }

 private:
  const engine::Json* member(const char* key, Need need);
  void fault(const char* key, const std::string& what);
  std::string at(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

  const engine::Json& object_;
  std::string path_;
  std::vector<std::string>& errors_;
  std::vector<std::string_view> seen_;
};

}  // namespace core
