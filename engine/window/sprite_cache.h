#pragma once
// Sprite textures by name, loaded from assets on first use. A name with no picture has no
// texture, and draws as a placeholder: a rounded rectangle in a colour from the name, labelled.
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/math.h"

namespace engine {
class Engine;
}

namespace engine::window {

class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  ///< null: no picture, draw the placeholder
    int width = 0, height = 0;
    Color placeholder;  ///< stable colour from the name
    std::string label;  ///< short text for the placeholder
    /// Nine-slice borders in the picture's pixels (left, bottom, right, top); all 0 when the
    /// picture stretches whole.
    float border[4] = {0, 0, 0, 0};
    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
  };
  /// Looks for "NAME.png" and "sprites/NAME.png" under the assets, and the picture's nine-slice
  /// borders in "slices.json" beside it (by file name without extension); records pixel sizes
  /// for the UI.
  const Entry& get(Engine& engine, const std::string& name);
  size_t size() const { return entries_.size(); }

  /// Placeholders drawn once per name and pixel size, then copied: a rounded block with its
  /// label costs one copy instead of dozens of triangles and glyphs. The pixels (may be null)
  /// are for painters that draw straight into a surface.
  struct Baked {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
  };
  const Baked* baked(const std::string& key) const;
  /// Takes both.
  void keepBaked(const std::string& key, SDL_Texture* texture, SDL_Surface* pixels);

  /// A colour that stays the same for a name, bright enough to read a dark label on.
  static Color colorFor(const std::string& name);
  /// The last path segment, split at case changes and underscores, cut to a few characters.
  static std::string labelFor(const std::string& name);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, Baked> baked_;
  void dropBaked();
};

}  // namespace engine::window
