/*
 * Turns shapes into triangles that gather in one batch, and draws rectangles and textures at once.
 * Whatever changes how the batch would look or must lie over it (a clip, the blend mode, a
 * rectangle, a texture) flushes it first, so drawing appears in call order. Output goes one of two
 * ways: through SoftRaster straight into the surface when direct() allows it, else through the SDL
 * renderer. Clips are given to both, so the two can be mixed within a frame, and a running
 * bounding box records what was touched.
 */
#include "engine/window/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/window/soft_raster.h"

namespace engine::window {

namespace {
Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f));
}

// The software renderer's own rounding of a rectangle: toward zero, at least a pixel wide.
SDL_Rect rendererRect(const RectF& r, bool atLeastOne) {
  int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
  // A bar 0.4 pixels wide truncates to 0 and would vanish; here it becomes one pixel wide.
  // drawTexture passes false because it compares the plain truncated size with the source's.
  if (atLeastOne) {
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
  return {static_cast<int>(r.x), static_cast<int>(r.y), w, h};
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

Painter::~Painter() = default;

void Painter::drawDirectlyInto(SDL_Surface* surface) {
  if (surface == surface_ && (raster_ != nullptr) == SoftRaster::canDrawInto(surface)) return;
  // Shapes batched so far belong to the old destination, so they go out before the switch; the new
  // raster then gets the current clip.
  flush();
  surface_ = surface;
  raster_ = SoftRaster::canDrawInto(surface) ? std::make_unique<SoftRaster>(surface) : nullptr;
  applyClip();
}

SoftRaster* Painter::direct() {
  // While a texture is the render target, the surface is not where drawing should land, so the
  // renderer has to do it. Otherwise SDL's queued commands run first, or they would later paint
  // over pixels written directly.
  if (!raster_ || SDL_GetRenderTarget(renderer_) != nullptr) return nullptr;
  SDL_RenderFlush(renderer_);
  return raster_.get();
}

void Painter::touch(float x0, float y0, float x1, float y1) {
  if (!touchedAny_) {
    touchX0_ = x0, touchY0_ = y0, touchX1_ = x1, touchY1_ = y1;
    touchedAny_ = true;
    return;
  }
  touchX0_ = std::min(touchX0_, x0);
  touchY0_ = std::min(touchY0_, y0);
  touchX1_ = std::max(touchX1_, x1);
  touchY1_ = std::max(touchY1_, y1);
}

void Painter::resetTouched() {
  // Shapes still in the batch are counted under the old box; left there, they would show up in the
  // next one.
  flush();
  touchedAny_ = false;
}

PixelBox Painter::touched() const {
  if (!touchedAny_ && batch_.empty()) return {};
  float x0 = touchX0_, y0 = touchY0_, x1 = touchX1_, y1 = touchY1_;
  // Only the batch has something to report: start from an inside-out box so the first vertex sets
  // every side.
  if (!touchedAny_) x0 = y0 = 1e9f, x1 = y1 = -1e9f;
  for (const SDL_Vertex& v : batch_) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  // A pixel of slack for rounding; the caller clamps to its surface.
  auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)); };
  return {whole(std::floor(x0)) - 1, whole(std::floor(y0)) - 1, whole(std::ceil(x1)) + 1,
          whole(std::ceil(y1)) + 1};
}

SDL_Surface* Painter::beginDirectWrite() {
  flush();
  return direct() ? surface_ : nullptr;
}

void Painter::clear(Color c) {
  flush();
  // A million pixels each way stands for the whole target; touched() clamps to the same limit, so
  // its conversion to integers stays in range.
  touch(-1e6f, -1e6f, 1e6f, 1e6f);
  if (SoftRaster* r = direct()) {
    r->setClip(nullptr);
    r->fillRect({0, 0, surface_->w, surface_->h}, {channel(c.r), channel(c.g), channel(c.b), channel(c.a)},
                BlendMode::Replace);
    applyClip();
    return;
  }
  SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
  SDL_RenderClear(renderer_);
}

SDL_Vertex Painter::vertex(Vec2 p, Color c) const {
  SDL_Vertex v;
  v.position = {p.x, p.y};
  // The group alpha is baked into the vertex here, which is why pushAlpha and popAlpha need no
  // flush.
  v.color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha())};
  v.tex_coord = {0, 0};
  return v;
}

// Radius 4 gives 8 segments, radius 20 gives 16, and from radius 68 on it stays at 40.
int Painter::segmentsFor(float radius) const {
  // Enough segments that the edge stays smooth, few enough that small dots stay cheap.
  return std::clamp(static_cast<int>(radius * 0.5f) + 6, 6, 40);
}

void Painter::pushAlpha(float a) {
  // Each entry holds the product so far: 0.5 pushed inside 0.5 stores 0.25, and popping returns to
  // 0.5 without a division.
  alpha_.push_back(alpha() * clamp01(a));
}

void Painter::popAlpha() {
  if (!alpha_.empty()) alpha_.pop_back();
}

void Painter::pushClip(RectF r) {
  // The clip applies when the batch is drawn, not when a shape is added, so earlier shapes must
  // leave under the old one.
  flush();
  if (!clips_.empty()) {
    const RectF& c = clips_.back();
    float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    float x1 = std::min(r.x + r.w, c.x + c.w), y1 = std::min(r.y + r.h, c.y + c.h);
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  applyClip();
}

void Painter::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void Painter::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (raster_) raster_->setClip(nullptr);
    return;
  }
  const RectF& c = clips_.back();
  SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
             static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
  // SDL treats an empty clip as "no clip"; a one-pixel rectangle far outside hides everything instead.
  if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
  if (raster_) raster_->setClip(&r);
}

void Painter::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  // At 0.002 or less the alpha rounds to at most 1 of 255, so the shape is dropped before it costs
  // any vertices.
  if (col.a * alpha() <= 0.002f) return;
  batch_.push_back(vertex(a, col));
  batch_.push_back(vertex(b, col));
  batch_.push_back(vertex(c, col));
}

void Painter::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
  if (std::max({ca.a, cb.a, cc.a}) * alpha() <= 0.002f) return;
  batch_.push_back(vertex(a, ca));
  batch_.push_back(vertex(b, cb));
  batch_.push_back(vertex(c, cc));
}

void Painter::fillQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
  if (std::max({ca.a, cb.a, cc.a, cd.a}) * alpha() <= 0.002f) return;
  SDL_Vertex va = vertex(a, ca), vb = vertex(b, cb), vc = vertex(c, cc), vd = vertex(d, cd);
  batch_.insert(batch_.end(), {va, vb, vc, va, vc, vd});
}

void Painter::fillRect(RectF r, Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  float a = c.a * alpha();
  if (a <= 0.002f) return;
  // The renderer's own rectangle fill: far cheaper than triangles in software, batched on a GPU.
  flush();
  touch(r.x, r.y, r.x + r.w, r.y + r.h);
  if (SoftRaster* raster = direct()) {
    // From 0.999 up the alpha rounds to 255 and covers fully, so replacing the pixels gives what
    // blending would.
    BlendMode mode = additive_ ? BlendMode::Add : (a >= 0.999f ? BlendMode::Replace : BlendMode::Blend);
    raster->fillRect(rendererRect(r, true), {channel(c.r), channel(c.g), channel(c.b), channel(a)}, mode);
    return;
  }
  SDL_SetRenderDrawBlendMode(
      renderer_, additive_ ? SDL_BLENDMODE_ADD : (a >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
  SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(a));
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void Painter::strokeRect(RectF r, float w, Color c) {
  fillRect({r.x, r.y, r.w, w}, c);
  fillRect({r.x, r.y + r.h - w, r.w, w}, c);
  // The side bars leave out the corners, which a translucent colour would otherwise cover twice
  // and make denser.
  fillRect({r.x, r.y + w, w, r.h - 2 * w}, c);
  fillRect({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, c);
}

void Painter::fillRoundedRect(RectF r, float radius, Color c) {
  // Whole pixels: the pieces then meet exactly, with no seam between them.
  float x0 = std::round(r.x), y0 = std::round(r.y);
  // Both edges are rounded, not the width: x 10.4 with width 20.3 runs from 10 to 31, so the width
  // becomes 21.
  r = {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
  // Capped at half the shorter side, where the ends become half circles; the overlays' pill-shaped
  // buttons ask for exactly that.
  radius = std::round(std::min({radius, r.w * 0.5f, r.h * 0.5f}));
  if (radius < 1.0f) return fillRect(r, c);
  if (c.a * alpha() <= 0.002f) return;
  // Centre cross plus four quarter discs.
  fillRect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
  fillRect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
  fillRect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
  const float q = kPi * 0.5f;
  fillPie({r.x + radius, r.y + radius}, radius, kPi, q, c);
  fillPie({r.x + r.w - radius, r.y + radius}, radius, -q, q, c);
  fillPie({r.x + r.w - radius, r.y + r.h - radius}, radius, 0, q, c);
  fillPie({r.x + radius, r.y + r.h - radius}, radius, q, q, c);
}

void Painter::fillPie(Vec2 o, float radius, float start, float sweep, Color c) {
  if (radius <= 0 || sweep == 0 || c.a * alpha() <= 0.002f) return;
  // The sweep's share of a full circle's segments, plus one. A quarter disc of radius 30 takes 21
  // * 0.25 = 5.25, so 5 + 1 = 6 triangles.
  int n = std::max(2, static_cast<int>(segmentsFor(radius) * std::fabs(sweep) / (2 * kPi)) + 1);
  Vec2 prev{o.x + radius * std::cos(start), o.y + radius * std::sin(start)};
  for (int i = 1; i <= n; ++i) {
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(n);
    Vec2 p{o.x + radius * std::cos(a), o.y + radius * std::sin(a)};
    fillTriangle(o, prev, p, c);
    prev = p;
  }
}

void Painter::fillCircle(Vec2 o, float radius, Color c) {
  fillPie(o, radius, 0, 2 * kPi, c);
}

void Painter::ring(Vec2 o, float r0, float r1, Color inner, Color outer) {
  if (r1 <= r0 || std::max(inner.a, outer.a) * alpha() <= 0.002f) return;
  int n = segmentsFor(r1);
  for (int i = 0; i < n; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    fillQuad(o + d0 * r0, o + d0 * r1, o + d1 * r1, o + d1 * r0, inner, outer, outer, inner);
  }
}

void Painter::line(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float len = d.length();
  if (len < 1e-4f) return;
  // Perpendicular to the line and half the width long: for (0, 0) to (10, 0) and width 4 it is (0,
  // 2), so the quad reaches 2 pixels to each side.
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
  fillQuad(a + n, b + n, b - n, a - n, c, c, c, c);
}

void Painter::capsule(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float r = width * 0.5f;
  if (d.length() < 1e-3f) return fillCircle(a, r, c);
  line(a, b, width, c);
  // Half discs at the ends: the other halves would lie under the segment.
  float angle = std::atan2(d.y, d.x);
  fillPie(a, r, angle + kPi * 0.5f, kPi, c);
  fillPie(b, r, angle - kPi * 0.5f, kPi, c);
}

void Painter::drawTexture(SDL_Texture* texture, const SDL_Rect* source, RectF d, Color tint,
                          const SDL_Surface* pixels) {
  if (!texture) return;
  flush();
  touch(d.x, d.y, d.x + d.w, d.y + d.h);
  SoftRaster* raster = pixels ? direct() : nullptr;
  SDL_Rect at = rendererRect(d, false);
  // The blit takes no target size, so the truncated size has to equal the source's: 64.7 x 32.2
  // passes for a 64 x 32 source.
  if (raster && at.w == (source ? source->w : pixels->w) && at.h == (source ? source->h : pixels->h)) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    BlendMode mode = blend == SDL_BLENDMODE_ADD    ? BlendMode::Add
                     : blend == SDL_BLENDMODE_NONE ? BlendMode::Replace
                                                   : BlendMode::Blend;
    raster->blit(pixels, source, at.x, at.y,
                 {channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a * alpha())}, mode);
    return;
  }
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a * alpha()));
  SDL_FRect dest{d.x, d.y, d.w, d.h};
  SDL_RenderCopyF(renderer_, texture, source, &dest);
}

void Painter::setAdditive(bool on) {
  if (on == additive_) return;
  // The batch is drawn with the blend mode in force at flush time, so what was added before goes
  // out first.
  flush();
  additive_ = on;
}

SDL_Vertex Painter::texturedVertex(Vec2 p, Color c, Vec2 uv) const {
  SDL_Vertex v = vertex(p, c);
  v.tex_coord = {uv.x, uv.y};
  return v;
}

void Painter::drawTextured(SDL_Texture* texture, const std::vector<SDL_Vertex>& triangles) {
  if (!texture || triangles.empty()) return;
  flush();
  for (const SDL_Vertex& v : triangles) touch(v.position.x, v.position.y, v.position.x, v.position.y);
  // The tint is already in the vertex colours; this clears what an earlier drawTexture may have
  // left on the texture.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
  triangles_ += triangles.size() / 3;
}

void Painter::flush() {
  if (batch_.empty()) return;
  for (const SDL_Vertex& v : batch_) touch(v.position.x, v.position.y, v.position.x, v.position.y);
  if (SoftRaster* raster = direct()) {
    raster->fillTriangles(batch_.data(), batch_.size(), additive_ ? BlendMode::Add : BlendMode::Blend);
    triangles_ += batch_.size() / 3;
    batch_.clear();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  triangles_ += batch_.size() / 3;
  batch_.clear();
}

}  // namespace engine::window
