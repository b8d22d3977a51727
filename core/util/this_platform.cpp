/*
 * Classifies a screen by aspect ratio alone; the overloads without arguments take the current
 * engine's screen size and answer false when there is no engine.
 */
#include "core/util/this_platform.h"

#include <cfenv>
#include <cmath>

#include "engine/app.h"
#include "engine/engine.h"

namespace core {
namespace {
bool screenSize(int& width, int& height) {
  engine::Engine* e = engine::Engine::current();
  if (!e) return false;
  width = e->app().screenWidth;
  height = e->app().screenHeight;
  return true;
}
}  // namespace

bool ThisPlatform::IsIphoneX(int width, int height) {
  if (height == 0) return false;
  float ratio = static_cast<float>(width) / static_cast<float>(height);
  return ratio >= 2.1f;
}

bool ThisPlatform::IsIphoneX() {
  int w = 0, h = 0;
  return screenSize(w, h) && IsIphoneX(w, h);
}

bool ThisPlatform::IsTablet(int width, int height) {
  if (width == 0) return false;
  // Rounding lets near-4:3 screens through: 1366 by 1024 gives about 0.7496, which rounds to 0.75,
  // while 800 by 601 gives 0.75125 and fails as 0.751.
  double ratio = static_cast<double>(static_cast<float>(height) / static_cast<float>(width));
  // nearbyint honours the default round-to-nearest-even mode.
  double rounded = std::nearbyint(ratio * 1000.0) / 1000.0;
  return rounded == 0.75;
}

bool ThisPlatform::IsTablet() {
  int w = 0, h = 0;
  return screenSize(w, h) && IsTablet(w, h);
}

}  // namespace core
