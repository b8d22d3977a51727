/*
 * Draws the shop's chests, tab icons and pack glows from plain shapes. ShopSkeletonLook hands one
 * shared painter to the skeleton on its object, and paint picks the routine by skeleton name. The
 * routines read the animation name, the skin and the normalized time and keep nothing between
 * calls, so the same time gives the same picture. Positions go through Frame, and later shapes
 * cover earlier ones, which makes the drawing order part of the look.
 */
#include "shop/look/shop_look.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/templates/registry.h"

namespace shop {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

Color rgb(int r, int g, int b, float a = 1) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
// Scales the alpha the colour already has, so 0.5 faded by 0.5 gives 0.25.
Color fade(Color c, float a) {
  return {c.r, c.g, c.b, c.a * a};
}

/// Drawing frame: units of the drawing's height, from its bottom centre, scaled about it.
struct Frame {
  Vec2 origin;
  float h = 1;
  float scale = 1;
  // With h 200 and scale 1, at(0.5, 1) lies 100 to the right of the origin and 200 above it; scale
  // 0.5 halves both distances while the origin stays put.
  Vec2 at(float x, float y) const { return {origin.x + x * h * scale, origin.y + y * h * scale}; }
  float len(float v) const { return v * h * scale; }
};

/// Ease with a little overshoot: 0 → 1.
float popIn(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = 1.7f;
  const float u = t - 1;
  // At t = 0 this is 1 + (-2.7 + 1.7) = 0, at 0.5 about 1.09, and at 1 exactly 1. The clamp holds
  // times outside that range at the two ends.
  return 1 + u * u * ((s + 1) * u + s);
}

// The inner radius is 0, so the ring is a disc that fades out towards its edge. Additive mode is
// switched off again because later shapes use the same painter.
void glowRing(engine::ShapePainter& p, Vec2 c, float r, Color col) {
  p.setAdditive(true);
  p.ring(c, 0, r, fade(col, 0.55f), fade(col, 0));
  p.setAdditive(false);
}

void rays(engine::ShapePainter& p, Vec2 c, float r, float turn, int count, Color col) {
  p.setAdditive(true);
  for (int i = 0; i < count; ++i) {
    const float a = turn + i * 2 * kPi / count;
    // Half of one ray's angle. With 12 rays the step is 30 degrees and a ray is 13.5 wide, so gaps
    // remain between them.
    const float w = kPi / count * 0.45f;
    p.fillTriangle(c, {c.x + std::cos(a - w) * r, c.y + std::sin(a - w) * r},
                   {c.x + std::cos(a + w) * r, c.y + std::sin(a + w) * r}, fade(col, 0.5f), fade(col, 0),
                   fade(col, 0));
  }
  p.setAdditive(false);
}

// ------------------------------------------------------------------------------ chests

void paintChest(engine::ShapePainter& p, const engine::SkeletonDrawing& d) {
  const engine::AnimatedSkeleton& s = d.skeleton;
  const std::string anim = s.animationName(0);
  const float t = static_cast<float>(s.normalizedTime(0));
  const bool epic = s.skin() == "epic";
  const float h = d.frameHeight > 0 ? d.frameHeight : 100 * d.scale;
  Frame f{d.origin, h, 1};
  // Scaling the frame makes everything drawn after it grow from the floor point, so the shapes
  // below need no code for the entrance.
  if (anim == "appear") f.scale = popIn(t);
  const bool locked = anim == "idle_locked";
  float bob = 0;
  // One full sine per loop starts and ends at 0, so the bobbing does not jump on repeat. The
  // shadow leaves bob out and stays on the floor.
  if (anim == "idle_ready") bob = 0.02f * std::sin(t * 2 * kPi);
  const Color body = epic ? rgb(112, 52, 170) : rgb(150, 92, 46);
  const Color bodyDark = epic ? rgb(70, 28, 112) : rgb(96, 56, 26);
  const Color strap = epic ? rgb(250, 206, 80) : rgb(176, 182, 196);
  const Color strapDark = epic ? rgb(196, 140, 30) : rgb(110, 116, 130);
  const Color glow = epic ? rgb(210, 130, 255) : rgb(255, 214, 120);

  // Matched by popAlpha at the end; an early return in between would leave the alpha pushed.
  p.pushAlpha(locked ? 0.8f : 1.0f);
  if (anim == "idle_ready" || anim == "open") {
    const float pulse = anim == "open" ? 1.2f + t : 1 + 0.08f * std::sin(t * 2 * kPi);
    glowRing(p, f.at(0, 0.45f), f.len(0.55f * pulse), glow);
  }
  // The rays reach full length at t = 0.625, which is 1 / 1.6, and make half a turn over the
  // animation.
  if (anim == "open") rays(p, f.at(0, 0.58f), f.len(0.9f * std::min(1.0f, t * 1.6f)), t * kPi, 12, glow);
  // Shadow on the floor.
  p.fillPolygon({f.at(-0.46f, 0.02f), f.at(0.46f, 0.02f), f.at(0.4f, 0.07f), f.at(-0.4f, 0.07f)},
                rgb(0, 0, 0, 0.35f));
  // The box.
  const float y0 = 0.06f + bob, y1 = 0.52f + bob;
  // The dark box goes first; the smaller, lighter one over it leaves a dark border.
  p.fillPolygon({f.at(-0.44f, y0), f.at(0.44f, y0), f.at(0.44f, y1), f.at(-0.44f, y1)}, bodyDark);
  p.fillPolygon(
      {f.at(-0.4f, y0 + 0.03f), f.at(0.4f, y0 + 0.03f), f.at(0.4f, y1 - 0.02f), f.at(-0.4f, y1 - 0.02f)},
      body);
  for (float x : {-0.27f, 0.27f})
    p.fillPolygon({f.at(x - 0.05f, y0), f.at(x + 0.05f, y0), f.at(x + 0.05f, y1), f.at(x - 0.05f, y1)},
                  strap);
  p.fillPolygon({f.at(-0.44f, y1 - 0.05f), f.at(0.44f, y1 - 0.05f), f.at(0.44f, y1), f.at(-0.44f, y1)},
                strapDark);
  // The lid: a low dome, lifted and tipped back while opening.
  const float lift = anim == "open" ? 0.22f * std::min(1.0f, t * 2) : 0;
  // Lift and squash both finish at t = 0.5: the lid is then 0.22 higher and its dome has shrunk
  // from 0.26 to 0.143.
  const float squash = anim == "open" ? 1 - 0.45f * std::min(1.0f, t * 2) : 1;
  std::vector<Vec2> dome, inner;
  const int n = 14;
  for (int i = 0; i <= n; ++i) {
    const float a = kPi * i / n;
    dome.push_back(f.at(-0.46f * std::cos(a), y1 + lift + 0.26f * squash * std::sin(a)));
    inner.push_back(f.at(-0.4f * std::cos(a), y1 + lift + 0.02f + 0.2f * squash * std::sin(a)));
  }
  p.fillPolygon(dome, bodyDark);
  p.fillPolygon(inner, body);
  for (float x : {-0.27f, 0.27f}) {
    // The height of the dome's ellipse at the strap's x, so the strap ends on the lid's outline:
    // at 0.27 it is about 0.81 of the full height. The max keeps sqrt from getting a negative
    // number.
    const float top = y1 + lift + 0.26f * squash * std::sqrt(std::max(0.0f, 1 - (x / 0.46f) * (x / 0.46f)));
    p.fillPolygon(
        {f.at(x - 0.05f, y1 + lift), f.at(x + 0.05f, y1 + lift), f.at(x + 0.05f, top), f.at(x - 0.05f, top)},
        strap);
  }
  // The lock plate, and a keyhole while locked.
  if (anim != "open" || t < 0.3f) {
    p.fillPolygon({f.at(-0.08f, y1 - 0.13f), f.at(0.08f, y1 - 0.13f), f.at(0.08f, y1 + 0.06f),
                   f.at(-0.08f, y1 + 0.06f)},
                  strap);
    p.fillCircle(f.at(0, y1 - 0.02f), f.len(0.025f), strapDark);
    if (locked)
      p.fillPolygon({f.at(-0.012f, y1 - 0.09f), f.at(0.012f, y1 - 0.09f), f.at(0.012f, y1 - 0.03f),
                     f.at(-0.012f, y1 - 0.03f)},
                    strapDark);
  }
  if (epic)
    for (float x : {-0.34f, 0.0f, 0.34f})
      p.fillCircle(f.at(x, y0 + 0.14f), f.len(0.022f), rgb(120, 255, 230));
  if (anim == "idle_ready") {
    // A glint travelling along the lid.
    const float gx = -0.4f + 0.8f * t;
    p.setAdditive(true);
    p.fillCircle(f.at(gx, y1 + 0.16f), f.len(0.04f), rgb(255, 255, 255, 0.5f));
    p.setAdditive(false);
  }
  p.popAlpha();
}

// ------------------------------------------------------------------------------ tab icons

void paintIcon(engine::ShapePainter& p, const engine::SkeletonDrawing& d) {
  const engine::AnimatedSkeleton& s = d.skeleton;
  const std::string anim = s.animationName(0);
  const float t = static_cast<float>(s.normalizedTime(0));
  const bool x2 = s.skin() == "x2";
  const float h = d.frameHeight > 0 ? d.frameHeight : 60 * d.scale;
  Frame f{d.origin, h, 1};
  const Vec2 c = f.at(0, 0.5f);
  if (x2) {
    glowRing(p, c, f.len(0.62f + 0.06f * std::sin(t * 2 * kPi)), rgb(255, 80, 170));
    rays(p, c, f.len(0.62f), t * 2 * kPi, 8, rgb(255, 220, 120));
  }
  // Other animation names fall through to the coin.
  if (anim == "gem_shine") {
    const Color deep = rgb(24, 150, 210), face = rgb(110, 226, 255), light = rgb(220, 250, 255);
    p.fillPolygon(
        {f.at(0, 0.1f), f.at(0.38f, 0.52f), f.at(0.26f, 0.78f), f.at(-0.26f, 0.78f), f.at(-0.38f, 0.52f)},
        deep);
    p.fillPolygon(
        {f.at(0, 0.16f), f.at(0.22f, 0.52f), f.at(0.14f, 0.72f), f.at(-0.14f, 0.72f), f.at(-0.22f, 0.52f)},
        face);
    p.fillTriangle(f.at(-0.14f, 0.72f), f.at(0.02f, 0.72f), f.at(-0.2f, 0.56f), light, light, face);
    // The glint shows in the first half of the loop and is largest at t = 0.25; in the second half
    // the sine is negative and max holds it at 0.
    const float k = std::max(0.0f, std::sin(t * 2 * kPi));
    p.setAdditive(true);
    p.line(f.at(0.18f - 0.12f * k, 0.78f), f.at(0.18f + 0.12f * k, 0.78f), std::max(p.pixel(), f.len(0.03f)),
           rgb(255, 255, 255, k));
    p.line(f.at(0.18f, 0.78f - 0.12f * k), f.at(0.18f, 0.78f + 0.12f * k), std::max(p.pixel(), f.len(0.03f)),
           rgb(255, 255, 255, k));
    p.setAdditive(false);
    return;
  }
  // A coin turning about its upright axis.
  const float w = std::max(0.08f, std::fabs(std::cos(t * 2 * kPi)));
  std::vector<Vec2> rim, face;
  for (int i = 0; i < 24; ++i) {
    const float a = 2 * kPi * i / 24;
    // Only x is narrowed by w: it is 1 at t = 0 and 0.5, and held at 0.08 at t = 0.25, so a thin
    // coin remains when seen edge-on.
    rim.push_back({c.x + std::cos(a) * f.len(0.36f) * w, c.y + std::sin(a) * f.len(0.36f)});
    face.push_back({c.x + std::cos(a) * f.len(0.27f) * w, c.y + std::sin(a) * f.len(0.27f)});
  }
  p.fillPolygon(rim, rgb(214, 150, 22));
  p.fillPolygon(face, rgb(255, 206, 60));
  // The mark in the middle is left out while the coin is close to edge-on.
  if (w > 0.4f)
    p.fillPolygon({{c.x - f.len(0.05f) * w, c.y - f.len(0.14f)},
                   {c.x + f.len(0.05f) * w, c.y - f.len(0.14f)},
                   {c.x + f.len(0.05f) * w, c.y + f.len(0.14f)},
                   {c.x - f.len(0.05f) * w, c.y + f.len(0.14f)}},
                  rgb(214, 150, 22));
}

// ------------------------------------------------------------------------------ pack slots

Color slotColour(const std::string& skin) {
  if (skin == "cyan") return rgb(90, 220, 255);
  if (skin == "silver") return rgb(210, 220, 240);
  if (skin == "violet") return rgb(190, 110, 255);
  if (skin == "red") return rgb(255, 110, 110);
  if (skin == "green") return rgb(120, 240, 140);
  if (skin == "rose") return rgb(255, 130, 200);
  return rgb(255, 210, 90);
}

void paintSlot(engine::ShapePainter& p, const engine::SkeletonDrawing& d) {
  const engine::AnimatedSkeleton& s = d.skeleton;
  const std::string anim = s.animationName(0);
  const float t = static_cast<float>(s.normalizedTime(0));
  const float h = d.frameHeight > 0 ? d.frameHeight : 100 * d.scale;
  Frame f{d.origin, h, 1};
  const Vec2 c = f.at(0, 0.5f);
  const Color col = slotColour(s.skin());
  // The glow pulses twice per loop, between 0.47 and 0.53 of the height.
  glowRing(p, c, f.len(0.5f + 0.03f * std::sin(t * 4 * kPi)), col);
  if (anim != "glow") rays(p, c, f.len(0.56f), t * 2 * kPi, 10, col);
}

}  // namespace

void ShopSkeletonPainter::paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& drawing) {
  const engine::SkeletonData* data = drawing.skeleton.skeletonData();
  // A skeleton without data gets an empty name and is drawn as a slot, like one with an unlisted
  // name.
  const std::string name = data ? data->name : std::string();
  if (name == "shop_chest")
    paintChest(shapes, drawing);
  else if (name == "shop_icon")
    paintIcon(shapes, drawing);
  else
    paintSlot(shapes, drawing);
}

const std::shared_ptr<ShopSkeletonPainter>& ShopSkeletonPainter::shared() {
  // Created on the first call and kept; sharing works because the painter has no fields of its
  // own.
  static const std::shared_ptr<ShopSkeletonPainter> painter = std::make_shared<ShopSkeletonPainter>();
  return painter;
}

void ShopSkeletonLook::onCreated() {
  // Without an AnimatedSkeleton on the object nothing happens, so the skeleton has to be there
  // before this runs.
  if (auto* skeleton = object().getComponent<engine::AnimatedSkeleton>())
    skeleton->setPainter(ShopSkeletonPainter::shared());
}

void registerShopLook(engine::Engine& /*engine*/) {
  engine::registerComponentType<ShopSkeletonLook>("ShopSkeletonLook");
}

}  // namespace shop
