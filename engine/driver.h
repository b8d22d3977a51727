#pragma once
// Drivers call Engine::step, always with the same fixed logic step, so a window run and a
// headless run of one session reach the same state. The headless driver steps as fast as it
// can; the window's driver paces the steps to real time with an accumulator, draws once per
// frame, bounds its catch-up and sleeps the rest of each frame.
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

/// The logic step of every run, in seconds.
inline constexpr double kLogicStepSeconds = 1.0 / 60.0;

/// What a script or a run asks of whichever driver steps the engine.
class StepDriver {
 public:
  virtual ~StepDriver() = default;
  /// Runs up to n logic steps; stops early when the game asks to quit. Returns the steps run.
  virtual std::int64_t runFrames(std::int64_t n) = 0;
  /// The steps that cover the given game seconds (rounded up).
  std::int64_t runSeconds(double seconds);
  virtual double stepSeconds() const = 0;
};

/// Headless runs, tests and benchmarks: one step after the other, each drawn.
class FixedStepDriver final : public StepDriver {
 public:
  explicit FixedStepDriver(Engine& engine, double stepSeconds = kLogicStepSeconds)
      : engine_(engine), step_(stepSeconds) {}
  std::int64_t runFrames(std::int64_t n) override;
  double stepSeconds() const override { return step_; }

 private:
  Engine& engine_;
  double step_;
};

/// The time the window's driver paces by; injectable so tests can run slow, fast and stalled frames.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Seconds on a monotonic clock.
  virtual double nowSeconds() = 0;
  virtual void sleepSeconds(double seconds) = 0;
};

class SteadyFrameClock final : public FrameClock {
 public:
  double nowSeconds() override;
  void sleepSeconds(double seconds) override;
};

struct PacingSettings {
  double stepSeconds = kLogicStepSeconds;
  /// The catch-up bound: at most this many steps per drawn frame; the rest of a longer stall
  /// is dropped, so the game slows down instead of racing through the backlog.
  int maxStepsPerFrame = 4;
};

/// The window: real time in fixed steps. Frames come at the display's rate (the application's
/// displayRefreshRate, capped by its targetFrameRate and never faster than the logic step); a
/// frame runs the steps its elapsed time owes, draws once (in the last step) and sleeps until
/// the next frame is due. A frame that owes no step draws nothing: nothing has changed.
class RealTimeDriver final : public StepDriver {
 public:
  RealTimeDriver(Engine& engine, FrameClock& clock, PacingSettings settings = {});

  /// One frame: steps, draw, sleep. Returns the steps run (0 to maxStepsPerFrame).
  int frame();
  /// Frames until the game quits or keepGoing() answers false (asked before each frame).
  std::int64_t run(const std::function<bool()>& keepGoing);
  /// Frames until n more steps have run (or the game quits): a script's "wait" in the window.
  std::int64_t runFrames(std::int64_t n) override;
  double stepSeconds() const override { return settings_.stepSeconds; }

  /// Seconds between two frames at the engine's current rates.
  double framePeriod() const;

  struct Stats {
    std::int64_t frames = 0;
    std::int64_t steps = 0;
    std::int64_t draws = 0;
    std::int64_t droppedSteps = 0;  ///< owed by stalls beyond the catch-up bound
    double sleptSeconds = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  Engine& engine_;
  FrameClock& clock_;
  PacingSettings settings_;
  bool started_ = false;
  double last_ = 0;              // clock reading at the previous frame's start
  double accumulator_ = 0;       // real time not yet stepped, below one step after each frame
  double nextFrame_ = 0;         // when the next frame is due
  std::int64_t stepLimit_ = -1;  // runFrames: stop stepping at this many steps
  Stats stats_;
};

}  // namespace engine
