/*
 * Maps linear progress to eased progress with closed formulas, and converts curve names to and
 * from enum values. evaluateEase() clamps its input once, so the formulas can count on 0..1, and
 * the polynomial curves share the pow helpers. No state is kept between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <iterator>

#include "engine/math.h"

namespace engine {
namespace {
// The usual back overshoot (about 10 %), and its in-out variant.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Indexed by the enum's value: the order must match Ease in the header, or parseEase() and
// easeName() pair names with the wrong curves.
constexpr std::string_view kNames[] = {
    "Linear",    "InQuad",    "OutQuad",    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",    "InOutBack",
};

// Whole powers by multiplication: std::pow costs more than the rest of a tween step.
float ipow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float powIn(float t, int n) {
  return ipow(t, n);
}
float powOut(float t, int n) {
  return 1 - ipow(1 - t, n);
}
// The factor 2^(n-1) makes the halves meet: for n = 3, t = 0.5 the first formula gives 4 * 0.125 =
// 0.5 and the second 1 - 1 / 2 = 0.5.
float powInOut(float t, int n) {
  return t < 0.5f ? static_cast<float>(1 << (n - 1)) * ipow(t, n) : 1 - ipow(-2 * t + 2, n) / 2;
}
}  // namespace

float evaluateEase(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return powIn(t, 2);
    case Ease::OutQuad:
      return powOut(t, 2);
    case Ease::InOutQuad:
      return powInOut(t, 2);
    case Ease::InCubic:
      return powIn(t, 3);
    case Ease::OutCubic:
      return powOut(t, 3);
    case Ease::InOutCubic:
      return powInOut(t, 3);
    case Ease::InQuart:
      return powIn(t, 4);
    case Ease::OutQuart:
      return powOut(t, 4);
    case Ease::InOutQuart:
      return powInOut(t, 4);
    case Ease::InQuint:
      return powIn(t, 5);
    case Ease::OutQuint:
      return powOut(t, 5);
    case Ease::InOutQuint:
      return powInOut(t, 5);
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo:
      // The power is about 0.001 at t = 0, so the start is set to exactly 0; OutExpo and InOutExpo
      // pin their ends for the same reason.
      return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      // Negative until t passes about 0.63, with a low of about -0.1 near t = 0.42.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      if (t < 0.5f) return (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
      {
        // u runs from -1 to 0 here, and both halves give 0.5 in the middle.
        float u = 2 * t - 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
      }
  }
  // Reached only with a value outside the enum, which then acts as Linear.
  return t;
}

std::optional<Ease> parseEase(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view easeName(Ease ease) {
  // A negative value turns into a huge index, so one comparison covers both ends.
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : std::string_view("Linear");
}

}  // namespace engine
