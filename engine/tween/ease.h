#pragma once
// Easing curves: progress 0..1 in, eased progress out (the back curves overshoot below 0 or above 1).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
};

/// Eased progress for linear progress t; t outside 0..1 is clamped first.
float evaluateEase(Ease ease, float t);

/// "OutQuad", "InOutBack", … as templates and data write them; nothing for an unknown name.
std::optional<Ease> parseEase(std::string_view name);
std::string_view easeName(Ease ease);

}  // namespace engine
