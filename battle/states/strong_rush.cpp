/*
 * Drives a fighter along a direction fixed at entry, slowing each frame, until its own hit lands
 * or the move time runs out. Data is loaded first, then enter, then step once a frame; connect
 * switches to the strike, and from then on step only keeps the trail off.
 */
#include "battle/states/strong_rush.h"

#include <algorithm>

#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "battle/states/basic_state.h"

namespace battle {

void StrongRush::load(const BaseCharacter& f) {
  // With an empty power list the data stays as it was.
  if (!f.levelPowerInfo.empty()) data_ = f.currentPowerData().superMoveData;
}

void StrongRush::enter(BaseCharacter& f, engine::Color trail) {
  pushSpeed_ = data_.spdMax;
  const engine::Vec3 d = f.GetAtkDirection();
  direction_ = {d.x, d.y};
  connected_ = false;
  f.PlayAnimation(AnimationIndex::SUPER_ATK_DASH);
  if (f.ghostEffect) f.ghostEffect->RunGhostFx(trail);
  f.PlaySound(data_.pushSound);
  if (CameraFxHandle* camera = CameraFxHandle::current()) camera->ShakeShort();
}

bool StrongRush::connect(BaseCharacter& f, const ReloadStateParam* param) {
  if (param) return false;
  connected_ = true;
  stop(f);
  f.PlayAnimation(AnimationIndex::SUPER_ATK);
  f.PlaySound(data_.atkSound);
  return true;
}

void StrongRush::step(BaseCharacter& f, float dt, float runTime) {
  if (!connected_ && runTime < data_.moveTime) {
    // The offset uses the speed before this frame's decay: with speed 100, friction 2 and dt 0.1
    // it is 10, and the next frame starts at 80.
    if (f.moveHandler) f.moveHandler->moveATK(direction_ * (pushSpeed_ * dt));
    // A decay past the whole speed in one frame stops the rush instead of turning it round.
    pushSpeed_ = pushSpeed_ > 0 ? std::max(0.0f, pushSpeed_ - pushSpeed_ * data_.friction * dt) : 0;
  } else {
    stop(f);
  }
}

void StrongRush::stop(BaseCharacter& f) const {
  if (f.ghostEffect) f.ghostEffect->StopGhostFx();
}

void StrongRush::hashInto(FightHasher& h) const {
  h.add(pushSpeed_);
  h.add(connected_);
}

}  // namespace battle
