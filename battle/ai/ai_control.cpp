#include "battle/ai/ai_control.h"

#include <algorithm>

#include "battle/fight_hash.h"
#include "battle/fight_random.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "battle/npc/npc_control.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"

namespace battle {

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

void AIControl::ForceStopTask() {
  setTask(TaskIndex::None);
  pendingState_ = nullptr;
  pendingLeft_ = 0;
  isChangingState = false;
}

// -------------------------------------------------------------------------------------- alerts

void AIControl::Alert(StateID stateId) {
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
  return random().range(0, 10000) % 100 < rate;
}

TaskIndex AIControl::ChooseMeleeTask() {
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
  if (!isChangingState) return;
  constexpr double kEpsilon = 1e-9;  // six frames of 1/60 s make 0.1 s
  pendingLeft_ -= dt;
  if (pendingLeft_ > kEpsilon) return;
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
  h.add(pendingState_ ? static_cast<int>(pendingState_->ID()) : -1);
  h.add(pendingLeft_);
  h.add(alertNormalMove);
  h.add(alertUltimateMove);
  h.add(alertAtkCombo);
  h.add(alertAtkStrong);
  h.add(alertCounter);
  h.add(normalMoveCount);
}

}  // namespace battle
