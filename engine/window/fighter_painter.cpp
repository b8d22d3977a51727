/*
 * Turns a pose's limb angles into screen positions and paints the figure from them in layers.
 * solveJoints works outward from the hip: the legs set its height, the torso carries shoulder and
 * head, arms and legs follow, and spin turns the result. paintFighter solves the joints once, then
 * either paints a flat silhouette and stops, or paints aura, far limbs, torso, head, near limbs,
 * beam and hand glow in that order. Sizes scale with the look's height.
 */
#include "engine/window/fighter_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Scales the alpha already there instead of replacing it: 0.5 scaled by 0.5 ends at 0.25.
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// 0 degrees points down the screen, positive turns towards the facing side.
Vec2 direction(float degrees, float facing) {
  float r = degrees * kDegToRad;
  return {facing * std::sin(r), std::cos(r)};
}

// With y pointing down, positive radians turn clockwise on screen: a quarter turn takes a point
// right of the pivot to below it.
Vec2 rotateAround(Vec2 p, Vec2 pivot, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  Vec2 d = p - pivot;
  return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

}  // namespace

FighterJoints solveJoints(const PoseLibrary& lib, const Pose& p, const FighterLook& look) {
  const float h = look.height, f = look.facing;
  FighterJoints j;
  // The hip stands as high as the legs reach, so a bent knee lowers the body instead of sinking the feet.
  auto reach = [&](float thigh, float shin) {
    // The shin's angle is relative to the thigh's: thigh 60 and shin -60 give half the thigh's
    // length plus the whole shin.
    return lib.limb("thigh") * std::cos(thigh * kDegToRad) + lib.limb("shin") * std::cos((thigh + shin) * kDegToRad);
  };
  // The further-reaching leg wins, so with no hip offset or spin its foot lands on look.feet.y and
  // the other stays at or above it.
  float legs = std::max(reach(p.frontThigh, p.frontShin), reach(p.backThigh, p.backShin));
  j.hip = {look.feet.x + f * p.hip.x * h, look.feet.y - (legs + p.hip.y) * h};
  Vec2 up = -direction(-p.lean, f);  // the torso's axis, leaning towards the facing side
  j.shoulder = j.hip + up * (lib.limb("torso") * h);
  // The head's tilt adds to the lean: lean 10 and head 5 point the neck 15 degrees forward of
  // vertical.
  Vec2 neckDir = -direction(-(p.lean + p.head), f);
  j.neck = j.shoulder + neckDir * (lib.limb("neck") * h);
  j.headRadius = lib.limb("head") * h;
  j.headCentre = j.neck + neckDir * j.headRadius;
  auto segment = [&](Vec2 root, float upper, float lower, const char* a, const char* b, Vec2& mid, Vec2& end) {
    // Angles add up along the limb: upper 30 and lower 20 put the second bone at 50 degrees.
    mid = root + direction(upper, f) * (lib.limb(a) * h);
    end = mid + direction(upper + lower, f) * (lib.limb(b) * h);
  };
  segment(j.shoulder, p.frontUpperArm, p.frontForearm, "upperArm", "forearm", j.frontElbow, j.frontHand);
  segment(j.shoulder, p.backUpperArm, p.backForearm, "upperArm", "forearm", j.backElbow, j.backHand);
  segment(j.hip, p.frontThigh, p.frontShin, "thigh", "shin", j.frontKnee, j.frontFoot);
  segment(j.hip, p.backThigh, p.backShin, "thigh", "shin", j.backKnee, j.backFoot);
  // Spin comes last and turns about the hip, so the hip is not in the list. The facing factor
  // mirrors it: positive spin tumbles towards the facing side.
  if (p.spin != 0) {
    float r = f * p.spin * kDegToRad;
    for (Vec2* v : {&j.shoulder, &j.neck, &j.headCentre, &j.frontElbow, &j.frontHand, &j.backElbow, &j.backHand,
                    &j.frontKnee, &j.frontFoot, &j.backKnee, &j.backFoot})
      *v = rotateAround(*v, j.hip, r);
  }
  return j;
}

void paintFighter(Painter& pt, const PoseLibrary& lib, const Pose& p, const FighterLook& look) {
  const FighterJoints j = solveJoints(lib, p, look);
  const float h = look.height;
  pt.pushAlpha(look.alpha);
  // The tint reaches body, back and accent; outline and aura keep the skin's own colours.
  Color body = mul(look.colors.body, look.tint);
  Color back = darker(body, 0.72f);
  Color outline = look.colors.outline;
  Color accent = mul(look.colors.accent, look.tint);
  Color aura = look.colors.aura;
  // At a height of 200 a limb is 12.4 wide and its outline 4.4; the floor of 2 pixels keeps small
  // figures outlined.
  const float limbW = 0.062f * h, torsoW = 0.10f * h, edge = std::max(2.0f, 0.022f * h);

  if (look.silhouette) {
    Color c = withAlpha(aura, 0.55f);
    for (auto [a, b] : {std::pair{j.backElbow, j.backHand}, std::pair{j.shoulder, j.backElbow},
                        std::pair{j.hip, j.backKnee}, std::pair{j.backKnee, j.backFoot}, std::pair{j.hip, j.frontKnee},
                        std::pair{j.frontKnee, j.frontFoot}, std::pair{j.shoulder, j.frontElbow},
                        std::pair{j.frontElbow, j.frontHand}})
      pt.capsule(a, b, limbW, c);
    pt.capsule(j.hip, j.shoulder, torsoW, c);
    pt.fillCircle(j.headCentre, j.headRadius, c);
    // This early return needs its own pop to match the pushAlpha above.
    pt.popAlpha();
    return;
  }

  Vec2 centre = (j.hip + j.shoulder) * 0.5f;
  if (p.aura > 0.01f) {
    // A flickering flame: a soft halo plus tongues that rise from the feet and fade.
    float a = clamp01(p.aura);
    float pulse = 0.5f + 0.5f * std::sin(look.clock * 14.0f);
    pt.setAdditive(true);
    pt.ring(centre, 0, 0.45f * h * (0.95f + 0.05f * pulse), withAlpha(aura, 0.35f * a), withAlpha(aura, 0));
    for (int i = 0; i < 11; ++i) {
      // The 0.61 step staggers the tongues. life is the fraction of phase: at clock 1, tongue 5
      // has phase 5.25 and life 0.25, so its base sits 0.0875 h above the feet.
      float phase = look.clock * 2.2f + static_cast<float>(i) * 0.61f;
      float life = phase - std::floor(phase);
      float spread = (static_cast<float>(i) - 5.0f) / 5.0f;
      float x = centre.x + spread * 0.2f * h;
      float base = look.feet.y - life * 0.35f * h;
      // spread runs from -1 to 1 across the tongues, so the outermost are half as tall as the same
      // sine would give in the middle.
      float tip = base - (0.45f + 0.2f * std::sin(static_cast<float>(i) * 1.7f)) * h * (1 - 0.5f * std::fabs(spread));
      float w = 0.07f * h * (1 - 0.6f * life);
      Vec2 sway{0.04f * h * std::sin(phase * 5.0f), 0};
      // The root fades to nothing as life nears 1, so a tongue is gone before it starts again at
      // the feet.
      Color root = withAlpha(aura, 0.7f * a * (1 - life));
      pt.fillTriangle({x - w, base}, {x + w, base}, Vec2{x, tip} + sway, root, root, withAlpha(aura, 0));
    }
    pt.setAdditive(false);
  }

  auto limb = [&](Vec2 a, Vec2 b, float w, Color c) {
    // A wider capsule underneath leaves edge showing on both sides: 12.4 + 2 * 4.4 = 21.2 at a
    // height of 200.
    pt.capsule(a, b, w + 2 * edge, outline);
    pt.capsule(a, b, w, c);
  };
  // Far side first, darker, so the near limbs read on top.
  limb(j.shoulder, j.backElbow, limbW, back);
  limb(j.backElbow, j.backHand, limbW, back);
  limb(j.hip, j.backKnee, limbW, back);
  limb(j.backKnee, j.backFoot, limbW, back);
  // 90 degrees is level towards the facing side, so the foot stays flat whatever the shin's angle
  // or the spin.
  pt.capsule(j.backFoot, j.backFoot + direction(90, look.facing) * (0.05f * h), limbW * 0.9f, outline);

  limb(j.hip, j.shoulder, torsoW, body);
  // Belt.
  Vec2 beltA = j.hip + (j.shoulder - j.hip) * 0.12f, beltB = j.hip + (j.shoulder - j.hip) * 0.22f;
  pt.capsule(beltA, beltB, torsoW * 1.02f, accent);
  // Head and band.
  pt.fillCircle(j.headCentre, j.headRadius + edge, outline);
  pt.fillCircle(j.headCentre, j.headRadius, body);
  Vec2 headUp = (j.headCentre - j.neck).normalized();
  // Perpendicular to the head's axis: upright, headUp is (0, -1) and side is (facing, 0). With the
  // head upside down this points backwards, so the next line flips it to keep the eye in front and
  // the tails behind.
  Vec2 side{-headUp.y * look.facing, headUp.x * look.facing};
  if (Vec2::dot(side, {look.facing, 0}) < 0) side = -side;
  Vec2 bandC = j.headCentre + headUp * (0.25f * j.headRadius);
  pt.line(bandC - side * j.headRadius, bandC + side * j.headRadius, j.headRadius * 0.45f, accent);
  // The band's tails stream behind.
  Vec2 tailRoot = bandC - side * j.headRadius;
  float wave = std::sin(look.clock * 9.0f) * 0.03f * h;
  pt.line(tailRoot, tailRoot - side * (0.09f * h) + Vec2{0, 0.03f * h + wave}, j.headRadius * 0.3f, accent);
  // An eye on the facing side.
  Vec2 eye = j.headCentre + side * (j.headRadius * 0.45f) - headUp * (0.1f * j.headRadius);
  pt.fillCircle(eye, std::max(1.5f, j.headRadius * 0.16f), outline);

  limb(j.hip, j.frontKnee, limbW, body);
  limb(j.frontKnee, j.frontFoot, limbW, body);
  pt.capsule(j.frontFoot, j.frontFoot + direction(90, look.facing) * (0.05f * h), limbW * 0.9f, outline);
  limb(j.shoulder, j.frontElbow, limbW, body);
  limb(j.frontElbow, j.frontHand, limbW, body);
  pt.fillCircle(j.frontHand, limbW * 0.75f, outline);
  pt.fillCircle(j.frontHand, limbW * 0.55f, body);

  if (p.beam > 0.01f) {
    Vec2 dir{look.facing, 0};  // beams fly level, whatever the arm does on the way
    float length = clamp01(p.beam) * 2.5f * h;  // the skill's own object draws the long beam
    float flicker = 1 + 0.08f * std::sin(look.clock * 40.0f);
    Vec2 end = j.frontHand + dir * length;
    pt.setAdditive(true);
    // The glow, body and core narrow in turn, each painted over the last. Flicker changes the
    // first two by up to 8 percent; the core keeps its width.
    pt.capsule(j.frontHand, end, 0.20f * h * flicker, withAlpha(aura, 0.45f));
    pt.setAdditive(false);
    pt.capsule(j.frontHand, end, 0.12f * h * flicker, withAlpha(lerp(aura, Color::white(), 0.4f), 0.9f));
    pt.capsule(j.frontHand, end, 0.05f * h, Color{1, 1, 1, 0.95f});
  }
  if (p.handGlow > 0.01f) {
    float g = clamp01(p.handGlow);
    // r grows from 0.05 h to 0.12 h: g of 0.5 at a height of 200 gives 17 pixels. Coming after the
    // beam, the ball covers its start.
    float r = 0.05f * h + 0.07f * h * g;
    pt.setAdditive(true);
    pt.ring(j.frontHand, 0, r * 1.8f, withAlpha(aura, 0.6f * g), withAlpha(aura, 0));
    pt.setAdditive(false);
    pt.fillCircle(j.frontHand, r, withAlpha(lerp(aura, Color::white(), 0.3f), 0.9f));
    pt.fillCircle(j.frontHand, r * 0.55f, Color{1, 1, 1, 0.95f});
  }
  pt.popAlpha();
}

}  // namespace engine::window
