#pragma once
// On-screen touch controls: virtual buttons and a virtual joystick placed as UI widgets. They read
// the touches (and the mouse, as one more finger) at each input sample and write the named button
// and the "Horizontal" / "Vertical" axes, so gameplay reads them like any other input. They write
// only when their own state changes, so a key or a script may drive the same names.
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/object.h"

namespace engine {

class RectTransform;

/// Holds its named button (one the game declared) while a finger is on its rectangle; with no
/// name it holds nothing.
class VirtualButton : public Component {
 public:
  std::string button;
  bool held() const { return held_; }
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class TouchControls;
  bool held_ = false;
};

/// A finger that lands on its rectangle steers the joystick until it lifts: the axes are the
/// finger's offset from the rectangle's centre over the radius, at most 1 long.
class VirtualJoystick : public Component {
 public:
  /// Canvas units from the centre for a full push.
  float radius = 100;
  /// Moved to follow the finger inside the radius (the knob); optional.
  RectTransform* handle = nullptr;
  Vec2 value() const { return value_; }
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class TouchControls;
  int finger_ = kNoFinger;
  Vec2 value_{};
  static constexpr int kNoFinger = -1000;
};

/// The input source behind the controls, installed by the first control enabled.
class TouchControls final : public InputSource {
 public:
  static TouchControls& of(Engine& engine);
  void add(VirtualButton* b);
  void add(VirtualJoystick* j);
  void remove(VirtualButton* b, InputSink* sink);
  void remove(VirtualJoystick* j, InputSink* sink);
  void feed(InputSink& sink, double unscaledDeltaSeconds) override;

  explicit TouchControls(Input& input) : input_(input) {}

 private:
  Input& input_;
  std::vector<VirtualButton*> buttons_;
  std::vector<VirtualJoystick*> sticks_;
};

}  // namespace engine
