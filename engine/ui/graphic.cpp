/*
 * Keeps one table of sprite sizes per engine, created on first use, and sizes an image's rectangle
 * from it.
 */
#include "engine/ui/graphic.h"

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SpriteSizes& SpriteSizes::of(Engine& engine) {
  if (auto* s = engine.service<SpriteSizes>()) return *s;
  // Later calls find this same table, so a size set once serves the engine's other images too.
  return engine.setService(std::make_shared<SpriteSizes>());
}

std::optional<Vec2> SpriteSizes::find(const std::string& sprite) const {
  auto it = sizes_.find(sprite);
  if (it == sizes_.end()) return std::nullopt;
  return it->second;
}

bool Image::setNativeSize() {
  auto size = SpriteSizes::of(engine()).find(sprite);
  // An unknown sprite leaves the rectangle as it was.
  if (!size) {
    log::warning("setNativeSize: no size known for sprite '" + sprite + "' on '" + object().path() + "'");
    return false;
  }
  RectTransform& r = rectOf(object());
  r.setSizeWithCurrentAnchors(RectAxis::Horizontal, size->x);
  r.setSizeWithCurrentAnchors(RectAxis::Vertical, size->y);
  return true;
}

}  // namespace engine
