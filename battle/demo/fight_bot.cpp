/*
 * Each frame the bot turns what it sees of its opponent into the fighter's intent, and the fighter
 * does the rest. Presses are cleared first and set again only when decided; a running guard takes
 * precedence over everything else, and otherwise the fighter's state selects walking, waiting or
 * chaining.
 */
#include "battle/demo/fight_bot.h"

#include <cmath>

#include "battle/fighter/base_character.h"
#include "battle/frame_order.h"
#include "battle/in_game_manager.h"
#include "engine/engine.h"

namespace battle {

FightBot::FightBot() {
  setExecutionOrder(frame_order::kPlayerFighter - 10);
}

void FightBot::onUpdate() {
  BaseCharacter* f = fighter ? fighter : getComponent<BaseCharacter>();
  InGameManager* battle = InGameManager::current();
  if (!f || !battle) return;
  FighterIntent& in = f->intent;
  in.attack = false;
  in.blockPress = false;
  const BaseCharacter* op = f->opponent();
  // A fighter in training mode never leaves its idle state on its own.
  if (!enabledBot || f->trainingMode || !op || !battle->isFighting || f->isDead() || op->isDead()) {
    in = {};
    return;
  }
  engine::Random& random = battle->random();
  const float dt = static_cast<float>(engine().time().deltaTime);
  const float dx = op->transform().position().x - f->transform().position().x;
  const bool close = std::fabs(dx) <= reach;
  // True only on the frame the opponent enters its combo state. The flag is updated before the
  // guard branch returns, so a swing begun during a guard does not count as new afterwards.
  const bool swingStarts = op->stateID() == StateID::AtkComboStateID && !opponentWasSwinging_;
  opponentWasSwinging_ = op->stateID() == StateID::AtkComboStateID;

  if (guardLeft_ > 0) {
    guardLeft_ -= dt;
    in.blockHold = guardLeft_ > 0;
    in.moveX = 0;
    return;
  }
  in.blockHold = false;

  switch (f->stateID()) {
    case StateID::IdleStateID:
    case StateID::MoveStateID:
      lastState_ = nullptr;
      if (!close) {
        in.moveX = dx > 0 ? 1.0f : -1.0f;
        waitLeft_ = -1;
        break;
      }
      in.moveX = 0;
      // Drawn once per approach, with -1 meaning not drawn. A draw of 0.2 s at 0.05 s per frame
      // strikes after about four frames.
      if (waitLeft_ < 0) waitLeft_ = random.range(0.0f, maxWait);
      // The test order matters for replays: a random number is consumed only when a swing starts.
      if (swingStarts && random.value() < guardChance) {
        guardLeft_ = guardSeconds;
        in.blockHold = true;
        break;
      }
      waitLeft_ -= dt;
      if (waitLeft_ <= 0) {
        in.attack = true;
        waitLeft_ = -1;
      }
      break;
    case StateID::AtkComboStateID:
      // Decide once per hit whether to chain; a press before the change time is simply lost.
      if (f->currentState != lastState_) {
        lastState_ = f->currentState;
        chaining_ = random.value() < chainChance;
      }
      in.attack = chaining_;
      in.moveX = 0;
      break;
    default:
      lastState_ = nullptr;
      waitLeft_ = -1;
      in.moveX = 0;
      break;
  }
}

}  // namespace battle
