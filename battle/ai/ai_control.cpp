/*
 * Decides what the NPC fighter does next by combining a held task, distances to the opponent and
 * percentage rolls against one AI row. InitData must run first, since it finds the NPC and picks
 * that row. The NPC's states then call the thinking methods: idle rolls a task and turns it into a
 * state, walking closes the distance, and the attack methods chain, dash or end the task. Alerts
 * are flags raised from outside and read while walking, charging or guarding. A delayed change is
 * a countdown shared by ChangeStateAfter, UpdatePendingChange and ApplyPendingChange, and
 * isChangingState holds back most decisions while it runs.
 */
#include "battle/ai/ai_control.h"

#include <algorithm>

#include "battle/fight_hash.h"
#include "battle/fight_random.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "battle/npc/npc_control.h"
#include "battle/npc/npc_states.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"

namespace battle {

// Clears the task and any pending change, so a reused component carries no decision into the new
// fight. It does not clear the alert flags; ResetAlertData does that.
void AIControl::InitData() {
  _mTrans = &object();
  _currentMap = MapInfo::find(engine());
  _parent = object().getComponentInParent<NpcControl>();
  setTask(TaskIndex::None);
  pendingState_ = nullptr;
  pendingLeft_ = 0;
  isChangingState = false;
  auto* gm = core::GameManager::I();
  const int level = gm ? gm->GetEnemyAILevel() : 0;
  engine::log::info("------------------>> enemy ai:" + std::to_string(level));
  const auto& table = core::ConfigDataManager::configAI;
  if (!table || table->records.empty()) {
    engine::log::error("[AIControl] the AI table is not loaded: the NPC never rolls");
    aiParam = {};
  } else {
    const int last = static_cast<int>(table->records.size()) - 1;
    // An out-of-range level is logged and clamped instead of failing: with five rows, level 7 uses
    // row 4 and level -1 uses row 0. Without a game manager the level is 0.
    if (level < 0 || level > last)
      engine::log::error("[AIControl] no AI row " + std::to_string(level) + ": row " +
                         std::to_string(std::clamp(level, 0, last)) + " stands in");
    aiParam = table->records[static_cast<size_t>(std::clamp(level, 0, last))];
  }
  normalMoveCount = 0;
}

// ------------------------------------------------------------------------------------- the task

void AIControl::setTask(TaskIndex task) {
  // A series of blasts is the blast task's: a new or ended task starts the count afresh.
  if (task != currentTask || task == TaskIndex::None) normalMoveCount = 0;
  currentTask = task;
}

// The task is set before the state change because entering idle alone decides nothing:
// IdleStateThinking later reads currentTask and picks the attack that belongs to it.
void AIControl::ForceChangeTask(TaskIndex task) {
  setTask(task);
  if (_parent) _parent->ChangeState(_parent->states.idleState);
}

void AIControl::EndCurrentTask() {
  setTask(TaskIndex::None);
  if (_parent) _parent->ChangeState(_parent->states.idleState);
}

void AIControl::CompleteTask() {
  setTask(TaskIndex::None);
}

// The pending change has to go together with the task. If it stayed, ApplyPendingChange would
// later pull the NPC out of whatever state the hit had put it in.
void AIControl::ForceStopTask() {
  setTask(TaskIndex::None);
  pendingState_ = nullptr;
  pendingLeft_ = 0;
  isChangingState = false;
}

// ------------------------------------------------------------------------------ what it sees

float AIControl::DistanceToOpponent() const {
  // A missing NPC or opponent gives distance 0, which reads as very close. IdleStateThinking and
  // GetNewTask therefore check for an opponent before they use the distance.
  const BaseCharacter* op = _parent ? _parent->opponent() : nullptr;
  if (!op) return 0;
  return (op->transform().position() - _parent->transform().position()).length();
}

bool AIControl::Fighting() const {
  const InGameManager* battle = InGameManager::current();
  return battle && battle->isFighting;
}

// ------------------------------------------------------------------------------ idle and tasks

void AIControl::IdleStateThinking() {
  // Each of these conditions leaves the NPC idling with its task untouched. The pending check
  // matters most: without it an attack waiting out action_delay would be scheduled again on each
  // call, and its countdown would start over.
  if (!_parent || _parent->trainingMode || isChangingState || !Fighting()) return;
  const BaseCharacter* op = _parent->opponent();
  if (!op) return;
  if (op->isDead()) return _parent->ChangeState(_parent->states.winState);
  if (currentTask == TaskIndex::None) return GetNewTask();  // pursued from the next frame on

  NpcControl& npc = *_parent;
  const float d = DistanceToOpponent();
  const float delay = aiParam.action_delay;
  // Melee tasks attack when in range and otherwise walk, keeping the task so that
  // MoveStateThinking can finish it. Skill tasks fall back to charging when their state cannot be
  // entered. Charging up to full KI ends the task, so the skill is not remembered and a new task
  // is rolled from idle.
  switch (currentTask) {
    case TaskIndex::WantToAtk:
      if (d < aiParam.melee_range) return ChangeStateAfter(npc.states.atkComboState[0], delay);
      return npc.ChangeState(npc.states.moveState);
    case TaskIndex::WantToStrongAtk:
      if (d < aiParam.strong_atk_range) return ChangeStateAfter(npc.states.superMoveState, delay);
      return npc.ChangeState(npc.states.moveState);
    case TaskIndex::WantToCounter:
      if (d < aiParam.melee_range) return ChangeStateAfter(npc.states.counterState, delay);
      return npc.ChangeState(npc.states.moveState);
    case TaskIndex::WantToUltimateMove:
      return npc.ChangeState(npc.states.ultimateMoveState->CanEnterState() ? npc.states.ultimateMoveState
                                                                           : npc.states.chargeEnergyState);
    case TaskIndex::WantToTransform:
    case TaskIndex::WantToChargeEnergy:
      // The charge itself transforms when it is entered at full KI with a power level to go.
      return npc.ChangeState(npc.states.chargeEnergyState);
    case TaskIndex::WantToNormalMove:
      return npc.ChangeState(npc.states.normalMoveState->CanEnterState() ? npc.states.normalMoveState
                                                                         : npc.states.chargeEnergyState);
    case TaskIndex::WantToUltraMove:
      return npc.ChangeState(npc.states.ultraMoveState->CanEnterState() ? npc.states.ultraMoveState
                                                                        : npc.states.chargeEnergyState);
    case TaskIndex::None:
      return;
  }
}

// Rolls in a fixed order, and the first success wins, so a later rate applies only to what the
// earlier ones let through. If all fail the task stays None and the next idle call tries again.
// Reordering the rolls, or moving a roll ahead of its cheap condition, changes how many numbers
// are drawn and so changes replays.
void AIControl::GetNewTask() {
  if (!_parent || isChangingState) return;
  const BaseCharacter* op = _parent->opponent();
  if (!op) return;
  const float d = DistanceToOpponent();
  // At full KI with a power level to go, a failed roll still leads to a transform if the opponent
  // is already at the maximum power level.
  if (_parent->IsMaxKi() && !_parent->isMaxPowerLevel()) {
    if (WillActive(aiParam.transorm_rate)) return setTask(TaskIndex::WantToTransform);
    if (op->isMaxPowerLevel()) return setTask(TaskIndex::WantToTransform);
  }
  // Out of melee range, KI below 30 charges without a roll, and 30 to 99 rolls against
  // charge_rate. The transform roll here does not need full KI, so a distant NPC at full KI can
  // get a second chance: at a rate of 20, two rolls together succeed 36% of the time.
  if (d > aiParam.melee_range) {
    if (_parent->KI() < 30) return setTask(TaskIndex::WantToChargeEnergy);
    if (_parent->KI() < 100 && WillActive(aiParam.charge_rate)) return setTask(TaskIndex::WantToChargeEnergy);
    if (!_parent->isMaxPowerLevel() && WillActive(aiParam.transorm_rate))
      return setTask(TaskIndex::WantToTransform);
  }
  if (WillActive(aiParam.melee_rate)) return setTask(ChooseMeleeTask());
  if (d <= aiParam.melee_range) return;  // close: melee or nothing
  if (WillActive(aiParam.normal_skill_rate)) return setTask(TaskIndex::WantToNormalMove);
  if (WillActive(aiParam.super_skill_rate)) return setTask(TaskIndex::WantToUltimateMove);
  if (WillActive(aiParam.ultra_skill_rate)) return setTask(TaskIndex::WantToUltraMove);
}

// --------------------------------------------------------------------------- walk and charge

void AIControl::Guard(float seconds) {
  _parent->blockState->SetBlockTime(seconds);
  _parent->ChangeState(_parent->states.blockState);
}

// Checks the alerts in order of priority and stops at the first reaction that acts; a failed roll
// falls through to the next alert. Blasts and ultimate moves are answered at any distance, while
// combo, strong attack and counter matter only within defend_move_range. True means the state has
// already been changed, so the caller must not choose another.
bool AIControl::ReactToAlerts() {
  if (alertNormalMove && WillActive(aiParam.defend_rate)) {
    Guard(kGuardBlastSeconds);
    return true;
  }
  if (alertUltimateMove) {
    // Dashing is tried before guarding, and its roll is drawn only when the dash can be entered.
    if (_parent->dashState->CanEnterState() && WillActive(aiParam.dash_counter_rate)) {
      _parent->ChangeState(_parent->states.dashState);
      return true;
    }
    if (WillActive(aiParam.defend_rate)) {
      Guard(kGuardUltimateSeconds);
      return true;
    }
  }
  const float d = DistanceToOpponent();
  const bool near = d < aiParam.defend_move_range;
  if (alertAtkCombo && near && WillActive(aiParam.counter_atk_rate)) {
    Guard(kGuardComboSeconds);
    return true;
  }
  if (alertAtkStrong && near && WillActive(aiParam.counter_strong_atk_rate)) {
    ForceChangeTask(TaskIndex::WantToAtk);
    return true;
  }
  if (alertCounter && near && WillActive(aiParam.counter_counter_rate)) {
    ForceChangeTask(TaskIndex::WantToStrongAtk);
    return true;
  }
  return false;
}

void AIControl::MoveStateThinking() {
  if (!_parent || isChangingState) return;
  if (ReactToAlerts()) return;
  NpcControl& npc = *_parent;
  const float d = DistanceToOpponent();
  // Stops the walk before leaving it, so no old direction remains in moveState. Within melee range
  // only the counter and combo tasks attack from here; a walk with another task, or with none,
  // goes back to idle without one.
  if (d < aiParam.melee_range) {
    npc.moveState->moveDirection = {};
    if (currentTask == TaskIndex::WantToCounter) return npc.ChangeState(npc.states.counterState);
    if (currentTask == TaskIndex::WantToAtk) return npc.ChangeState(npc.states.atkComboState[0]);
    return EndCurrentTask();
  }
  if (d < aiParam.strong_atk_range && currentTask == TaskIndex::WantToStrongAtk) {
    npc.moveState->moveDirection = {};
    return npc.ChangeState(npc.states.superMoveState);
  }
  const engine::Vec3 towards = npc.GetOpDirection();
  npc.moveState->moveDirection = {towards.x, towards.y};
}

void AIControl::ChargeEnergyStateThinking(bool isMaxKi) {
  if (!_parent || !Fighting() || isChangingState) return;
  // Full KI ends the charge before alerts are looked at, so a full NPC returns to idle even when
  // an attack has just been reported.
  if (isMaxKi) return EndCurrentTask();
  if (ReactToAlerts()) return;
  if (DistanceToOpponent() < aiParam.defend_move_range && WillActive(aiParam.melee_rate))
    ForceChangeTask(ChooseMeleeTask());
}

// ------------------------------------------------------------------------- guard and attacks

void AIControl::BlockStateThinking() {
  if (!_parent) return;
  // Each reported combo attack sets the block time to the short repeat value, so the guard lasts
  // while the player keeps attacking.
  if (alertAtkCombo) _parent->blockState->SetBlockTime(kGuardRepeatSeconds);
  if (DistanceToOpponent() < aiParam.melee_range && WillActive(aiParam.block_counter_rate))
    ForceChangeTask(ChooseMeleeTask());
}

void AIControl::AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard) {
  if (!_parent || isChangingState) return;
  NpcControl& npc = *_parent;
  // Combo states are indexed 0 to 3, so index 3 is the last hit and has no successor. comboIndex
  // must not be negative, because it is used to index the array below.
  if (comboIndex > 2) {
    if (isHitOp && npc.dashState->CanEnterState() && WillActive(aiParam.dash_atk_combo_rate))
      return ChangeStateAfter(npc.states.dashState, kComboDashDelay);
    return setTask(TaskIndex::None);  // the hit returns to idle when it ends
  }
  BasicState* next = npc.states.atkComboState[static_cast<size_t>(comboIndex + 1)];
  // A clean hit chains at once, and it wins if both flags are set. A guarded hit may switch to the
  // strong attack, otherwise it chains after 0.05 s, or three frames at 60 per second. A miss may
  // end the combo, otherwise it chains after 0.1 s, or six frames.
  if (isHitOp) return npc.ChangeState(next);
  if (isHitGuard) {
    if (WillActive(aiParam.counter_block_rate)) return ForceChangeTask(TaskIndex::WantToStrongAtk);
    return ChangeStateAfter(next, kGuardedChainDelay);
  }
  if (WillActive(aiParam.stop_atk_rate)) return EndCurrentTask();
  ChangeStateAfter(next, kMissedChainDelay);
}

void AIControl::DashAtkThinging() {
  if (!_parent || isChangingState) return;
  NpcControl& npc = *_parent;
  setTask(TaskIndex::None);
  if (npc.states.ultimateMoveState->CanEnterState() && WillActive(aiParam.super_skill_rate))
    ForceChangeTask(TaskIndex::WantToUltimateMove);
  if (npc.states.ultraMoveState->CanEnterState() && WillActive(aiParam.ultra_skill_rate))
    return ForceChangeTask(TaskIndex::WantToUltraMove);
  if (npc.dashState->CanEnterState()) npc.dashState->ResetDash();
}

void AIControl::NormalMoveThinging() {
  if (!_parent) return;
  // Counts the blast just fired, so the calls of one series see 1, 2 and 3. The first two may
  // repeat on a roll below 60 and the third never does, which makes a third blast 36% likely if
  // the move can always be entered. The roll comes before the limit check, so a number is drawn
  // even on the third blast.
  ++normalMoveCount;
  if (_parent->normalMoveState->CanEnterState() && random().range(0, 10000) % 100 < kBlastAgainBelow &&
      normalMoveCount < kMaxBlastsInARow)
    return _parent->normalMoveState->ResetMove();
  normalMoveCount = 0;
  EndCurrentTask();
}

void AIControl::StrongAtkThinging() {
  if (!_parent) return;
  // Dashing on keeps the current task, while the fallback drops it and returns to idle.
  if (_parent->dashState->CanEnterState() && WillActive(aiParam.dash_atk_strong_rate))
    return _parent->ChangeState(_parent->states.dashState);
  EndCurrentTask();
}

void AIControl::CounterThinging() {
  if (!_parent) return;
  if (DistanceToOpponent() < aiParam.melee_range) return ForceChangeTask(TaskIndex::WantToAtk);
  if (_parent->dashState->CanEnterState() && WillActive(aiParam.dash_atk_counter_rate))
    return _parent->ChangeState(_parent->states.dashState);
  EndCurrentTask();
}

// -------------------------------------------------------------------------------------- alerts

void AIControl::Alert(StateID stateId) {
  // Only raises a flag, and several can be up at once; the reaction waits for the NPC's own
  // thinking. States not listed here are ignored.
  switch (stateId) {
    case StateID::AtkComboStateID:
      alertAtkCombo = true;
      break;
    case StateID::SuperMoveStateID:
      alertAtkStrong = true;
      break;
    case StateID::NormalMoveStateID:
      alertNormalMove = true;
      break;
    case StateID::CounterStateID:
      alertCounter = true;
      break;
    default:
      break;
  }
}

void AIControl::AlertUltimateMove() {
  alertUltimateMove = true;
}

void AIControl::ResetAlertData() {
  alertNormalMove = alertUltimateMove = alertAtkCombo = alertAtkStrong = alertCounter = false;
}

// --------------------------------------------------------------------------------------- rolls

engine::Random& AIControl::random() {
  if (engine::Random* fight = fightRandom()) return *fight;
  // Only a lone AI without a battle (a test of its own) gets here; a fight always has one.
  static engine::Random lone{1};
  return lone;
}

bool AIControl::WillActive(int rate) {
  // 10000 is a multiple of 100, so each remainder from 0 to 99 is equally likely and the rate is a
  // true percentage. A rate of 0 never succeeds and 100 always does, but both still draw a number.
  return random().range(0, 10000) % 100 < rate;
}

TaskIndex AIControl::ChooseMeleeTask() {
  // One draw is split into bands. With a combo rate of 50 and a strong rate of 30, 0 to 49 is the
  // combo, 50 to 79 the strong attack and 80 to 99 the counter. The counter takes what is left, so
  // it disappears once the two rates reach 100.
  const int r = random().range(0, 10000) % 100;
  if (r < aiParam.atk_combo_rate) return TaskIndex::WantToAtk;
  if (r < aiParam.atk_combo_rate + aiParam.atk_strong_rate) return TaskIndex::WantToStrongAtk;
  return TaskIndex::WantToCounter;
}

// ------------------------------------------------------------------------- the delayed change

void AIControl::ChangeStateAfter(BasicState* next, float seconds) {
  isChangingState = true;
  pendingState_ = next;
  pendingLeft_ = seconds;
}

void AIControl::UpdatePendingChange(double dt) {
  if (isChangingState) pendingLeft_ -= dt;
}

void AIControl::ApplyPendingChange() {
  constexpr double kEpsilon = 1e-6;  // six frames of 1/60 s make 0.1 s (a float's 0.1 is a little more)
  if (!isChangingState || pendingLeft_ > kEpsilon) return;
  // The pending fields are cleared before the state is entered. A state that asks for a new
  // delayed change on entry would otherwise have it erased by this clean-up.
  BasicState* next = pendingState_;
  isChangingState = false;
  pendingState_ = nullptr;
  pendingLeft_ = 0;
  if (_parent && next) _parent->ChangeState(next);
}

// ---------------------------------------------------------------------------------------- hash

void AIControl::hashInto(FightHasher& h) const {
  h.add(currentTask);
  h.add(isChangingState);
  // The pending state is hashed by its slot number, because a pointer value would differ between
  // runs of the same fight.
  h.add(_parent ? _parent->StateSlot(pendingState_) : -1);
  h.add(pendingLeft_);
  h.add(alertNormalMove);
  h.add(alertUltimateMove);
  h.add(alertAtkCombo);
  h.add(alertAtkStrong);
  h.add(alertCounter);
  h.add(normalMoveCount);
}

}  // namespace battle
