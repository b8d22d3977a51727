#pragma once
// Draws frames into memory with SDL's software renderer: no display, no window. Headless
// screenshots (the script's "screenshot" command) and the drawing benchmark use it; the pixels
// are the ones the window would show at that size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::window {

class FrameDrawer;
class TextRenderer;

class OffscreenRenderer {
 public:
  OffscreenRenderer();
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// A drawing surface of the given size; false with a reason.
  bool open(int width, int height, std::string& error,
            const std::vector<std::string>& fontFolders = {"/usr/share/fonts"});
  bool isOpen() const { return renderer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  void draw(Engine& engine);
  /// Writes the last drawn frame; false with a reason (the path must end in .png).
  bool savePng(const std::string& path, std::string& error) const;
  /// The last drawn frame, ARGB, row after row (comparisons in tests).
  std::vector<std::uint32_t> pixels() const;

  FrameDrawer& drawer() { return *drawer_; }
  TextRenderer& text() { return *text_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<FrameDrawer> drawer_;
  int width_ = 0, height_ = 0;
};

/// Writes the renderer's current pixels as PNG; an empty string on success, else the reason.
std::string writePng(SDL_Renderer* renderer, int width, int height, const std::string& path);

}  // namespace engine::window
