/*
 * Each visitor walks one JSON object: a field call looks up its key through member, checks the
 * JSON type and converts the value for its target. Faults go to one error list that nested
 * visitors share, each message led by the dotted path of the member. The keys asked for are
 * remembered and the destructor compares them with the object, so the error list is complete only
 * once the visitor is gone. The JSON object and the error list are held by reference and must
 * outlive it.
 */
#include "core/fighter/asset_fields.h"

#include <algorithm>

namespace core {

namespace {
// The length must match exactly. On a bad element the ones before it are already in `out`, so
// callers read into a scratch array and copy from it only on success.
bool readNumbers(const engine::Json& v, float* out, size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool readColor(const engine::Json& v, engine::Color& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    // Each step takes one pair of digits after the '#': "#FF8000" gives 255, 128 and 0 over 255,
    // and its alpha stays 1; a nine-character text fills alpha in a fourth step.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  float c[4] = {1, 1, 1, 1};
  // The exact length check lets at most one of the two calls succeed; with three numbers alpha
  // keeps its 1.
  if (readNumbers(v, c, 4) || readNumbers(v, c, 3)) {
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}
}  // namespace

FieldVisitor::FieldVisitor(const engine::Json& object, std::string path, std::vector<std::string>& errors)
    : object_(object), path_(std::move(path)), errors_(errors) {}

FieldVisitor::~FieldVisitor() {
  // Members nobody asked for are spelling mistakes or leftovers: name them.
  if (!object_.is_object()) return;
  for (const auto& [key, value] : object_.items())
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
      errors_.push_back(at(key.c_str()) + ": unknown member");
}

const engine::Json* FieldVisitor::member(const char* key, Need need) {
  // Noted before the lookup, so a key whose value is null or of the wrong type is not also
  // reported as unknown. Only a view is stored: the key's text must live as long as the visitor,
  // as a literal does.
  seen_.emplace_back(key);
  auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) {
    if (need == Need::Required) errors_.push_back(at(key) + ": missing");
    return nullptr;
  }
  return &*it;
}

void FieldVisitor::fault(const char* key, const std::string& what) {
  errors_.push_back(at(key) + ": " + what);
}

void FieldVisitor::field(const char* key, int& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  if (!v->is_number_integer()) return fault(key, "expected a whole number");
  out = v->get<int>();
}

void FieldVisitor::field(const char* key, float& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  if (!v->is_number()) return fault(key, "expected a number");
  out = v->get<float>();
}

void FieldVisitor::field(const char* key, bool& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  if (!v->is_boolean()) return fault(key, "expected true or false");
  out = v->get<bool>();
}

void FieldVisitor::field(const char* key, std::string& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  if (!v->is_string()) return fault(key, "expected a text");
  out = v->get<std::string>();
}

void FieldVisitor::field(const char* key, engine::Vec2& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  float c[2];
  if (!readNumbers(*v, c, 2)) return fault(key, "expected [x, y]");
  out = {c[0], c[1]};
}

void FieldVisitor::field(const char* key, engine::Vec3& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  float c[3] = {0, 0, 0};
  // [4, 5] is accepted too and becomes (4, 5, 0), z keeping its zero.
  if (!readNumbers(*v, c, 3) && !readNumbers(*v, c, 2)) return fault(key, "expected [x, y, z]");
  out = {c[0], c[1], c[2]};
}

void FieldVisitor::field(const char* key, engine::Color& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  if (!readColor(*v, out))
    return fault(key, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
}

void FieldVisitor::field(const char* key, std::vector<std::string>& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  if (!v->is_array()) return fault(key, "expected a list of texts");
  // Filled apart from `out`, so a bad element halfway leaves the target's old list whole.
  std::vector<std::string> list;
  for (const auto& e : *v) {
    if (!e.is_string()) return fault(key, "expected a list of texts");
    list.push_back(e.get<std::string>());
  }
  out = std::move(list);
}

void FieldVisitor::field(const char* key, std::vector<engine::Json>& out, Need need) {
  const engine::Json* v = member(key, need);
  if (!v) return;
  if (!v->is_array()) return fault(key, "expected a list");
  out.assign(v->begin(), v->end());
}

}  // namespace core
