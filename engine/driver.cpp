#include "engine/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/app.h"
#include "engine/engine.h"

namespace engine {

std::int64_t FixedStepDriver::runFrames(std::int64_t n) {
  std::int64_t done = 0;
  for (; done < n && !engine_.quitRequested(); ++done) engine_.step(step_);
  return done;
}

std::int64_t FixedStepDriver::runSeconds(double seconds) {
  return runFrames(static_cast<std::int64_t>(std::ceil(seconds / step_ - 1e-9)));
}

std::int64_t RealTimeDriver::run(const std::function<bool()>& keepGoing) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  std::int64_t frames = 0;
  while (!engine_.quitRequested() && (!keepGoing || keepGoing())) {
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine_.step(std::clamp(dt, 0.0, maxStep_));
    ++frames;
    int fps = engine_.app().targetFrameRate > 0 ? engine_.app().targetFrameRate : 60;
    auto budget = std::chrono::duration<double>(1.0 / fps);
    auto spent = clock::now() - now;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  return frames;
}

}  // namespace engine
