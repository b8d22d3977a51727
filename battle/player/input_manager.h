#pragma once
// The player's input: one interface for where a frame of controls comes from (the window's
// controls, recorded frames, a bot), and InputManager, the snapshot the player's states read,
// with the gates of the game applied (the fighting phase, the tutorial's controls, button locks,
// skill cooldowns, the ultra unlock) and the refusal notices.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/input/controls.h"
#include "engine/math.h"

namespace battle {

class FightHasher;
class PlayerControl;

/// One frame of the fight's controls as a source reads them, before any gate.
struct ControlFrame {
  struct Button {
    bool pressed = false;  ///< went down this frame
    bool held = false;
  };
  engine::Vec2 axes{};  ///< "Horizontal" and "Vertical", -1..1
  std::array<Button, controls::kButtons.size()> buttons{};
  bool switchKey = false;  ///< the team-switch key went down this frame

  Button& operator[](std::string_view name);
  const Button& operator[](std::string_view name) const;
};

/// Where a player's fighter takes its controls from. Read once per frame while input is read.
class FightInputSource {
 public:
  virtual ~FightInputSource() = default;
  virtual ControlFrame read(const PlayerControl& fighter) = 0;
  /// What the source keeps between frames that changes the fight (a bot's generator).
  virtual void hashInto(FightHasher& h) const { (void)h; }
};

/// The HUD's lock looks of the four skill buttons, as the fighter set them this frame.
struct ButtonLocks {
  bool ultra = false;
  bool surge = false;
  bool ki = false;
  bool teleport = false;
};

class InputManager {
 public:
  static constexpr float kJumpThreshold = 0.75f;  ///< joystick up beyond this jumps
  static constexpr const char* kNotEnoughEnergy = "Not enough Energy";
  static constexpr const char* kRequireLevel10 = "Other.RequireLevel10";

  float moveX = 0, moveY = 0;
  bool attack = false;
  bool charge = false;
  bool blockPress = false;
  bool blockHold = false;
  bool ki = false;
  bool surge = false;
  bool ultra = false;
  bool teleport = false;
  bool screenTab = false;
  /// The team-switch key went down this frame (read while input is read).
  bool switchNext = false;

  void setSource(std::shared_ptr<FightInputSource> source) { source_ = std::move(source); }
  FightInputSource* source() const { return source_.get(); }

  /// This frame's input for the fighter. Outside the fighting phase (and the tutorial) every
  /// field reads false or zero: nothing pressed before stays latched for a later frame.
  void UpdateInput(PlayerControl& fighter);
  /// Every field false or zero.
  void Clear();
  bool anyMove() const { return moveX != 0 || moveY != 0; }
  void hashInto(FightHasher& h) const;

 private:
  void readTutorial(const ControlFrame& frame);
  void readFight(PlayerControl& fighter, const ControlFrame& frame);
  std::shared_ptr<FightInputSource> source_;
};

/// The joystick as a unit vector: zero when its length is 0.00001 or less.
engine::Vec2 normalizedAxes(engine::Vec2 axes);

}  // namespace battle
