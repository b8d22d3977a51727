#include "engine/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/app.h"
#include "engine/engine.h"

namespace engine {

std::int64_t StepDriver::runSeconds(double seconds) {
  const double steps = std::ceil(seconds / stepSeconds() - 1e-9);
  if (!(steps > 0)) return 0;
  // More steps than a run can ever take is a run until the game quits.
  constexpr double kMost = 9.0e18;
  return runFrames(steps >= kMost ? static_cast<std::int64_t>(kMost) : static_cast<std::int64_t>(steps));
}

std::int64_t FixedStepDriver::runFrames(std::int64_t n) {
  std::int64_t done = 0;
  for (; done < n && !engine_.quitRequested(); ++done) engine_.step(step_);
  return done;
}

double SteadyFrameClock::nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyFrameClock::sleepSeconds(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

RealTimeDriver::RealTimeDriver(Engine& engine, FrameClock& clock, PacingSettings settings)
    : engine_(engine), clock_(clock), settings_(settings) {
  if (!(settings_.stepSeconds > 0)) settings_.stepSeconds = kLogicStepSeconds;
  settings_.maxStepsPerFrame = std::max(1, settings_.maxStepsPerFrame);
}

double RealTimeDriver::framePeriod() const {
  const Application& app = engine_.app();
  int fps = app.displayRefreshRate > 0 ? app.displayRefreshRate : 60;
  if (app.targetFrameRate > 0) fps = std::min(fps, app.targetFrameRate);
  // Drawing more often than the logic steps would only draw the same picture again.
  return std::max(1.0 / fps, settings_.stepSeconds);
}

int RealTimeDriver::frame() {
  const double step = settings_.stepSeconds;
  const double start = clock_.nowSeconds();
  if (!started_) {
    // The first frame shows the first step at once.
    started_ = true;
    last_ = start;
    accumulator_ = step;
  }
  const double elapsed = start - last_;
  last_ = start;
  if (elapsed > 0 && std::isfinite(elapsed)) accumulator_ += elapsed;

  // A hair of tolerance: sixty frames of 1/60 s are sixty steps, not fifty-nine.
  const double owedSteps = std::floor(accumulator_ / step + 1e-6);
  const int bound = settings_.maxStepsPerFrame;
  int steps = static_cast<int>(std::min<double>(owedSteps, bound));
  if (owedSteps > bound)
    stats_.droppedSteps += static_cast<std::int64_t>(std::min(owedSteps - bound, 9.0e18));
  // What is left is the part of a step not yet owed; the dropped steps go with the rest.
  accumulator_ = std::clamp(accumulator_ - owedSteps * step, 0.0, step);
  if (stepLimit_ >= 0 && stats_.steps + steps > stepLimit_) {
    // A script's wait ends here; what it leaves owed stays owed for the next one.
    const auto kept = static_cast<int>(stepLimit_ - stats_.steps);
    accumulator_ += (steps - kept) * step;
    steps = kept;
  }

  int ran = 0;
  for (; ran < steps && !engine_.quitRequested(); ++ran) engine_.step(step, ran == steps - 1);
  ++stats_.frames;
  stats_.steps += ran;
  if (ran > 0) ++stats_.draws;

  // The next frame comes a display period after this one, or as soon as a step is owed when
  // this frame had none; what is already owed brings it closer.
  const double due = start + (ran > 0 ? framePeriod() : step) - accumulator_;
  const double now = clock_.nowSeconds();
  if (due > now && !engine_.quitRequested()) {
    clock_.sleepSeconds(due - now);
    stats_.sleptSeconds += due - now;
  }
  return ran;
}

std::int64_t RealTimeDriver::run(const std::function<bool()>& keepGoing) {
  const std::int64_t before = stats_.frames;
  while (!engine_.quitRequested() && (!keepGoing || keepGoing())) frame();
  return stats_.frames - before;
}

std::int64_t RealTimeDriver::runFrames(std::int64_t n) {
  const std::int64_t before = stats_.steps;
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  stepLimit_ = n <= 0 ? before : n > most - before ? most : before + n;
  while (stats_.steps < stepLimit_ && !engine_.quitRequested()) frame();
  stepLimit_ = -1;
  return stats_.steps - before;
}

}  // namespace engine
