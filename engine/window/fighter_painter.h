#pragma once
// Draws a stick-figure fighter from a pose: outlined limbs, a head with a band, a belt, and the
// energy effects a pose asks for (aura, a glowing hand, a beam).
#include "engine/math.h"
#include "engine/window/painter.h"
#include "engine/window/pose_library.h"

namespace engine::window {

struct FighterLook {
  Vec2 feet;           ///< screen pixels, y down: the point between the feet
  float height = 200;  ///< standing height in pixels
  float facing = 1;    ///< +1 faces right, -1 faces left
  SkinColors colors;
  Color tint = Color::white();  ///< the skeleton's colour, multiplied in
  float alpha = 1;
  float clock = 0;  ///< seconds, for flicker
  bool silhouette = false;  ///< after-images: one flat colour, no outline
};

/// Where the joints of a pose land on screen (tests and effects read them).
struct FighterJoints {
  Vec2 hip, shoulder, neck, headCentre;
  Vec2 frontElbow, frontHand, backElbow, backHand;
  Vec2 frontKnee, frontFoot, backKnee, backFoot;
  float headRadius = 0;
};

FighterJoints solveJoints(const PoseLibrary& library, const Pose& pose, const FighterLook& look);
void paintFighter(Painter& painter, const PoseLibrary& library, const Pose& pose, const FighterLook& look);

}  // namespace engine::window
