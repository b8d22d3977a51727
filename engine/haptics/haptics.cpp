/*
 * Records pulses in a bounded list and forwards them to the optional output, using one instance
 * per engine that of() installs on first use.
 */
#include "engine/haptics/haptics.h"

#include <exception>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

Haptics& Haptics::of(Engine& engine) {
  if (auto* h = engine.service<Haptics>()) return *h;
  return engine.setService(std::make_shared<Haptics>(engine));
}

void Haptics::pulse(HapticStrength strength) {
  ++count_;
  // Pulse 257 pushes out the oldest, while count_ goes on rising.
  if (pulses_.size() >= 256) pulses_.erase(pulses_.begin());
  pulses_.push_back({strength, engine_.time().unscaledTime, engine_.time().frameCount});
  if (!output) return;
  // The pulse is already recorded, so a std::exception from the output costs only a log line.
  try {
    output(strength);
  } catch (const std::exception& e) {
    log::exception(std::string("haptics output: ") + e.what());
  }
}

void Haptics::clear() {
  count_ = 0;
  pulses_.clear();
}

}  // namespace engine
