/*
 * Plays timed holds into an InputSink. The public calls only queue a Hold; nothing reaches the
 * sink until feed() runs, which starts new holds, counts down running ones and erases the
 * finished. Joystick holds are released apart from the rest, because one may replace another while
 * both are still in the list.
 */
#include "engine/input/scripted_input.h"

#include <memory>

#include "engine/engine.h"

namespace engine {

ScriptedInput& ScriptedInput::of(Engine& engine) {
  ScriptedInput* s = engine.service<ScriptedInput>();
  if (!s) {
    // Input keeps a plain pointer to its sources; both live until the engine clears its services.
    Input& in = Input::of(engine);
    s = &engine.setService(std::make_shared<ScriptedInput>());
    in.addSource(s);
  }
  return *s;
}

void ScriptedInput::press(std::string_view button, double seconds) {
  holds_.push_back({Kind::Button, std::string(button), {}, seconds});
}

void ScriptedInput::axis(float h, float v, double seconds) {
  for (auto& hold : holds_)
    if (hold.kind == Kind::Axis) hold.done = true;  // the newest joystick hold wins
  holds_.push_back({Kind::Axis, {}, {h, v}, seconds});
}

void ScriptedInput::key(std::string_view name, double seconds) {
  holds_.push_back({Kind::Key, std::string(name), {}, seconds});
}

void ScriptedInput::backKey(double seconds) {
  holds_.push_back({Kind::Back, {}, {}, seconds});
}

void ScriptedInput::tap(Vec2 point, double seconds) {
  holds_.push_back({Kind::Pointer, {}, point, seconds});
}

void ScriptedInput::apply(InputSink& sink, const Hold& h, bool down) {
  switch (h.kind) {
    case Kind::Button:
      sink.setButton(h.name, down);
      break;
    case Kind::Key:
      sink.setKey(h.name, down);
      break;
    case Kind::Back:
      sink.setBackKey(down);
      break;
    case Kind::Pointer:
      sink.setPointer(h.value, down);
      break;
    case Kind::Axis:
      sink.setAxis(Input::kHorizontal, down ? h.value.x : 0.0f);
      sink.setAxis(Input::kVertical, down ? h.value.y : 0.0f);
      break;
  }
}

void ScriptedInput::feed(InputSink& sink, double dt) {
  for (auto& h : holds_) {
    if (h.done) continue;
    // The first feed only presses, without using up time. With 0.05 seconds and steps of 0.02, the
    // hold goes down at the first feed and up at the fourth, when 0.05 - 0.06 falls below zero.
    if (!h.started) {
      h.started = true;
      apply(sink, h, true);
      continue;
    }
    h.remaining -= dt;
    // The small tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves a tiny positive
    // rest, which would cost an extra frame.
    if (h.remaining <= 1e-9) {
      h.done = true;
      // A replaced joystick hold must not zero the axes its successor set.
      if (h.kind != Kind::Axis) apply(sink, h, false);
    }
  }
  // Axes return to zero only if a hold that really pushed them has ended and no other is live. One
  // replaced before its first feed never wrote anything, so it does not count.
  bool axisLive = false, axisEnded = false;
  for (const auto& h : holds_) {
    if (h.kind != Kind::Axis) continue;
    if (!h.done) axisLive = true;
    if (h.done && h.started) axisEnded = true;
  }
  if (axisEnded && !axisLive) {
    sink.setAxis(Input::kHorizontal, 0);
    sink.setAxis(Input::kVertical, 0);
  }
  std::erase_if(holds_, [](const Hold& h) { return h.done; });
}

}  // namespace engine
