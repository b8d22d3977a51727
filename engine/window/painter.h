#pragma once
// Filled shapes on an SDL renderer, batched into one geometry call per texture or clip change.
// Coordinates are renderer pixels, origin top-left, y down; angles in radians.
// On SDL's software renderer the painter can write the renderer's surface itself (see
// drawDirectlyInto): the same pixels at a fraction of the renderer's cost.
#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace engine::window {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

/// Whole pixels some drawing may have changed: [x0, x1) x [y0, y1), empty when x0 >= x1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

class SoftRaster;

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }

  /// The surface a software renderer draws into: fills, shapes and unscaled copies of textures
  /// with known pixels then go straight into it while the renderer targets it; null (or a
  /// surface of another format) leaves all drawing to the renderer.
  void drawDirectlyInto(SDL_Surface* surface);
  /// True when drawing goes straight into a surface (callers keep pixels for drawTexture then).
  bool drawsDirectly() const { return raster_ != nullptr; }

  /// The surface drawing goes straight into, with the renderer's queued work done, so the
  /// caller may write it too; null when the renderer draws (or targets a texture).
  SDL_Surface* beginDirectWrite();

  /// Fills the whole target, ignoring clips and alpha.
  void clear(Color c);

  /// Multiplies the alpha of everything drawn until popped (canvas groups, fades).
  void pushAlpha(float alpha);
  void popAlpha();
  float alpha() const { return alpha_.empty() ? 1.0f : alpha_.back(); }
  /// Clips to the intersection with the current clip (masks); empty rectangles hide everything.
  void pushClip(RectF rect);
  void popClip();

  void fillRect(RectF r, Color c);
  void fillRoundedRect(RectF r, float radius, Color c);
  void strokeRect(RectF r, float width, Color c);
  void fillCircle(Vec2 centre, float radius, Color c);
  /// A ring between two radii; a soft glow when the outer colour is transparent.
  void ring(Vec2 centre, float innerRadius, float outerRadius, Color inner, Color outer);
  /// A pie slice from startAngle sweeping sweep radians (negative sweeps clockwise on screen).
  void fillPie(Vec2 centre, float radius, float startAngle, float sweep, Color c);
  /// A thick segment with round ends (limbs, beams).
  void capsule(Vec2 a, Vec2 b, float width, Color c);
  void line(Vec2 a, Vec2 b, float width, Color c);
  void fillQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd);
  void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color col);
  void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc);

  /// Textured triangles (positions, colours and texture coordinates set); flushes the shape batch.
  void drawTextured(SDL_Texture* texture, const std::vector<SDL_Vertex>& triangles);
  /// A vertex in the current alpha, for drawTextured.
  SDL_Vertex texturedVertex(Vec2 p, Color c, Vec2 uv) const;
  /// A textured rectangle, tinted; flushes the shape batch first. With the texture's pixels
  /// (32-bit ARGB, the texture's size) an unscaled copy can skip the renderer.
  void drawTexture(SDL_Texture* texture, const SDL_Rect* source, RectF dest, Color tint,
                   const SDL_Surface* pixels = nullptr);
  /// Light adds up instead of covering (glows, sparks); flushes when it changes.
  void setAdditive(bool on);
  /// Sends the batched shapes to the renderer.
  void flush();

  /// The pixels drawing may have changed since the last resetTouched (a generous bound).
  PixelBox touched() const;
  void resetTouched();

  /// Triangles drawn since construction (benchmarks and tests).
  size_t trianglesDrawn() const { return triangles_; }

 private:
  SDL_Vertex vertex(Vec2 p, Color c) const;
  void touch(float x0, float y0, float x1, float y1);
  int segmentsFor(float radius) const;
  void applyClip();
  /// The raster when this drawing may go straight into the surface (the renderer targets it);
  /// the renderer's queued work is done first so the order of drawing holds.
  SoftRaster* direct();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SoftRaster> raster_;
  std::vector<SDL_Vertex> batch_;
  std::vector<float> alpha_;
  std::vector<RectF> clips_;
  size_t triangles_ = 0;
  float touchX0_ = 0, touchY0_ = 0, touchX1_ = 0, touchY1_ = 0;
  bool touchedAny_ = false;
  bool additive_ = false;
};

}  // namespace engine::window
