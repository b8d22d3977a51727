#pragma once
// The scripted input source of tests and --script: holds buttons, axes, keys and the pointer for
// a number of unscaled seconds. Each hold goes down at the next sample and up at the first sample
// after its time has run out, so a hold of 0 seconds is down for exactly one frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  /// The engine's scripted source, installed and added to its Input on first use.
  static ScriptedInput& of(Engine& engine);

  void press(std::string_view button, double seconds);
  /// Holds both joystick axes; they return to zero when the time is over.
  void axis(float horizontal, float vertical, double seconds);
  void key(std::string_view name, double seconds = 0);
  void backKey(double seconds = 0);
  /// Pointer down at a screen point for the next frame, up the frame after.
  void tap(Vec2 screenPoint, double seconds = 0);

  /// True while any hold has not yet been released.
  bool busy() const { return !holds_.empty(); }
  void clear() { holds_.clear(); }

  void feed(InputSink& sink, double unscaledDeltaSeconds) override;

 private:
  enum class Kind { Button, Axis, Key, Back, Pointer };
  struct Hold {
    Kind kind;
    std::string name;
    Vec2 value;
    double remaining;
    bool started = false;
    bool done = false;
  };
  void apply(InputSink& sink, const Hold& h, bool down);
  std::vector<Hold> holds_;
};

}  // namespace engine
