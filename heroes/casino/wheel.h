#pragma once
// The motion both prize wheels share (the casino's and the free wheel after a loss): a slot
// drawn by weight, a turn of many laps backwards that comes to rest with that slot at the
// pointer a few degrees off its centre, and the idle rocking while nobody spins.
#include <functional>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class SceneObject;
}

namespace heroes::wheel {

inline constexpr float kSlotDegrees = 45;
inline constexpr double kTurnSeconds = 5.5;
/// The easing curves a turn picks from, equally likely.
inline constexpr engine::Ease kEases[] = {
    engine::Ease::OutSine,  engine::Ease::OutQuad, engine::Ease::OutCubic, engine::Ease::OutQuart,
    engine::Ease::OutQuint, engine::Ease::OutExpo, engine::Ease::OutCirc};

/// A slot by weight: the first whose weight exceeds a uniform draw over the total, else the last.
int DrawSlot(const std::vector<int>& chances);

struct Turn {
  int slot = 0;
  int offset = 0;  ///< b: degrees off the slot's centre, -10..9
  int laps = 12;   ///< c: whole turns backwards, 12..17
  engine::Ease ease = engine::Ease::OutSine;
  /// 45 x slot - b - 360 x c.
  float TargetDegrees() const {
    return kSlotDegrees * static_cast<float>(slot) - static_cast<float>(offset) -
           360.0f * static_cast<float>(laps);
  }
};

/// Draws the offset, the laps and the curve of a turn to `slot` (logic random stream).
Turn PlanTurn(int slot);

/// Turns the wheel object (its local z angle) to the turn's target over 5.5 s, then runs `done`.
engine::Tween Spin(engine::SceneObject& wheel, const Turn& turn, std::function<void()> done);

/// The idle rocking's z angle at a game time: a smooth swing between -10 and +10 degrees that
/// takes 3 s each way.
float RockDegrees(double seconds);

}  // namespace heroes::wheel
