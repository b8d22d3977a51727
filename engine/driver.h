#pragma once
// Drivers call Engine::step. Fixed step for headless runs, tests and benchmarks; real time for
// the window (measured step, clamped so a stall slows the game instead of jumping it).
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

class FixedStepDriver {
 public:
  explicit FixedStepDriver(Engine& engine, double stepSeconds = 1.0 / 60.0) : engine_(engine), step_(stepSeconds) {}
  /// Runs up to n frames; stops early when the game asks to quit. Returns frames run.
  std::int64_t runFrames(std::int64_t n);
  std::int64_t runSeconds(double seconds);
  double stepSeconds() const { return step_; }

 private:
  Engine& engine_;
  double step_;
};

class RealTimeDriver {
 public:
  explicit RealTimeDriver(Engine& engine, double maxStepSeconds = 0.1) : engine_(engine), maxStep_(maxStepSeconds) {}
  /// Runs until the game quits or keepGoing() answers false; targets the app's frame rate.
  std::int64_t run(const std::function<bool()>& keepGoing);

 private:
  Engine& engine_;
  double maxStep_;
};

}  // namespace engine
