#pragma once
// Per-frame input: the touch controls (virtual joystick axes and named virtual buttons), hardware
// keys by name, the device back key and the pointer. The game declares its buttons and its
// keyboard map at start-up (declareButtons, setKeyBindings); the engine names none of its own. Sources (the
// scripted source, the window's keyboard, mouse and touch) write raw state whenever they like; sample() turns
// it into this frame's view once per frame, in the engine's input-sampling phase, so every reader in a frame
// sees the same values.
//
// A press and release that both arrive between two samples still count: the frame after shows
// the button pressed (and held) and the next one shows it released.
//
// Pointer positions are screen pixels with the origin at the bottom-left and y up, the space the
// UI canvases use; the window backend converts from its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/input/key_bindings.h"
#include "engine/math.h"

namespace engine {

class Engine;

/// The state of one button or key in the current frame.
struct ButtonState {
  bool pressed = false;   ///< went down this frame
  bool held = false;      ///< down this frame (also true on the frame it was pressed)
  bool released = false;  ///< went up this frame
};

/// What a backend feeds: raw events, at any time between frames.
class InputSink {
 public:
  virtual ~InputSink() = default;
  /// A virtual button, by the name the game declared, went down or up.
  virtual void setButton(std::string_view name, bool down) = 0;
  /// Joystick axis value, -1..1 ("Horizontal", "Vertical"); stays until set again.
  virtual void setAxis(std::string_view name, float value) = 0;
  /// A hardware key by name ("E", "Space", "Escape", …) went down or up.
  virtual void setKey(std::string_view name, bool down) = 0;
  /// The device back key (Escape on a desktop) went down or up.
  virtual void setBackKey(bool down) = 0;
  /// The pointer (mouse or the first touch) moved; screen pixels, origin bottom-left.
  virtual void movePointer(Vec2 position) = 0;
  /// The pointer (the mouse button) went down or up at a position.
  virtual void setPointer(Vec2 position, bool down) = 0;
  /// A finger by id went down, moved (down again) or lifted. The first finger down also drives
  /// the pointer, so taps on the UI work by touch.
  virtual void setTouch(int id, Vec2 position, bool down) = 0;
  /// Typed text, UTF-8, for a focused input field.
  virtual void addText(std::string_view utf8) = 0;
};

/// Something that writes into the sink at the start of each sample (the scripted source).
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Called once per frame before the frame's view is taken; unscaled seconds since the last call.
  virtual void feed(InputSink& sink, double unscaledDeltaSeconds) = 0;
};

class Input final : public InputSink {
 public:
  static constexpr std::string_view kHorizontal = "Horizontal";
  static constexpr std::string_view kVertical = "Vertical";
  /// Below this length the joystick reads zero.
  static constexpr float kDeadZone = 1e-5f;

  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The engine's input service, installed (and hooked to the input-sampling phase) on first use.
  static Input& of(Engine& engine);

  // --- what the game declares ---------------------------------------------------------
  /// The virtual buttons the game reads. Declared names exist from the start, so reading them
  /// never adds an entry; a name never declared reads as up.
  void declareButtons(const std::vector<std::string>& names);
  /// The declared buttons, in the order declared.
  const std::vector<std::string>& declaredButtons() const { return declared_; }
  bool isDeclaredButton(std::string_view name) const;
  /// Which keyboard keys drive which buttons and axes; a keyboard source (the window) applies it.
  void setKeyBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
  const KeyBindings& keyBindings() const { return bindings_; }

  // --- reading: this frame's view --------------------------------------------------
  ButtonState button(std::string_view name) const;
  bool buttonPressed(std::string_view name) const { return button(name).pressed; }
  bool buttonHeld(std::string_view name) const { return button(name).held; }
  bool buttonReleased(std::string_view name) const { return button(name).released; }
  /// Raw axis value of this frame, -1..1.
  float axis(std::string_view name) const;
  /// The joystick as a unit vector ("Horizontal", "Vertical"), zero below the dead zone.
  Vec2 joystick() const;
  ButtonState key(std::string_view name) const;
  bool keyPressed(std::string_view name) const { return key(name).pressed; }
  bool keyHeld(std::string_view name) const { return key(name).held; }
  ButtonState backKey() const { return back_.view; }
  bool backKeyPressed() const { return back_.view.pressed; }
  Vec2 pointerPosition() const { return pointerView_; }
  ButtonState pointer() const { return pointer_.view; }
  /// Where the pointer went down and up this frame (valid when pressed / released).
  Vec2 pointerPressPosition() const { return pressAtView_; }
  Vec2 pointerReleasePosition() const { return releaseAtView_; }
  /// A finger on the screen now: each touch, and the mouse button as finger -1.
  struct Finger {
    int id;
    Vec2 position;
    bool isNew;  ///< went down since the last sample
  };
  /// For on-screen controls, which read them while the input sources are fed.
  const std::vector<Finger>& fingers() const { return fingers_; }
  /// Text typed since the last frame.
  const std::string& text() const { return textView_; }
  std::int64_t frame() const { return frame_; }

  // --- writing: the sink -------------------------------------------------------------
  void setButton(std::string_view name, bool down) override;
  void setAxis(std::string_view name, float value) override;
  void setKey(std::string_view name, bool down) override;
  void setBackKey(bool down) override;
  void movePointer(Vec2 position) override;
  void setPointer(Vec2 position, bool down) override;
  void setTouch(int id, Vec2 position, bool down) override;
  void addText(std::string_view utf8) override;

  /// Sources fed at each sample, in the order added. Not owned; remove before destroying one.
  void addSource(InputSource* source);
  void removeSource(InputSource* source);

  /// Releases everything (focus loss, scene changes in tests); the next sample shows releases.
  void releaseAll();

  /// Takes this frame's view. The engine calls it in the input-sampling phase.
  void sample(double unscaledDeltaSeconds);
  /// Raised at the end of each sample; the UI's pointer handling listens here.
  Event<> sampled;

 private:
  struct Latch {
    bool down = false;      // raw state now
    bool wentDown = false;  // since the last sample
    bool wentUp = false;
    ButtonState view;
    void set(bool on);
    void take();
  };
  struct Named {
    std::string name;
    Latch latch;
  };
  struct Axis {
    std::string name;
    float raw = 0;
    float view = 0;
  };
  static constexpr int kMouse = -1;
  void pointerTo(Vec2 position, bool down);
  void setFinger(int id, Vec2 position, bool down);
  static Named& findOrAdd(std::vector<Named>& list, std::string_view name);
  static const Named* find(const std::vector<Named>& list, std::string_view name);

  std::vector<std::string> declared_;
  KeyBindings bindings_;
  std::vector<Named> buttons_;
  std::vector<Named> keys_;
  std::vector<Axis> axes_;
  Latch back_;
  Latch pointer_;
  Vec2 pointerRaw_{};
  Vec2 pointerView_{};
  Vec2 pressAtRaw_{}, releaseAtRaw_{};
  Vec2 pressAtView_{}, releaseAtView_{};
  std::string textRaw_;
  std::string textView_;
  std::vector<InputSource*> sources_;
  std::vector<Finger> fingers_;
  int pointerTouch_ = kNoTouch;  // the finger driving the pointer
  static constexpr int kNoTouch = -1000;
  std::int64_t frame_ = 0;
  Engine* engine_ = nullptr;
  ListenerId hook_ = 0;
};

}  // namespace engine
