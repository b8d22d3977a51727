/*
 * Keeps one reusable instance per pool entry and shows or hides it by switching it active. Spawn
 * finds the entry by name, has Create build the instance if there is none yet, then activates it;
 * Despawn only deactivates, so state survives until the next Spawn.
 */
#include "shell/ui/ui_pooling.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"

namespace shell {

UIPoolObject* UIPooling::Find(const std::string& name) {
  // First in list order whose name contains the asked one: list order decides between
  // "BoosterDialog" and "BoosterDialog3vs3".
  for (auto& entry : uIPoolObjects)
    if (entry.prefabName.find(name) != std::string::npos) return &entry;
  return nullptr;
}

void UIPooling::OnSpawnUI() {
  for (auto& entry : uIPoolObjects)
    if (entry.preInstance) Create(entry);
}

engine::SceneObject* UIPooling::Spawn(const std::string& name) {
  UIPoolObject* entry = Find(name);
  if (!entry) return nullptr;
  // A failed Create leaves the handle empty, so the next Spawn of this entry tries again.
  if (!entry->tfSpawned) Create(*entry);
  engine::SceneObject* instance = entry->tfSpawned.get();
  if (!instance) return nullptr;
  instance->setActive(true);
  return instance;
}

void UIPooling::Despawn(engine::SceneObject* instance) {
  if (instance) instance->setActive(false);
}

void UIPooling::Create(UIPoolObject& entry) {
  const std::string path = strRoot + "/" + entry.prefabName;
  engine::Engine& e = engine();
  if (e.resources().exists(path)) {
    engine::SceneObject* parent = tfParent.get();
    engine::SceneObject* instance = engine::Templates::of(e).instantiate(path, parent, engine::Vec3{0, 0, 0});
    if (instance) {
      instance->transform().setLocalRotation(0);
      // Instances start hidden, so those built early by OnSpawnUI stay out of sight until Spawn
      // activates them.
      instance->setActive(false);
      entry.tfSpawned = instance;
    }
  } else {
    engine::log::warning("khong tim thay prefab: Resources/" + strRoot + entry.prefabName);
  }
  // Runs on every path, including a missing template or a failed instantiation.
  e.resources().unloadUnused();
}

}  // namespace shell
