#pragma once
// Drawing straight into a 32-bit surface, for SDL's software renderer. Its own triangle and
// blended-fill paths cost several nanoseconds a pixel (a scratch surface per blended triangle,
// streaming stores on narrow fills); these spans cost about one. The results match the
// renderer's blend rules: straight alpha, "blend" and "add" as SDL defines them.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine::window {

enum class BlendMode { Replace, Blend, Add };

class SoftRaster {
 public:
  /// A surface this can write: 32 bits a pixel with the colour in ARGB order (ARGB8888 or RGB888).
  static bool canDrawInto(const SDL_Surface* surface);

  explicit SoftRaster(SDL_Surface* target);
  /// Limits drawing to a rectangle (pixels, half-open right and bottom); null lifts the limit.
  void setClip(const SDL_Rect* clip);

  void fillRect(const SDL_Rect& rect, SDL_Color color, BlendMode mode);
  /// Triangles as consecutive vertex triples; colours interpolate across each triangle.
  /// Pixel centres on an edge shared by two triangles of the list are drawn once.
  void fillTriangles(const SDL_Vertex* vertices, size_t count, BlendMode mode);
  /// Copies source (32-bit ARGB) unscaled with its top-left at (x, y), each pixel's colour
  /// and alpha multiplied by tint.
  void blit(const SDL_Surface* source, const SDL_Rect* sourceRect, int x, int y, SDL_Color tint,
            BlendMode mode);

 private:
  void span(int y, int x0, int x1, std::uint32_t argb, BlendMode mode);
  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target_->pixels) + y * target_->pitch);
  }

  SDL_Surface* target_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace engine::window
