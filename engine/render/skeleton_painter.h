#pragma once
// How a skeleton looks is not the engine's business: a SkeletonPainter draws one from the
// skeleton component's state (animation and its normalised time, pose hint, skin, colour, facing,
// after-image flag). The game registers its painter for every skeleton (setGlobal) or for one
// (AnimatedSkeleton::setPainter); without either the engine draws a plain figure of its own.
// The window and the offscreen renderer draw every skeleton through paint().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/shape_painter.h"

namespace engine {

class AnimatedSkeleton;
class Engine;

/// Where and when a skeleton is drawn, in the shape painter's space (y up).
struct SkeletonDrawing {
  const AnimatedSkeleton& skeleton;
  Vec2 origin;             ///< the skeleton's position: where it stands
  float scale = 1;         ///< painter units per skeleton unit (the object's vertical scale)
  float frameHeight = 0;   ///< a skeleton on a screen inside a rectangle: its height; else 0
  double time = 0;         ///< game seconds, for flicker and sway
  std::int64_t frame = 0;  ///< the engine's frame count
};

class SkeletonPainter {
 public:
  virtual ~SkeletonPainter() = default;
  virtual void paint(ShapePainter& shapes, const SkeletonDrawing& drawing) = 0;
  /// A frame was drawn: every skeleton this painter drew in it has had its paint call. State
  /// kept per skeleton (trails) may forget the ones not drawn.
  virtual void framePainted() {}
};

/// The engine's own look: a still stick figure in the skeleton's colour, facing its way.
class PlainSkeletonPainter final : public SkeletonPainter {
 public:
  /// Standing height in skeleton units at a scale of 1.
  static constexpr float kHeight = 100;
  void paint(ShapePainter& shapes, const SkeletonDrawing& drawing) override;
};

/// The engine's service that picks a skeleton's painter and tells painters when a frame ends.
class SkeletonPainters {
 public:
  static SkeletonPainters& of(Engine& engine);
  SkeletonPainters();

  /// The painter of every skeleton that has none of its own; null restores the plain look.
  void setGlobal(std::shared_ptr<SkeletonPainter> painter);
  /// The skeleton's own painter, else the global one, else the plain one.
  const std::shared_ptr<SkeletonPainter>& painterFor(const AnimatedSkeleton& skeleton) const;

  /// Draws one skeleton. A painter that throws is logged (once) and the frame goes on.
  void paint(ShapePainter& shapes, const SkeletonDrawing& drawing);
  /// Ends a drawn frame: each painter that drew in it hears framePainted() once.
  void endFrame();

 private:
  std::shared_ptr<SkeletonPainter> plain_;
  std::shared_ptr<SkeletonPainter> global_;
  std::vector<std::shared_ptr<SkeletonPainter>> used_;  // kept alive until the frame ends
  std::vector<const SkeletonPainter*> failed_;
};

}  // namespace engine
