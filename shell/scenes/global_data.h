#pragma once
// Keeps an object (the UI root, the managers) alive across scene loads, one object per name:
// a newer object of a name replaces the older one, except "!EventSystem", where the first stays.
#include <map>
#include <string>

#include "engine/handle.h"
#include "engine/object.h"

namespace shell {

class GlobalData : public engine::Component {
 public:
  static constexpr const char* kEventSystemName = "!EventSystem";
  /// The kept objects by name (entries of destroyed objects read as empty handles).
  static inline std::map<std::string, engine::Handle<engine::SceneObject>> cache;

  /// The live object kept under a name, or null.
  static engine::SceneObject* Find(const std::string& name);

  void onCreated() override;
};

}  // namespace shell
