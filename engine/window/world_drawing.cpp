/*
 * Paints the game world as its main camera sees it, and the UI skeletons in screen space.
 * drawWorld() gathers renderers and world skeletons into one list, sorts it back to front and
 * hands each item to the drawing code for its kind. A View carries the camera, the frame height
 * and the pixels per world unit, so the drawers agree on how world points, y up, become drawing
 * pixels, y down. drawUiSkeletons() handles the UI skeletons not already drawn in canvases, and
 * both routes end in paintSkeleton().
 */
#include "engine/window/world_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/skeleton_painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/painter_shapes.h"
#include "engine/window/sprite_cache.h"
#include "engine/window/text.h"

namespace engine::window {

namespace {

Color mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color withAlpha(Color c, float a) {
  return {c.r, c.g, c.b, c.a * a};
}

constexpr float kPixelsPerUnit = 100;  // a sprite's own size: its pixels at 100 to the unit

// Borrows the camera for the length of one drawWorld() call. Positions go through toDrawing();
// widths and radii are multiplied by pixelsPerUnit.
struct View {
  const OrthographicCamera* camera;
  float height;
  float pixelsPerUnit;
  Vec2 toDrawing(Vec3 world) const {
    Vec2 s = camera->worldToScreen(world);
    return {s.x, height - s.y};
  }
};

// A textured quad whose texture coordinates may run past 0..1: cut where they wrap, so a
// scrolling backdrop repeats without the renderer having to.
void drawWrapped(Painter& p, SDL_Texture* tex, const Vec2 q[4], Vec2 uv0, Vec2 uv1, Color c, bool flipX) {
  // Finds the point at (fu, fv), v upwards, by blending along the bottom edge q[0]-q[3] and the
  // top edge q[1]-q[2], then between them. That works for rotated quads as well.
  auto at = [&](float fu, float fv) {
    Vec2 bottom = q[0] + (q[3] - q[0]) * fu;
    Vec2 top = q[1] + (q[2] - q[1]) * fu;
    return bottom + (top - bottom) * fv;
  };
  std::vector<SDL_Vertex> tris;
  float du = uv1.x - uv0.x, dv = uv1.y - uv0.y;
  // Both spans are divisors below, and a span of zero has no picture to show.
  if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return;
  int cellsU = static_cast<int>(std::ceil(uv1.x) - std::floor(uv0.x));
  int cellsV = static_cast<int>(std::ceil(uv1.y) - std::floor(uv0.y));
  if (cellsU * cellsV > 64) return;  // a texture repeated that often is not a backdrop
  // Each pass handles one whole-number tile. For u from 0.25 to 1.25, tile 0 covers the first 0.75
  // of the quad with texture 0.25..1, and tile 1 covers the rest with texture 0..0.25.
  for (float ku = std::floor(uv0.x); ku < uv1.x; ku += 1) {
    float a0 = std::max(uv0.x, ku), a1 = std::min(uv1.x, ku + 1);
    for (float kv = std::floor(uv0.y); kv < uv1.y; kv += 1) {
      float b0 = std::max(uv0.y, kv), b1 = std::min(uv1.y, kv + 1);
      float fu0 = (a0 - uv0.x) / du, fu1 = (a1 - uv0.x) / du, fv0 = (b0 - uv0.y) / dv,
            fv1 = (b1 - uv0.y) / dv;
      // Subtracting the tile's number brings the coordinates back into 0..1. v is also turned
      // over, because a texture's first row is its top while the quad's v points up.
      float tu0 = a0 - ku, tu1 = a1 - ku, tv0 = 1 - (b0 - kv), tv1 = 1 - (b1 - kv);
      // Mirrors the texture within its tile; the quad's corners stay where they are.
      if (flipX) {
        tu0 = 1 - tu0;
        tu1 = 1 - tu1;
      }
      SDL_Vertex v00 = p.texturedVertex(at(fu0, fv0), c, {tu0, tv0});
      SDL_Vertex v10 = p.texturedVertex(at(fu1, fv0), c, {tu1, tv0});
      SDL_Vertex v11 = p.texturedVertex(at(fu1, fv1), c, {tu1, tv1});
      SDL_Vertex v01 = p.texturedVertex(at(fu0, fv1), c, {tu0, tv1});
      tris.insert(tris.end(), {v00, v10, v11, v00, v11, v01});
    }
  }
  p.drawTextured(tex, tris);
}

void drawSprite(Engine& e, Painter& p, SpriteCache& sprites, TextRenderer& text, const View& v,
                const SpriteRenderer& sr) {
  if (sr.sprite().empty()) return;
  const SpriteCache::Entry& s = sprites.get(e, sr.sprite());
  Vec2 size = sr.size();
  if (size.x <= 0 || size.y <= 0)
    size = s.texture ? Vec2{static_cast<float>(s.width) / kPixelsPerUnit,
                            static_cast<float>(s.height) / kPixelsPerUnit}
                     : Vec2{1, 1};
  const Transform& t = sr.transform();
  Vec2 q[4] = {v.toDrawing(t.transformPoint({-size.x / 2, -size.y / 2, 0})),
               v.toDrawing(t.transformPoint({-size.x / 2, size.y / 2, 0})),
               v.toDrawing(t.transformPoint({size.x / 2, size.y / 2, 0})),
               v.toDrawing(t.transformPoint({size.x / 2, -size.y / 2, 0}))};
  // Swapping the bottom corners with the top ones turns the picture over; flipX is left to
  // drawWrapped(), which does it in texture coordinates.
  if (sr.flipY()) {
    std::swap(q[0], q[1]);
    std::swap(q[2], q[3]);
  }
  const Material& m = sr.material();
  Color c = mul(sr.color(), m.color);
  if (s.texture) {
    // The offset moves the visible window over the texture and the scale sets its extent: offset
    // 0.25 with scale 1 shows 0.25..1.25, which drawWrapped() cuts at 1.
    Vec2 uv0 = m.textureOffset, uv1 = m.textureOffset + Vec2{m.textureScale.x, m.textureScale.y};
    drawWrapped(p, s.texture, q, uv0, uv1, c, sr.flipX());
    return;
  }
  // No picture: the placeholder block; a scrolling one shows its scroll as soft bands.
  Color fill = mul(s.placeholder, c);
  // Upright within half a pixel: a plain rectangle will do. Its corner and size come from min and
  // fabs, because flips and negative scales can reverse the corner order.
  if (std::fabs(q[0].x - q[1].x) < 0.5f && std::fabs(q[0].y - q[3].y) < 0.5f) {
    p.fillRect({std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y), std::fabs(q[2].x - q[0].x),
                std::fabs(q[2].y - q[0].y)},
               fill);
  } else {
    p.fillQuad(q[0], q[1], q[2], q[3], fill, fill, fill, fill);
  }
  if (m.textureOffset.x != 0 || m.textureScale.x != 1) {
    for (int k = 0; k < 8; ++k) {
      // Eight bands, an eighth of the width apart, move left as the offset grows. At offset 0.25
      // and scale 1, band 2 sits at 0, while band 0 comes to -0.25 and is wrapped to 0.75, as fmod
      // keeps the sign.
      float u = std::fmod(
          static_cast<float>(k) / 8.0f - m.textureOffset.x / std::max(0.01f, m.textureScale.x), 1.0f);
      if (u < 0) u += 1;
      auto at = [&](float fu, float fv) {
        Vec2 bottom = q[0] + (q[3] - q[0]) * fu;
        Vec2 top = q[1] + (q[2] - q[1]) * fu;
        return bottom + (top - bottom) * fv;
      };
      float w = 0.03f;
      Color band = withAlpha(Color::white(), 0.06f * c.a);
      p.fillQuad(at(u, 0), at(u, 1), at(std::min(1.0f, u + w), 1), at(std::min(1.0f, u + w), 0), band, band,
                 band, band);
    }
  }
  // The upright box around all four corners, so that a rotated block still gets a level label.
  RectF b{std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y}), 0, 0};
  b.w = std::max({q[0].x, q[1].x, q[2].x, q[3].x}) - b.x;
  b.h = std::max({q[0].y, q[1].y, q[2].y, q[3].y}) - b.y;
  if (b.h >= 18 && b.w >= 36 && b.w < 400) {  // big blocks are backdrops: no label
    TextLayout l;
    // A quarter of the block's height within limits: 40 pixels give size 10, 20 give the minimum 9
    // and 100 give the maximum 18.
    l.size = std::clamp(b.h * 0.25f, 9.0f, 18.0f);
    l.color = {0.08f, 0.09f, 0.14f, 0.7f * c.a};
    l.horizontal = HAlign::Center;
    l.vertical = VAlign::Middle;
    l.wrap = false;
    l.richText = false;
    text.draw(p, s.label, b, l);
  }
}

// Draws each segment as a quad of its own. Width and colour are blended by point number, not by
// distance: the middle one of three points gets the halfway values wherever it lies.
void drawLine(Painter& p, const View& v, const LineRenderer& lr) {
  size_t n = lr.positionCount();
  if (n < 2) return;
  Color m = lr.material().color;
  float scale = v.pixelsPerUnit;
  for (size_t i = 0; i + 1 < n; ++i) {
    float t0 = static_cast<float>(i) / static_cast<float>(n - 1),
          t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    Vec2 a = v.toDrawing(lr.worldPosition(i)), b = v.toDrawing(lr.worldPosition(i + 1));
    // Half the width, since the quad spreads to both sides of the line. At 72 pixels per unit, a
    // width of 0.2 gives 7.2 pixels each way.
    float w0 = lerp(lr.startWidth(), lr.endWidth(), t0) * scale * 0.5f;
    float w1 = lerp(lr.startWidth(), lr.endWidth(), t1) * scale * 0.5f;
    Color c0 = mul(lerp(lr.startColor(), lr.endColor(), t0), m),
          c1 = mul(lerp(lr.startColor(), lr.endColor(), t1), m);
    Vec2 d = b - a;
    float len = d.length();
    // Coinciding points have no direction, and the normal below would divide by zero.
    if (len < 1e-4f) continue;
    Vec2 nrm{-d.y / len, d.x / len};
    p.fillQuad(a + nrm * w0, b + nrm * w1, b - nrm * w1, a - nrm * w0, c0, c1, c1, c0);
    if (i + 2 < n) p.fillCircle(b, w1, c1);  // round joints keep bends from cracking
  }
}

void drawParticles(Engine& e, Painter& p, SpriteCache& sprites, const View& v, const ParticleSystem& ps) {
  const SpriteCache::Entry* s = ps.sprite.empty() ? nullptr : &sprites.get(e, ps.sprite);
  Color m = ps.material().color;
  // The painter is shared with whatever is drawn next, so additive blending must be switched off
  // again after the loop.
  p.setAdditive(true);
  ps.forEachParticle([&](const Particle& pt) {
    Vec2 c = v.toDrawing(pt.position);
    // Particles shrink to 60% as age goes from 0 to 1, but never below one pixel. At 72 pixels per
    // unit, a size of 0.5 gives a radius of 18 at first and 10.8 at age 1.
    float r = std::max(1.0f, pt.size * 0.5f * v.pixelsPerUnit * (1.0f - 0.4f * pt.age));
    Color col = mul(pt.color, m);
    if (s && s->texture) {
      p.drawTexture(s->texture, nullptr, {c.x - r, c.y - r, 2 * r, 2 * r}, col);
      // Leaves only the lambda; the next particle follows.
      return;
    }
    // A spark: a bright core in a soft halo.
    p.ring(c, 0, r * 1.8f, withAlpha(col, 0.5f), withAlpha(col, 0));
    p.fillCircle(c, r * 0.6f, lerp(col, Color{1, 1, 1, col.a}, 0.5f));
  });
  p.setAdditive(false);
}

void paintSkeleton(Engine& e, ShapePainter& shapes, const AnimatedSkeleton& s, Vec2 origin, float scale,
                   float frameHeight) {
  SkeletonPainters::of(e).paint(shapes, {s, origin, scale, frameHeight, e.time().time, e.time().frameCount});
}

}  // namespace

bool drawWorld(Engine& e, Painter& p, SpriteCache& sprites, TextRenderer& text, int, int height,
               DrawStats& stats) {
  OrthographicCamera* cam = OrthographicCamera::main(e);
  // Nothing has been cleared or drawn at this point, so the caller can treat false as an untouched
  // frame.
  if (!cam) return false;
  // The camera's size is half the visible height in units: size 5 on a 720-pixel frame gives 72
  // pixels per unit.
  View v{cam, static_cast<float>(height), static_cast<float>(height) / (2 * cam->size())};
  Color bg = cam->backgroundColor;
  p.clear({bg.r, bg.g, bg.b, 1});

  // Renderers and skeletons in one order: sorting layer, sorting order, then as collected.
  struct Item {
    // One of the two pointers is set and the other null, which is how the drawing loop tells
    // skeletons from renderers.
    int layer, order;
    size_t sequence;
    const Renderer* renderer;
    const AnimatedSkeleton* skeleton;
  };
  std::vector<Renderer*> renderers;
  collectRenderers(e, renderers);
  std::vector<Item> items;
  items.reserve(renderers.size() + 4);
  for (size_t i = 0; i < renderers.size(); ++i)
    items.push_back({sortingLayerRank(e, renderers[i]->sortingLayer()), renderers[i]->sortingOrder(), i,
                     renderers[i], nullptr});
  size_t skeletons = 0;
  for (AnimatedSkeleton* s : e.findAll<AnimatedSkeleton>()) {
    if (s->isUi() || !s->isActiveAndEnabled()) continue;
    // Numbering goes on after the renderers, so at equal layer and order a skeleton is drawn over
    // them. With 10 renderers the first skeleton gets 10.
    items.push_back(
        {sortingLayerRank(e, "Default"), s->sortingOrder(), renderers.size() + skeletons++, nullptr, s});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  for (const Item& it : items) {
    // Counts each item in the list, even a renderer of a kind that none of the casts below
    // recognises.
    ++stats.worldObjects;
    if (it.skeleton) {
      PainterShapes world(p, v.toDrawing({0, 0, 0}), v.pixelsPerUnit);
      const Transform& t = it.skeleton->transform();
      // Only the size of the vertical scale is passed on, so a mirrored object doesn't produce a
      // negative scale.
      paintSkeleton(e, world, *it.skeleton, t.position().xy(), std::fabs(t.lossyScale().y), 0);
      ++stats.skeletons;
    } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(it.renderer)) {
      drawSprite(e, p, sprites, text, v, *sr);
    } else if (auto* lr = dynamic_cast<const LineRenderer*>(it.renderer)) {
      drawLine(p, v, *lr);
    } else if (auto* ps = dynamic_cast<const ParticleSystem*>(it.renderer)) {
      drawParticles(e, p, sprites, v, *ps);
    } else if (auto* sh = dynamic_cast<const ShapeRenderer*>(it.renderer)) {
      PainterShapes world(p, v.toDrawing({0, 0, 0}), v.pixelsPerUnit);
      sh->paint(world, e.time().time, e.time().frameCount);
    }
  }
  return true;
}

bool isUiSkeleton(const Component& c) {
  auto* s = dynamic_cast<const AnimatedSkeleton*>(&c);
  return s && s->isUi();
}

void drawUiSkeleton(Engine& e, Painter& p, const AnimatedSkeleton& s, int height, DrawStats& stats) {
  PainterShapes screen = PainterShapes::screen(p, height);
  // Canvas pixels: the bottom of its rectangle is where it stands.
  if (auto* rt = s.object().getComponent<RectTransform>()) {
    // A rectangle at (100, 50), 200 wide and 300 high, puts the origin at (200, 50) with a frame
    // height of 300. The scale stays 1 here; without a rectangle the object's own scale counts and
    // the frame height is 0.
    Rect r = rt->worldRect();
    paintSkeleton(e, screen, s, {r.x + r.width / 2, r.y}, 1, r.height);
  } else {
    paintSkeleton(e, screen, s, s.transform().position().xy(), std::fabs(s.transform().lossyScale().y), 0);
  }
  ++stats.skeletons;
}

void drawUiSkeletons(Engine& e, Painter& p, int height, DrawStats& stats,
                     const std::vector<const Component*>& drawnInCanvases) {
  for (AnimatedSkeleton* s : e.findAll<AnimatedSkeleton>()) {
    if (!s->isUi() || !s->isActiveAndEnabled()) continue;
    // Compares by identity, so a skeleton painted in its canvas's order isn't painted a second
    // time on top.
    if (std::find(drawnInCanvases.begin(), drawnInCanvases.end(), s) != drawnInCanvases.end()) continue;
    drawUiSkeleton(e, p, *s, height, stats);
  }
}

}  // namespace engine::window
