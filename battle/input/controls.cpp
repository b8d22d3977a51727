/*
 * Builds the fight's keyboard map and hands it, together with the list of on-screen buttons, to
 * the engine's input. Both take their button names from the same constants, so a key and a touch
 * control meet in one button.
 */
#include "battle/input/controls.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace battle::controls {

engine::KeyBindings keyBindings() {
  using engine::Input;
  engine::KeyBindings b;
  // The arrow and its letter drive the same end of the axis, so Left and A both stand for -1.
  for (const char* key : {"Left", "A"}) b.axis(key, std::string(Input::kHorizontal), -1);
  for (const char* key : {"Right", "D"}) b.axis(key, std::string(Input::kHorizontal), 1);
  for (const char* key : {"Down", "S"}) b.axis(key, std::string(Input::kVertical), -1);
  for (const char* key : {"Up", "W"}) b.axis(key, std::string(Input::kVertical), 1);
  struct KeyButton {
    const char* key;
    std::string_view button;
  };
  for (KeyButton k : {KeyButton{"J", kAtk}, KeyButton{"K", kKi}, KeyButton{"L", kSurge},
                      KeyButton{"U", kUltra}, KeyButton{"I", kTeleport}, KeyButton{"Space", kBlock},
                      KeyButton{"O", kCharge}, KeyButton{"Tab", kScreenTab}})
    b.button(k.key, std::string(k.button));
  return b;
}

void declare(engine::Engine& engine) {
  auto& in = engine::Input::of(engine);
  in.declareButtons(std::vector<std::string>(kButtons.begin(), kButtons.end()));
  in.setKeyBindings(keyBindings());
}

}  // namespace battle::controls
