#pragma once
// The battle's full-screen captions, drawn from the caption skeleton's animation and its time:
// "fight" at the end of the intro (the word FIGHT bursting in) and "ok" at a knock-out (K.O. over
// a ring of rays). Each swells in, holds, and fades out by the end of its animation, so a caption
// held at its last frame is gone.
#include "engine/render/skeleton_painter.h"

namespace battle::look {

class CaptionPainter final : public engine::SkeletonPainter {
 public:
  void paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& drawing) override;
  /// How visible a caption is at a normalised time 0..1 (0 at both ends).
  static float alphaAt(float t);
  /// Its size factor at a normalised time (1 while held).
  static float swellAt(float t);
};

}  // namespace battle::look
