/*
 * Turns fingers on virtual buttons and joysticks into button and axis writes. Controls register
 * with one shared TouchControls service when enabled and leave it when disabled. At each feed()
 * the joysticks go first and claim their fingers, then the buttons look at the fingers that steer
 * no joystick. Each control remembers its last state, which is how feed() writes changes only.
 */
#include "engine/ui/touch_controls.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

TouchControls& TouchControls::of(Engine& engine) {
  if (auto* t = engine.service<TouchControls>()) return *t;
  Input& in = Input::of(engine);
  auto& t = engine.setService(std::make_shared<TouchControls>(in));
  in.addSource(&t);
  return t;
}

void TouchControls::add(VirtualButton* b) {
  if (std::find(buttons_.begin(), buttons_.end(), b) == buttons_.end()) buttons_.push_back(b);
}
void TouchControls::add(VirtualJoystick* j) {
  if (std::find(sticks_.begin(), sticks_.end(), j) == sticks_.end()) sticks_.push_back(j);
}

void TouchControls::remove(VirtualButton* b, InputSink* sink) {
  std::erase(buttons_, b);
  // Without this release the named button would stay down after its control is gone. The sink may
  // be null, and then only the control's own state is reset.
  if (b->held_ && sink) sink->setButton(b->button, false);
  b->held_ = false;
}

void TouchControls::remove(VirtualJoystick* j, InputSink* sink) {
  std::erase(sticks_, j);
  if (j->finger_ != VirtualJoystick::kNoFinger && sink) {
    sink->setAxis(Input::kHorizontal, 0);
    sink->setAxis(Input::kVertical, 0);
  }
  j->finger_ = VirtualJoystick::kNoFinger;
  j->value_ = {};
}

void TouchControls::feed(InputSink& sink, double) {
  const auto& fingers = input_.fingers();
  for (VirtualJoystick* j : sticks_) {
    auto* rect = j->object().getComponent<RectTransform>();
    if (!rect) continue;
    const Input::Finger* finger = nullptr;
    // A claimed finger is followed by its id, so it keeps steering after it slides off the
    // rectangle.
    for (const auto& f : fingers)
      if (f.id == j->finger_) finger = &f;
    // The claimed finger has lifted: the axes return to zero and the knob to the middle. The
    // joystick can take a new finger in this same pass.
    if (!finger && j->finger_ != VirtualJoystick::kNoFinger) {
      j->finger_ = VirtualJoystick::kNoFinger;
      j->value_ = {};
      sink.setAxis(Input::kHorizontal, 0);
      sink.setAxis(Input::kVertical, 0);
      if (j->handle) j->handle->setAnchoredPosition({0, 0});
    }
    if (!finger)
      for (const auto& f : fingers)
        if (f.isNew && rect->containsWorldPoint(f.position)) {
          finger = &f;
          j->finger_ = f.id;
        }
    if (!finger) continue;
    // The offset is taken in the joystick's local space, so its scale and rotation do not affect
    // it. The rectangle's centre is subtracted because the local origin need not lie there.
    Vec2 local =
        j->object().transform().inverseTransformPoint({finger->position.x, finger->position.y, 0}).xy() -
        rect->rect().center();
    Vec2 v = j->radius > 0 ? local / j->radius : Vec2{};
    // Shortened to length 1 with its direction kept: with radius 100, an offset of (300, 400)
    // gives (3, 4), then (0.6, 0.8), and the knob sits at (60, 80).
    if (v.length() > 1) v = v / v.length();
    if (j->handle) j->handle->setAnchoredPosition(v * j->radius);
    if (v != j->value_) {
      j->value_ = v;
      sink.setAxis(Input::kHorizontal, v.x);
      sink.setAxis(Input::kVertical, v.y);
    }
  }
  for (VirtualButton* b : buttons_) {
    auto* rect = b->object().getComponent<RectTransform>();
    bool down = false;
    if (rect)
      for (const auto& f : fingers) {
        bool steering = false;
        // A finger steering a joystick presses no button, even when it passes over one.
        for (VirtualJoystick* j : sticks_) steering = steering || j->finger_ == f.id;
        if (!steering && rect->containsWorldPoint(f.position)) down = true;
      }
    if (b->button.empty()) continue;
    if (down != b->held_) {
      b->held_ = down;
      sink.setButton(b->button, down);
    }
  }
}

void VirtualButton::onEnabled() {
  TouchControls::of(engine()).add(this);
}
void VirtualButton::onDisabled() {
  // Looks the service up instead of calling of(), so disabling a control does not create it.
  if (auto* t = engine().service<TouchControls>()) t->remove(this, engine().service<Input>());
}
void VirtualJoystick::onEnabled() {
  TouchControls::of(engine()).add(this);
}
void VirtualJoystick::onDisabled() {
  if (auto* t = engine().service<TouchControls>()) t->remove(this, engine().service<Input>());
}

}  // namespace engine
