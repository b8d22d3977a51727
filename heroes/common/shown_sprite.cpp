#include "heroes/common/shown_sprite.h"

#include <filesystem>
#include <map>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace heroes {

namespace {
// Keyed by assets folder and name: a screen redraws every card on each wallet change, and the
// file system is asked once per name.
std::map<std::string, bool>& known() {
  static std::map<std::string, bool> cache;
  return cache;
}
}  // namespace

bool SpriteExists(engine::Engine& engine, const std::string& name) {
  if (name.empty()) return false;
  const std::string& root = engine.resources().root();
  const std::string key = root + "|" + name;
  auto& cache = known();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  bool found = false;
  for (const std::string& candidate : {name, "sprites/" + name}) {
    std::error_code ec;
    if (engine::Resources::validPath(candidate) &&
        std::filesystem::is_regular_file(root + "/" + candidate + ".png", ec))
      found = true;
  }
  if (!found) engine::log::warning("[Heroes] no sprite " + name + ": showing its fallback");
  cache[key] = found;
  return found;
}

std::string ShownSprite(engine::Engine& engine, const std::string& name, const std::string& fallback) {
  return SpriteExists(engine, name) ? name : fallback;
}

}  // namespace heroes
