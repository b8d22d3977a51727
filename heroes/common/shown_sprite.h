#pragma once
// Sprite names that come from the tables (portraits, skill buttons) may name art that is not
// drawn yet. Shown as they are, the window would paint a placeholder with the file's name on it;
// the collection screens show their fallback instead and log the missing name once.
#include <string>

namespace engine {
class Engine;
}

namespace heroes {

/// The stand-ins drawn for a fighter's missing portrait and skill buttons.
inline constexpr const char* kPortraitFallback = "heroes/portrait_default";
inline constexpr const char* kBeamFallback = "heroes/skill_beam";
inline constexpr const char* kUltimateFallback = "heroes/skill_ultimate";

/// True when the sprite's image is among the assets ("name.png" or "sprites/name.png").
bool SpriteExists(engine::Engine& engine, const std::string& name);
/// The name when it exists, else the fallback (which may be empty: a plain image).
std::string ShownSprite(engine::Engine& engine, const std::string& name, const std::string& fallback = {});

}  // namespace heroes
