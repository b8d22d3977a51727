/*
 * Blends a start and an end of one value type and hands the result to a setter. makeValueCore
 * fills in the accessors, end and duration up front, but the start waits for capture, which has to
 * run before the first apply; until then it is T{}.
 */
#pragma once
// Value tweens through a getter and a setter, for the creation helpers of the tween modules.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine::detail {

inline float interpolate(float a, float b, float t) {
  // t is not clamped, so a curve leaving 0..1 overshoots: 0 to 10 at t = 1.1 gives 11.
  return a + (b - a) * t;
}
inline Vec2 interpolate(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}
inline Vec3 interpolate(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
inline Color interpolate(Color a, Color b, float t) {
  return lerp(a, b, t);
}
/// Whole numbers round half to even, so a count-up spends equal time on each value.
inline int interpolate(int a, int b, float t) {
  // Widened to double before the subtraction, so b - a cannot overflow int. From 0 to 5, t = 0.5
  // gives 2.5, written as 2.
  return static_cast<int>(std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}

inline float snapped(float v) {
  return std::round(v);
}
inline Vec2 snapped(Vec2 v) {
  return {std::round(v.x), std::round(v.y)};
}
inline Vec3 snapped(Vec3 v) {
  return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
inline Color snapped(Color c) {
  return {std::round(c.r), std::round(c.g), std::round(c.b), std::round(c.a)};
}
inline int snapped(int v) {
  return v;
}

template <typename T>
struct ValueCore final : TweenCore {
  std::function<T()> get;
  std::function<void(T)> set;
  T from{};
  T to{};
  void capture() override {
    if (get) from = get();
  }
  void apply(float eased) override {
    if (!set) return;
    T v = interpolate(from, to, eased);
    set(snap ? snapped(v) : v);
  }
};

template <typename T>
std::shared_ptr<ValueCore<T>> makeValueCore(std::function<T()> get, std::function<void(T)> set, T end,
                                            double seconds) {
  auto core = std::make_shared<ValueCore<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = end;
  // Negative and NaN lengths become 0.
  core->duration = seconds > 0 ? seconds : 0;
  return core;
}

}  // namespace engine::detail
