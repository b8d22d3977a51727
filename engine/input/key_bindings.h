#pragma once
// A keyboard map: which keys drive which virtual buttons and joystick axes, so touch controls can
// be played on a keyboard. The game declares it at start-up (Input::setKeyBindings); a keyboard
// source (the window) calls apply() as keys go down and up. Key names are the ones Input::key
// reads ("J", "Space", "Left").
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSink;

struct KeyBinding {
  std::string key;
  std::string button;  ///< the virtual button the key holds; empty for an axis binding
  std::string axis;    ///< the axis the key pushes ("Horizontal", "Vertical") when button is empty
  float value = 0;     ///< the axis value while the key is down, -1..1
};

class KeyBindings {
 public:
  KeyBindings& button(std::string key, std::string button);
  KeyBindings& axis(std::string key, std::string axis, float value);

  const std::vector<KeyBinding>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  /// A key went down or up; `held` names every key down now. Writes what that changes: a button
  /// is down while any of its keys is; an axis is its strongest held push one way minus the
  /// strongest the other way (opposite keys cancel).
  void apply(std::string_view key, const std::vector<std::string>& held, InputSink& sink) const;
  /// Lets go of every bound button and axis (focus left with keys down).
  void releaseAll(InputSink& sink) const;

 private:
  std::vector<KeyBinding> entries_;
};

}  // namespace engine
