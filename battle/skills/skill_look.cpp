/*
 * Paints skills as layered shapes: a soft additive halo, a body in the caster's colour and a
 * whiter core on top. The colour is found by walking up from the drawn object to a skill or unit
 * and asking its owner. Points and sizes come from the transforms and the template values, while
 * pulses and crackle are computed from the time and frame passed in, so painting stores nothing
 * between frames. Additive mode is switched on for the glow parts and off again after them, which
 * leaves the painter in normal mode for the next shape.
 */
#include "battle/skills/skill_look.h"

#include <algorithm>
#include <cmath>

#include "battle/fighter/base_character.h"
#include "battle/skills/base_skill.h"
#include "battle/skills/skill_units.h"

namespace battle {

namespace {
using engine::Color;
using engine::Vec2;

// Scales the colour's own alpha instead of replacing it, so a half transparent tint stays fainter:
// 0.5 with 0.35 gives 0.175.
Color withAlpha(Color c, float a) {
  return {c.r, c.g, c.b, c.a * a};
}
/// Towards white: the hot core of a glow.
Color hot(Color c, float t) {
  return engine::lerp(c, Color{1, 1, 1, c.a}, t);
}

/// A small fixed noise in [-1, 1] (no generator: the look must never draw from a fight stream).
float jitter(std::int64_t a, int b) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9e3779b1u ^ static_cast<std::uint32_t>(b) * 0x85ebca77u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  // The low 16 bits run from 0 to 65535, so 0 gives -1 and 65535 gives 1.
  return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

Vec2 pointOf(const engine::SceneObject* o, const engine::SceneObject& fallback) {
  return (o ? o : &fallback)->transform().position().xy();
}

// A skill found above the object decides, even when its owner is null; units are asked when there
// is no skill.
const BaseCharacter* casterOf(const engine::SceneObject& o) {
  if (const BaseSkill* skill = o.getComponentInParent<BaseSkill>()) return skill->owner();
  if (const SkillUnit* unit = o.getComponentInParent<SkillUnit>()) return unit->owner();
  return nullptr;
}

Color kiColourOf(const engine::SceneObject& o, Color fallback) {
  const BaseCharacter* c = casterOf(o);
  // The list is checked first, so currentPowerData is not asked of a fighter without power levels.
  return c && !c->levelPowerInfo.empty() ? c->currentPowerData().kiColor : fallback;
}
}  // namespace

// ---------------------------------------------------------------------------- skill look

SkillLook::SkillLook() {
  setSortingOrder(15);  // above the fighters
}

const BaseCharacter* SkillLook::caster() const {
  return casterOf(object());
}

Color SkillLook::colour() const {
  return kiColourOf(object(), tint);
}

void SkillLook::paintBeam(engine::ShapePainter& s, Vec2 a, Vec2 b, float w, double time) const {
  const Color c = colour();
  const float len = Vec2::distance(a, b);
  // The width swings between 0.92 and 1.08 of its value, a little under five times a second.
  const float pulse = 1 + 0.08f * std::sin(static_cast<float>(time) * 30);
  s.setAdditive(true);
  s.capsule(a, b, w * 1.9f * pulse, withAlpha(c, 0.35f));
  s.setAdditive(false);
  s.capsule(a, b, w * pulse, c);
  s.capsule(a, b, w * 0.45f, hot(c, 0.75f));
  // Bright knots running from the start to the tip: the beam's flow.
  if (len > w) {
    const Vec2 d = (b - a) * (1 / len);
    const float spacing = std::max(w * 1.5f, 12.0f);
    // The floor of 12 keeps the loop's step above zero for thin beams. With w = 10 the spacing is
    // 15; at 0.1 s the flow has run 26 units, so the first knot sits at 11 and the next at 26.
    // Wrapping by one whole spacing hides the restart.
    const float phase = std::fmod(static_cast<float>(time) * 260.0f, spacing);
    s.setAdditive(true);
    for (float t = phase; t < len; t += spacing)
      s.fillCircle(a + d * t, w * 0.32f, withAlpha(hot(c, 0.9f), 0.5f));
    s.setAdditive(false);
  }
}

void SkillLook::paint(engine::ShapePainter& s, double time, std::int64_t frame) const {
  const Color c = colour();
  const engine::Vec3 scale = transform().lossyScale();
  // The larger axis without its sign, so a mirrored object keeps positive sizes.
  const float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
  const Vec2 here = transform().position().xy();
  switch (shape) {
    case LookShape::Orb: {
      const float r = radius * k;
      if (r <= s.pixel()) return;
      // Halving the frame number holds each flicker value for two frames.
      const float flicker = 1 + 0.06f * jitter(frame / 2, 7);
      s.setAdditive(true);
      s.ring(here, r * 0.6f, r * 1.9f * flicker, withAlpha(c, 0.7f), withAlpha(c, 0));
      s.setAdditive(false);
      s.fillCircle(here, r, c);
      s.fillCircle(here, r * 0.55f, hot(c, 0.8f));
      return;
    }
    case LookShape::Beam: {
      // Width and radius are used unscaled here, unlike the shapes that multiply by k.
      const Vec2 a = pointOf(from, object()), b = pointOf(to, object());
      paintBeam(s, a, b, width, time);
      // The head where the beam pushes, and the flare where it leaves the hands.
      const float r = radius * (1 + 0.1f * std::sin(static_cast<float>(time) * 24));
      s.setAdditive(true);
      s.ring(b, r * 0.5f, r * 1.8f, withAlpha(c, 0.8f), withAlpha(c, 0));
      s.ring(a, width * 0.3f, width * 1.3f, withAlpha(hot(c, 0.5f), 0.8f), withAlpha(c, 0));
      s.setAdditive(false);
      s.fillCircle(b, r, c);
      s.fillCircle(b, r * 0.6f, hot(c, 0.85f));
      return;
    }
    case LookShape::Ray: {
      const engine::SceneObject& origin = from ? *from : object();
      const Vec2 a = origin.transform().position().xy();
      // Place and direction come from the origin, but the length follows this object's own scale.
      const Vec2 b = a + origin.transform().up() * (length * k);
      if (k <= 0.001f) return;
      paintBeam(s, a, b, width * k, time);
      return;
    }
    case LookShape::Area: {
      const BaseCharacter* owner = aroundOwner ? caster() : nullptr;
      const Vec2 centre = owner ? owner->transform().position().xy() : here;
      // Centred on the caster, the radius is in world units and ignores the object's scale.
      const float r = radius * (aroundOwner ? 1 : k);
      const float turn = static_cast<float>(time) * 90 * engine::kDegToRad;
      s.setAdditive(true);
      s.fillCircle(centre, r, withAlpha(c, 0.16f));
      s.ring(centre, r * 0.82f, r, withAlpha(c, 0), withAlpha(hot(c, 0.4f), 0.85f));
      for (int i = 0; i < 6; ++i) {
        // Six blades stand 60 degrees apart and turn 90 degrees a second. Each starts transparent
        // at 0.3 of the radius and sweeps forward to the rim.
        const float a0 = turn + static_cast<float>(i) * engine::kPi / 3;
        const Vec2 p0{centre.x + std::cos(a0) * r * 0.3f, centre.y + std::sin(a0) * r * 0.3f};
        const Vec2 p1{centre.x + std::cos(a0 + 0.35f) * r, centre.y + std::sin(a0 + 0.35f) * r};
        const Vec2 p2{centre.x + std::cos(a0 + 0.55f) * r * 0.9f, centre.y + std::sin(a0 + 0.55f) * r * 0.9f};
        s.fillTriangle(p0, p1, p2, withAlpha(c, 0), withAlpha(c, 0.45f), withAlpha(c, 0.2f));
      }
      s.setAdditive(false);
      return;
    }
    case LookShape::Bolt: {
      // The tail stands straight above in world space, whatever the object's rotation.
      const Vec2 tail = here + Vec2{0, length * k};
      s.setAdditive(true);
      s.capsule(here, tail, width * 2.2f * k, withAlpha(c, 0.35f));
      s.setAdditive(false);
      Vec2 prev = tail;
      for (int i = 1; i <= 4; ++i) {  // a short crackle down to the point
        const float t = static_cast<float>(i) / 4;
        // The fourth point gets no jitter, so the crackle ends exactly on the object.
        const Vec2 p = tail + (here - tail) * t + Vec2{i < 4 ? jitter(frame / 2, i) * width * k : 0, 0};
        s.capsule(prev, p, width * k, hot(c, 0.5f));
        prev = p;
      }
      s.fillCircle(here, width * 0.9f * k, hot(c, 0.8f));
      return;
    }
    case LookShape::Shot: {
      const Vec2 back = here - transform().right() * (length * k);
      s.setAdditive(true);
      s.capsule(back, here, width * 1.8f * k, withAlpha(c, 0.3f));
      s.setAdditive(false);
      s.capsule(back, here, width * k, withAlpha(c, 0.85f));
      s.fillCircle(here, width * 0.8f * k, hot(c, 0.8f));
      return;
    }
  }
}

// ------------------------------------------------------------------------- lightning path

LightningBoltPath::LightningBoltPath() {
  setSortingOrder(16);
}

void LightningBoltPath::paint(engine::ShapePainter& s, double, std::int64_t frame) const {
  const Vec2 a = pointOf(from, object()), b = pointOf(to, object());
  const float len = Vec2::distance(a, b);
  // Guards both divisions below: by the length, and by the number of segments.
  if (len < 1 || segments < 1) return;
  const Color c = kiColourOf(object(), tint);
  const Vec2 d = (b - a) * (1 / len);
  // The direction turned by 90 degrees, so offsets push sideways: (1, 0) gives (0, 1).
  const Vec2 n{-d.y, d.x};
  const std::int64_t beat = frame / 3;  // a new path every few frames
  for (int strand = 0; strand < 2; ++strand) {
    const float w = strand == 0 ? width : width * 0.5f;
    const Color col = strand == 0 ? c : hot(c, 0.8f);
    Vec2 prev = a;
    for (int i = 1; i <= segments; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(segments);
      // Each strand and beat has its own seed: beat 5 uses 10 and 11, beat 6 uses 12 and 13. The
      // last point has no offset, so both strands meet at the end.
      const float off = i == segments ? 0 : jitter(beat * 2 + strand, i) * amplitude;
      const Vec2 p = a + d * (len * t) + n * off;
      s.setAdditive(true);
      s.capsule(prev, p, w * 2.4f, withAlpha(col, 0.3f));
      s.setAdditive(false);
      s.capsule(prev, p, w, col);
      prev = p;
    }
  }
}

}  // namespace battle
