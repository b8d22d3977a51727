#pragma once
// Templates: JSON files under the assets folder describing an object tree, built by path
// ("ui/Popup/ToolTip" is assets/ui/Popup/ToolTip.json). A template file looks like
//
//   { "template": 1,                         marks the file as a template (format 1)
//     "name": "ToolTip",                     default: the last segment of the path
//     "active": true, "layer": 5, "tag": "Untagged",
//     "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//               "anchoredPosition": [0, 0], "sizeDelta": [300, 80] },      UI objects
//     "transform": { "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1] },   local values
//     "components": [ { "type": "Image", "enabled": true, "sprite": "ui/panel" }, … ],
//     "children": [ { "name": "Label", … }, … ] }
//
// Components are named by their registered type (registry.h); their other members are property
// values, applied in the order the type registered them. The whole tree is built inactive, its
// values and references set, and only then switched on, so the created and enabled calls see the
// values of the template. A template with any error builds nothing; each error names the file
// and the place inside it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/math.h"

namespace engine {

class Engine;
class SceneObject;

class Templates {
 public:
  explicit Templates(Engine& engine) : engine_(engine) {}
  /// The engine's template service, installed on first use.
  static Templates& of(Engine& engine);

  /// Builds the template under a parent (a root object when null), at a world position when
  /// given. Null, with the errors logged, when the template is missing or has errors.
  SceneObject* instantiate(const std::string& path, SceneObject* parent = nullptr,
                           std::optional<Vec3> position = std::nullopt);
  /// Every error of a template, without building anything.
  std::vector<std::string> validate(const std::string& path);
  /// Checks JSON as if it were the file `fileName` (tests, tools).
  static std::vector<std::string> validateJson(const Json& json, const std::string& fileName);
  /// Builds already-parsed template JSON (tests, tools); nothing is cached.
  SceneObject* instantiateJson(const Json& json, const std::string& fileName, SceneObject* parent = nullptr,
                               std::optional<Vec3> position = std::nullopt);
  /// Asset paths of every template below a folder ("" = all assets).
  std::vector<std::string> listTemplates(const std::string& folder = "");
  /// True for JSON that carries the template marker.
  static bool isTemplate(const Json& json);

 private:
  SceneObject* build(const Json& json, const std::string& file, SceneObject* parent,
                     std::optional<Vec3> position);
  std::shared_ptr<const Json> load(const std::string& path, std::string& file,
                                   std::vector<std::string>& errors);
  Engine& engine_;
  struct Checked {
    std::weak_ptr<const Json> json;  // what was checked
    bool valid = false;
  };
  std::map<std::string, Checked> checked_;  // by path, for templates already validated
};

}  // namespace engine
