#pragma once
// The component types templates may name, each with its settable properties.
//
//   registerComponentType<ShopItem>("ShopItem")
//       .property("price", &ShopItem::price)            // int, float, bool, string, Color, Vec2, Vec3,
//       .property("sprites", &ShopItem::sprites)        //   string / int / float lists, enums (with names)
//       .property("label", &ShopItem::label)            // Text*: a component by path in the template
//       .property("title", &ShopItem::setTitle)         // a setter
//       .method("OnBuy", &ShopItem::OnBuy);             // callable from a button's "onClick"
//
// Register from a layer's start-up function, not from a static initialiser: the linker drops
// object files of a static library that nothing references, and their registrations with them.
// The platform's own widgets are registered on first use of the registry.
//
// Property values in JSON: numbers, booleans and strings as such; colours as "#RRGGBB", "#RRGGBBAA"
// or [r, g, b(, a)] in 0..1; vectors as [x, y(, z)]; enums by name or number; references as a
// path below the template's root ("Body/Label"; "" is the root itself) or null.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

/// What a property check may ask about the template being checked.
class TemplateTree {
 public:
  virtual ~TemplateTree() = default;
  /// Component type names on the object at a root-relative path; null when there is no object.
  virtual const std::vector<std::string>* typesAt(std::string_view path) const = 0;
};

/// What a property may ask while a template is being built.
class TemplateScope {
 public:
  virtual ~TemplateScope() = default;
  virtual SceneObject* objectAt(std::string_view path) const = 0;
};

struct PropertyInfo {
  std::string name;
  /// Empty when the value is acceptable; otherwise what is wrong with it.
  std::function<std::string(const Json& value, const TemplateTree& tree)> check;
  std::function<void(Component& target, const Json& value, const TemplateScope& scope)> apply;
  /// References are set once the whole tree exists.
  bool deferred = false;
};

struct ComponentType {
  std::string name;
  std::function<Component&(SceneObject&)> add;
  std::vector<PropertyInfo> properties;
  /// Methods by name; the argument is null when the binding gives none.
  std::map<std::string, std::function<void(Component&, const Json& argument)>, std::less<>> methods;
  std::map<std::string, std::string, std::less<>>
      methodArgumentKinds;  ///< "", "int", "float", "string", "bool"
  /// A bare instance to test what C++ type the registered type is (dynamic_cast), made on demand.
  std::function<std::unique_ptr<Component>()> make;
  /// Whether a live component is of this type.
  std::function<bool(const Component&)> matches;

  const PropertyInfo* property(std::string_view n) const;
  /// Whether this type's components are of the C++ type the predicate accepts.
  bool isA(const std::function<bool(const Component&)>& test) const;

 private:
  mutable std::shared_ptr<Component> prototype_;
};

// ---------------------------------------------------------------------- value readers

namespace template_values {
std::string describe(const Json& j);

template <typename V, typename = void>
struct Reader;

template <>
struct Reader<bool> {
  static bool read(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
  static constexpr const char* kind = "a boolean";
};
template <>
struct Reader<int> {
  static bool read(const Json& j, int& out);
  static constexpr const char* kind = "a whole number";
};
template <>
struct Reader<std::int64_t> {
  static bool read(const Json& j, std::int64_t& out);
  static constexpr const char* kind = "a whole number";
};
template <>
struct Reader<float> {
  static bool read(const Json& j, float& out);
  static constexpr const char* kind = "a number";
};
template <>
struct Reader<double> {
  static bool read(const Json& j, double& out);
  static constexpr const char* kind = "a number";
};
template <>
struct Reader<std::string> {
  static bool read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
  static constexpr const char* kind = "a string";
};
template <>
struct Reader<Color> {
  static bool read(const Json& j, Color& out);
  static constexpr const char* kind = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
};
template <>
struct Reader<Vec2> {
  static bool read(const Json& j, Vec2& out);
  static constexpr const char* kind = "[x, y]";
};
template <>
struct Reader<Vec3> {
  static bool read(const Json& j, Vec3& out);
  static constexpr const char* kind = "[x, y, z]";
};
template <typename E>
struct Reader<std::vector<E>, std::void_t<decltype(Reader<E>::kind)>> {
  static bool read(const Json& j, std::vector<E>& out) {
    if (!j.is_array()) return false;
    std::vector<E> v;
    v.reserve(j.size());
    for (const auto& e : j) {
      E item{};
      if (!Reader<E>::read(e, item)) return false;
      v.push_back(std::move(item));
    }
    out = std::move(v);
    return true;
  }
  static constexpr const char* kind = "a list";
};

template <typename V>
std::string check(const Json& j) {
  V scratch{};
  if (Reader<V>::read(j, scratch)) return {};
  return std::string("expected ") + Reader<V>::kind + ", got " + describe(j);
}

/// A component of type U, or an object, at a root-relative path.
template <typename U>
std::string checkReference(const Json& j, const TemplateTree& tree,
                           const std::function<bool(const Component&)>& isU, const char* typeName);
std::string checkObjectReference(const Json& j, const TemplateTree& tree);
}  // namespace template_values

/// Lists of references (std::vector<U*>).
template <typename T>
struct IsPointerList : std::false_type {
  using Element = void;
};
template <typename E>
struct IsPointerList<std::vector<E*>> : std::true_type {
  using Element = E;
};

class ComponentRegistry;

template <typename T>
class TypeBuilder {
 public:
  TypeBuilder(ComponentType& type) : type_(type) {}  // NOLINT: built by the registry only

  /// A data member.
  template <typename C, typename V>
  requires(!std::is_function_v<V>) TypeBuilder& property(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type");
    return propertyFn<V>(std::move(name), [member](T& t, const V& v) { static_cast<C&>(t).*member = v; });
  }
  /// A setter taking the value.
  template <typename C, typename A>
  TypeBuilder& property(std::string name, void (C::*setter)(A)) {
    static_assert(std::is_base_of_v<C, T>, "the setter must belong to the registered type");
    using V = std::remove_cvref_t<A>;
    return propertyFn<V>(std::move(name), [setter](T& t, const V& v) { (static_cast<C&>(t).*setter)(v); });
  }
  /// An enum member, read by name or by number.
  template <typename C, typename E>
  requires std::is_enum_v<E> TypeBuilder& property(std::string name, E C::*member,
                                                   std::vector<std::pair<std::string, E>> names) {
    PropertyInfo p;
    p.name = std::move(name);
    auto table = std::make_shared<std::vector<std::pair<std::string, E>>>(std::move(names));
    auto read = [table](const Json& j, E& out) {
      if (j.is_string()) {
        for (const auto& [n, v] : *table)
          if (n == j.get<std::string>()) {
            out = v;
            return true;
          }
        return false;
      }
      int i = 0;
      if (!template_values::Reader<int>::read(j, i)) return false;
      for (const auto& entry : *table)
        if (static_cast<int>(entry.second) == i) {
          out = entry.second;
          return true;
        }
      return false;
    };
    p.check = [read, table](const Json& j, const TemplateTree&) -> std::string {
      E e{};
      if (read(j, e)) return {};
      std::string names;
      for (const auto& entry : *table) names += (names.empty() ? "" : ", ") + entry.first;
      return "expected one of " + names + ", got " + template_values::describe(j);
    };
    p.apply = [read, member](Component& c, const Json& j, const TemplateScope&) {
      E e{};
      if (read(j, e)) static_cast<C&>(static_cast<T&>(c)).*member = e;
    };
    type_.properties.push_back(std::move(p));
    return *this;
  }

  /// Any property through a function: f(T&, const V&). V is a value type, a component pointer
  /// (U*), SceneObject*, or a list of either.
  template <typename V, typename F>
  TypeBuilder& propertyFn(std::string name, F f) {
    PropertyInfo p;
    p.name = std::move(name);
    if constexpr (std::is_pointer_v<V>) {
      using U = std::remove_pointer_t<V>;
      p.deferred = true;
      p.check = [](const Json& j, const TemplateTree& tree) { return checkRef<U>(j, tree); };
      p.apply = [f](Component& c, const Json& j, const TemplateScope& scope) {
        f(static_cast<T&>(c), resolve<U>(j, scope));
      };
    } else if constexpr (IsPointerList<V>::value) {
      using U = typename IsPointerList<V>::Element;
      p.deferred = true;
      p.check = [](const Json& j, const TemplateTree& tree) -> std::string {
        if (!j.is_array()) return "expected a list of paths, got " + template_values::describe(j);
        for (size_t i = 0; i < j.size(); ++i)
          if (auto bad = checkRef<U>(j[i], tree); !bad.empty())
            return "item " + std::to_string(i) + ": " + bad;
        return {};
      };
      p.apply = [f](Component& c, const Json& j, const TemplateScope& scope) {
        V out;
        for (const auto& e : j) out.push_back(resolve<U>(e, scope));
        f(static_cast<T&>(c), out);
      };
    } else {
      p.check = [](const Json& j, const TemplateTree&) { return template_values::check<V>(j); };
      p.apply = [f](Component& c, const Json& j, const TemplateScope&) {
        V v{};
        if (template_values::Reader<V>::read(j, v)) f(static_cast<T&>(c), v);
      };
    }
    type_.properties.push_back(std::move(p));
    return *this;
  }

  /// A method a button's "onClick" may call: no argument, or one int, float, bool or string.
  template <typename C>
  TypeBuilder& method(std::string name, void (C::*fn)()) {
    type_.methodArgumentKinds[name] = "";
    type_.methods[std::move(name)] = [fn](Component& c, const Json&) {
      (static_cast<C&>(static_cast<T&>(c)).*fn)();
    };
    return *this;
  }
  template <typename C, typename A>
  TypeBuilder& method(std::string name, void (C::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    type_.methodArgumentKinds[name] = argumentKind<V>();
    type_.methods[std::move(name)] = [fn](Component& c, const Json& arg) {
      V v{};
      template_values::Reader<V>::read(arg, v);
      (static_cast<C&>(static_cast<T&>(c)).*fn)(v);
    };
    return *this;
  }

 private:
  template <typename V>
  static const char* argumentKind() {
    if constexpr (std::is_same_v<V, int>)
      return "int";
    else if constexpr (std::is_same_v<V, float>)
      return "float";
    else if constexpr (std::is_same_v<V, bool>)
      return "bool";
    else if constexpr (std::is_same_v<V, std::string>)
      return "string";
    else
      static_assert(sizeof(V) == 0, "method arguments are int, float, bool or string");
  }
  template <typename U>
  static std::string checkRef(const Json& j, const TemplateTree& tree) {
    if constexpr (std::is_same_v<U, SceneObject>) {
      return template_values::checkObjectReference(j, tree);
    } else {
      static_assert(std::is_base_of_v<Component, U>, "references are to SceneObject or a component type");
      return template_values::checkReference<U>(
          j, tree, [](const Component& c) { return dynamic_cast<const U*>(&c) != nullptr; }, "");
    }
  }
  template <typename U>
  static U* resolve(const Json& j, const TemplateScope& scope) {
    if (!j.is_string()) return nullptr;
    SceneObject* o = scope.objectAt(j.get<std::string>());
    if (!o) return nullptr;
    if constexpr (std::is_same_v<U, SceneObject>) {
      return o;
    } else {
      return o->getComponent<U>();
    }
  }
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  /// The process-wide registry, with the platform's widgets already in it.
  static ComponentRegistry& global();

  template <typename T>
  TypeBuilder<T> add(std::string name, std::function<Component&(SceneObject&)> adder = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "registered types are components");
    ComponentType& type = types_[name];
    type = ComponentType{};
    type.name = name;
    type.add = adder ? std::move(adder) : [](SceneObject& o) -> Component& { return o.addComponent<T>(); };
    type.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return TypeBuilder<T>(type);
  }
  const ComponentType* find(std::string_view name) const;
  std::vector<std::string> names() const;
  /// Adds a hand-made property to a registered type (for shapes the builder does not cover).
  void addProperty(const std::string& type, PropertyInfo property);

 private:
  std::map<std::string, ComponentType, std::less<>> types_;
};

template <typename T>
TypeBuilder<T> registerComponentType(std::string name) {
  return ComponentRegistry::global().add<T>(std::move(name));
}

/// Registers the platform's UI widgets; ComponentRegistry::global() calls it once.
void registerUiComponentTypes(ComponentRegistry& registry);
/// Registers the clip, animator and skeleton components; ComponentRegistry::global() calls it once.
void registerAnimComponentTypes(ComponentRegistry& registry);
/// Registers the drawn world (sprites, particles, the camera) and the colliders; ComponentRegistry::global()
/// calls it once.
void registerRenderComponentTypes(ComponentRegistry& registry);

namespace template_values {
std::string checkPath(const Json& j, const TemplateTree& tree, const std::vector<std::string>*& types);

template <typename U>
std::string checkReference(const Json& j, const TemplateTree& tree,
                           const std::function<bool(const Component&)>& isU, const char*) {
  const std::vector<std::string>* types = nullptr;
  if (auto bad = checkPath(j, tree, types); !bad.empty() || !types) return bad;
  const ComponentRegistry& reg = ComponentRegistry::global();
  for (const auto& name : *types)
    if (const ComponentType* t = reg.find(name); t && t->isA(isU)) return {};
  return "no component of the wanted type on '" + j.get<std::string>() + "'";
}
}  // namespace template_values

}  // namespace engine
