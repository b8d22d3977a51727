#pragma once
// The canvases' picture kept between frames: a screen whose widgets did not change is copied
// back instead of drawn again. Kept only where drawing goes straight into a surface and no
// camera draws a world under the canvases (the world moves every frame).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_system.h"
#include "engine/window/painter.h"

namespace engine::window {

class RetainedCanvases {
 public:
  enum class Verdict {
    Reuse,        ///< the kept picture shows exactly this: restore it
    DrawAndKeep,  ///< the same as last frame but nothing kept: draw, then keep()
    Draw,  ///< changed since last frame: draw (keeping a picture that changes each frame would only cost)
  };
  /// Notes what the draw list shows on this surface and compares it with last frame.
  Verdict check(const std::vector<UiDrawItem>& items, Color background, const SDL_Surface* surface);
  /// Takes the surface's pixels as the picture of what unchanged() last noted.
  void keep(const SDL_Surface* surface);
  /// Writes the kept picture back into the part of the surface (the one it was kept from) that
  /// was drawn over since.
  void restore(SDL_Surface* surface, PixelBox drawnOver) const;
  void forget();

 private:
  // Everything drawUiItem reads, so equal states draw equal pixels.
  struct ItemState {
    const void* graphic = nullptr;
    Vec2 corners[4];
    Color color;
    float scale = 1;
    bool clipped = false;
    float clip[4] = {};
    int kind = 0;
    std::string content;  // text, or sprite name
    int fontSize = 0, alignment = 0, type = 0, fillMethod = 0, fillOrigin = 0;
    bool richText = false, wrap = false, fillClockwise = false, preserveAspect = false, grey = false;
    float fillAmount = 0;
    bool operator==(const ItemState&) const = default;
  };

  std::vector<ItemState> kept_, current_;
  std::vector<std::uint32_t> pixels_;
  const SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  Color background_;
  bool valid_ = false;
};

}  // namespace engine::window
