/*
 * Computes a stick figure's joints from a pose and paints it with capsules, lines, circles, rings
 * and triangles. paintFighter first gets the joints from solveJoints and the colours and widths
 * from inkFor, then paints either a flat silhouette or the full figure from back to front, as
 * later shapes cover earlier ones. Sizes derive from look.height, with a floor in pixels for the
 * outline and the eye, and facing mirrors the pose, so one pose serves both directions. The
 * additive mode belongs to the shared ShapePainter, so a helper that turns it on turns it off
 * again.
 */
#include "battle/look/fighter_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace battle::look {

namespace {

using engine::clamp01;
using engine::kDegToRad;
using engine::ShapePainter;

Color mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color withAlpha(Color c, float a) {
  return {c.r, c.g, c.b, c.a * a};
}
Color darker(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// 0 degrees points down, positive turns towards the facing side.
Vec2 direction(float degrees, float facing) {
  // 0 degrees gives (0, -1), 90 gives (facing, 0) and 180 points straight up.
  float r = degrees * kDegToRad;
  return {facing * std::sin(r), -std::cos(r)};
}

// With y up, a positive angle turns counterclockwise.
Vec2 rotateAround(Vec2 p, Vec2 pivot, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  Vec2 d = p - pivot;
  return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

// The colours and strokes of one figure.
struct Ink {
  Color body, back, outline, accent, aura;
  float limbWidth, torsoWidth, edge;
};

Ink inkFor(const FighterLook& look, float pixel) {
  Ink k;
  k.body = mul(look.colors.body, look.tint);
  k.back = darker(k.body, 0.72f);
  k.outline = look.colors.outline;
  k.accent = mul(look.colors.accent, look.tint);
  k.aura = look.colors.aura;
  k.limbWidth = 0.062f * look.height;
  k.torsoWidth = 0.10f * look.height;
  // Small figures keep a visible outline: with a pixel of 1, a height of 50 would give 1.1, and
  // the floor makes it 2.
  k.edge = std::max(2 * pixel, 0.022f * look.height);
  return k;
}

// After-images: the body's shape in one flat colour.
void paintSilhouette(ShapePainter& pt, const FighterJoints& j, const Ink& k) {
  // The aura's colour fills the copy, so the skeleton's tint does not reach it.
  Color c = withAlpha(k.aura, 0.55f);
  for (auto [a, b] :
       {std::pair{j.backElbow, j.backHand}, std::pair{j.shoulder, j.backElbow}, std::pair{j.hip, j.backKnee},
        std::pair{j.backKnee, j.backFoot}, std::pair{j.hip, j.frontKnee}, std::pair{j.frontKnee, j.frontFoot},
        std::pair{j.shoulder, j.frontElbow}, std::pair{j.frontElbow, j.frontHand}})
    pt.capsule(a, b, k.limbWidth, c);
  pt.capsule(j.hip, j.shoulder, k.torsoWidth, c);
  pt.fillCircle(j.headCentre, j.headRadius, c);
}

// A flickering flame: a soft halo plus tongues that rise from the feet and fade.
void paintAura(ShapePainter& pt, const FighterJoints& j, const FighterLook& look, float strength,
               Color aura) {
  const float h = look.height;
  const Vec2 centre = (j.hip + j.shoulder) * 0.5f;
  float a = clamp01(strength);
  // The sine is mapped to 0..1, which moves the halo's radius between 0.4275 and 0.45 of the
  // height.
  float pulse = 0.5f + 0.5f * std::sin(look.clock * 14.0f);
  pt.setAdditive(true);
  pt.ring(centre, 0, 0.45f * h * (0.95f + 0.05f * pulse), withAlpha(aura, 0.35f * a), withAlpha(aura, 0));
  for (int i = 0; i < 11; ++i) {
    // The offset of 0.61 for each tongue scatters the phases, so they do not rise in step. The
    // fractional part is the tongue's life: a phase of 3.4 gives 0.4. It climbs towards 1 and
    // starts again at 0.
    float phase = look.clock * 2.2f + static_cast<float>(i) * 0.61f;
    float life = phase - std::floor(phase);
    // Runs from -1 for the first tongue to 1 for the eleventh; the tongues at the edges are half
    // as long as they would be in the middle.
    float spread = (static_cast<float>(i) - 5.0f) / 5.0f;
    float x = centre.x + spread * 0.2f * h;
    float base = look.feet.y + life * 0.35f * h;
    float tip =
        base + (0.45f + 0.2f * std::sin(static_cast<float>(i) * 1.7f)) * h * (1 - 0.5f * std::fabs(spread));
    float w = 0.07f * h * (1 - 0.6f * life);
    Vec2 sway{0.04f * h * std::sin(phase * 5.0f), 0};
    // The root's alpha nears 0 as life nears 1, which hides the jump back to the feet.
    Color root = withAlpha(aura, 0.7f * a * (1 - life));
    pt.fillTriangle({x - w, base}, {x + w, base}, Vec2{x, tip} + sway, root, root, withAlpha(aura, 0));
  }
  pt.setAdditive(false);
}

// An outlined limb.
void paintLimb(ShapePainter& pt, Vec2 a, Vec2 b, float width, Color c, const Ink& k) {
  // The wider capsule underneath leaves a rim of k.edge on both sides, so the outline has to be
  // painted first.
  pt.capsule(a, b, width + 2 * k.edge, k.outline);
  pt.capsule(a, b, width, c);
}

void paintFoot(ShapePainter& pt, Vec2 foot, const FighterLook& look, const Ink& k) {
  // The foot points level towards the facing side whatever the shin's angle, and it stays level
  // while a spin turns the joints.
  pt.capsule(foot, foot + direction(90, look.facing) * (0.05f * look.height), k.limbWidth * 0.9f, k.outline);
}

// The far arm and leg first, darker, so the near limbs read on top.
void paintFarSide(ShapePainter& pt, const FighterJoints& j, const FighterLook& look, const Ink& k) {
  paintLimb(pt, j.shoulder, j.backElbow, k.limbWidth, k.back, k);
  paintLimb(pt, j.backElbow, j.backHand, k.limbWidth, k.back, k);
  paintLimb(pt, j.hip, j.backKnee, k.limbWidth, k.back, k);
  paintLimb(pt, j.backKnee, j.backFoot, k.limbWidth, k.back, k);
  paintFoot(pt, j.backFoot, look, k);
}

// Torso and belt; the head with its band, the band's tails streaming behind, an eye.
void paintTorsoAndHead(ShapePainter& pt, const FighterJoints& j, const FighterLook& look, const Ink& k) {
  const float h = look.height;
  paintLimb(pt, j.hip, j.shoulder, k.torsoWidth, k.body, k);
  Vec2 beltA = j.hip + (j.shoulder - j.hip) * 0.12f, beltB = j.hip + (j.shoulder - j.hip) * 0.22f;
  pt.capsule(beltA, beltB, k.torsoWidth * 1.02f, k.accent);
  pt.fillCircle(j.headCentre, j.headRadius + k.edge, k.outline);
  pt.fillCircle(j.headCentre, j.headRadius, k.body);
  Vec2 headUp = (j.headCentre - j.neck).normalized();
  Vec2 side{-headUp.y * look.facing, headUp.x * look.facing};
  // Makes side point forward, which the eye and the band's tail rely on. With the head upright and
  // facing 1, the line above gives (-1, 0), and the flip turns it into (1, 0). With the head
  // upside down it gives (1, 0) at once.
  if (Vec2::dot(side, {look.facing, 0}) < 0) side = -side;
  Vec2 bandC = j.headCentre + headUp * (0.25f * j.headRadius);
  pt.line(bandC - side * j.headRadius, bandC + side * j.headRadius, j.headRadius * 0.45f, k.accent);
  Vec2 tailRoot = bandC - side * j.headRadius;
  float wave = std::sin(look.clock * 9.0f) * 0.03f * h;
  pt.line(tailRoot, tailRoot - side * (0.09f * h) - Vec2{0, 0.03f * h + wave}, j.headRadius * 0.3f, k.accent);
  Vec2 eye = j.headCentre + side * (j.headRadius * 0.45f) - headUp * (0.1f * j.headRadius);
  pt.fillCircle(eye, std::max(1.5f * pt.pixel(), j.headRadius * 0.16f), k.outline);
}

void paintNearSide(ShapePainter& pt, const FighterJoints& j, const FighterLook& look, const Ink& k) {
  paintLimb(pt, j.hip, j.frontKnee, k.limbWidth, k.body, k);
  paintLimb(pt, j.frontKnee, j.frontFoot, k.limbWidth, k.body, k);
  paintFoot(pt, j.frontFoot, look, k);
  paintLimb(pt, j.shoulder, j.frontElbow, k.limbWidth, k.body, k);
  paintLimb(pt, j.frontElbow, j.frontHand, k.limbWidth, k.body, k);
  pt.fillCircle(j.frontHand, k.limbWidth * 0.75f, k.outline);
  pt.fillCircle(j.frontHand, k.limbWidth * 0.55f, k.body);
}

// The start of a beam from the front hand; the skill's own object draws the long beam.
void paintBeam(ShapePainter& pt, const FighterJoints& j, const FighterLook& look, float reach, Color aura) {
  const float h = look.height;
  Vec2 dir{look.facing, 0};  // beams fly level, whatever the arm does on the way
  // The clamp limits the beam to 2.5 body heights; a reach of 0.4 gives exactly one.
  float length = clamp01(reach) * 2.5f * h;
  float flicker = 1 + 0.08f * std::sin(look.clock * 40.0f);
  Vec2 end = j.frontHand + dir * length;
  pt.setAdditive(true);
  pt.capsule(j.frontHand, end, 0.20f * h * flicker, withAlpha(aura, 0.45f));
  // Only the outer glow adds to the background. The two inner layers cover it, so the beam keeps
  // its colour in front of a bright stage.
  pt.setAdditive(false);
  pt.capsule(j.frontHand, end, 0.12f * h * flicker, withAlpha(lerp(aura, Color::white(), 0.4f), 0.9f));
  pt.capsule(j.frontHand, end, 0.05f * h, Color{1, 1, 1, 0.95f});
}

// An energy ball in the front hand.
void paintHandGlow(ShapePainter& pt, const FighterJoints& j, const FighterLook& look, float strength,
                   Color aura) {
  float g = clamp01(strength);
  // The ball's radius goes from 0.05 of the height at the weakest to 0.12 at full strength.
  float r = 0.05f * look.height + 0.07f * look.height * g;
  pt.setAdditive(true);
  pt.ring(j.frontHand, 0, r * 1.8f, withAlpha(aura, 0.6f * g), withAlpha(aura, 0));
  pt.setAdditive(false);
  pt.fillCircle(j.frontHand, r, withAlpha(lerp(aura, Color::white(), 0.3f), 0.9f));
  pt.fillCircle(j.frontHand, r * 0.55f, Color{1, 1, 1, 0.95f});
}

}  // namespace

FighterJoints solveJoints(const PoseLibrary& lib, const Pose& p, const FighterLook& look) {
  const float h = look.height, f = look.facing;
  FighterJoints j;
  // The hip stands as high as the legs reach, so a bent knee lowers the body instead of sinking the feet.
  auto reach = [&](float thigh, float shin) {
    // The shin's angle is relative to the thigh. A thigh at 60 and a shin at -60 reach down half
    // the thigh plus the whole shin.
    return lib.limb("thigh") * std::cos(thigh * kDegToRad) +
           lib.limb("shin") * std::cos((thigh + shin) * kDegToRad);
  };
  // The leg that reaches lower sets the hip's height, so before any spin its foot lands on
  // look.feet.y when p.hip.y is 0, and the other foot is level with it or higher.
  float legs = std::max(reach(p.frontThigh, p.frontShin), reach(p.backThigh, p.backShin));
  j.hip = {look.feet.x + f * p.hip.x * h, look.feet.y + (legs + p.hip.y) * h};
  // direction measures from straight down, so the upward axis is its negation: a lean of 0 gives
  // (0, 1), a lean of 90 gives (facing, 0).
  Vec2 up = -direction(-p.lean, f);  // the torso's axis, leaning towards the facing side
  j.shoulder = j.hip + up * (lib.limb("torso") * h);
  Vec2 neckDir = -direction(-(p.lean + p.head), f);
  j.neck = j.shoulder + neckDir * (lib.limb("neck") * h);
  j.headRadius = lib.limb("head") * h;
  j.headCentre = j.neck + neckDir * j.headRadius;
  auto segment = [&](Vec2 root, float upper, float lower, const char* a, const char* b, Vec2& mid,
                     Vec2& end) {
    // The lower part's angle adds to the upper's: 90 and 0 hold an arm straight out, 90 and 90
    // point the forearm straight up.
    mid = root + direction(upper, f) * (lib.limb(a) * h);
    end = mid + direction(upper + lower, f) * (lib.limb(b) * h);
  };
  segment(j.shoulder, p.frontUpperArm, p.frontForearm, "upperArm", "forearm", j.frontElbow, j.frontHand);
  segment(j.shoulder, p.backUpperArm, p.backForearm, "upperArm", "forearm", j.backElbow, j.backHand);
  segment(j.hip, p.frontThigh, p.frontShin, "thigh", "shin", j.frontKnee, j.frontFoot);
  segment(j.hip, p.backThigh, p.backShin, "thigh", "shin", j.backKnee, j.backFoot);
  if (p.spin != 0) {
    // Positive spin tumbles the figure forward: clockwise when facing right.
    float r = -f * p.spin * kDegToRad;
    // The hip is the pivot and stays out of the list. A joint added to FighterJoints has to be
    // listed here too, or it stays behind when the figure tumbles.
    for (Vec2* v : {&j.shoulder, &j.neck, &j.headCentre, &j.frontElbow, &j.frontHand, &j.backElbow,
                    &j.backHand, &j.frontKnee, &j.frontFoot, &j.backKnee, &j.backFoot})
      *v = rotateAround(*v, j.hip, r);
  }
  return j;
}

void paintFighter(ShapePainter& pt, const PoseLibrary& lib, const Pose& p, const FighterLook& look) {
  const FighterJoints j = solveJoints(lib, p, look);
  const Ink k = inkFor(look, pt.pixel());
  // Everything up to popAlpha fades as one figure; a return in between would leave the alpha
  // pushed for whatever is painted next.
  pt.pushAlpha(look.alpha);
  if (look.silhouette) {
    paintSilhouette(pt, j, k);
  } else {
    if (p.aura > 0.01f) paintAura(pt, j, look, p.aura, k.aura);
    paintFarSide(pt, j, look, k);
    paintTorsoAndHead(pt, j, look, k);
    paintNearSide(pt, j, look, k);
    if (p.beam > 0.01f) paintBeam(pt, j, look, p.beam, k.aura);
    // The threshold does more than save work: the ball has a least size and a nearly opaque core,
    // so without it a fighter with handGlow 0 would still hold one.
    if (p.handGlow > 0.01f) paintHandGlow(pt, j, look, p.handGlow, k.aura);
  }
  pt.popAlpha();
}

}  // namespace battle::look
