/*
 * Puts the enabled renderers into drawing order, back to front. The layer list is an engine
 * service created on first use, and both the setter and the ranking reach it through the same
 * accessor. Ranks are looked up afresh for each collection, so a new list takes effect at the next
 * one.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {
namespace {
struct SortingLayerList {
  std::vector<std::string> backToFront{"Default"};
};
SortingLayerList& layers(Engine& engine) {
  if (auto* l = engine.service<SortingLayerList>()) return *l;
  return engine.setService(std::make_shared<SortingLayerList>());
}
}  // namespace

void setSortingLayers(Engine& engine, std::vector<std::string> backToFront) {
  layers(engine).backToFront = std::move(backToFront);
}

int sortingLayerRank(Engine& engine, const std::string& layer) {
  const auto& list = layers(engine).backToFront;
  auto rank = [&](const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  };
  const int r = rank(layer);
  if (r >= 0) return r;
  // With the list Back, Default, Front, the layer Front ranks 2 and an unknown Fog ranks 1, like
  // Default. If the list lacks Default too, the rank is 0, the rearmost.
  const int d = rank("Default");
  return d >= 0 ? d : 0;
}

void collectRenderers(Engine& engine, std::vector<Renderer*>& out) {
  out = engine.findAll<Renderer>();  // creation order
  std::erase_if(out, [](Renderer* r) { return !r->enabled(); });
  std::vector<std::pair<int, Renderer*>> keyed;
  keyed.reserve(out.size());
  // A rank costs a linear search by string, so it is taken once per renderer here, not in every
  // comparison.
  for (auto* r : out) keyed.emplace_back(sortingLayerRank(engine, r->sortingLayer()), r);
  // The sort must be stable: equal layer and order keep the creation order they came in.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->sortingOrder() < b.second->sortingOrder();
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
}

}  // namespace engine
