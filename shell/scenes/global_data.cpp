#include "shell/scenes/global_data.h"

#include "engine/engine.h"

namespace shell {

engine::SceneObject* GlobalData::Find(const std::string& name) {
  auto it = cache.find(name);
  return it == cache.end() ? nullptr : it->second.get();
}

void GlobalData::onCreated() {
  engine::SceneObject& self = object();
  self.keepAcrossLoads();
  const std::string name = self.name();
  if (engine::SceneObject* older = Find(name); older && older != &self) {
    if (name == kEventSystemName) {
      engine().destroy(&self);
      return;
    }
    // Switched off now so the two never act in the same frame; freed at the end of the frame.
    older->setActive(false);
    engine().destroy(older);
  }
  cache[name] = &self;
}

}  // namespace shell
