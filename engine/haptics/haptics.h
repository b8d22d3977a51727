#pragma once
// Haptics: one medium pulse is all the game asks for. Pulses are recorded (tests read them)
// and passed to an output when one is installed (the window may rumble a game controller).
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Engine;

enum class HapticStrength { Light, Medium, Heavy };

struct HapticPulse {
  HapticStrength strength;
  double unscaledTime;  ///< seconds since start, when it was asked for
  std::int64_t frame;
};

class Haptics {
 public:
  explicit Haptics(Engine& engine) : engine_(engine) {}
  static Haptics& of(Engine& engine);

  void mediumImpact() { pulse(HapticStrength::Medium); }
  void pulse(HapticStrength strength);

  /// Every pulse since start (or the last clear).
  std::uint64_t count() const { return count_; }
  /// The most recent pulses, at most 256.
  const std::vector<HapticPulse>& pulses() const { return pulses_; }
  void clear();

  std::function<void(HapticStrength)> output;

 private:
  Engine& engine_;
  std::uint64_t count_ = 0;
  std::vector<HapticPulse> pulses_;
};

}  // namespace engine
