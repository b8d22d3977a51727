/*
 * Turns template JSON into live scene objects in two passes: a check that gathers errors without
 * building, then a build that relies on that check. Shadow first maps object paths to component
 * type names, so Checker can test references to objects anywhere in the tree. Building creates an
 * inactive root, walks the JSON depth first, puts off properties that refer to other objects until
 * the tree is whole, and switches the root on last. Verdicts are remembered by path and tied to
 * the loaded JSON. The build step reads fields without testing them again, so it must follow a
 * successful check.
 */
#include "engine/templates/templates.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The fallback name lets the path code run on a child whose name is missing or not a string;
// Checker reports that child separately.
std::string childName(const Json& node) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("Object");
}

// The root's name: its "name", else the file's name without the extension.
std::string rootNameOf(const Json& json, const std::string& file) {
  if (auto it = json.find("name"); it != json.end() && it->is_string()) return it->get<std::string>();
  // With no slash, rfind gives npos and adding 1 wraps to 0, so the whole string is kept.
  // "ui/Popup/ToolTip.json" becomes "ToolTip.json", then "ToolTip".
  std::string stem = file.substr(file.rfind('/') + 1);
  return stem.substr(0, stem.rfind('.'));
}

// An empty parent path adds no slash, so the root's children are keyed "Label" and not "/Label".
std::string joinPath(const std::string& a, const std::string& b) {
  return a.empty() ? b : a + "/" + b;
}

// Root-relative paths of the template's objects with their component type names.
class Shadow final : public TemplateTree {
 public:
  void collect(const Json& node, const std::string& path) {
    if (!node.is_object()) return;
    // The entry is made even for an object without components. That marks the path as taken for
    // the sibling test below and lets typesAt tell an empty object from a missing one.
    auto& types = types_[path];
    // A "rect" block counts as a RectTransform component, so a reference may name that type
    // without it being in the components list.
    if (node.contains("rect")) types.push_back("RectTransform");
    if (auto it = node.find("components"); it != node.end() && it->is_array())
      for (const auto& c : *it)
        if (c.is_object() && c.contains("type") && c["type"].is_string())
          types.push_back(c["type"].get<std::string>());
    if (auto it = node.find("children"); it != node.end() && it->is_array())
      for (const auto& child : *it) {
        std::string p = joinPath(path, childName(child));
        if (!types_.count(p)) collect(child, p);  // the first of two same-named siblings is the one found
      }
  }
  // Null means no object at that path; an empty list means the object exists but names no
  // components.
  const std::vector<std::string>* typesAt(std::string_view path) const override {
    if (path == ".") path = {};
    auto it = types_.find(path);
    return it == types_.end() ? nullptr : &it->second;
  }

 private:
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::vector<std::string>, std::less<>> types_;
};

// Walks the JSON and adds every problem it meets to the caller's list, going on after an error so
// one run reports as much as it can. It keeps only references, so the file name, tree and list
// must outlive it.
class Checker {
 public:
  Checker(const std::string& file, const Shadow& tree, std::vector<std::string>& errors)
      : file_(file), tree_(tree), errors_(errors) {}

  // pointer is the place in the JSON, such as /children/0/components/1. objectPath is for the
  // messages and starts with the root's name, unlike Shadow's root-relative keys.
  void node(const Json& n, const std::string& pointer, const std::string& objectPath, bool root) {
    if (!n.is_object()) {
      fail(pointer, objectPath, "", "expected an object, got " + template_values::describe(n));
      return;
    }
    static const char* kKeys[] = {"template", "name",      "active",     "layer",   "tag",
                                  "rect",     "transform", "components", "children"};
    for (const auto& [key, value] : n.items()) {
      // The marker is accepted on the root alone; a child that carries "template" gets the unknown
      // key error.
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys) ||
          (key == "template" && !root))
        fail(pointer + "/" + key, objectPath, "", "unknown key '" + key + "'");
    }
    if (auto it = n.find("name"); it != n.end() && !it->is_string())
      fail(pointer + "/name", objectPath, "", "expected a string");
    if (!root && !n.contains("name")) fail(pointer, objectPath, "", "a child needs a name");
    if (auto it = n.find("active"); it != n.end() && !it->is_boolean())
      fail(pointer + "/active", objectPath, "", "expected a boolean");
    if (auto it = n.find("tag"); it != n.end() && !it->is_string())
      fail(pointer + "/tag", objectPath, "", "expected a string");
    if (auto it = n.find("layer"); it != n.end()) {
      // Starting at -1 keeps the value out of range until a read succeeds. Layers 0 and 31 pass,
      // 32 fails.
      int layer = -1;
      if (!template_values::Reader<int>::read(*it, layer) || layer < 0 || layer > 31)
        fail(pointer + "/layer", objectPath, "",
             "expected a layer number 0..31, got " + template_values::describe(*it));
    }
    // The last argument says this is not a components entry, so "type" and "enabled" get no
    // special treatment inside a rect.
    if (auto it = n.find("rect"); it != n.end())
      properties(*it, pointer + "/rect", objectPath, "RectTransform", false);
    if (auto it = n.find("transform"); it != n.end()) transform(*it, pointer + "/transform", objectPath);
    if (auto it = n.find("components"); it != n.end()) {
      if (!it->is_array()) {
        fail(pointer + "/components", objectPath, "", "expected a list of components");
      } else {
        for (size_t i = 0; i < it->size(); ++i) {
          const Json& c = (*it)[i];
          std::string p = pointer + "/components/" + std::to_string(i);
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            fail(p, objectPath, "", "a component needs a \"type\"");
            // One malformed entry is reported and skipped, and the entries after it are still
            // checked.
            continue;
          }
          properties(c, p, objectPath, c["type"].get<std::string>(), true);
        }
      }
    }
    if (auto it = n.find("children"); it != n.end()) {
      if (!it->is_array()) {
        fail(pointer + "/children", objectPath, "", "expected a list of objects");
      } else {
        for (size_t i = 0; i < it->size(); ++i)
          node((*it)[i], pointer + "/children/" + std::to_string(i),
               joinPath(objectPath, childName((*it)[i])), false);
      }
    }
  }

 private:
  // Checks the values of a components entry or a rect block against the registered type. An
  // unknown type ends the check of that block, since there is no property list to compare with.
  void properties(const Json& c, const std::string& pointer, const std::string& objectPath,
                  const std::string& typeName, bool entry) {
    if (!c.is_object()) {
      fail(pointer, objectPath, typeName, "expected an object of property values");
      return;
    }
    const ComponentType* type = ComponentRegistry::global().find(typeName);
    if (!type) {
      // In a components entry the wrong name stands under "type", so the pointer goes there; a
      // rect has no such key.
      fail(pointer + (entry ? "/type" : ""), objectPath, "", "unknown component type '" + typeName + "'");
      return;
    }
    for (const auto& [key, value] : c.items()) {
      if (entry && key == "type") continue;
      if (entry && key == "enabled") {
        if (!value.is_boolean()) fail(pointer + "/enabled", objectPath, typeName, "expected a boolean");
        continue;
      }
      const PropertyInfo* p = type->property(key);
      if (!p) {
        fail(pointer + "/" + key, objectPath, typeName, "unknown property '" + key + "' of " + typeName);
        continue;
      }
      // check returns an empty string when the value is good. It receives the tree so that a
      // property naming another object can be tested before anything exists.
      if (auto bad = p->check(value, tree_); !bad.empty())
        fail(pointer + "/" + key, objectPath, typeName, bad);
    }
  }

  // Transform values are not registered properties, so their keys and types are spelled out here
  // and must match what buildNode reads.
  void transform(const Json& t, const std::string& pointer, const std::string& objectPath) {
    if (!t.is_object()) {
      fail(pointer, objectPath, "", "expected an object");
      return;
    }
    for (const auto& [key, value] : t.items()) {
      std::string bad;
      if (key == "position" || key == "scale") {
        bad = template_values::check<Vec3>(value);
      } else if (key == "rotation") {
        bad = template_values::check<float>(value);
      } else {
        bad = "unknown key '" + key + "'";
      }
      if (!bad.empty()) fail(pointer + "/" + key, objectPath, "", bad);
    }
  }

  // Builds one line such as "ui/ToolTip.json: /components/0/size (object 'ToolTip', Image): ...".
  // An empty pointer, the root, is shown as "/".
  void fail(const std::string& pointer, const std::string& objectPath, const std::string& type,
            const std::string& what) {
    std::string where = file_ + ": " + (pointer.empty() ? "/" : pointer) + " (object '" + objectPath + "'";
    if (!type.empty()) where += ", " + type;
    errors_.push_back(where + "): " + what);
  }

  const std::string& file_;
  const Shadow& tree_;
  std::vector<std::string>& errors_;
};

// Looks up objects in the tree being built by the same root-relative paths that Shadow used for
// the check.
class Scope final : public TemplateScope {
 public:
  explicit Scope(SceneObject& root) : root_(root) {}
  SceneObject* objectAt(std::string_view path) const override {
    if (path.empty() || path == ".") return &root_;
    return root_.find(path);
  }

 private:
  SceneObject& root_;
};

// A property value put off until the whole tree exists. The property and value pointers refer to
// the registry and the template JSON, so both must stay in place until build has worked through
// the list.
struct Deferred {
  Handle<Component> target;
  const PropertyInfo* property;
  const Json* value;
};

void applyProperties(Component& c, const ComponentType& type, const Json& values, const Scope& scope,
                     std::vector<Deferred>& deferred) {
  // Walking the type's list instead of the JSON's keys is what makes registration order the order
  // of application. Properties absent from the JSON keep the component's own defaults.
  for (const auto& p : type.properties) {
    auto it = values.find(p.name);
    if (it == values.end()) continue;
    if (p.deferred) {
      deferred.push_back({&c, &p, &*it});
    } else {
      p.apply(c, *it, scope);
    }
  }
}

// Fills one object, then creates and fills its children. It expects checked JSON: the type lookups
// are dereferenced and the booleans read without a test.
void buildNode(Engine& e, const Json& n, SceneObject& o, const Scope& scope,
               std::vector<Deferred>& deferred) {
  const ComponentRegistry& registry = ComponentRegistry::global();
  int layer = 0;
  if (auto it = n.find("layer"); it != n.end() && template_values::Reader<int>::read(*it, layer))
    o.setLayer(layer);
  if (auto it = n.find("tag"); it != n.end() && it->is_string()) o.setTag(it->get<std::string>());
  // The rect comes before the transform, so where both affect the same value the transform block
  // has the last word.
  if (auto it = n.find("rect"); it != n.end())
    applyProperties(rectOf(o), *registry.find("RectTransform"), *it, scope, deferred);
  if (auto it = n.find("transform"); it != n.end()) {
    Transform& t = o.transform();
    Vec3 v;
    float r;
    if (auto p = it->find("position"); p != it->end() && template_values::Reader<Vec3>::read(*p, v))
      t.setLocalPosition(v);
    if (auto p = it->find("rotation"); p != it->end() && template_values::Reader<float>::read(*p, r))
      t.setLocalRotation(r);
    if (auto p = it->find("scale"); p != it->end() && template_values::Reader<Vec3>::read(*p, v)) {
      // A scale given as two numbers gets a depth of 1: [2, 3] becomes (2, 3, 1).
      if (p->size() == 2) v.z = 1;
      t.setLocalScale(v);
    }
  }
  if (auto it = n.find("components"); it != n.end())
    for (const auto& entry : *it) {
      const ComponentType* type = registry.find(entry["type"].get<std::string>());
      Component& c = type->add(o);
      // A missing "enabled" leaves the component as add made it; only an explicit false changes
      // it, before its properties are applied.
      if (auto en = entry.find("enabled"); en != entry.end() && !en->get<bool>()) c.setEnabled(false);
      applyProperties(c, *type, entry, scope, deferred);
    }
  if (auto it = n.find("children"); it != n.end())
    for (const auto& child : *it) {
      SceneObject& k = e.createObject(childName(child), &o);
      // The child's own flag is set while the root is still off. The root's flag is not handled
      // here but at the end of build.
      if (auto a = child.find("active"); a != child.end()) k.setActive(a->get<bool>());
      buildNode(e, child, k, scope, deferred);
    }
}

}  // namespace

// Keeps one instance per engine, so callers share the same remembered verdicts.
Templates& Templates::of(Engine& engine) {
  if (auto* t = engine.service<Templates>()) return *t;
  return engine.setService(std::make_shared<Templates>(engine));
}

// Tests only that the marker is present. {"template": 2} counts as a template here and is then
// refused by validateJson.
bool Templates::isTemplate(const Json& json) {
  return json.is_object() && json.contains("template");
}

std::vector<std::string> Templates::validateJson(const Json& json, const std::string& file) {
  std::vector<std::string> errors;
  if (!json.is_object()) {
    errors.push_back(file + ": not a JSON object");
    return errors;
  }
  auto marker = json.find("template");
  // The integer test comes before the conversion, so "1" and 1.0 are refused as well as 2. A wrong
  // marker ends the check with this single error.
  if (marker == json.end() || !marker->is_number_integer() || marker->get<int>() != 1) {
    errors.push_back(file + ": /template: expected the template marker \"template\": 1");
    return errors;
  }
  Shadow tree;
  // The tree must be complete before checking starts, because a binding may name an object that
  // appears later in the file.
  tree.collect(json, "");
  Checker(file, tree, errors).node(json, "", rootNameOf(json, file), true);
  return errors;
}

std::shared_ptr<const Json> Templates::load(const std::string& path, std::string& file,
                                            std::vector<std::string>& errors) {
  Resources& res = engine_.resources();
  // A provisional name, so file is filled in even when the path cannot be resolved.
  file = path + ".json";
  if (!Resources::validPath(path) || res.resolve(path).empty()) {
    errors.push_back(path + ": no such template");
    return nullptr;
  }
  std::string full = res.resolve(path);
  // Cuts the resources root off for shorter messages: with root "assets", "assets/ui/ToolTip.json"
  // becomes "ui/ToolTip.json".
  if (full.size() > res.root().size() && full.compare(0, res.root().size(), res.root()) == 0) {
    file = full.substr(res.root().size());
    while (!file.empty() && file.front() == '/') file.erase(0, 1);
  }
  // A null result leaves at least one entry in errors. instantiate depends on this, as it tests
  // only errors before it dereferences the JSON.
  auto json = res.loadJson(path);
  if (!json) errors.push_back(file + ": not readable JSON");
  return json;
}

std::vector<std::string> Templates::validate(const std::string& path) {
  std::vector<std::string> errors;
  std::string file;
  auto json = load(path, file, errors);
  if (!json) return errors;
  return validateJson(*json, file);
}

SceneObject* Templates::instantiate(const std::string& path, SceneObject* parent,
                                    std::optional<Vec3> position) {
  std::vector<std::string> errors;
  std::string file;
  auto json = load(path, file, errors);
  if (json) {
    // The verdict holds for the JSON it was made on: a file read again (changed, or cut short
    // and mended) is checked again, so a sound first version never lets a faulty one through.
    Checked& known = checked_[path];
    // Compares the JSON object itself, not its path. The weak pointer does not keep the JSON
    // alive, and once expired it locks to null and forces a new check. A failed verdict is also
    // checked again, so its errors can be logged each time.
    if (known.json.lock() != json || !known.valid) {
      errors = validateJson(*json, file);
      known = {json, errors.empty()};
    }
  }
  if (!errors.empty()) {
    for (const auto& e : errors) log::error("template " + e);
    return nullptr;
  }
  return build(*json, file, parent, position);
}

SceneObject* Templates::instantiateJson(const Json& json, const std::string& file, SceneObject* parent,
                                        std::optional<Vec3> position) {
  if (auto errors = validateJson(json, file); !errors.empty()) {
    for (const auto& e : errors) log::error("template " + e);
    return nullptr;
  }
  return build(json, file, parent, position);
}

SceneObject* Templates::build(const Json& json, const std::string& file, SceneObject* parent,
                              std::optional<Vec3> position) {
  // Built switched off, so the created and enabled calls come once every value is in place.
  SceneObject& root = engine_.createObject(rootNameOf(json, file));
  root.setActive(false);
  if (parent) root.setParent(parent, false);
  Scope scope(root);
  std::vector<Deferred> deferred;
  buildNode(engine_, json, root, scope, deferred);
  // By now all objects and components exist, so a binding on the first child can name the last. A
  // target that has since gone is skipped.
  for (const auto& d : deferred)
    if (Component* c = d.target.get()) d.property->apply(*c, *d.value, scope);
  // Set after parenting and after the template's own transform, so the caller's world position
  // overrides the local one in the file.
  if (position) root.transform().setPosition(*position);
  // A root without "active" is switched on. This has to stay the last step, after the deferred
  // values and the position.
  bool active = true;
  readField(json, "active", active);
  root.setActive(active);
  return &root;
}

std::vector<std::string> Templates::listTemplates(const std::string& folder) {
  std::vector<std::string> out;
  Resources& res = engine_.resources();
  for (const auto& path : res.list(folder)) {
    std::string full = res.resolve(path);
    // The length test comes first because size() - 5 is unsigned and would wrap on a shorter
    // string, such as the empty one for a path that does not resolve.
    if (full.size() < 5 || full.compare(full.size() - 5, 5, ".json") != 0) continue;
    auto json = res.loadJson(path);
    // A file that does not parse is listed too, so its validation reports it.
    if (!json || isTemplate(*json)) out.push_back(path);
  }
  return out;
}

}  // namespace engine
