#pragma once
// The three sources of the player's controls: the window's (keyboard map, touch controls and the
// script's press/axis, all through the engine's input), recorded frames (tests), and a bot with
// a generator of its own (fights of AI against AI, benchmarks, the headless --fight run).
#include <deque>
#include <vector>

#include "battle/player/input_manager.h"
#include "engine/random.h"

namespace battle {

/// The engine's input as the game declared it: the joystick axes, the eight buttons and the
/// team-switch key.
class ControlsInput final : public FightInputSource {
 public:
  ControlFrame read(const PlayerControl& fighter) override;
};

/// Frames given ahead: each read takes the next one; with none left the controls are idle.
class RecordedInput final : public FightInputSource {
 public:
  RecordedInput() = default;
  explicit RecordedInput(std::vector<ControlFrame> frames) : frames_(frames.begin(), frames.end()) {}
  void push(const ControlFrame& frame) { frames_.push_back(frame); }
  /// The next frame presses the button (down for that frame only).
  void press(std::string_view button);
  size_t pending() const { return frames_.size(); }
  ControlFrame read(const PlayerControl& fighter) override;

 private:
  std::deque<ControlFrame> frames_;
};

/// Plays the player's side: walks in, strikes in combos, guards some swings, charges its energy
/// when low and far, sometimes teleports in. Every choice comes from its own generator, so a bot
/// fight replays exactly from its seed and adds no draw to the fight's own stream.
class BotInput final : public FightInputSource {
 public:
  explicit BotInput(std::uint64_t seed) : random_(seed) {}
  float reach = 84;           ///< centre distance from which it strikes
  float maxWait = 0.45f;      ///< longest pause before striking, s
  float guardChance = 0.35f;  ///< chance to guard a swing that starts while it waits
  float chainChance = 0.85f;  ///< chance to go on to the next combo hit
  float guardSeconds = 0.5f;
  float teleportChance = 0.01f;  ///< per frame, while walking in from afar with the KI for it
  float beamChance = 0.004f;     ///< per frame, while out of reach with the KI for the beam
  float pushChance = 0.3f;       ///< per frame, a push tap while its cast is in a clash

  ControlFrame read(const PlayerControl& fighter) override;
  void hashInto(FightHasher& h) const override;

 private:
  engine::Random random_;
  float guardLeft_ = 0;
  float waitLeft_ = -1;  ///< < 0: not waiting yet
  bool charging_ = false;
  bool opponentWasSwinging_ = false;
  bool chaining_ = false;
  const void* lastState_ = nullptr;
};

}  // namespace battle
