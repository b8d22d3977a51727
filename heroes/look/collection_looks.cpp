/*
 * Draws the upgrade effect and the reward card from plain shapes, and ties these looks to
 * skeletons. A component picks a shared painter by its look name when it is created; from then on
 * the painter gets the skeleton's state and draws from the current animation's name and played
 * share t, its colour and, for the card, its skin. The painters keep no state between frames, so a
 * picture depends just on what is passed in. Each paint must undo the alpha and additive settings
 * it makes on the shape painter.
 */
#include "heroes/look/collection_looks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/log.h"
#include "engine/templates/registry.h"

namespace heroes {

namespace {
using engine::Color;
using engine::Vec2;

// Channels are given as 0..255 and scaled to 0..1, while alpha is already 0..1.
Color rgb(int r, int g, int b, float a = 1) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Color withAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}
// Moves each channel towards white by the share k: 0.2 with k = 0.25 becomes 0.4. Alpha is kept.
Color lighter(Color c, float k) {
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
// Here k is the share of brightness that stays, so a smaller k gives a darker colour, the reverse
// of lighter's sense.
Color darker(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

/// Where an animation's first event falls, as a share of its length (half way without one).
float eventShare(const engine::AnimatedSkeleton& s, const std::string& animation) {
  const engine::SkeletonData* data = s.skeletonData();
  const engine::SkeletonAnimationData* a = data ? data->findAnimation(animation) : nullptr;
  // The duration test also keeps the division below from dividing by zero. An event at 0.3 s in an
  // animation of 1.2 s gives 0.25.
  if (!a || a->events.empty() || a->duration <= 0) return 0.5f;
  return static_cast<float>(a->events.front().time / a->duration);
}

void quad(engine::ShapePainter& shapes, Vec2 centre, float halfW, float halfH, Color c) {
  shapes.fillPolygon({{centre.x - halfW, centre.y - halfH},
                      {centre.x + halfW, centre.y - halfH},
                      {centre.x + halfW, centre.y + halfH},
                      {centre.x - halfW, centre.y + halfH}},
                     c);
}

// Spreads count strokes evenly round c, from radius inner to radius outer; 12 rays stand 30
// degrees apart. turn is in radians and rotates the whole set.
void rays(engine::ShapePainter& shapes, Vec2 c, int count, float inner, float outer, float turn, float width,
          Color col) {
  for (int i = 0; i < count; ++i) {
    const float a = turn + 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
    const Vec2 dir{std::cos(a), std::sin(a)};
    shapes.capsule({c.x + dir.x * inner, c.y + dir.y * inner}, {c.x + dir.x * outer, c.y + dir.y * outer},
                   width, col);
  }
}
}  // namespace

// ------------------------------------------------------------------------------ upgrade effect

void UpgradeFxPainter::paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& d) {
  const engine::AnimatedSkeleton& s = d.skeleton;
  const std::string animation = s.animationName(0);
  // Leaves before any painter setting is changed, so nothing has to be undone on this path.
  if (animation.empty()) return;
  const float size = d.frameHeight > 0 ? d.frameHeight : 200 * d.scale;
  // The origin lies on the middle of the frame's edge, so the centre is half the size away from it
  // along y.
  const Vec2 c{d.origin.x, d.origin.y + size / 2};
  const float t = static_cast<float>(s.normalizedTime(0));
  const Color gold = rgb(255, 214, 90), white = rgb(255, 250, 230), cyan = rgb(120, 230, 255);
  shapes.setAdditive(true);
  shapes.pushAlpha(s.color().a);
  if (animation == "uprank") {
    // Full strength up to t = 0.8, then a straight fall to 0 at the end; t = 0.9 gives 0.5.
    const float fade = t < 0.8f ? 1.0f : (1 - t) / 0.2f;
    for (int k = 0; k < 3; ++k) {
      // Three rings start one after another, 0.18 apart. At t = 0.5 they have grown to 0.7, 0.52
      // and 0.34; the factor 1.4 lets the last one reach full size at about t = 0.97.
      const float grow = std::clamp(t * 1.4f - 0.18f * static_cast<float>(k), 0.0f, 1.0f);
      const float r = size * 0.5f * grow;
      if (r > 1)
        shapes.ring(c, r * 0.82f, r, withAlpha(gold, 0), withAlpha(gold, 0.8f * fade * (1 - grow * 0.5f)));
    }
    // The rays lengthen from 0.2 to 0.5 of the size by half time and keep turning. Their width has
    // a floor of two pixels, so they stay visible on a small frame.
    rays(shapes, c, 12, size * 0.08f, size * (0.2f + 0.3f * std::min(1.0f, t * 2)), t * 2.2f,
         std::max(2 * shapes.pixel(), size * 0.018f), withAlpha(gold, 0.7f * fade));
    // The core swells from 0.6 of its radius to the full radius at half time and shrinks back.
    shapes.ring(c, 0, size * 0.22f * (0.6f + 0.4f * std::sin(t * engine::kPi)), withAlpha(white, 0.9f * fade),
                withAlpha(white, 0));
  } else if (animation == "update") {
    const float fade = 1 - t;
    // The ring reaches its full radius at half time and then just fades; the six dots circle at
    // 1.2 times that radius.
    const float r = size * 0.3f * std::min(1.0f, t * 2);
    shapes.ring(c, r * 0.75f, r, withAlpha(cyan, 0), withAlpha(cyan, 0.8f * fade));
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * engine::kPi / 3 + t * 1.5f;
      const Vec2 p{c.x + std::cos(a) * r * 1.2f, c.y + std::sin(a) * r * 1.2f};
      shapes.fillCircle(p, std::max(shapes.pixel(), size * 0.02f), withAlpha(white, fade));
    }
  } else if (animation == "end") {
    shapes.ring(c, 0, size * 0.3f, withAlpha(gold, 0.35f * (1 - t)), withAlpha(gold, 0));
  }
  // Reached for unknown animation names too, which draw nothing but still need the settings
  // restored.
  shapes.popAlpha();
  shapes.setAdditive(false);
}

// ------------------------------------------------------------------------------ reward card

Color RewardCardPainter::FaceColour(const std::string& skin) {
  static const std::pair<const char*, Color> faces[] = {
      {"card_e", rgb(140, 146, 160)},   {"card_D", rgb(86, 178, 96)},    {"card_C", rgb(48, 170, 170)},
      {"card_B", rgb(64, 120, 220)},    {"card_A", rgb(150, 86, 220)},   {"card_AA", rgb(210, 70, 170)},
      {"card_S", rgb(240, 140, 40)},    {"card_SS", rgb(226, 60, 60)},   {"card_SSS", rgb(250, 200, 60)},
      {"card_coin", rgb(220, 170, 50)}, {"card_gem", rgb(60, 190, 230)},
  };
  // The comparison is exact and case-sensitive: "card_e" is in the table, "card_E" would get the
  // grey below.
  for (const auto& [name, colour] : faces)
    if (skin == name) return colour;
  return rgb(120, 124, 136);
}

void RewardCardPainter::paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& d) {
  const engine::AnimatedSkeleton& s = d.skeleton;
  // The card takes 0.92 of the frame so that its rim fits as well: a frame of 100 gives a card 92
  // high, and the rim adds 1.84 on either side.
  const float height = (d.frameHeight > 0 ? d.frameHeight : 300 * d.scale) * 0.92f;
  const float halfH = height / 2, halfW = height * 0.36f;
  // Centred on the whole frame, not on the reduced height, which leaves equal margins at both
  // ends.
  const Vec2 c{d.origin.x, d.origin.y + (d.frameHeight > 0 ? d.frameHeight / 2 : halfH)};
  const std::string animation = s.animationName(0);
  const float t = static_cast<float>(s.normalizedTime(0));
  const Color face = FaceColour(s.skin());
  const Color back = rgb(38, 46, 92);
  const float rim = std::max(2 * shapes.pixel(), height * 0.02f);
  shapes.pushAlpha(s.color().a);

  // The flip is faked by narrowing the card to widthShare. The rim keeps its thickness, and the
  // emblem shrinks as a circle and is left out at 0.3 or less, when the card is nearly edge-on.
  auto drawBack = [&](float widthShare) {
    const float w = halfW * widthShare;
    quad(shapes, c, w + rim, halfH + rim, rgb(200, 190, 140));
    quad(shapes, c, w, halfH, back);
    if (widthShare > 0.3f) {
      shapes.ring(c, halfW * 0.25f * widthShare, halfW * 0.4f * widthShare, rgb(200, 190, 140),
                  rgb(120, 110, 80));
      shapes.fillCircle(c, halfW * 0.12f * widthShare, rgb(230, 220, 170));
    }
  };
  auto drawFace = [&](float widthShare, float glow) {
    const float w = halfW * widthShare;
    if (glow > 0) {
      shapes.setAdditive(true);
      // Drawn before the card, which then covers the ring's inner edge: that lies at 0.7 of halfH,
      // and the half width at full turn is 0.72 of halfH.
      shapes.ring(c, halfH * 0.7f, halfH * 1.25f, withAlpha(lighter(face, 0.4f), 0.45f * glow),
                  withAlpha(face, 0));
      shapes.setAdditive(false);
    }
    quad(shapes, c, w + rim, halfH + rim, darker(face, 0.5f));
    quad(shapes, c, w, halfH, face);
    quad(shapes, {c.x, c.y + halfH * 0.18f}, w * 0.84f, halfH * 0.62f, lighter(face, 0.25f));
    quad(shapes, {c.x, c.y - halfH * 0.78f}, w * 0.84f, halfH * 0.14f, darker(face, 0.7f));
  };

  if (animation == "open" || animation == "open_coin" || animation == "open_sl") {
    const float at = eventShare(s, animation);
    const bool rare = animation == "open_sl";
    if (t < at) {
      // at cannot be 0 here, since an event at the very start sends t = 0 to the other branch.
      const float p = t / at;
      // Rises and shivers, then turns edge-on by the opening event.
      const float turn = p < 0.6f ? 1.0f : std::cos((p - 0.6f) / 0.4f * engine::kPi / 2);
      if (rare) {
        shapes.setAdditive(true);
        rays(shapes, c, 16, halfH * 0.4f, halfH * (0.9f + 0.5f * p), p * 3,
             std::max(2 * shapes.pixel(), height * 0.01f), withAlpha(rgb(255, 220, 120), 0.6f * p));
        shapes.setAdditive(false);
      }
      drawBack(std::max(0.02f, turn));
    } else {
      // The face opens in the first 40 percent of the time left after the event. With at = 0.5 and
      // t = 0.6, p is 0.5 and the width about 0.71; it is full at t = 0.7. The floor of 0.05
      // avoids a division by zero for an event at the very end.
      const float p = std::min(1.0f, (t - at) / std::max(0.05f, 1 - at) * 2.5f);
      drawFace(std::max(0.02f, std::sin(p * engine::kPi / 2)), 1.0f - 0.5f * p);
    }
  } else if (animation == "open_show" || animation == "open_show_coin" || animation == "open_end") {
    // The glow swings between 0.1 and 0.6 once per run of the animation.
    drawFace(1.0f, 0.35f + 0.25f * std::sin(t * 2 * engine::kPi));
  } else {
    drawBack(1.0f);
  }
  shapes.popAlpha();
}

// ------------------------------------------------------------------------------ component

void SkeletonLook::onCreated() {
  auto* skeleton = object().getComponent<engine::AnimatedSkeleton>();
  if (!skeleton) {
    engine::log::warning("[SkeletonLook] no skeleton on " + object().name());
    return;
  }
  // One painter of each kind serves all skeletons, which works because neither has fields. look is
  // read here once, so a later change to it has no effect.
  static const auto fx = std::make_shared<UpgradeFxPainter>();
  static const auto card = std::make_shared<RewardCardPainter>();
  if (look == "upgradeFx")
    skeleton->setPainter(fx);
  else if (look == "rewardCard")
    skeleton->setPainter(card);
  else
    engine::log::warning("[SkeletonLook] unknown look '" + look + "' on " + object().name());
}

void registerCollectionLooks() {
  engine::registerComponentType<SkeletonLook>("SkeletonLook").property("look", &SkeletonLook::look);
}

}  // namespace heroes
