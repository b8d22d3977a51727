#pragma once
// Filled shapes on an SDL renderer, batched into one geometry call per texture or clip change.
// Coordinates are renderer pixels, origin top-left, y down; angles in radians.
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/math.h"

namespace engine::window {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}
  SDL_Renderer* renderer() const { return renderer_; }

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
  /// A textured rectangle, tinted; flushes the shape batch first.
  void drawTexture(SDL_Texture* texture, const SDL_Rect* source, RectF dest, Color tint);
  /// Light adds up instead of covering (auras, glows); flushes when it changes.
  void setAdditive(bool on);
  /// Sends the batched shapes to the renderer.
  void flush();

  /// Triangles drawn since construction (benchmarks and tests).
  size_t trianglesDrawn() const { return triangles_; }

 private:
  SDL_Vertex vertex(Vec2 p, Color c) const;
  int segmentsFor(float radius) const;
  void applyClip();

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> batch_;
  std::vector<float> alpha_;
  std::vector<RectF> clips_;
  size_t triangles_ = 0;
  bool additive_ = false;
};

}  // namespace engine::window
