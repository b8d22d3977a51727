#pragma once
// Widgets the pointer acts on: buttons, toggles and toggle groups, sliders, scrollbars and input
// fields. A widget is interactable when its own flag is set, it is active and enabled, and no
// canvas group above it says otherwise.
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Graphic;
class RectTransform;
class Text;

/// Receives a pointer that went down on it and then moved past the drag threshold.
/// Positions are screen pixels.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void beginDrag(Vec2 screen) = 0;
  virtual void drag(Vec2 screen, Vec2 screenDelta) = 0;
  virtual void endDrag(Vec2 screen) = 0;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  /// Own flag, active and enabled, and every canvas group above allows it.
  bool isInteractable() const;
  /// The pointer went down on it (only when interactable).
  virtual void pointerDown() {}
  /// The pointer went down and up on it without dragging (only when interactable).
  virtual void pointerClick() {}
};

class Button : public Selectable {
 public:
  Event<> onClick;
  ListenerId addListener(std::function<void()> fn) { return onClick.add(std::move(fn)); }
  void removeListener(ListenerId id) { onClick.remove(id); }
  void removeAllListeners() { onClick.clear(); }
  /// Drops every listener and keeps only this one.
  ListenerId setListener(std::function<void()> fn);
  /// Clicks as the pointer would: nothing happens unless interactable.
  bool click();
  void pointerClick() override { click(); }
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  /// Raises onValueChanged when the value changes; in a group, switching on turns the others off.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  Event<bool> onValueChanged;
  /// Shown while on (the check mark).
  Graphic* graphic = nullptr;
  ToggleGroup* group() const { return group_; }
  void setGroup(ToggleGroup* group);
  void pointerClick() override;
  // In the destructor: a component that was never created gets no destroyed call.
  ~Toggle() override { setGroup(nullptr); }

 private:
  friend class ToggleGroup;
  void apply(bool on, bool notify);
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  Toggle* firstActive() const;
  bool anyTogglesOn() const { return firstActive() != nullptr; }
  void setAllTogglesOff();
  ~ToggleGroup() override;

 private:
  friend class Toggle;
  std::vector<Toggle*> toggles_;
};

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SlideDirection direction = SlideDirection::LeftToRight;
  /// Its anchors follow the value along the direction.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, clamp01(t))); }
  void onCreated() override { refreshVisuals(); }

 private:
  float clampValue(float v) const;
  void refreshVisuals();
  float value_ = 0;
};

class Scrollbar : public Selectable {
 public:
  SlideDirection direction = SlideDirection::LeftToRight;
  /// The handle's share of the track, 0..1.
  float size = 0.2f;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  void onCreated() override { refreshVisuals(); }

 private:
  void refreshVisuals();
  float value_ = 0;
};

class InputField : public Selectable {
 public:
  /// 0 = no limit; counted in characters (code points), not bytes.
  int characterLimit = 0;
  Text* textComponent = nullptr;
  /// Shown while the text is empty.
  Graphic* placeholder = nullptr;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Cut to the character limit.
  void setText(std::string t);
  bool focused() const { return focused_; }
  /// Typed text arrives while focused; Backspace deletes, Return ends the edit.
  void focus();
  void endEdit();
  void type(std::string_view utf8);
  void backspace();
  void pointerClick() override { focus(); }
  void onCreated() override { refresh(); }
  void onDisabled() override;
  std::string debugText() const override { return text_; }

 private:
  void refresh();
  std::string text_;
  bool focused_ = false;
};

/// Number of UTF-8 code points.
size_t utf8Length(std::string_view s);
/// The first n code points.
std::string utf8Prefix(std::string_view s, size_t n);

}  // namespace engine
