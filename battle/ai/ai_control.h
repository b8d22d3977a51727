#pragma once
// The NPC fighter's AI. It never moves the fighter itself: it holds an intention (a task) and,
// at the decision points the NPC's states call, picks the NPC's next state, at once or after a
// short delay. Every choice is a percentage roll against one rate of the AI row of the match's AI
// level; distances are compared with the row's three ranges. The player's fighter reports each
// state it enters (alerts); the NPC reacts to those while it walks or charges.
//
// Every roll draws from the fight's own generator, so a fight replays exactly from its seed. The
// delayed state change is an explicit countdown (not a routine) so the fight's hash sees it; it
// runs on scaled time with the NPC's frame and stands still while the battle is paused.
#include <array>
#include <string_view>

#include "battle/states/basic_state.h"
#include "core/tables/enum_names.h"
#include "core/tables/table_records.h"
#include "engine/object.h"

namespace engine {
class Random;
}

namespace battle {

class FightHasher;
class MapInfo;
class NpcControl;

enum class TaskIndex {
  None = 0,
  WantToAtk = 1,        ///< combo attack
  WantToStrongAtk = 2,  ///< strong rush attack
  WantToCounter = 3,
  WantToUltimateMove = 4,  ///< beam skill
  WantToTransform = 5,
  WantToChargeEnergy = 6,
  WantToNormalMove = 7,  ///< energy blast
  WantToUltraMove = 8,   ///< ultimate skill
};

class AIControl : public engine::Component {
 public:
  /// Guard times of the reactions, s.
  static constexpr float kGuardBlastSeconds = 1.5f;
  static constexpr float kGuardUltimateSeconds = 3.5f;
  static constexpr float kGuardComboSeconds = 1.0f;
  static constexpr float kGuardRepeatSeconds = 0.4f;
  /// Delays of the combo follow-ups, s.
  static constexpr float kGuardedChainDelay = 0.05f;
  static constexpr float kMissedChainDelay = 0.1f;
  static constexpr float kComboDashDelay = 0.2f;
  /// Blasts in a row at the most, and the chance (r mod 100 <= 59) of one more.
  static constexpr int kMaxBlastsInARow = 3;
  static constexpr int kBlastAgainBelow = 60;

  NpcControl* _parent = nullptr;
  engine::SceneObject* _mTrans = nullptr;
  MapInfo* _currentMap = nullptr;  ///< stored, never read here
  core::ConfigAIRecord aiParam;
  TaskIndex currentTask = TaskIndex::None;
  bool isChangingState = false;  ///< a delayed state change is pending
  bool alertNormalMove = false;
  bool alertUltimateMove = false;
  bool alertAtkCombo = false;
  bool alertAtkStrong = false;
  bool alertCounter = false;
  int normalMoveCount = 0;  ///< blasts fired in a row by the current blast task

  const core::ConfigAIRecord& AIParam() const { return aiParam; }

  /// Set-up for a new enemy: the NPC, the stage, the AI row of the match's AI level, no task.
  void InitData();

  // --- decision points, called by the NPC's states -------------------------------------------
  void IdleStateThinking();
  void MoveStateThinking();
  void ChargeEnergyStateThinking(bool isMaxKi);
  void BlockStateThinking();
  void AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard);
  void DashAtkThinging();
  void NormalMoveThinging();
  void StrongAtkThinging();
  void CounterThinging();

  // --- the task ---------------------------------------------------------------------------------
  /// The task, and the NPC to idle at once.
  void ForceChangeTask(TaskIndex task);
  /// No task, and the NPC to idle at once.
  void EndCurrentTask();
  /// No task, no state change (a beam or ultimate is over).
  void CompleteTask();
  /// No task and no pending change (the NPC was hit).
  void ForceStopTask();

  // --- what the player's fighter reports ---------------------------------------------------------
  void Alert(StateID stateId);
  void AlertUltimateMove();
  /// Drops the alerts: they live for one NPC frame.
  void ResetAlertData();

  // --- rolls ----------------------------------------------------------------------------------------
  /// One draw r from 0 to 9999; true when r mod 100 is below the rate.
  bool WillActive(int rate);
  /// One draw: combo, strong attack or counter by the row's combo and strong rates.
  TaskIndex ChooseMeleeTask();

  // --- the delayed state change ---------------------------------------------------------------------
  /// Enters `next` after `seconds` of scaled time, unless a hit cancels it first.
  void ChangeStateAfter(BasicState* next, float seconds);
  /// Counts the pending change down by the frame's scaled time (at the start of the NPC's frame,
  /// so the frame that started it does not count).
  void UpdatePendingChange(double dt);
  /// Enters the pending change's state once it is due (at the end of the NPC's frame, where a
  /// timed call would resume: the new state's first step is in the next frame).
  void ApplyPendingChange();
  BasicState* pendingState() const { return pendingState_; }
  double pendingSeconds() const { return pendingLeft_; }

  /// The generator the rolls draw from: the running battle's (a lone AI in a test: its own).
  static engine::Random& random();

  std::string typeName() const override { return "AIControl"; }
  void hashInto(FightHasher& h) const;

 private:
  /// Every change of task goes through here: a blast series belongs to its task.
  void setTask(TaskIndex task);
  void GetNewTask();
  /// The reactions to the player's alerts shared by the walk and the charge; true when one acted.
  bool ReactToAlerts();
  void Guard(float seconds);
  float DistanceToOpponent() const;
  bool Fighting() const;

  BasicState* pendingState_ = nullptr;
  double pendingLeft_ = 0;
};

}  // namespace battle

template <>
struct core::EnumNames<battle::TaskIndex> {
  static constexpr const char* typeName = "TaskIndex";
  static constexpr std::array<std::string_view, 9> names{"None",
                                                         "WantToAtk",
                                                         "WantToStrongAtk",
                                                         "WantToCounter",
                                                         "WantToUltimateMove",
                                                         "WantToTransform",
                                                         "WantToChargeEnergy",
                                                         "WantToNormalMove",
                                                         "WantToUltraMove"};
};
