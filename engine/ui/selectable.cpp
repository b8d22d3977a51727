/*
 * Holds the state changes of the pointer widgets. A value setter compares the new value with the
 * stored one, stops if they are equal, and otherwise stores it and updates the visuals before
 * raising the event, so listeners read a widget that is already up to date. The WithoutNotify
 * setters do the same work silently. Toggles and their groups hold raw pointers to each other, so
 * both destructors cut the link.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && groupsInteractable(object());
}

// ------------------------------------------------------------------------------- Button

ListenerId Button::setListener(std::function<void()> fn) {
  onClick.clear();
  return onClick.add(std::move(fn));
}

bool Button::click() {
  if (!isInteractable()) return false;
  onClick.raise();
  return true;
}

// ------------------------------------------------------------------------------- Toggle

void Toggle::setIsOn(bool on) {
  apply(on, true);
}
void Toggle::setIsOnWithoutNotify(bool on) {
  apply(on, false);
}

void Toggle::apply(bool on, bool notify) {
  if (on == isOn_) return;
  // In a group without allowSwitchOff, the first active toggle refuses to go off, even when code
  // asks for it. Another toggle has to be switched on instead.
  if (!on && group_ && !group_->allowSwitchOff && group_->firstActive() == this) return;
  isOn_ = on;
  if (graphic) graphic->setEnabled(on);
  if (on && group_) {
    for (Toggle* t : group_->toggles_)
      if (t != this && t->isOn_) {
        // Written directly, not through apply(): t may be the group's first active toggle, and the
        // guard above would then refuse to switch it off.
        t->isOn_ = false;
        if (t->graphic) t->graphic->setEnabled(false);
        if (notify) t->onValueChanged.raise(false);
      }
  }
  // Raised last, after the other toggles of the group have gone off and told their own listeners.
  if (notify) onValueChanged.raise(on);
}

// Leaves the old group before joining the new one. Null only leaves, which is how the destructor
// uses it. A toggle that is on gives way if the new group already has one on, and it does so
// without an event.
void Toggle::setGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (!group_) return;
  group_->toggles_.push_back(this);
  if (isOn_)
    for (Toggle* t : group_->toggles_)
      if (t != this && t->isOn_) {
        isOn_ = false;  // the group already has its one toggle on
        if (graphic) graphic->setEnabled(false);
        break;
      }
}

void Toggle::pointerClick() {
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  setIsOn(!isOn_);
}

Toggle* ToggleGroup::firstActive() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
  bool keep = allowSwitchOff;
  // Lifted for the loop, since apply() would otherwise keep the first active toggle on. The
  // caller's setting is put back afterwards.
  allowSwitchOff = true;
  // setIsOn runs listeners, and one of them may add a toggle to this group. An index survives the
  // vector growing, where an iterator would not.
  for (size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->setIsOn(false);
  allowSwitchOff = keep;
}

ToggleGroup::~ToggleGroup() {
  // A toggle may outlive its group. With the pointer cleared, its destructor does not touch the
  // dead group's list.
  for (Toggle* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

// ------------------------------------------------------------------------- Slider, bar

namespace {
// Puts a handle or fill along a direction: the fill spans 0..t, the handle sits at t.
void placeAlong(RectTransform* r, SlideDirection d, float t, bool fill) {
  if (!r) return;
  bool reverse = d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
  bool vertical = d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom;
  Vec2 mn = r->anchorMin(), mx = r->anchorMax();
  // For t = 0.3 from right to left, the fill spans 0.7..1 and both handle anchors sit at 0.7. From
  // left to right they are 0..0.3 and 0.3.
  float lo = reverse ? 1 - t : (fill ? 0 : t);
  float hi = reverse ? (fill ? 1 : 1 - t) : t;
  if (vertical) {
    mn.y = lo;
    mx.y = hi;
  } else {
    mn.x = lo;
    mx.x = hi;
  }
  r->setAnchors(mn, mx);
}
}  // namespace

float Slider::clampValue(float v) const {
  // std::clamp needs its bounds in order, so a slider running from 10 down to 0 has them sorted
  // here. normalizedValue() still follows the given direction: 7 on that slider reads (7 - 10) /
  // (0 - 10) = 0.3.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = clampValue(v);
  if (v == value_) return;
  value_ = v;
  refreshVisuals();
  onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  refreshVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::refreshVisuals() {
  placeAlong(fillRect, direction, normalizedValue(), true);
  placeAlong(handleRect, direction, normalizedValue(), false);
}

void Scrollbar::setValue(float v) {
  v = clamp01(v);
  if (v == value_) return;
  value_ = v;
  refreshVisuals();
  onValueChanged.raise(value_);
}

void Scrollbar::setValueWithoutNotify(float v) {
  value_ = clamp01(v);
  refreshVisuals();
}

void Scrollbar::refreshVisuals() {
  if (!handleRect) return;
  // The handle covers `size` of the track, moved along the rest by the value.
  float s = clamp01(size);
  // Only the uncovered part of the track is travelled: with size 0.2 and value 0.25, start is 0.2
  // and the handle spans 0.2..0.4. Reversed, lo is 1 - 0.2 - 0.2 = 0.6 and it spans 0.6..0.8.
  float start = (1 - s) * value_;
  bool reverse = direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
  bool vertical = direction == SlideDirection::BottomToTop || direction == SlideDirection::TopToBottom;
  float lo = reverse ? 1 - start - s : start;
  Vec2 mn = handleRect->anchorMin(), mx = handleRect->anchorMax();
  if (vertical) {
    mn.y = lo;
    mx.y = lo + s;
  } else {
    mn.x = lo;
    mx.x = lo + s;
  }
  handleRect->setAnchors(mn, mx);
}

// ---------------------------------------------------------------------------- InputField

size_t utf8Length(std::string_view s) {
  size_t n = 0;
  // Continuation bytes look like 10xxxxxx in UTF-8. Counting the other bytes counts one per code
  // point.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string utf8Prefix(std::string_view s, size_t n) {
  size_t count = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte of the next code point, so the last one kept has all its bytes. For
      // "aéb" and n = 2 the cut falls after three bytes, before the b.
      if (count == n) break;
      ++count;
    }
  }
  return std::string(s.substr(0, i));
}

void InputField::setText(std::string t) {
  // Cut before the comparison below, so typing into a full field counts as no change and raises
  // nothing.
  if (characterLimit > 0 && utf8Length(t) > static_cast<size_t>(characterLimit))
    t = utf8Prefix(t, static_cast<size_t>(characterLimit));
  if (t == text_) return;
  text_ = std::move(t);
  refresh();
  onValueChanged.raise(text_);
}

void InputField::refresh() {
  if (textComponent) textComponent->setText(text_);
  if (placeholder) placeholder->setEnabled(text_.empty());
}

void InputField::focus() {
  if (!isInteractable()) return;
  focused_ = true;
  UiSystem::of(engine()).setFocusedField(this);
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared first, because setFocusedField(nullptr) calls endEdit() on this field again. That
  // inner call then returns at once and onEndEdit is raised a single time.
  focused_ = false;
  // Looked up without creating it, as a field may be disabled when there is no UI system.
  if (auto* ui = engine().service<UiSystem>()) ui->setFocusedField(nullptr);
  onEndEdit.raise(text_);
}

void InputField::type(std::string_view utf8) {
  if (utf8.empty()) return;
  setText(text_ + std::string(utf8));
}

void InputField::backspace() {
  if (text_.empty()) return;
  // Walks back over continuation bytes to the lead byte, so one whole code point is removed and
  // the text stays valid UTF-8.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  setText(text_.substr(0, i));
}

void InputField::onDisabled() {
  endEdit();
}

}  // namespace engine
