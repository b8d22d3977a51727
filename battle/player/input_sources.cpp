/*
 * Supplies ControlFrames from three places: the engine's live input, a queue filled in advance,
 * and a bot that decides from the fight's state. Each read returns a complete frame and applies no
 * lock or cooldown, since InputManager does that afterwards. Only the queue and the bot carry
 * anything from one read to the next, and for the bot the number and order of random draws matter
 * as much as their values.
 */
#include "battle/player/input_sources.h"

#include <cmath>

#include "battle/fight_hash.h"
#include "battle/player/player_control.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace battle {

// ------------------------------------------------------------------------------ controls

ControlFrame ControlsInput::read(const PlayerControl& fighter) {
  const engine::Input& in = engine::Input::of(fighter.engine());
  ControlFrame f;
  f.axes = {in.axis(engine::Input::kHorizontal), in.axis(engine::Input::kVertical)};
  for (size_t i = 0; i < controls::kButtons.size(); ++i) {
    const engine::ButtonState b = in.button(controls::kButtons[i]);
    // Filled by index in the order of kButtons, the same order that ControlFrame's lookup by name
    // uses.
    f.buttons[i] = {b.pressed, b.held};
  }
  f.switchKey = in.keyPressed(controls::kSwitchMemberKey);
  return f;
}

// ------------------------------------------------------------------------------ recorded

void RecordedInput::press(std::string_view button) {
  // Everything else in the frame stays idle, so the fighter also stands still for it unless the
  // caller pushes a frame with axes instead.
  ControlFrame f;
  f[button] = {true, true};
  push(f);
}

ControlFrame RecordedInput::read(const PlayerControl&) {
  if (frames_.empty()) return {};
  ControlFrame f = frames_.front();
  frames_.pop_front();
  return f;
}

// ----------------------------------------------------------------------------------- bot

ControlFrame BotInput::read(const PlayerControl& fighter) {
  ControlFrame f;
  const BaseCharacter* op = fighter.opponent();
  if (!op || op->isDead() || fighter.isDead()) return f;
  const auto dt = static_cast<float>(fighter.engine().time().deltaTime);
  const float dx = op->transform().position().x - fighter.transform().position().x;
  const float distance = std::fabs(dx);
  const bool close = distance <= reach;
  // True only on the first frame of a swing, so it must be worked out before the line below
  // overwrites the remembered value.
  const bool swingStarts = op->stateID() == StateID::AtkComboStateID && !opponentWasSwinging_;
  opponentWasSwinging_ = op->stateID() == StateID::AtkComboStateID;
  const float maxKI = fighter.maxKI > 0 ? fighter.maxKI : 1;
  auto hold = [&f](std::string_view button) { f[button] = {false, true}; };
  auto press = [&f](std::string_view button) { f[button] = {true, true}; };

  // While a guard runs no other decision is made. The frame on which the time runs out returns
  // idle controls, which lets go of block.
  if (guardLeft_ > 0) {
    guardLeft_ -= dt;
    if (guardLeft_ > 0) hold(controls::kBlock);
    return f;
  }

  switch (fighter.stateID()) {
    case StateID::IdleStateID:
    case StateID::MoveStateID: {
      lastState_ = nullptr;
      charging_ = false;
      if (!close) {
        waitLeft_ = -1;
        // Low on energy and out of reach: stand and charge (released once an attacker closes in).
        if (fighter.KI() < 0.3f * maxKI && distance > 3 * reach && random_.value() < 0.05f) {
          charging_ = true;
          hold(controls::kCharge);
          break;
        }
        // The draw comes last in these conditions, so it happens only when the rest holds.
        // Reordering them would shift the generator and change every later choice of a replay.
        if (fighter.KI() >= fighter.currentPowerData().ultimateMoveData.kiCost &&
            random_.value() < beamChance) {
          press(controls::kSurge);
          break;
        }
        const auto& dash = fighter.currentPowerData().dashStateData;
        if (fighter.KI() >= dash.kiCost && distance > 2 * reach && random_.value() < teleportChance) {
          press(controls::kTeleport);
          break;
        }
        f.axes = {dx > 0 ? 1.0f : -1.0f, 0};
        break;
      }
      // Drawn once on coming within reach. A draw of 0.18 s at 0.05 s a frame leaves 0.13, 0.08,
      // 0.03, then -0.02, so the strike comes on the fourth frame.
      if (waitLeft_ < 0) waitLeft_ = random_.range(0.0f, maxWait);
      if (swingStarts && random_.value() < guardChance) {
        guardLeft_ = guardSeconds;
        hold(controls::kBlock);
        break;
      }
      waitLeft_ -= dt;
      if (waitLeft_ <= 0) {
        press(controls::kAtk);
        waitLeft_ = -1;
      }
      break;
    }
    case StateID::UltimateMoveStateID:
    case StateID::UlTraMoveStateID:
      if (random_.value() < pushChance) press(controls::kScreenTab);
      break;
    case StateID::ChargeEnergyStateID:
      // Keep charging until nearly full or until the opponent comes close.
      charging_ = fighter.KI() < 0.9f * maxKI && distance > 1.5f * reach;
      if (charging_) hold(controls::kCharge);
      break;
    case StateID::AtkComboStateID:
      // Decide once per hit whether to chain; a press before the change time is simply lost.
      if (fighter.currentState != lastState_) {
        lastState_ = fighter.currentState;
        chaining_ = random_.value() < chainChance;
      }
      if (chaining_) press(controls::kAtk);
      break;
    default:
      // Forgetting the last state lets the next combo decide afresh even if it begins with the
      // same state object.
      lastState_ = nullptr;
      waitLeft_ = -1;
      break;
  }
  return f;
}

void BotInput::hashInto(FightHasher& h) const {
  // The generator's state goes in because it fixes all later choices. lastState_ is left out: it
  // is an address, which can differ between runs.
  h.add(random_.state());
  h.add(guardLeft_);
  h.add(waitLeft_);
  h.add(charging_);
  h.add(opponentWasSwinging_);
  h.add(chaining_);
}

}  // namespace battle
