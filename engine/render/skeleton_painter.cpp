/*
 * Draws skeletons through exchangeable painters and supplies a stick figure when no other painter
 * is set. For each skeleton the service picks a painter, notes it as used and calls it; endFrame()
 * then notifies the noted painters and starts a fresh list. It must therefore follow the frame's
 * last paint(). Exceptions from painters are caught in both steps, so one broken painter does not
 * stop the others.
 */
#include "engine/render/skeleton_painter.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

void PlainSkeletonPainter::paint(ShapePainter& shapes, const SkeletonDrawing& d) {
  const AnimatedSkeleton& s = d.skeleton;
  // A frame height of 200 gives a figure 190 tall; without a frame, a scale of 0.01 gives 100 *
  // 0.01 = 1 unit.
  const float h = d.frameHeight > 0 ? d.frameHeight * 0.95f : kHeight * d.scale;
  const float facing = s.facingLeft() ? -1.0f : 1.0f;
  const Color tint = s.color();
  const Color c{0.82f * tint.r, 0.84f * tint.g, 0.9f * tint.b, 1};
  const Color dark{0.2f * tint.r, 0.22f * tint.g, 0.28f * tint.b, 1};
  const Vec2 o = d.origin;
  // Points are fractions of the height, measured from the feet, with x mirrored by facing. At a
  // height of 100 facing left, at(0.16, 0.58) lies 16 left of the origin and 58 above it.
  auto at = [&](float x, float y) { return Vec2{o.x + facing * x * h, o.y + y * h}; };
  // Limbs never get thinner than two output pixels, so a tiny figure stays visible.
  const float w = std::max(2 * shapes.pixel(), 0.05f * h);
  shapes.pushAlpha(tint.a);
  shapes.line(at(-0.1f, 0), at(0, 0.48f), w, c);
  shapes.line(at(0.12f, 0), at(0, 0.48f), w, c);
  shapes.fillPolygon({at(-0.06f, 0.48f), at(0.06f, 0.48f), at(0.05f, 0.84f), at(-0.05f, 0.84f)}, c);
  shapes.line(at(0, 0.8f), at(-0.12f, 0.54f), w, c);
  shapes.line(at(0, 0.8f), at(0.16f, 0.58f), w, c);
  shapes.fillCircle(at(0, 0.92f), 0.08f * h, c);
  shapes.fillCircle(at(0.04f, 0.93f), std::max(shapes.pixel(), 0.012f * h),
                    dark);  // an eye: which way it faces
  shapes.popAlpha();
}

SkeletonPainters& SkeletonPainters::of(Engine& engine) {
  if (auto* p = engine.service<SkeletonPainters>()) return *p;
  return engine.setService(std::make_shared<SkeletonPainters>());
}

SkeletonPainters::SkeletonPainters() : plain_(std::make_shared<PlainSkeletonPainter>()) {}

void SkeletonPainters::setGlobal(std::shared_ptr<SkeletonPainter> painter) {
  global_ = std::move(painter);
}

const std::shared_ptr<SkeletonPainter>& SkeletonPainters::painterFor(const AnimatedSkeleton& skeleton) const {
  if (skeleton.painter()) return skeleton.painter();
  return global_ ? global_ : plain_;
}

void SkeletonPainters::paint(ShapePainter& shapes, const SkeletonDrawing& drawing) {
  const std::shared_ptr<SkeletonPainter>& painter = painterFor(drawing.skeleton);
  // Noted before the call, so a painter that throws still hears the end of the frame.
  if (std::find(used_.begin(), used_.end(), painter) == used_.end()) used_.push_back(painter);
  std::string failure;
  try {
    painter->paint(shapes, drawing);
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  // Only the log line is held back: a painter that failed is still called for later skeletons.
  if (std::find(failed_.begin(), failed_.end(), painter.get()) != failed_.end()) return;
  failed_.push_back(painter.get());
  log::exception("skeleton painter: " + failure + " (logged once)");
}

void SkeletonPainters::endFrame() {
  std::vector<std::shared_ptr<SkeletonPainter>> used;
  // The member list is emptied before the callbacks run, so a callback that paints adds to the
  // next frame's list and cannot disturb this loop.
  used.swap(used_);
  for (const auto& p : used) {
    try {
      p->framePainted();
    } catch (const std::exception& e) {
      log::exception(std::string("skeleton painter, end of frame: ") + e.what());
    } catch (...) {
      log::exception("skeleton painter, end of frame: unknown exception");
    }
  }
}

}  // namespace engine
