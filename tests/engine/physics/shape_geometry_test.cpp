/*
 * Runs the physics shape queries against a table of expected answers. Each row holds a query's
 * input, its target and the contact it should report. One parameterised test picks the query,
 * compares hit or miss first and looks at the contact only on a hit. Small helpers build the
 * targets, and the moving box too, through the same geometry functions. A second test reads a
 * built box directly and checks the normals, widths and bounds it stores, including boxes with no
 * area.
 */
#include "engine/physics/shape_geometry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Half the diagonal of a 2 x 2 box, so once that box is turned by 45 degrees its corners lie this
// far from its centre along x and y.
constexpr float kRoot2 = 1.41421356f;
// In the turned-box row the left corner sits at x = 10 - kRoot2 and the side above it climbs one
// unit per unit of x. A ray at y = 0.5 therefore meets it 0.5 further right, at about 9.086.
constexpr float kDeg45 = 0.785398163f;

// The half sizes are lengths along the box's own axes, and radians turns those axes
// counter-clockwise. makeBox takes half-extent vectors instead, so each length is multiplied onto
// its unit axis: {1, 1} at kDeg45 gives about {0.707, 0.707} and {-0.707, 0.707}.
WorldShape box(Vec2 center, Vec2 half, float radians = 0) {
  const Vec2 x{std::cos(radians), std::sin(radians)};
  const Vec2 y{-x.y, x.x};
  return geometry::makeBox(center, x * half.x, y * half.y);
}
WorldShape circle(Vec2 center, float radius) {
  return geometry::makeCircle(center, radius);
}

// Circle is an overlap test without motion, so its hits expect a distance of 0.
enum class Query { Ray, BoxCast, Circle };

// Rows for a miss leave out distance, point and normal; these keep their defaults and are not
// compared.
struct GeometryCase {
  const char* name;
  Query query;
  Vec2 at;         // ray origin, centre of the moving box (2 x 2, not turned), circle centre
  // Zero, together with a reach of 0, in the box rows that test only the starting position.
  Vec2 direction;  // unit; rays and box casts
  float reach;     // rays and box casts: the most distance; circles: the radius
  WorldShape target;
  bool hits;
  float distance = 0;
  // For boxes that overlap at the start this is the middle of the shared stretch: spans of 8.5 to
  // 10.5 and 9 to 11 share 9 to 10.5, so the row expects x = 9.75.
  Vec2 point{};
  // Where a ray starts inside its target this is the ray's direction reversed, not the nearest
  // face: from {10.5, 0} heading right the row expects {-1, 0}, although the right face is closer.
  Vec2 normal{};
};

// Touching counts as a hit: a ray at y = 1 along the box's top hits and one at 1.01 misses; a
// reach of 9 to a face 9 away hits and 8.9 misses. A swept box has half size 1, so from x = 0 to a
// face at x = 9 it travels 8. In the corner row its corner passes 0.5 below the circle's centre
// and meets the radius of 1 at sqrt(1 - 0.25) left of that centre, x about 9.134; the corner
// starts at x = 1, so the distance is about 8.134.
const std::vector<GeometryCase> kCases = {
    // rays against boxes
    {"ray meets the near face",
     Query::Ray,
     {0, 0},
     {1, 0},
     100,
     box({10, 0}, {1, 1}),
     true,
     9,
     {9, 0},
     {-1, 0}},
    {"ray starting inside",
     Query::Ray,
     {10.5f, 0},
     {1, 0},
     100,
     box({10, 0}, {1, 1}),
     true,
     0,
     {10.5f, 0},
     {-1, 0}},
    {"ray along a face touches it",
     Query::Ray,
     {0, 1},
     {1, 0},
     100,
     box({10, 0}, {1, 1}),
     true,
     9,
     {9, 1},
     {-1, 0}},
    {"ray just beside a face", Query::Ray, {0, 1.01f}, {1, 0}, 100, box({10, 0}, {1, 1}), false},
    {"ray reaching the face exactly",
     Query::Ray,
     {0, 0},
     {1, 0},
     9,
     box({10, 0}, {1, 1}),
     true,
     9,
     {9, 0},
     {-1, 0}},
    {"ray stopping short", Query::Ray, {0, 0}, {1, 0}, 8.9f, box({10, 0}, {1, 1}), false},
    {"ray pointing away", Query::Ray, {0, 0}, {-1, 0}, 100, box({10, 0}, {1, 1}), false},
    {"ray against a turned box",
     Query::Ray,
     {0, 0.5f},
     {1, 0},
     100,
     box({10, 0}, {1, 1}, kDeg45),
     true,
     10 - (kRoot2 - 0.5f),
     {10 - (kRoot2 - 0.5f), 0.5f},
     {-1 / kRoot2, 1 / kRoot2}},
    {"ray across a box flattened to a segment",
     Query::Ray,
     {0, 0},
     {1, 0},
     100,
     geometry::makeBox({10, 0}, {0, 0}, {0, 2}),
     true,
     10,
     {10, 0},
     {-1, 0}},
    // rays against circles
    {"ray meets a circle", Query::Ray, {0, 0}, {1, 0}, 100, circle({10, 0}, 2), true, 8, {8, 0}, {-1, 0}},
    {"ray grazing a circle", Query::Ray, {0, 2}, {1, 0}, 100, circle({10, 0}, 2), true, 10, {10, 2}, {0, 1}},
    {"ray passing a circle", Query::Ray, {0, 2.01f}, {1, 0}, 100, circle({10, 0}, 2), false},
    {"ray starting inside a circle",
     Query::Ray,
     {10, 1},
     {1, 0},
     100,
     circle({10, 0}, 2),
     true,
     0,
     {10, 1},
     {-1, 0}},
    {"ray leaving a circle behind", Query::Ray, {0, 0}, {-1, 0}, 100, circle({10, 0}, 2), false},
    // a box swept against boxes
    {"box meets a box face to face",
     Query::BoxCast,
     {0, 0},
     {1, 0},
     100,
     box({10, 0}, {1, 1}),
     true,
     8,
     {9, 0},
     {-1, 0}},
    {"box falls onto the ground",
     Query::BoxCast,
     {3, 0},
     {0, -1},
     10,
     box({0, -5}, {10, 1}),
     true,
     3,
     {3, -4},
     {0, 1}},
    {"box starting in an overlap",
     Query::BoxCast,
     {9.5f, 0},
     {0, 0},
     0,
     box({10, 0}, {1, 1}),
     true,
     0,
     {9.75f, 0},
     {-1, 0}},
    {"box apart, not moving", Query::BoxCast, {5, 0}, {0, 0}, 0, box({10, 0}, {1, 1}), false},
    {"box sliding past beside", Query::BoxCast, {0, 2.5f}, {1, 0}, 100, box({10, 0}, {1, 1}), false},
    {"box stopping short", Query::BoxCast, {0, 0}, {1, 0}, 7.9f, box({10, 0}, {1, 1}), false},
    // a box swept against circles
    {"box meets a circle face on",
     Query::BoxCast,
     {0, 0},
     {1, 0},
     100,
     circle({10, 0}, 1),
     true,
     8,
     {9, 0},
     {-1, 0}},
    {"box meets a circle with its corner",
     Query::BoxCast,
     {0, 0},
     {1, 0},
     100,
     circle({10, 1.5f}, 1),
     true,
     9 - std::sqrt(0.75f),
     {10 - std::sqrt(0.75f), 1},
     {-std::sqrt(0.75f), -0.5f}},
    {"box starting over a circle",
     Query::BoxCast,
     {9.5f, 0},
     {1, 0},
     100,
     circle({10, 0}, 1),
     true,
     0,
     {10, 0},
     {-1, 0}},
    {"box passing a circle", Query::BoxCast, {0, 2.5f}, {1, 0}, 100, circle({10, 0}, 1), false},
    // circles resting on things
    {"circle touching a box", Query::Circle, {0, 0}, {}, 9, box({10, 0}, {1, 1}), true, 0, {9, 0}, {-1, 0}},
    {"circle short of a box", Query::Circle, {0, 0}, {}, 8.9f, box({10, 0}, {1, 1}), false},
    {"circle inside a box",
     Query::Circle,
     {10, 0.5f},
     {},
     0.1f,
     box({10, 0}, {1, 1}),
     true,
     0,
     {10, 0.5f},
     {0, 1}},
    {"circle touching a circle", Query::Circle, {0, 0}, {}, 1, circle({3, 0}, 2), true, 0, {1, 0}, {-1, 0}},
    {"circle on the same centre", Query::Circle, {3, 0}, {}, 1, circle({3, 0}, 2), true, 0, {3, 0}, {0, 1}},
};

class ShapeGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ShapeGeometry, MeetsTheTargetWhereExpected) {
  const GeometryCase& c = GetParam();
  Contact contact;
  bool hit = false;
  switch (c.query) {
    case Query::Ray:
      hit = geometry::rayCast(c.at, c.direction, c.reach, c.target, contact);
      break;
    case Query::BoxCast:
      hit = geometry::boxCast(box(c.at, {1, 1}), c.direction, c.reach, c.target, contact);
      break;
    case Query::Circle:
      hit = geometry::circleOverlap(c.at, c.reach, c.target, contact);
      break;
  }
  // A wrong hit or miss ends the test here, so the comparisons below run only when the query and
  // the table agree on a hit.
  ASSERT_EQ(hit, c.hits);
  if (!hit) return;
  EXPECT_NEAR(contact.distance, c.distance, 1e-4f);
  EXPECT_NEAR(contact.point.x, c.point.x, 1e-3f);
  EXPECT_NEAR(contact.point.y, c.point.y, 1e-3f);
  EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-3f);
  EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-3f);
}

// GoogleTest wants parameter names unique and free of spaces and punctuation, so "ray starting
// inside" becomes "raystartinginside". Two rows whose names differ only in the dropped characters
// would clash.
INSTANTIATE_TEST_SUITE_P(Cases, ShapeGeometry, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  // std::isalnum is undefined for negative values and char may be signed, hence the cast.
  for (char ch : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
});

// The box as the queries read it: its slabs and bounds follow the half-extent vectors, also when
// it is flattened to a segment or a point.
TEST(ShapeGeometryBoxes, NormalsWidthsAndBoundsFollowTheExtents) {
  struct Case {
    const char* name;
    Vec2 axisX, axisY;
    // Each normal is perpendicular to the other axis: axisY {-1, 1} turned a quarter
    // counter-clockwise is {-1, -1}, which has normal0's direction. An axis of zero length has no
    // direction to derive one from, yet unit normals are still expected.
    Vec2 normal0, normal1;
    // Reach from the centre along the matching normal; the axis {1, 1} has length kRoot2, and a
    // flattened axis gives 0.
    float half0, half1;
    Vec2 boundsMax;  // the box is centred at the origin
  };
  const std::vector<Case> cases = {
      {"plain", {2, 0}, {0, 1}, {-1, 0}, {0, 1}, 2, 1, {2, 1}},
      {"turned 45 degrees",
       {1, 1},
       {-1, 1},
       {-1 / kRoot2, -1 / kRoot2},
       {-1 / kRoot2, 1 / kRoot2},
       kRoot2,
       kRoot2,
       {2, 2}},
      {"flattened to a segment", {0, 0}, {0, 3}, {-1, 0}, {0, 1}, 0, 3, {0, 3}},
      {"a point", {0, 0}, {0, 0}, {1, 0}, {0, 1}, 0, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldShape s = geometry::makeBox({}, c.axisX, c.axisY);
    EXPECT_NEAR(s.normal[0].x, c.normal0.x, 1e-5f);
    EXPECT_NEAR(s.normal[0].y, c.normal0.y, 1e-5f);
    EXPECT_NEAR(s.normal[1].x, c.normal1.x, 1e-5f);
    EXPECT_NEAR(s.normal[1].y, c.normal1.y, 1e-5f);
    EXPECT_NEAR(s.halfWidth[0], c.half0, 1e-5f);
    EXPECT_NEAR(s.halfWidth[1], c.half1, 1e-5f);
    // The sizes of both axes add up per coordinate: 1 + 1 = 2 for the turned box.
    EXPECT_NEAR(s.boundsMax.x, c.boundsMax.x, 1e-5f);
    EXPECT_NEAR(s.boundsMax.y, c.boundsMax.y, 1e-5f);
    EXPECT_NEAR(s.boundsMin.x, -c.boundsMax.x, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
