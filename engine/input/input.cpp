/*
 * Turns raw input, which may arrive at any moment, into one view that holds for the frame. Writers
 * change latches, raw axes, the pointer and the text. sample() first lets the sources write, then
 * moves the raw state into the view, and raises sampled last so its listeners read the finished
 * frame. Fingers have no separate view: readers get the live list. of() ties sample() to the
 * engine's inputSampling event.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"

namespace engine {

// Only a change of state records an edge, so reporting a held key as down again makes no second
// press.
void Input::Latch::set(bool on) {
  if (on && !down) wentDown = true;
  if (!on && down) wentUp = true;
  down = on;
}

void Input::Latch::take() {
  if (wentDown && wentUp && !down) {
    // Down and up between two samples: show the press now and keep the release for the next frame.
    view = {true, true, false};
    // wentUp stays set, so with no new press the next take gives {false, false, true}.
    wentDown = false;
    return;
  }
  // A held button that goes up and down again between samples reads {true, true, false}: the new
  // press shows and the release is dropped.
  view = {wentDown, down, wentUp && !down};
  wentDown = wentUp = false;
}

Input::Input() {
  fingers_.reserve(10);
  axes_.push_back({std::string(kHorizontal), 0, 0});
  axes_.push_back({std::string(kVertical), 0, 0});
}

Input::~Input() {
  if (engine_) engine_->inputSampling.remove(hook_);
}

Input& Input::of(Engine& engine) {
  Input* in = engine.service<Input>();
  if (!in) in = &engine.setService(std::make_shared<Input>());
  // engine_ also marks the hook as installed, so repeated calls add one listener, and an Input put
  // in through setService is hooked here too.
  if (!in->engine_) {
    in->engine_ = &engine;
    in->hook_ = engine.inputSampling.add([in, &engine] { in->sample(engine.time().unscaledDeltaTime); });
  }
  return *in;
}

void Input::declareButtons(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    if (isDeclaredButton(name)) continue;
    declared_.push_back(name);
    findOrAdd(buttons_, name);
  }
}

bool Input::isDeclaredButton(std::string_view name) const {
  return std::find(declared_.begin(), declared_.end(), name) != declared_.end();
}

Input::Named& Input::findOrAdd(std::vector<Named>& list, std::string_view name) {
  for (auto& n : list)
    if (n.name == name) return n;
  list.push_back({std::string(name), {}});
  return list.back();
}

const Input::Named* Input::find(const std::vector<Named>& list, std::string_view name) {
  for (const auto& n : list)
    if (n.name == name) return &n;
  return nullptr;
}

ButtonState Input::button(std::string_view name) const {
  const Named* n = find(buttons_, name);
  return n ? n->latch.view : ButtonState{};
}

ButtonState Input::key(std::string_view name) const {
  const Named* n = find(keys_, name);
  return n ? n->latch.view : ButtonState{};
}

float Input::axis(std::string_view name) const {
  for (const auto& a : axes_)
    if (a.name == name) return a.view;
  return 0;
}

Vec2 Input::joystick() const {
  Vec2 v{axis(kHorizontal), axis(kVertical)};
  // Returning early keeps the division away from zero. Beyond the dead zone only direction
  // survives: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8).
  if (v.length() <= kDeadZone) return {};
  return v / v.length();
}

void Input::setButton(std::string_view name, bool down) {
  findOrAdd(buttons_, name).latch.set(down);
}

void Input::setAxis(std::string_view name, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  for (auto& a : axes_)
    if (a.name == name) {
      a.raw = value;
      return;
    }
  axes_.push_back({std::string(name), value, 0});
}

void Input::setKey(std::string_view name, bool down) {
  findOrAdd(keys_, name).latch.set(down);
}
void Input::setBackKey(bool down) {
  back_.set(down);
}
void Input::movePointer(Vec2 position) {
  pointerRaw_ = position;
  for (auto& f : fingers_)
    if (f.id == kMouse) f.position = position;
}

void Input::setPointer(Vec2 position, bool down) {
  setFinger(kMouse, position, down);
  pointerTo(position, down);
}

void Input::setTouch(int id, Vec2 position, bool down) {
  if (id == kMouse) id = kMouse - 1;  // keep the mouse's id its own
  setFinger(id, position, down);
  // A finger claims the pointer only while no other finger or the mouse holds it down; until it
  // lifts, other touches change just the finger list.
  if (pointerTouch_ == kNoTouch && down && !pointer_.down) pointerTouch_ = id;
  if (pointerTouch_ != id) return;
  if (!down) pointerTouch_ = kNoTouch;
  pointerTo(position, down);
}

void Input::setFinger(int id, Vec2 position, bool down) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i].id != id) continue;
    if (down) {
      fingers_[i].position = position;
    } else {
      fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
  if (down) fingers_.push_back({id, position, true});
}

void Input::pointerTo(Vec2 position, bool down) {
  pointerRaw_ = position;
  // Positions are stored on the edges only, so dragging moves pointerRaw_ but leaves the press
  // point alone.
  if (down && !pointer_.down) pressAtRaw_ = position;
  if (!down && pointer_.down) releaseAtRaw_ = position;
  pointer_.set(down);
}

void Input::addText(std::string_view utf8) {
  textRaw_ += utf8;
}

void Input::addSource(InputSource* source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void Input::removeSource(InputSource* source) {
  std::erase(sources_, source);
}

void Input::releaseAll() {
  for (auto& b : buttons_) b.latch.set(false);
  for (auto& k : keys_) k.latch.set(false);
  for (auto& a : axes_) a.raw = 0;
  back_.set(false);
  // Going through pointerTo records the last known position as the release point, and the latch
  // keeps the edge for the next sample.
  if (pointer_.down) pointerTo(pointerRaw_, false);
  fingers_.clear();
  pointerTouch_ = kNoTouch;
}

void Input::sample(double dt) {
  ++frame_;
  // Sources run before any latch is taken, so what they write counts in this frame. The index loop
  // stays valid if feed() adds a source.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->feed(*this, dt);
  // Cleared after feeding, so sources that read fingers() still see which ones are new.
  for (auto& f : fingers_) f.isNew = false;
  for (auto& b : buttons_) b.latch.take();
  for (auto& k : keys_) k.latch.take();
  for (auto& a : axes_) a.view = a.raw;
  back_.take();
  // A tap that went down and up between two samples is pressed at its press point this frame
  // and released at its release point the next.
  bool tapPending = pointer_.wentDown && pointer_.wentUp && !pointer_.down;
  // Clears wentDown, so tapPending has to be worked out before this call.
  pointer_.take();
  pressAtView_ = pressAtRaw_;
  releaseAtView_ = releaseAtRaw_;
  pointerView_ = tapPending ? pressAtRaw_ : pointerRaw_;
  // The swap leaves last frame's text in textRaw_, and the clear drops it before new typing is
  // appended.
  textView_.swap(textRaw_);
  textRaw_.clear();
  sampled.raise();
}

}  // namespace engine
