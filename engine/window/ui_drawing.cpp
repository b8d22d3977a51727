/*
 * Draws one UI item at a time: text goes to the text renderer, images become rectangles, triangles
 * or nine slices. An item's corners are first flipped into drawing coordinates as a Quad, and the
 * part of an image to show is a polygon in a unit square whose v runs upwards; Quad::at joins the
 * two, so fills and aspect shrinking work on rotated quads too. Images without a texture get a
 * coloured block, baked into a texture per name and size and kept in the sprite cache. Drawing
 * goes through the Painter, which has to be flushed around the switch of render target while a
 * block is baked.
 */
#include "engine/window/ui_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/window/sprite_cache.h"
#include "engine/window/text.h"

namespace engine::window {

namespace {

Color mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The weights add up to 1, so greys and white keep their brightness, while pure red (1, 0, 0)
// becomes 0.3 in each channel. Alpha is untouched.
Color greyed(Color c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l, l, l, c.a};
}

// The order of the points matters: fillPolygonIn recognises a rectangle by which neighbours share
// an x or a y, starting at the bottom left.
const std::vector<Vec2>& wholeSquare() {
  static const std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return square;
}

// Where a ray from c at angle a leaves the unit square.
Vec2 exitPoint(Vec2 c, float a) {
  Vec2 d{std::cos(a), std::sin(a)};
  // Each side the ray heads towards limits t, and the nearest one wins. Components within 1e-6 of
  // zero count as parallel to a side, which avoids dividing by almost nothing. From (0.5, 0.5) at
  // angle 0, t is 0.5 and the ray leaves at (1, 0.5).
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  if (t > 1e8f) t = 0;
  return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

HAlign horizontal(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
      return HAlign::Center;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return HAlign::Right;
    default:
      return HAlign::Left;
  }
}

VAlign vertical(TextAlignment a) {
  switch (a) {
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
      return VAlign::Middle;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
      return VAlign::Bottom;
    default:
      return VAlign::Top;
  }
}

// The polygon is in unit-square coordinates. Other shapes are drawn as a fan around poly[0], so
// every corner must be visible from that point; fillPolygon puts the pivot of a radial fill there.
void fillPolygonIn(Painter& p, const Quad& q, const std::vector<Vec2>& poly, Color c) {
  if (poly.size() < 3) return;
  if (q.axisAligned() && (poly.size() == 4 && poly[0].x == poly[3].x && poly[1].x == poly[2].x &&
                          poly[0].y == poly[1].y && poly[2].y == poly[3].y)) {
    // Whole and linear fills of an unrotated rectangle are rectangles.
    Vec2 a = q.at(poly[0].x, poly[0].y), b = q.at(poly[2].x, poly[2].y);
    // Point a is not always the upper left one: v runs up while drawing y runs down, so the
    // rectangle is rebuilt from minimum and absolute difference.
    p.fillRect({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, c);
    return;
  }
  Vec2 a = q.at(poly[0].x, poly[0].y);
  for (size_t i = 1; i + 1 < poly.size(); ++i)
    p.fillTriangle(a, q.at(poly[i].x, poly[i].y), q.at(poly[i + 1].x, poly[i + 1].y), c);
}

void paintPlaceholder(Painter& p, TextRenderer& text, const SpriteCache::Entry& sprite, RectF b, Color tint) {
  p.fillRoundedRect(b, std::min(b.w, b.h) * 0.18f, mul(sprite.placeholder, tint));
  // Blocks too small for readable text stay bare. Otherwise the label takes 30% of the height
  // within 9 to 20 pixels: 40 high gives 12, 100 high gives 20.
  if (b.h >= 14 && b.w >= 28 && !sprite.label.empty()) {
    TextLayout layout;
    layout.size = std::clamp(b.h * 0.3f, 9.0f, 20.0f);
    layout.color = {0.08f, 0.09f, 0.14f, 0.85f * tint.a};
    layout.horizontal = HAlign::Center;
    layout.vertical = VAlign::Middle;
    layout.wrap = false;
    layout.richText = false;
    // The label does not wrap, so a long one can be wider than its block; the clip cuts it off at
    // the edges.
    p.pushClip(b);
    text.draw(p, sprite.label, b, layout);
    p.popClip();
  }
}

void drawPlaceholder(Painter& p, SpriteCache& sprites, TextRenderer& text, const SpriteCache::Entry& sprite,
                     const std::string& name, RectF b, Color tint) {
  int w = static_cast<int>(std::lround(b.w)), h = static_cast<int>(std::lround(b.h));
  // Sizes that round to nothing or exceed 1024 on a side are painted afresh on each call, which
  // keeps huge textures out of the cache. The same path serves when no texture can be created.
  if (w < 1 || h < 1 || w > 1024 || h > 1024) return paintPlaceholder(p, text, sprite, b, tint);
  std::string key = name + "#" + std::to_string(w) + "x" + std::to_string(h);
  const SpriteCache::Baked* baked = sprites.baked(key);
  if (!baked) {
    SDL_Renderer* r = p.renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return paintPlaceholder(p, text, sprite, b, tint);
    // Drawing still queued belongs to the current target, so it has to go out before the target
    // changes; the second flush does the same for the block before its pixels are read.
    p.flush();
    SDL_Texture* before = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // A new target texture has undefined contents. Clearing it to transparent keeps the area
    // outside the rounded corners invisible when the block is copied.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Baked at full opacity: the block is opaque and its label lands on it, so the texture's
    // colours are exact and the tint and alpha apply when it is copied.
    paintPlaceholder(p, text, sprite, {0, 0, static_cast<float>(w), static_cast<float>(h)}, Color::white());
    p.flush();
    SDL_Surface* pixels = nullptr;
    // SDL reads from the current render target, so this must happen before the old target is
    // restored. If the copy fails, the block is kept with its texture alone.
    if (p.drawsDirectly()) {
      pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (pixels &&
          SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0) {
        SDL_FreeSurface(pixels);
        pixels = nullptr;
      }
    }
    SDL_SetRenderTarget(r, before);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    sprites.keepBaked(key, t, pixels);
    baked = sprites.baked(key);
  }
  // Position and size are whole pixels, so the baked label is copied one to one instead of being
  // resampled: a block at x 10.4 and 99.6 wide lands at 10, 100 wide.
  p.drawTexture(baked->texture, nullptr,
                {std::round(b.x), std::round(b.y), static_cast<float>(w), static_cast<float>(h)}, tint,
                baked->pixels);
}

// Nine slices: the corners keep their size (the picture's pixels at the canvas scale), the edges
// stretch along one side and the middle along both, so a small rounded picture makes any panel.
void drawSliced(Painter& p, const SpriteCache::Entry& sprite, RectF b, Color c, float scale) {
  const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
  // Borders are stored as left, bottom, right, top in picture pixels. The texture's v runs down,
  // which is why vs starts with border[3].
  float left = sprite.border[0] * scale, bottom = sprite.border[1] * scale;
  float right = sprite.border[2] * scale, top = sprite.border[3] * scale;
  // A rectangle smaller than its corners shrinks them alike.
  const float fitX = left + right > b.w && left + right > 0 ? b.w / (left + right) : 1;
  const float fitY = top + bottom > b.h && top + bottom > 0 ? b.h / (top + bottom) : 1;
  // With borders of 20 and 20 in a box 30 wide, fitX is 0.75 and both become 15, leaving the
  // middle column empty. The texture coordinates below keep the full borders, so corners are
  // squeezed rather than cropped.
  left *= fitX, right *= fitX, top *= fitY, bottom *= fitY;
  const float xs[4] = {b.x, b.x + left, b.x + b.w - right, b.x + b.w};
  const float ys[4] = {b.y, b.y + top, b.y + b.h - bottom, b.y + b.h};
  const float us[4] = {0, sprite.border[0] / w, 1 - sprite.border[2] / w, 1};
  const float vs[4] = {0, sprite.border[3] / h, 1 - sprite.border[1] / h, 1};
  std::vector<SDL_Vertex> tris;
  tris.reserve(9 * 6);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Empty cells are skipped, such as those of a zero border or of a middle used up by the
      // corners.
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      auto v = [&](int i, int j) { return p.texturedVertex({xs[i], ys[j]}, c, {us[i], vs[j]}); };
      SDL_Vertex a = v(col, row), bb = v(col + 1, row), cc = v(col + 1, row + 1), d = v(col, row + 1);
      tris.insert(tris.end(), {a, bb, cc, a, cc, d});
    }
  p.drawTextured(sprite.texture, tris);
}

}  // namespace

TextLayout textLayoutOf(const Text& t, const UiDrawItem& item) {
  TextLayout layout;
  layout.size = static_cast<float>(t.fontSize);
  layout.scale = item.scale;
  layout.color = item.color;
  layout.horizontal = horizontal(t.alignment);
  layout.vertical = vertical(t.alignment);
  layout.wrap = t.wrap;
  layout.richText = t.richText;
  layout.bestFit = t.bestFit;
  layout.minSize = static_cast<float>(t.minFontSize);
  return layout;
}

// The item's graphic must be a Text, as the cast is unchecked. Box and layout are made the same
// way as in drawUiItem, so the answer describes the text as it is drawn there.
TextFit fitUiText(TextRenderer& text, const UiDrawItem& item, float screenHeight) {
  const auto& t = static_cast<const Text&>(*item.graphic);
  return text.fit(t.text(), toDrawing(item.corners, screenHeight).bounds(), textLayoutOf(t, item));
}

// Corners run bottom left, top left, top right, bottom right. u goes from left to right and v from
// bottom to top, interpolated along the edges, so a rotated quad needs no special case.
Vec2 Quad::at(float u, float v) const {
  Vec2 bottom = corners[0] + (corners[3] - corners[0]) * u;
  Vec2 top = corners[1] + (corners[2] - corners[1]) * u;
  return bottom + (top - bottom) * v;
}

RectF Quad::bounds() const {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Looks only at the left edge (upright) and the bottom edge (level), with under half a pixel of
// slack for rounding.
bool Quad::axisAligned() const {
  return std::fabs(corners[0].x - corners[1].x) < 0.5f && std::fabs(corners[0].y - corners[3].y) < 0.5f;
}

// Flips y from bottom-up to top-down: at a screen height of 1080, y 100 becomes 980. The corner
// order stays, so corner 0 is still the bottom left and now has the larger y.
Quad toDrawing(const Vec2 corners[4], float screenHeight) {
  Quad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = {corners[i].x, screenHeight - corners[i].y};
  return q;
}

std::vector<Vec2> fillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
  // Written as a negation so that NaN also gives an empty polygon, which callers treat as nothing
  // to draw.
  if (!(amount > 0)) return {};
  if (amount >= 0.9999f) return wholeSquare();
  amount = std::min(amount, 1.0f);
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == 1) return {{1 - amount, 0}, {1, 0}, {1, 1}, {1 - amount, 1}};
      return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
    case FillMethod::Vertical:
      if (origin == 1) return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
      return {{0, 0}, {1, 0}, {1, amount}, {0, amount}};
    default:
      break;
  }
  // Radial fills: a pivot, the angle a clockwise fill starts at, and the full sweep.
  Vec2 centre{0.5f, 0.5f};
  float start = 0, total = 2 * kPi;
  // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 3 and
  // 5 becomes 1, valid indices for the tables below.
  int o = ((origin % 4) + 4) % 4;
  const float q = kPi / 2;
  if (method == FillMethod::Radial90) {
    static constexpr Vec2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    centre = pivots[o];
    // Origin 0 pivots at the bottom left and starts pointing up, so a clockwise fill sweeps
    // towards the right. Each further origin turns the start a quarter clockwise.
    start = q - q * static_cast<float>(o);
    total = q;
  } else if (method == FillMethod::Radial180) {
    static constexpr Vec2 pivots[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    centre = pivots[o];
    start = 2 * q - q * static_cast<float>(o);
    total = 2 * q;
  } else {
    static constexpr float starts[] = {-1, 0, 1, 2};  // bottom, right, top, left, in quarter turns
    start = starts[o] * q;
  }
  float dir = clockwise ? -1.0f : 1.0f;
  // An anticlockwise fill covers the same arc from its other end: for a quarter around the bottom
  // left it starts at 0 and rises to a quarter turn. A full circle starts at the same angle either
  // way.
  if (!clockwise && total < 2 * kPi) start -= total;
  float sweep = total * amount;

  std::vector<std::pair<float, Vec2>> rim;  // (progress along the sweep, point)
  rim.push_back({0, exitPoint(centre, start)});
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    Vec2 d = corner - centre;
    // A quarter fill pivots on a corner, and that corner has no direction from itself.
    if (d.sqrLength() < 1e-8f) continue;
    float delta = (std::atan2(d.y, d.x) - start) * dir;
    delta = std::fmod(delta, 2 * kPi);
    if (delta < 0) delta += 2 * kPi;
    // Corners at either end of the sweep are left out because exitPoint already supplies those
    // points. Example: a clockwise quarter from the bottom left at 0.75 sweeps 67.5 degrees; (0,
    // 1) is the start, (1, 1) at 45 degrees is added, and (1, 0) at 90 is beyond the end.
    if (delta > 1e-5f && delta < sweep - 1e-5f) rim.push_back({delta, corner});
  }
  rim.push_back({sweep, exitPoint(centre, start + dir * sweep)});
  // The corners were visited in a fixed order, not in sweep order; unsorted, the outline could
  // cross itself.
  std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec2> out{centre};
  for (const auto& r : rim) out.push_back(r.second);
  return out;
}

void drawUiItem(Engine& engine, Painter& p, SpriteCache& sprites, TextRenderer& text, const UiDrawItem& item,
                float screenHeight) {
  Quad q = toDrawing(item.corners, screenHeight);
  if (item.graphic->kind() == GraphicKind::Text) {
    const auto& t = static_cast<const Text&>(*item.graphic);
    if (t.text().empty()) return;
    text.draw(p, t.text(), q.bounds(), textLayoutOf(t, item));
    return;
  }

  // Whatever is not Text is taken to be an Image here, so a new graphic kind needs its own branch
  // above this cast.
  const auto& img = static_cast<const Image&>(*item.graphic);
  Color c = img.grey ? greyed(item.color) : item.color;
  // An alpha of 0.002 is about half a step of an 8-bit channel, too faint to show.
  if (c.a <= 0.002f) return;
  const std::vector<Vec2> poly =
      img.type == ImageType::Filled
          ? fillPolygon(img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount)
          : wholeSquare();
  if (poly.size() < 3) return;
  if (img.sprite.empty()) {
    fillPolygonIn(p, q, poly, c);
    return;
  }
  const SpriteCache::Entry& sprite = sprites.get(engine, img.sprite);
  // Slices are laid out from the bounding box, so a rotated image skips this and is stretched as a
  // whole below.
  if (sprite.texture && img.type == ImageType::Sliced && sprite.sliced() && q.axisAligned()) {
    drawSliced(p, sprite, q.bounds(), c, item.scale);
    return;
  }
  if (sprite.texture) {
    if (img.preserveAspect && sprite.width > 0 && sprite.height > 0) {
      // Shrink the quad about its centre to the picture's shape.
      RectF b = q.bounds();
      float want = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
      float have = b.h > 0 ? b.w / b.h : want;
      // A 200x100 picture wants 2; in a 300x100 box have is 3, so su is 2/3 and sv 1, and the quad
      // becomes 200 wide in the middle.
      float su = have > want ? want / have : 1, sv = have > want ? 1 : have / want;
      Quad shrunk;
      shrunk.corners[0] = q.at(0.5f - su / 2, 0.5f - sv / 2);
      shrunk.corners[1] = q.at(0.5f - su / 2, 0.5f + sv / 2);
      shrunk.corners[2] = q.at(0.5f + su / 2, 0.5f + sv / 2);
      shrunk.corners[3] = q.at(0.5f + su / 2, 0.5f - sv / 2);
      q = shrunk;
    }
    std::vector<SDL_Vertex> tris;
    tris.reserve((poly.size() - 2) * 3);
    // Uses the quad after any shrinking, so a partial fill covers a share of the picture, not of
    // the box. The texture's v runs down, hence 1 - uv.y.
    auto v = [&](Vec2 uv) { return p.texturedVertex(q.at(uv.x, uv.y), c, {uv.x, 1 - uv.y}); };
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
      tris.push_back(v(poly[0]));
      tris.push_back(v(poly[i]));
      tris.push_back(v(poly[i + 1]));
    }
    p.drawTextured(sprite.texture, tris);
    return;
  }

  // No picture: a calm rounded block in the name's colour, labelled so screens stay readable.
  RectF b = q.bounds();
  // The baked block is an upright rectangle, so partial fills and rotated quads get the plain
  // colour below, without rounding or label.
  if (poly.size() == 4 && img.type != ImageType::Filled && q.axisAligned()) {
    drawPlaceholder(p, sprites, text, sprite, img.sprite, b, c);
    return;
  }
  fillPolygonIn(p, q, poly, mul(sprite.placeholder, c));
}

}  // namespace engine::window
