/*
 * Plans and plays the turn of a prize wheel and computes its idle swing. The slot from DrawSlot
 * goes into PlanTurn, and the resulting Turn into Spin.
 */
#include "heroes/casino/wheel.h"

#include <cmath>

#include "core/game/game_manager.h"
#include "engine/object.h"
#include "engine/random.h"

namespace heroes::wheel {

int DrawSlot(const std::vector<int>& chances) {
  return core::GameManager::WeightedPick(chances);
}

Turn PlanTurn(int slot) {
  engine::Random& random = engine::logicRandom();
  Turn turn;
  turn.slot = slot;
  turn.offset = random.range(-10, 10);
  turn.laps = random.range(12, 18);
  // The upper bound is exclusive, so the seven curves give indices 0 to 6.
  turn.ease = kEases[random.range(0, static_cast<int>(std::size(kEases)))];
  return turn;
}

engine::Tween Spin(engine::SceneObject& wheel, const Turn& turn, std::function<void()> done) {
  return engine::tween::rotateLocal(wheel, turn.TargetDegrees(), kTurnSeconds)
      .setEase(turn.ease)
      .onComplete(std::move(done));
}

float RockDegrees(double seconds) {
  // Ping-pong of seconds / 3 between 0 and 1, then smoothstep.
  const double phase = std::fmod(std::fabs(seconds) / 3.0, 2.0);
  const double t = phase <= 1.0 ? phase : 2.0 - phase;
  // At 5.25 s phase is 1.75, t 0.25 and s 0.15625, giving -6.875 degrees.
  const double s = 3 * t * t - 2 * t * t * t;
  return static_cast<float>(10 * s - 10 * (1 - s));
}

}  // namespace heroes::wheel
