#include "battle/fighter/fighters.h"

#include "battle/anim/ravenet_animator.h"
#include "battle/frame_order.h"
#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "battle/states/stand_in_states.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/log.h"

namespace battle {

void BaseCharacter::BuildStandInStates() {
  states = {};
  states.idleState = own<StandInIdleState>(*this);
  states.moveState = own<StandInMoveState>(*this);
  // Each combo state is given its own step, 0 to 3, matching its place in the array.
  for (int i = 0; i < 4; ++i)
    states.atkComboState[static_cast<size_t>(i)] = own<StandInAtkComboState>(*this, i);
  states.blockState = own<StandInBlockState>(*this);
  states.counterState = own<StandInCounterState>(*this);
  states.hitNormalState = own<StandInHitState>(*this, false);
  states.hitHardState = own<StandInHitState>(*this, true);
  states.deadState = own<StandInDeadState>(*this);
  states.winState = own<StandInWinState>(*this);
}

void StandInFighter::OnDead() {
  // A second call would announce another enemy or end the battle again.
  if (isIEDead) return;
  isIEDead = true;
  if (!isHeroSide()) {
    auto* gm = core::GameManager::I();
    InGameManager* battle = InGameManager::current();
    InGameGUI* gui = InGameGUI::current();
    if (gm && gm->gameMode == core::GameMode::SURVIVAL && !gm->CheckEndSurvivalMode()) {
      if (gui) gui->ActShowNewEnemy();
    } else {
      if (BaseCharacter* op = opponent()) op->OnWin();
      if (battle) battle->BattleEnd(true);
      if (gui) gui->ActEndFight(true);
    }
  }
  ChangeState(states.deadState);
  BaseCharacter::OnDead();
}

}  // namespace battle
