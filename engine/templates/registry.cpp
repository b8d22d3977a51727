/*
 * Keeps a map of component types by name and turns template JSON into typed values. Types enter
 * through the registration functions that global() runs on first use, and are then looked up by
 * name to reach their properties. The readers report a bad value by returning false, while the
 * path checks return a message that is empty when the value is acceptable. Failed reads may leave
 * the output partly written, so callers must test the result before using it.
 */
#include "engine/templates/registry.h"

#include <cmath>
#include <cstdlib>

namespace engine {

const PropertyInfo* ComponentType::property(std::string_view n) const {
  for (const auto& p : properties)
    if (p.name == n) return &p;
  return nullptr;
}

// The bare instance is built on the first call and kept for later ones, so the predicate can use
// dynamic_cast without a scene object. A type with no make function answers false.
bool ComponentType::isA(const std::function<bool(const Component&)>& test) const {
  if (!prototype_ && make) prototype_ = make();
  return prototype_ && test(*prototype_);
}

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry* registry = [] {
    auto* r = new ComponentRegistry();  // never destroyed: components may be built until exit
    // The registry is passed in because calling global() from here would re-enter the
    // initialisation of its own static.
    registerUiComponentTypes(*r);
    registerAnimComponentTypes(*r);
    registerRenderComponentTypes(*r);
    return r;
  }();
  return *registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

// An unknown type name is ignored silently, so the type must be added first. Properties are
// appended, and lookup returns the first match, so a repeated name does not replace the earlier
// one.
void ComponentRegistry::addProperty(const std::string& type, PropertyInfo property) {
  auto it = types_.find(type);
  if (it != types_.end()) it->second.properties.push_back(std::move(property));
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, t] : types_) out.push_back(n);
  return out;
}

namespace template_values {

std::string describe(const Json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

bool Reader<int>::read(const Json& j, int& out) {
  std::int64_t v;
  if (!Reader<std::int64_t>::read(j, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool Reader<std::int64_t>::read(const Json& j, std::int64_t& out) {
  if (j.is_number_integer()) {
    out = j.get<std::int64_t>();
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Whole-valued floats count as integers: 3.0 reads as 3, 3.5 fails. Below 9e15 a double still
    // holds each whole number exactly.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
      out = static_cast<std::int64_t>(d);
      return true;
    }
  }
  return false;
}

bool Reader<double>::read(const Json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return std::isfinite(out);
}

bool Reader<float>::read(const Json& j, float& out) {
  double d;
  if (!Reader<double>::read(j, d)) return false;
  out = static_cast<float>(d);
  return true;
}

bool Reader<Color>::read(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // Each step reads two digits after the '#': "#FF8000" gives 1, about 0.502 and 0, and alpha
    // keeps its default of 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      std::string hex = s.substr(i + 1, 2);
      char* end = nullptr;
      long v = std::strtol(hex.c_str(), &end, 16);
      if (*end != '\0' || hex.size() != 2) return false;
      ch[i / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i)
    if (!Reader<float>::read(j[i], ch[i]) || ch[i] < 0 || ch[i] > 1) return false;
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool Reader<Vec2>::read(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2) return false;
  return Reader<float>::read(j[0], out.x) && Reader<float>::read(j[1], out.y);
}

bool Reader<Vec3>::read(const Json& j, Vec3& out) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
  // Set first so that [x, y] gives a z of 0 whatever out held before.
  out.z = 0;
  return Reader<float>::read(j[0], out.x) && Reader<float>::read(j[1], out.y) &&
         (j.size() == 2 || Reader<float>::read(j[2], out.z));
}

// An empty result with null types means a null reference, which is allowed; checkReference relies
// on this to skip its component test.
std::string checkPath(const Json& j, const TemplateTree& tree, const std::vector<std::string>*& types) {
  types = nullptr;
  if (j.is_null()) return {};
  if (!j.is_string()) return "expected a path below the template's root, got " + describe(j);
  types = tree.typesAt(j.get<std::string>());
  if (!types) return "no object at '" + j.get<std::string>() + "' in this template";
  return {};
}

std::string checkObjectReference(const Json& j, const TemplateTree& tree) {
  const std::vector<std::string>* types = nullptr;
  return checkPath(j, tree, types);
}

}  // namespace template_values
}  // namespace engine
