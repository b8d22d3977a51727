/*
 * Fills rectangles and triangles and copies pictures by writing 32-bit pixels straight into one
 * surface. Rectangles and single-colour triangles are cut into rows for a shared span routine,
 * which clips left and right and picks the cheapest loop; triangles with varying colour and
 * picture copies clip their own rows and blend pixel by pixel. Every path stays within the clip
 * box, which is itself cut to the target's size. The surface must have passed canDrawInto first,
 * since the drawing calls check neither its format nor its pixels.
 */
#include "engine/window/soft_raster.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::window {

namespace {

// x / 255 rounded down, for x up to 255 * 255 (two 8-bit products).
inline std::uint32_t div255(std::uint32_t x) {
  // Division by shifts: 255 * 255 = 65025 gives (65025 + 1 + 254) >> 8 = 65280 >> 8 = 255.
  return (x + 1 + (x >> 8)) >> 8;
}

// The same on two 16-bit lanes at once (bits 0-15 and 16-31).
inline std::uint32_t div255Lanes(std::uint32_t x) {
  // A lane reaches at most 65025 + 1 + 254 = 65280, so nothing carries into its neighbour. The
  // inner mask keeps low bits of the upper lane from sliding into the lower one.
  return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// One pixel of straight colour c (ARGB) laid over d: SDL's blend and add rules.
inline std::uint32_t blendPixel(std::uint32_t d, std::uint32_t c, BlendMode mode) {
  std::uint32_t a = c >> 24;
  if (mode == BlendMode::Replace) return c;
  std::uint32_t r = div255(((c >> 16) & 0xFF) * a), g = div255(((c >> 8) & 0xFF) * a),
                b = div255((c & 0xFF) * a);
  if (mode == BlendMode::Add) {
    r = std::min(255u, r + ((d >> 16) & 0xFF));
    g = std::min(255u, g + ((d >> 8) & 0xFF));
    b = std::min(255u, b + (d & 0xFF));
    // Adding light leaves the destination's alpha as it was.
    return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
  }
  std::uint32_t inv = 255 - a;
  std::uint32_t rb = div255Lanes((d & 0x00FF00FFu) * inv), ag = div255Lanes(((d >> 8) & 0x00FF00FFu) * inv);
  // Both shares are rounded down and their weights a and 255 - a sum to 255, so no channel passes
  // 255 and one plain addition serves all four without a carry.
  return pack(a, r, g, b) + (rb | (ag << 8));
}

// An edge from top to bottom (top.y < bottom.y) and where it crosses a row centre y. Both
// triangles on a shared edge compute it from the same end points in the same order, so
// they split the pixels along it exactly.
struct Edge {
  float x0, y0, slope;
  // A flat edge gets slope 0 instead of a division by zero.
  Edge(const SDL_FPoint& top, const SDL_FPoint& bottom)
      : x0(top.x), y0(top.y), slope(bottom.y > top.y ? (bottom.x - top.x) / (bottom.y - top.y) : 0) {}
  float at(float y) const { return x0 + (y - y0) * slope; }
};

// First pixel whose centre lies at or right of x.
inline int firstPixelFrom(float x) {
  // An x of 2.5 gives 2, since that pixel's centre is at 2.5, while 2.6 gives 3. The same rule
  // yields both the start and the excluded end of a span, so neighbouring shapes neither overlap
  // nor leave a gap. The clamp keeps the conversion to int in range.
  return static_cast<int>(std::ceil(std::clamp(x, -1.0e6f, 1.0e6f) - 0.5f));
}

}  // namespace

bool SoftRaster::canDrawInto(const SDL_Surface* s) {
  // Surfaces that need locking are refused because nothing here locks them before touching the
  // pixels.
  if (!s || !s->pixels || SDL_MUSTLOCK(s)) return false;
  Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

SoftRaster::SoftRaster(SDL_Surface* target) : target_(target) {
  setClip(nullptr);
}

// The clip rectangle is intersected with the target. One that lies wholly outside leaves a start
// at or past its end, and the drawing loops then do nothing.
void SoftRaster::setClip(const SDL_Rect* clip) {
  clipX0_ = 0;
  clipY0_ = 0;
  clipX1_ = target_->w;
  clipY1_ = target_->h;
  if (!clip) return;
  clipX0_ = std::max(clipX0_, clip->x);
  clipY0_ = std::max(clipY0_, clip->y);
  clipX1_ = std::min(clipX1_, clip->x + clip->w);
  clipY1_ = std::min(clipY1_, clip->y + clip->h);
}

// Clips only in x; callers pass a y already within the clip rows.
void SoftRaster::span(int y, int x0, int x1, std::uint32_t c, BlendMode mode) {
  x0 = std::max(x0, clipX0_);
  x1 = std::min(x1, clipX1_);
  if (x0 >= x1) return;
  std::uint32_t* p = row(y) + x0;
  std::uint32_t* end = row(y) + x1;
  std::uint32_t a = c >> 24;
  // These cases do not depend on what is underneath, so the destination is never read.
  if (mode == BlendMode::Replace || (mode == BlendMode::Blend && a == 255)) {
    std::fill(p, end, c);
    return;
  }
  if (a == 0) return;
  if (mode == BlendMode::Add) {
    for (; p < end; ++p) *p = blendPixel(*p, c, mode);
    return;
  }
  // The colour's share is the same for every pixel of the span: premultiply it once.
  const std::uint32_t inv = 255 - a;
  const std::uint32_t src =
      pack(a, div255(((c >> 16) & 0xFF) * a), div255(((c >> 8) & 0xFF) * a), div255((c & 0xFF) * a));
#if defined(__SSE2__)
  // Four pixels at a time, each channel a 16-bit lane: the same arithmetic as below.
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inv));
  const __m128i src4 = _mm_set1_epi32(static_cast<int>(src));
  // div255 on eight lanes. The largest product, 65025, still fits an unsigned 16-bit lane, so
  // keeping only the low half of the multiplication loses nothing.
  auto scale = [&](__m128i x) {
    x = _mm_mullo_epi16(x, inv16);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  for (; end - p >= 4; p += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i lo = scale(_mm_unpacklo_epi8(d, zero)), hi = scale(_mm_unpackhi_epi8(d, zero));
    // Packing cannot saturate, as each scaled lane is at most 255, and the bytewise sum cannot
    // wrap for the same reason as in blendPixel.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_add_epi8(_mm_packus_epi16(lo, hi), src4));
  }
#endif
  // Takes the last zero to three pixels after the SSE2 loop, or the whole span where SSE2 is
  // absent. It must round exactly as that loop does, or span ends would show a seam.
  for (; p < end; ++p) {
    std::uint32_t d = *p;
    *p = src + (div255Lanes((d & 0x00FF00FFu) * inv) | (div255Lanes(((d >> 8) & 0x00FF00FFu) * inv) << 8));
  }
}

void SoftRaster::fillRect(const SDL_Rect& r, SDL_Color c, BlendMode mode) {
  int y0 = std::max(r.y, clipY0_), y1 = std::min(r.y + r.h, clipY1_);
  std::uint32_t argb = pack(c.a, c.r, c.g, c.b);
  for (int y = y0; y < y1; ++y) span(y, r.x, r.x + r.w, argb, mode);
}

void SoftRaster::fillTriangles(const SDL_Vertex* v, size_t count, BlendMode mode) {
  // One or two vertices left over at the end of the list are ignored.
  for (size_t i = 0; i + 2 < count; i += 3) {
    const SDL_Vertex* t[3] = {&v[i], &v[i + 1], &v[i + 2]};
    bool finite = true;
    // A NaN would break the ordering that std::sort relies on, so such triangles are dropped
    // before it.
    for (const SDL_Vertex* p : t)
      finite = finite && std::isfinite(p->position.x) && std::isfinite(p->position.y);
    if (!finite) continue;
    std::sort(t, t + 3,
              [](const SDL_Vertex* a, const SDL_Vertex* b) { return a->position.y < b->position.y; });
    const SDL_FPoint &a = t[0]->position, &b = t[1]->position, &c = t[2]->position;
    // After sorting, a is the top and c the bottom vertex; equal heights mean there is no area to
    // fill.
    if (!(c.y > a.y)) continue;
    int row0 = std::max(clipY0_, firstPixelFrom(a.y)), row1 = std::min(clipY1_, firstPixelFrom(c.y));
    if (row0 >= row1) continue;

    const SDL_Color &c0 = t[0]->color, &c1 = t[1]->color, &c2 = t[2]->color;
    bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                   c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    if (uniform && c0.a == 0 && mode != BlendMode::Replace) continue;
    // Colour planes: value = base + dx * (x - a.x) + dy * (y - a.y).
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    float base[4] = {}, dx[4] = {}, dy[4] = {};
    if (!uniform) {
      // The gradients below divide by area, so slivers with almost none are left out.
      if (std::fabs(area) < 1e-6f) continue;
      const float v0[4] = {float(c0.a), float(c0.r), float(c0.g), float(c0.b)};
      const float v1[4] = {float(c1.a), float(c1.r), float(c1.g), float(c1.b)};
      const float v2[4] = {float(c2.a), float(c2.r), float(c2.g), float(c2.b)};
      for (int k = 0; k < 4; ++k) {
        base[k] = v0[k];
        // Solves the plane through the three corner values. With a = (0,0), b = (10,0), c = (0,10)
        // and values 0, 255, 0, area is 100, dx is 255 * 10 / 100 = 25.5 and dy is 0.
        dx[k] = ((v1[k] - v0[k]) * (c.y - a.y) - (v2[k] - v0[k]) * (b.y - a.y)) / area;
        dy[k] = ((v2[k] - v0[k]) * (b.x - a.x) - (v1[k] - v0[k]) * (c.x - a.x)) / area;
      }
    }
    const std::uint32_t flat = pack(c0.a, c0.r, c0.g, c0.b);
    const bool sameRgb =
        c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b && c0.b == c2.b;
    const std::uint32_t rgb = flat & 0xFFFFFFu;
    const Edge longEdge(a, c), upper(a, b), lower(b, c);
    for (int y = row0; y < row1; ++y) {
      float yc = static_cast<float>(y) + 0.5f;
      float xLong = longEdge.at(yc);
      // The long edge bounds every row, while the other side changes from upper to lower at b.
      // With a flat top, b.y equals a.y, so no row takes the upper edge.
      float xShort = yc < b.y ? upper.at(yc) : lower.at(yc);
      // b may lie on either side of the long edge, hence the min and max.
      int x0 = firstPixelFrom(std::min(xLong, xShort)), x1 = firstPixelFrom(std::max(xLong, xShort));
      if (uniform) {
        span(y, x0, x1, flat, mode);
        continue;
      }
      x0 = std::max(x0, clipX0_);
      x1 = std::min(x1, clipX1_);
      if (x0 >= x1) continue;
      std::uint32_t* p = row(y);
      float fx = static_cast<float>(x0) + 0.5f - a.x, fy = yc - a.y;
      if (sameRgb) {
        // Glows and fades: only the alpha runs across the span.
        std::int64_t alpha =
            static_cast<std::int64_t>((base[0] + dx[0] * fx + dy[0] * fy) * 65536.0f) + 32768;
        // The added 32768 is one half in 16.16, so the shift rounds to nearest: 100.6 becomes 101.
        // Truncating the step lets the value drift slightly along the row; the clamp keeps it
        // within a byte.
        const std::int64_t alphaStep = static_cast<std::int64_t>(dx[0] * 65536.0f);
        for (int x = x0; x < x1; ++x, alpha += alphaStep) {
          auto aByte = static_cast<std::uint32_t>(std::clamp<std::int64_t>(alpha >> 16, 0, 255));
          if (aByte != 0 || mode == BlendMode::Replace) p[x] = blendPixel(p[x], (aByte << 24) | rgb, mode);
        }
        continue;
      }
      // 16.16 fixed point along the span, rounded at the start.
      std::int64_t val[4], step[4];
      for (int k = 0; k < 4; ++k) {
        val[k] = static_cast<std::int64_t>((base[k] + dx[k] * fx + dy[k] * fy) * 65536.0f) + 32768;
        step[k] = static_cast<std::int64_t>(dx[k] * 65536.0f);
      }
      for (int x = x0; x < x1; ++x) {
        std::uint32_t ch[4];
        for (int k = 0; k < 4; ++k) {
          ch[k] = static_cast<std::uint32_t>(std::clamp<std::int64_t>(val[k] >> 16, 0, 255));
          val[k] += step[k];
        }
        if (ch[0] != 0 || mode == BlendMode::Replace)
          p[x] = blendPixel(p[x], pack(ch[0], ch[1], ch[2], ch[3]), mode);
      }
    }
  }
}

void SoftRaster::blit(const SDL_Surface* src, const SDL_Rect* sourceRect, int x, int y, SDL_Color tint,
                      BlendMode mode) {
  SDL_Rect s = sourceRect ? *sourceRect : SDL_Rect{0, 0, src->w, src->h};
  // The source rectangle is trimmed at the picture's right and bottom, but a negative origin draws
  // nothing at all.
  s.w = std::min(s.w, src->w - s.x);
  s.h = std::min(s.h, src->h - s.y);
  if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0) return;
  int x0 = std::max(x, clipX0_), y0 = std::max(y, clipY0_);
  int x1 = std::min(x + s.w, clipX1_), y1 = std::min(y + s.h, clipY1_);
  if (x0 >= x1 || y0 >= y1) return;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  for (int py = y0; py < y1; ++py) {
    // The pointer is shifted so that target columns index the source directly: with x = 10 and s.x
    // = 3 it starts 7 pixels before column 0, and in[10] is column 3.
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                            (s.y + py - y) * src->pitch) +
                     (s.x - x);
    std::uint32_t* out = row(py);
    for (int px = x0; px < x1; ++px) {
      std::uint32_t c = in[px];
      if ((c >> 24) == 0 && mode != BlendMode::Replace) continue;  // most of a glyph's box
      if (!plain) {
        // Alpha is multiplied as the colours are: 200 under a tint of 128 gives 25600 / 255,
        // rounded down to 100.
        std::uint32_t a = div255((c >> 24) * tint.a);
        // White pixels (glyphs) take the tint as it is.
        c = (c & 0xFFFFFFu) == 0xFFFFFFu
                ? pack(a, tint.r, tint.g, tint.b)
                : pack(a, div255(((c >> 16) & 0xFF) * tint.r), div255(((c >> 8) & 0xFF) * tint.g),
                       div255((c & 0xFF) * tint.b));
      }
      // Read again because the tint may have lowered an opaque alpha or brought it to 0.
      std::uint32_t a = c >> 24;
      if (mode == BlendMode::Replace || (a == 255 && mode == BlendMode::Blend)) {
        out[px] = c;
      } else if (a != 0) {
        out[px] = blendPixel(out[px], c, mode);
      }
    }
  }
}

}  // namespace engine::window
