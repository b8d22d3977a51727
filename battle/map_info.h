#pragma once
// The stage of a battle: its horizontal and vertical limits (world units) and the spawn points,
// on the root of every map template, whose object is tagged "MAP".
#include "engine/object.h"

namespace battle {

class MapInfo : public engine::Component {
 public:
  static constexpr const char* kTag = "MAP";

  float left = -400;
  float right = 400;
  float sky = 400;
  float ground = 0;
  engine::SceneObject* p2SpawmPoint = nullptr;
  engine::SceneObject* p1SpawmPoint = nullptr;

  /// The map of the scene object tagged "MAP", or null.
  static MapInfo* find(engine::Engine& engine);
  std::string typeName() const override { return "MapInfo"; }
};

}  // namespace battle
