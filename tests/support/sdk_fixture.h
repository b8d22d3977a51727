#pragma once
// An engine with a manual clock for the platform-service stand-ins: step() runs frames, and
// call() marks a call so a test can tell whether a callback ran inside it.
#include <memory>
#include <thread>

#include "engine/engine.h"
#include "engine/time.h"

namespace test {

class SdkFixture {
 public:
  SdkFixture() : clock(std::make_shared<engine::ManualClock>()) { engine.setClock(clock); }

  /// Runs frames of 1/60 s covering the given real seconds (at least one frame).
  void step(double seconds = 0) {
    int frames = seconds <= 0 ? 1 : static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock->advanceSeconds(1.0 / 60.0);
      engine.step(1.0 / 60.0);
    }
  }
  template <typename F>
  void call(F&& f) {
    inside = true;
    f();
    inside = false;
  }
  /// What a callback checks: it runs on the main thread and not inside a marked call.
  bool onMainThreadOutsideCall() const { return std::this_thread::get_id() == mainThread && !inside; }

  std::shared_ptr<engine::ManualClock> clock;
  engine::Engine engine;
  bool inside = false;
  std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace test
