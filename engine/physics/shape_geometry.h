#pragma once
// The geometry under the physics queries: world shapes (boxes turned and scaled, circles) and
// exact tests of a ray, a swept box or a circle against one of them. Pure functions, no engine.
//
// Conventions (the queries in physics_world.h pass them on):
//  - Directions are unit vectors; distances are along them, up to a maximum. Shapes that touch count.
//  - A query shape that starts inside the target meets it at distance 0; its point is then a
//    point of the overlap (a ray's origin; the centre of the overlap of two boxes), its normal
//    the reverse of the direction for a ray, else the axis of least overlap.
//  - Normals are unit vectors on the target's surface, pointing toward the query shape.
#include "engine/math.h"

namespace engine {

/// A shape in world space: a parallelogram (center ± axisX ± axisY) or a circle.
struct WorldShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center{};
  Vec2 axisX{}, axisY{};           ///< box: half extents as world vectors (local +x and +y)
  Vec2 normal[2]{{1, 0}, {0, 1}};  ///< box: unit face normals (the two slabs)
  float halfWidth[2]{0, 0};        ///< box: half thickness of each slab along its normal
  float radius = 0;                ///< circle, world units
  Vec2 boundsMin{}, boundsMax{};
};

/// Where a query shape first meets a target.
struct Contact {
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;  ///< along the query's direction; 0 when it starts inside
};

namespace geometry {

/// The box for a centre and half-extent vectors, with its normals and bounds. A box flattened
/// to a segment or a point keeps two usable slabs.
WorldShape makeBox(Vec2 center, Vec2 axisX, Vec2 axisY);
WorldShape makeCircle(Vec2 center, float radius);

bool rayBox(Vec2 origin, Vec2 direction, float maxDistance, const WorldShape& box, Contact& out);
bool rayCircle(Vec2 origin, Vec2 direction, float maxDistance, Vec2 center, float radius, Contact& out);
/// A box (`moving`) swept along `direction` against a resting box or circle.
bool boxBoxCast(const WorldShape& moving, Vec2 direction, float maxDistance, const WorldShape& box,
                Contact& out);
bool boxCircleCast(const WorldShape& moving, Vec2 direction, float maxDistance, const WorldShape& circle,
                   Contact& out);
/// A circle resting on a box or circle; the distance is always 0.
bool circleOverlap(Vec2 center, float radius, const WorldShape& target, Contact& out);

/// The forms above, chosen by the target's kind.
bool rayCast(Vec2 origin, Vec2 direction, float maxDistance, const WorldShape& target, Contact& out);
bool boxCast(const WorldShape& moving, Vec2 direction, float maxDistance, const WorldShape& target,
             Contact& out);

}  // namespace geometry
}  // namespace engine
