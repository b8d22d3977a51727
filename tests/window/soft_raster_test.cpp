// Drawing straight into a surface: the blend arithmetic matches SDL's renderer, shapes split
// into triangles show no seams, and nothing is written outside the clip or the surface.
#include "engine/window/soft_raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::window::BlendMode;
using engine::window::SoftRaster;

// Owns its SDL surface and frees it on destruction, so it must not be copied. The default fill,
// opaque black, is the value the later tests take to mean an untouched pixel.
struct Surface {
  SDL_Surface* s;
  Surface(int w, int h, std::uint32_t fill = 0xFF000000u)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(s, nullptr, fill);
  }
  ~Surface() { SDL_FreeSurface(s); }
  std::uint32_t at(int x, int y) const {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  y * s->pitch)[x];
  }
};

// The largest difference in any one channel, alpha included: 0xFF102030 and 0xFF102530 are 5
// apart.
int channelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap,
                   std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return gap;
}

SDL_Vertex vertex(float x, float y, SDL_Color c) {
  return {{x, y}, c, {0, 0}};
}

TEST(SoftRaster, FillsBlendAsTheRendererDoes) {
  struct Case {
    std::uint32_t under;
    SDL_Color color;
    BlendMode mode;
    SDL_BlendMode sdl;
  };
  // In the first case red becomes (200 * 128 + 32 * 127) / 255, about 116. The second has the
  // smallest visible alpha, which should take white down to about 254.
  const Case cases[] = {
      {0xFF203040u, {200, 100, 50, 128}, BlendMode::Blend, SDL_BLENDMODE_BLEND},
      {0xFFFFFFFFu, {0, 0, 0, 1}, BlendMode::Blend, SDL_BLENDMODE_BLEND},
      {0x80102030u, {90, 200, 255, 230}, BlendMode::Blend, SDL_BLENDMODE_BLEND},
      {0xFF808080u, {200, 150, 100, 100}, BlendMode::Add, SDL_BLENDMODE_ADD},  // saturates red
      {0xFF000000u, {10, 20, 30, 40}, BlendMode::Replace, SDL_BLENDMODE_NONE},
  };
  for (const Case& c : cases) {
    Surface ours(4, 4, c.under), theirs(4, 4, c.under);
    SoftRaster(ours.s).fillRect({0, 0, 4, 4}, c.color, c.mode);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.s);
    SDL_SetRenderDrawBlendMode(r, c.sdl);
    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(r, nullptr);
    // SDL may queue drawing commands, and the surface is read directly below, so they have to be
    // carried out first.
    SDL_RenderFlush(r);
    EXPECT_LE(channelGap(ours.at(2, 2), theirs.at(2, 2)), 1)
        << std::hex << ours.at(2, 2) << " vs " << theirs.at(2, 2) << " over " << c.under;
    // The renderer draws into the surface and has to go before the surface is freed at the end of
    // the round.
    SDL_DestroyRenderer(r);
  }
}

TEST(SoftRaster, TintedCopiesBlendAsTheRendererDoes) {
  // A glyph-like source: white with graded coverage, and a coloured opaque block.
  Surface source(8, 1, 0);
  auto* px = static_cast<std::uint32_t*>(source.s->pixels);
  // Alpha climbs in steps of 51, from 0 at the first pixel to 255 at the sixth.
  for (int x = 0; x < 6; ++x) px[x] = (static_cast<std::uint32_t>(x * 51) << 24) | 0xFFFFFFu;
  px[6] = 0xFF3366CCu;
  px[7] = 0x80CC6633u;
  // No tint, a colour alone, then colour and alpha together. With the last one a source alpha of
  // 102 falls to 102 * 100 / 255 = 40.
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 204, 0, 255}, {40, 80, 120, 100}};
  for (SDL_Color tint : tints) {
    Surface ours(8, 1, 0xFF405060u), theirs(8, 1, 0xFF405060u);
    SoftRaster(ours.s).blit(source.s, nullptr, 0, 0, tint, BlendMode::Blend);
    // These settings stay on the source into the next round, where our blit must go by its tint
    // argument alone for the results to agree.
    SDL_SetSurfaceBlendMode(source.s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(source.s, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(source.s, tint.a);
    SDL_BlitSurface(source.s, nullptr, theirs.s, nullptr);
    // The tolerance is 2 because the tint and the blend each round.
    for (int x = 0; x < 8; ++x)
      EXPECT_LE(channelGap(ours.at(x, 0), theirs.at(x, 0)), 2)
          << "pixel " << x << std::hex << ": " << ours.at(x, 0) << " vs " << theirs.at(x, 0);
  }
}

TEST(SoftRaster, TrianglesSharingAnEdgeCoverItOnce) {
  // Half-transparent shapes cut into triangles: a pixel drawn twice would show as a seam.
  const SDL_Color c{255, 255, 255, 100};
  std::vector<SDL_Vertex> square = {vertex(2.3f, 2.7f, c), vertex(37.6f, 2.7f, c),  vertex(37.6f, 31.2f, c),
                                    vertex(2.3f, 2.7f, c), vertex(37.6f, 31.2f, c), vertex(2.3f, 31.2f, c)};
  std::vector<SDL_Vertex> fan;
  const float cx = 20.4f, cy = 17.1f, radius = 14.3f;
  // Neighbouring triangles share the centre and a rim point computed from the same angle, so their
  // common edge has identical ends.
  for (int i = 0; i < 13; ++i) {
    float a0 = 2 * 3.14159265f * static_cast<float>(i) / 13,
          a1 = 2 * 3.14159265f * static_cast<float>(i + 1) / 13;
    fan.push_back(vertex(cx, cy, c));
    fan.push_back(vertex(cx + radius * std::cos(a0), cy + radius * std::sin(a0), c));
    fan.push_back(vertex(cx + radius * std::cos(a1), cy + radius * std::sin(a1), c));
  }
  for (const auto* shape : {&square, &fan}) {
    Surface s(40, 34);
    SoftRaster(s.s).fillTriangles(shape->data(), shape->size(), BlendMode::Blend);
    // Holds the first drawn colour, with 0 meaning none yet; drawn pixels stay opaque, so they are
    // never 0. White at alpha 100 over black gives 100 in each channel, and a second coat would
    // give about 161.
    std::uint32_t once = 0;
    int covered = 0;
    for (int y = 0; y < 34; ++y)
      for (int x = 0; x < 40; ++x) {
        std::uint32_t p = s.at(x, y);
        if (p == 0xFF000000u) continue;
        if (once == 0) once = p;
        EXPECT_EQ(p, once) << "pixel " << x << "," << y << " was drawn more than once";
        ++covered;
      }
    // Guards against passing on an empty picture. The square covers about 1006 pixels and the fan
    // about 618.
    EXPECT_GT(covered, 400);
  }
}

TEST(SoftRaster, DrawsNothingOutsideTheClipOrTheSurface) {
  Surface source(16, 16, 0xFFFF0000u);
  const SDL_Color red{255, 0, 0, 255};
  // Large enough to cover the whole surface, so only the clip can hold it back.
  const SDL_Vertex big[] = {vertex(-500, -500, red), vertex(900, -400, red), vertex(100, 900, red)};
  // Turning a NaN or an infinity into an integer is undefined in C++, so such corners must be
  // dealt with before any pixel bounds are worked out.
  const SDL_Vertex broken[] = {vertex(NAN, 3, red), vertex(10, INFINITY, red), vertex(3, 3, red)};
  struct Case {
    const char* name;
    // A single signature for all cases lets lambdas without captures serve as plain function
    // pointers; each ignores the arguments it has no use for.
    void (*draw)(SoftRaster&, const SDL_Surface*, const SDL_Vertex*, const SDL_Vertex*);
  };
  const Case cases[] = {
      {"rectangle",
       [](SoftRaster& r, const SDL_Surface*, const SDL_Vertex*, const SDL_Vertex*) {
         r.fillRect({-50, -50, 200, 200}, {255, 0, 0, 255}, BlendMode::Replace);
       }},
      {"triangle", [](SoftRaster& r, const SDL_Surface*, const SDL_Vertex* v,
                      const SDL_Vertex*) { r.fillTriangles(v, 3, BlendMode::Blend); }},
      {"copy over the corner",
       [](SoftRaster& r, const SDL_Surface* s, const SDL_Vertex*, const SDL_Vertex*) {
         r.blit(s, nullptr, -8, -8, {255, 255, 255, 255}, BlendMode::Blend);
         r.blit(s, nullptr, 14, 14, {255, 255, 255, 255}, BlendMode::Blend);
       }},
      {"non-finite points", [](SoftRaster& r, const SDL_Surface*, const SDL_Vertex*,
                               const SDL_Vertex* v) { r.fillTriangles(v, 3, BlendMode::Blend); }},
  };
  for (const Case& c : cases) {
    Surface s(24, 24);
    SoftRaster r(s.s);
    // The clip holds x 4 to 13 and y 5 to 16. The copy at (14, 14) starts just past its right edge
    // and also runs off the 24-pixel surface, so it must write nothing.
    const SDL_Rect clip{4, 5, 10, 12};
    r.setClip(&clip);
    c.draw(r, source.s, big, broken);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        bool inside = x >= 4 && x < 14 && y >= 5 && y < 17;
        if (!inside) EXPECT_EQ(s.at(x, y), 0xFF000000u) << c.name << " wrote " << x << "," << y;
      }
  }
}

}  // namespace
