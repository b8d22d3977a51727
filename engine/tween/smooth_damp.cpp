/*
 * Moves a value towards a target by one spring step per call. The float, Vec2 and Vec3 overloads
 * all go through dampVector(), so the distance limit and the stop at the target work on the whole
 * vector, not per axis. The caller's velocity is the only state kept between calls.
 */
#include "engine/tween/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A spring with damping ratio 1, integrated with a cheap approximation of exp(-omega * dt)
// that stays stable for any step.
float decay(float omega, float dt) {
  float x = omega * dt;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

Vec3 clampLength(Vec3 v, float maxLength) {
  float l = v.length();
  return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

Vec3 dampVector(Vec3 current, Vec3 target, Vec3& velocity, float smoothSeconds, float dt, float maxSpeed) {
  // Leaves velocity alone when no time passes, and keeps the division by dt below from dividing by
  // zero.
  if (dt <= 0) return current;
  smoothSeconds = std::max(0.0001f, smoothSeconds);
  float omega = 2.0f / smoothSeconds;
  float k = decay(omega, dt);
  // A far target is pulled in to maxSpeed * smoothSeconds from current; the default infinity
  // leaves it where it is.
  Vec3 change = clampLength(current - target, maxSpeed * smoothSeconds);
  Vec3 goal = current - change;
  // From 0 to 10 at rest, with smoothSeconds 1 and dt 0.1, omega is 2 and k about 0.82: temp is
  // -2, velocity becomes about 3.3 and out about 0.17.
  Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * k;
  Vec3 out = goal + (change + temp) * k;
  // Passing the target: stop on it.
  Vec3 toTarget = target - current;
  Vec3 past = out - target;
  // A positive dot product means out lies beyond the target as seen from current. Velocity then
  // becomes zero, as out equals target.
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds,
                 float maxSpeed) {
  Vec3 v{velocity, 0, 0};
  Vec3 out = dampVector({current, 0, 0}, {target, 0, 0}, v, smoothSeconds, deltaSeconds, maxSpeed);
  velocity = v.x;
  return out.x;
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothSeconds, float deltaSeconds,
                float maxSpeed) {
  Vec3 v{velocity};
  Vec3 out = dampVector(current, target, v, smoothSeconds, deltaSeconds, maxSpeed);
  velocity = v.xy();
  return out.xy();
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothSeconds, float deltaSeconds,
                float maxSpeed) {
  return dampVector(current, target, velocity, smoothSeconds, deltaSeconds, maxSpeed);
}

}  // namespace engine
