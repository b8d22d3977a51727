#pragma once
// What the window needs to draw a scene, as plain data on components. The platform layer draws
// nothing headless; the window backend reads these (read-only) and draws them.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Engine;

/// The parts of a material the game changes: a tint and the main texture's offset and scale
/// (in texture units; an offset growing every frame scrolls the texture).
struct Material {
  std::string name;
  Color color = Color::white();
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
};

/// Base of everything drawn in the world. Drawing order: sorting layer (by its rank in the
/// engine's list, see sortingLayerRank), then sorting order, then creation order.
class Renderer : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayer() const { return sortingLayer_; }
  void setSortingLayer(std::string name) { sortingLayer_ = std::move(name); }
  /// Each renderer owns its material values; changing them touches no other renderer.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

 private:
  int sortingOrder_ = 0;
  std::string sortingLayer_ = "Default";
  Material material_;
};

/// Sorting layers from back to front. A name not in the list ranks as "Default".
void setSortingLayers(Engine& engine, std::vector<std::string> backToFront);
int sortingLayerRank(Engine& engine, const std::string& layer);

/// Every active and enabled renderer of the engine, in drawing order (back first).
void collectRenderers(Engine& engine, std::vector<Renderer*>& out);

}  // namespace engine
