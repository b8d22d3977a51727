/*
 * Turns a skeleton into a drawn fighter: the pose comes from the library, the colours, size and
 * facing from the skeleton and its frame, and paintFighter puts the figure down. The pose library
 * is loaded on first use, and a trail of past poses is kept for each painted skeleton. Painting
 * marks the trail as drawn; framePainted, which belongs after the frame's last paint, drops the
 * unmarked trails and clears the marks.
 */
#include "battle/look/fighter_look.h"

#include <algorithm>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace battle::look {

namespace {

constexpr const char* kLibrary = "poses/fighter";
constexpr float kInFrame = 0.95f;  // of a screen rectangle's height: room for the aura's tips

}  // namespace

Pose skeletonPose(const PoseLibrary& poses, const engine::AnimatedSkeleton& s) {
  float t = static_cast<float>(s.normalizedTime());
  const std::string name = s.animationName();
  if (const PoseAnimation* a = name.empty() ? nullptr : poses.find(name)) return a->sample(t);
  std::string hint = s.pose();
  if (const PoseAnimation* a = hint.empty() ? nullptr : poses.find(hint)) return a->sample(t);
  // Unlike find, resolve returns a reference, so there is an animation to sample even when the
  // name is empty.
  return poses.resolve(name).sample(t);
}

const PoseLibrary& FighterSkeletonPainter::poses() {
  if (posesTried_) return poses_;
  // Set before the attempt, so that a failed load is not repeated, and logged again, on each
  // paint.
  posesTried_ = true;
  engine::Resources& res = engine_.resources();
  std::shared_ptr<const nlohmann::json> data;
  if (res.exists(kLibrary)) data = res.loadJson(kLibrary);
  std::string error;
  if (!data || !poses_.load(*data, error))
    engine::log::warning(std::string("look: the pose library ") + kLibrary + " did not load" +
                         (error.empty() ? "" : ": " + error) + "; fighters stand still");
  return poses_;
}

FighterLook FighterSkeletonPainter::lookOf(const engine::SkeletonDrawing& d) {
  const engine::AnimatedSkeleton& s = d.skeleton;
  FighterLook look;
  look.feet = d.origin;
  look.height = d.frameHeight > 0 ? d.frameHeight * kInFrame : poses().worldHeight() * d.scale;
  look.facing = s.facingLeft() ? -1.0f : 1.0f;
  look.tint = s.color();
  look.colors = poses().skin(s.skin());
  look.clock = static_cast<float>(d.time);
  look.alpha = s.color().a;
  return look;
}

// The reference holds only until trails_ next grows or is erased from, so it must not be kept
// beyond the current paint.
FighterSkeletonPainter::Trail& FighterSkeletonPainter::trailOf(const engine::AnimatedSkeleton& s) {
  for (auto& t : trails_)
    if (t.skeleton == s.id()) return t;
  trails_.push_back({s.id(), {}, false});
  return trails_.back();
}

void FighterSkeletonPainter::paintTrail(engine::ShapePainter& shapes, const Trail& trail,
                                        const FighterLook& look) {
  // Fading copies of where the fighter was, oldest faintest.
  for (size_t i = trail.samples.size(); i-- > 0;) {
    FighterLook ghost = trail.samples[i].look;
    ghost.silhouette = true;
    ghost.colors = look.colors;
    // With five samples the newest copy gets 0.5 * (1 - 1/6), about 0.42 of the figure's alpha,
    // and the fifth about 0.08.
    ghost.alpha = look.alpha * 0.5f * (1.0f - static_cast<float>(i + 1) / (kTrailLength + 1));
    paintFighter(shapes, poses_, trail.samples[i].pose, ghost);
  }
}

void FighterSkeletonPainter::paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& d) {
  const FighterLook look = lookOf(d);
  const Pose pose = skeletonPose(poses(), d.skeleton);
  Trail& trail = trailOf(d.skeleton);
  trail.drawn = true;
  if (d.skeleton.afterImage()) {
    // Painted before the new sample is stored, so no copy of the current pose lies under the
    // figure.
    paintTrail(shapes, trail, look);
    if (d.frame % 2 == 0) {
      trail.samples.push_front({pose, look});
      if (trail.samples.size() > kTrailLength) trail.samples.pop_back();
    }
  } else {
    trail.samples.clear();
  }
  paintFighter(shapes, poses_, pose, look);
}

void FighterSkeletonPainter::framePainted() {
  // Erasing has to come before the marks are cleared; the other way round every trail would go.
  std::erase_if(trails_, [](const Trail& t) { return !t.drawn; });
  for (auto& t : trails_) t.drawn = false;
}

size_t FighterSkeletonPainter::trailLength(const engine::AnimatedSkeleton& s) const {
  for (const auto& t : trails_)
    if (t.skeleton == s.id()) return t.samples.size();
  return 0;
}

// The painter holds a reference to the engine, so it must not be used after the engine is gone.
FighterSkeletonPainter& install(engine::Engine& engine) {
  auto painter = std::make_shared<FighterSkeletonPainter>(engine);
  engine::SkeletonPainters::of(engine).setGlobal(painter);
  return *painter;
}

}  // namespace battle::look
