/*
 * Turns key changes into writes on an InputSink. Chained button() and axis() calls fill one flat
 * list, where an empty button name marks an axis entry. apply() recomputes each target the key
 * drives from the full held list, so nothing is remembered between calls.
 */
#include "engine/input/key_bindings.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace engine {

namespace {

bool isHeld(const std::vector<std::string>& held, std::string_view key) {
  return std::find(held.begin(), held.end(), key) != held.end();
}

}  // namespace

KeyBindings& KeyBindings::button(std::string key, std::string button) {
  entries_.push_back({std::move(key), std::move(button), {}, 0});
  return *this;
}

KeyBindings& KeyBindings::axis(std::string key, std::string axis, float value) {
  entries_.push_back({std::move(key), {}, std::move(axis), std::clamp(value, -1.0f, 1.0f)});
  return *this;
}

// `held` must already reflect the change: a released key still listed there would keep its button
// down.
void KeyBindings::apply(std::string_view key, const std::vector<std::string>& held, InputSink& sink) const {
  for (const auto& changed : entries_) {
    if (changed.key != key) continue;
    if (!changed.button.empty()) {
      bool down = false;
      for (const auto& b : entries_) down = down || (b.button == changed.button && isHeld(held, b.key));
      sink.setButton(changed.button, down);
      continue;
    }
    // Each direction keeps its strongest push, so held values 1, 0.5 and -1 give 1 - 1 = 0.
    float plus = 0, minus = 0;
    for (const auto& b : entries_) {
      if (!b.button.empty() || b.axis != changed.axis || !isHeld(held, b.key)) continue;
      if (b.value > 0) plus = std::max(plus, b.value);
      if (b.value < 0) minus = std::max(minus, -b.value);
    }
    sink.setAxis(changed.axis, plus - minus);
  }
}

void KeyBindings::releaseAll(InputSink& sink) const {
  for (const auto& b : entries_) {
    if (b.button.empty()) {
      sink.setAxis(b.axis, 0);
    } else {
      sink.setButton(b.button, false);
    }
  }
}

}  // namespace engine
