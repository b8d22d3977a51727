#include "engine/window/frame_drawer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/window/fighter_painter.h"
#include "engine/window/text.h"

namespace engine::window {

namespace {
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, TextRenderer& text)
    : renderer_(renderer), text_(text), painter_(renderer) {}

FrameDrawer::~FrameDrawer() = default;

PoseLibrary& FrameDrawer::poses(Engine& engine) {
  if (!posesTried_) {
    posesTried_ = true;
    std::shared_ptr<const nlohmann::json> data;
    if (engine.resources().exists("poses/fighter")) data = engine.resources().loadJson("poses/fighter");
    std::string error;
    if (!data || !poses_.load(*data, error))
      log::warning("window: the pose library poses/fighter did not load" + (error.empty() ? "" : ": " + error) +
                   "; fighters stand still");
  }
  return poses_;
}

void FrameDrawer::draw(Engine& engine, int width, int height) {
  stats_ = {};
  SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  drawWorld(engine, width, height);
  drawCanvases(engine, width, height);
  drawOverlays(engine, width, height);
  if (afterDraw) afterDraw(painter_, text_, width, height);
  painter_.flush();
}

void FrameDrawer::drawWorld(Engine&, int, int) {}
void FrameDrawer::drawCanvases(Engine&, int, int) {}
void FrameDrawer::drawOverlays(Engine&, int, int) {}

}  // namespace engine::window
