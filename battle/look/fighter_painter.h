#pragma once
// Draws a stick-figure fighter from a pose through the engine's shape painter: outlined limbs, a
// head with a band, a belt, and the energy effects a pose asks for (aura, a glowing hand, a beam).
// Positions and sizes are in the painter's space, y up: world units in a fight, canvas pixels on
// a screen.
#include "battle/look/pose_library.h"
#include "engine/math.h"
#include "engine/render/shape_painter.h"

namespace battle::look {

struct FighterLook {
  Vec2 feet;           ///< the point between the feet
  float height = 200;  ///< standing height
  float facing = 1;    ///< +1 faces right, -1 faces left
  SkinColors colors;
  Color tint = Color::white();  ///< the skeleton's colour, multiplied in
  float alpha = 1;
  float clock = 0;          ///< seconds, for flicker
  bool silhouette = false;  ///< after-images: one flat colour, no outline
};

/// Where the joints of a pose land (effects and tests read them).
struct FighterJoints {
  Vec2 hip, shoulder, neck, headCentre;
  Vec2 frontElbow, frontHand, backElbow, backHand;
  Vec2 frontKnee, frontFoot, backKnee, backFoot;
  float headRadius = 0;
};

FighterJoints solveJoints(const PoseLibrary& library, const Pose& pose, const FighterLook& look);
void paintFighter(engine::ShapePainter& painter, const PoseLibrary& library, const Pose& pose,
                  const FighterLook& look);

}  // namespace battle::look
