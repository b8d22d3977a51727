#pragma once
// Art that may be missing on the progression screens: a list entry of the game manager's rank art
// (empty until it is loaded) or a portrait the tables name but nobody drew yet. An empty name
// keeps what the template set, and a missing portrait shows the silhouette instead of a
// placeholder with the file's name on it.
#include <string>

#include "engine/ui/graphic.h"
#include "heroes/common/shown_sprite.h"

namespace heroes {

inline constexpr const char* kPortraitSilhouette = "collection/portrait";

/// Sets the sprite unless the name is empty.
inline void setSpriteIfAny(engine::Image* image, const std::string& sprite) {
  if (image && !sprite.empty()) image->sprite = sprite;
}

/// The portrait when it exists, else the silhouette.
inline std::string PortraitOrSilhouette(engine::Engine& engine, const std::string& portrait) {
  return ShownSprite(engine, portrait, kPortraitSilhouette);
}

}  // namespace heroes
