/*
 * Free functions through which states read a fighter's frame time, jump and KI and drive its trail
 * and fall; a null mover or ghost effect is skipped.
 */
#include "battle/states/fighter_state.h"

#include "battle/fighter/base_character.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "engine/engine.h"

namespace battle {

float frameSeconds(const BaseCharacter& f) {
  return static_cast<float>(f.engine().time().deltaTime);
}

bool isAirborne(const BaseCharacter& f) {
  return f.moveHandler && f.moveHandler->isJump();
}

engine::Color trailColor(const BaseCharacter&) {
  return engine::Color::white();
}

bool belowMaxKi(const BaseCharacter& f) {
  return f.KI() < f.maxKI;
}

void trailOn(const BaseCharacter& f, engine::Color color) {
  if (f.ghostEffect) f.ghostEffect->RunGhostFx(color);
}

void trailOff(const BaseCharacter& f) {
  if (f.ghostEffect) f.ghostEffect->StopGhostFx();
}

void fallStep(BaseCharacter& f, engine::Vec2& velocity, float gravity, float dt) {
  // Gravity changes the speed before the move: from rest, gravity 10 and dt 0.1 give y -1, then a
  // step of -0.1.
  velocity.y -= gravity * dt;
  if (f.moveHandler) {
    f.moveHandler->move(velocity * dt);
    velocity = f.moveHandler->velocity;
  }
}

}  // namespace battle
