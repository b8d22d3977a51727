/*
 * Draws engine frames into a memory surface through SDL's software renderer and hands the pixels
 * back as an array or a PNG. open() has to succeed first: it builds surface, renderer, text
 * renderer and drawer in turn, the later ones using the earlier. draw() then fills the surface,
 * and pixels() and savePng() read it back.
 */
#include "engine/window/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "engine/window/frame_drawer.h"
#include "engine/window/text.h"

namespace engine::window {

// Returns an empty string on success and the reason otherwise; savePng passes that on as its
// result.
std::string writePng(SDL_Renderer* renderer, int width, int height, const std::string& path) {
  // Compares the last four characters in lower case, so shot.PNG passes; a shorter path leaves ext
  // empty and is refused.
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext != ".png") return "a screenshot is written as PNG; the file name must end in .png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return std::string("out of memory: ") + SDL_GetError();
  std::string error;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    error = std::string("cannot read the pixels: ") + SDL_GetError();
  } else {
    // The picture is opaque whatever the drawing left in the alpha channel.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    for (int y = 0; y < height; ++y) {
      // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      // Alpha is the top byte in ARGB8888: 0x00102030 becomes 0xFF102030.
      for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
    }
    if (IMG_SavePNG(s, path.c_str()) != 0) error = std::string("cannot write the file: ") + IMG_GetError();
  }
  SDL_FreeSurface(s);
  return error;
}

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() {
  // Users go before what they use: the drawer refers to the text renderer and the renderer, and
  // the renderer draws into the surface.
  drawer_.reset();
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::open(int width, int height, std::string& error,
                             const std::vector<std::string>& fonts) {
  // Sizes below 16 are raised, so asking for 4 by 100 gives 16 by 100, and pixels() returns that
  // size.
  width_ = std::max(16, width);
  height_ = std::max(16, height);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error = std::string("cannot make a drawing surface: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return false;
  }
  text_ = std::make_unique<TextRenderer>();
  text_->open(renderer_, fonts);
  drawer_ = std::make_unique<FrameDrawer>(renderer_, *text_);
  drawer_->painter().drawDirectlyInto(surface_);
  return true;
}

void OffscreenRenderer::draw(Engine& engine) {
  if (drawer_) drawer_->draw(engine, width_, height_);
}

std::vector<std::uint32_t> OffscreenRenderer::pixels() const {
  std::vector<std::uint32_t> out;
  if (!surface_) return out;
  SDL_RenderFlush(renderer_);  // the renderer may still hold queued drawing
  // The result is packed without row padding, top row first: pixel (x, y) is at y * width_ + x.
  out.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
    std::copy(row, row + width_, out.begin() + static_cast<std::ptrdiff_t>(y) * width_);
  }
  return out;
}

bool OffscreenRenderer::savePng(const std::string& path, std::string& error) const {
  if (!renderer_) {
    error = "nothing was drawn";
    return false;
  }
  error = writePng(renderer_, width_, height_, path);
  return error.empty();
}

}  // namespace engine::window
