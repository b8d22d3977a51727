#pragma once
// Critically damped following: moves `current` towards `target`, reaching it in about
// `smoothSeconds`, never faster than `maxSpeed` units per second and never overshooting.
// `velocity` carries the motion from one call to the next (start it at zero).
#include <limits>

#include "engine/math.h"

namespace engine {

float smoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothSeconds, float deltaSeconds,
                float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothSeconds, float deltaSeconds,
                float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
