/*
 * Converts between world units and pixels for a view centred on the camera's position. One scale,
 * taken from the view's height, serves both axes, so a wider view shows more world instead of
 * stretching it.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/engine.h"

namespace engine {

int OrthographicCamera::pixelWidth() const {
  // At least 1, as the height is a divisor in aspect() and screenToWorld().
  return pixelWidth_ > 0 ? pixelWidth_ : std::max(1, engine().app().screenWidth);
}

int OrthographicCamera::pixelHeight() const {
  return pixelHeight_ > 0 ? pixelHeight_ : std::max(1, engine().app().screenHeight);
}

void OrthographicCamera::setPixelSize(int width, int height) {
  pixelWidth_ = width > 0 ? width : 0;
  pixelHeight_ = height > 0 ? height : 0;
}

float OrthographicCamera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vec2 OrthographicCamera::worldToScreen(Vec3 world) const {
  const Vec3 p = position();
  const float h = static_cast<float>(pixelHeight());
  // With size 5 and a height of 1000, one unit is 100 pixels; in a view 2000 wide, a point 2 units
  // right of the camera lands at x = 200 + 1000 = 1200.
  const float unitsToPixels = h / (2 * size_);
  return {(world.x - p.x) * unitsToPixels + static_cast<float>(pixelWidth()) * 0.5f,
          (world.y - p.y) * unitsToPixels + h * 0.5f};
}

Vec3 OrthographicCamera::screenToWorld(Vec2 screen) const {
  const Vec3 p = position();
  const float h = static_cast<float>(pixelHeight());
  const float pixelsToUnits = 2 * size_ / h;
  return {p.x + (screen.x - static_cast<float>(pixelWidth()) * 0.5f) * pixelsToUnits,
          p.y + (screen.y - h * 0.5f) * pixelsToUnits, 0};
}

OrthographicCamera* OrthographicCamera::main(Engine& engine) {
  OrthographicCamera* first = nullptr;
  for (auto* c : engine.findAll<OrthographicCamera>()) {
    if (!c->enabled()) continue;
    // A tagged camera wins wherever it stands in the list.
    if (c->object().tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
