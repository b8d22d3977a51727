#pragma once
// Draws one frame of the engine's state: the world through its camera (backdrop, sprites, lines,
// particles, skeletons), then every active canvas, then the platform overlays. Independent of the
// window so a benchmark can draw into an offscreen surface.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/window/painter.h"
#include "engine/window/retained_canvases.h"
#include "engine/window/sprite_cache.h"
#include "engine/window/world_drawing.h"

namespace engine {
struct UiDrawItem;
class Component;
}  // namespace engine

namespace engine {
class Engine;
}

namespace engine::window {

class TextRenderer;

struct DrawStats {
  int widgets = 0;
  int texts = 0;
  int skeletons = 0;
  int worldObjects = 0;
};

class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, TextRenderer& text);
  ~FrameDrawer();

  /// Clears and draws everything; does not present.
  void draw(Engine& engine, int width, int height);

  const DrawStats& stats() const { return stats_; }
  Painter& painter() { return painter_; }

  /// Drawn last, over everything (tests, debugging views).
  std::function<void(Painter&, TextRenderer&, int width, int height)> afterDraw;

  /// The colour behind everything when no camera draws.
  Color background{0.09f, 0.10f, 0.16f, 1};

  /// Whether an unchanged screen is copied from the last frame rather than drawn again
  /// (where drawing goes into a surface and no camera draws); on by default.
  bool retainCanvases = true;
  /// True when the last frame's canvases came from the kept picture.
  bool canvasesReused() const { return reused_; }
  /// Drops the kept picture (the surface's pixels were lost or changed behind the drawer's back).
  void forgetRetained() { retained_.forget(); }

 private:
  void drawWorld(Engine& engine, int width, int height);
  void drawCanvases(Engine& engine, int width, int height);
  void drawOverlays(Engine& engine, int width, int height);

  SDL_Renderer* renderer_;
  TextRenderer& text_;
  Painter painter_;
  SpriteCache sprites_;
  std::vector<UiDrawItem> items_;
  std::vector<const Component*> inCanvases_;  // UI skeletons the canvases drew this frame
  DrawStats stats_;
  RetainedCanvases retained_;
  DrawStats retainedStats_;
  bool reused_ = false;
  PixelBox drawnOver_;  // what was drawn over the kept picture in the last frame
};

}  // namespace engine::window
