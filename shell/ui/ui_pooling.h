#pragma once
// The UI pool: one instance per screen or dialog template, created on first use (or at boot
// for entries marked preInstance) and never destroyed; hiding only deactivates it.
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace shell {

struct UIPoolObject {
  std::string prefabName;                         ///< template name inside the pool's folder
  bool preInstance = false;                       ///< created by OnSpawnUI at boot
  engine::Handle<engine::SceneObject> tfSpawned;  ///< the instance, or none before it exists
};

/// Template form (component "UIPooling"):
///   { "type": "UIPooling", "strRoot": "ui/Views", "tfParent": "",
///     "uIPoolObjects": [ { "prefabName": "MenuView", "preInstance": true }, … ] }
/// The list order matters: a lookup takes the first entry whose name contains the asked name,
/// so a shorter name must come before every longer name that contains it.
class UIPooling : public engine::Component {
 public:
  std::string strRoot;
  engine::Handle<engine::SceneObject> tfParent;  ///< where instances are created; none = root
  std::vector<UIPoolObject> uIPoolObjects;

  /// Creates the instance of every preInstance entry, in list order (also when one exists).
  void OnSpawnUI();
  /// The instance for the first entry containing name, created on first use and activated;
  /// null when no entry matches or the template is missing.
  engine::SceneObject* Spawn(const std::string& name);
  /// Deactivates an instance; it keeps its state for the next Spawn.
  void Despawn(engine::SceneObject* instance);

  /// The entry a name selects (first in list order whose prefabName contains it), or null.
  UIPoolObject* Find(const std::string& name);

 private:
  void Create(UIPoolObject& entry);
};

}  // namespace shell
