/*
 * Searches the scene by tag on each call and keeps no pointer.
 */
#include "battle/map_info.h"

#include "engine/engine.h"

namespace battle {

MapInfo* MapInfo::find(engine::Engine& engine) {
  engine::SceneObject* map = engine.findWithTag(kTag);
  return map ? map->getComponent<MapInfo>() : nullptr;
}

}  // namespace battle
