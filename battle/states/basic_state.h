#pragma once
// The fighter's state machine: one state object per activity, built once per fighter and reused
// for the whole fight. Each frame the fighter runs its current state's ExcuseState (the step) and
// then CheckNextState (the transition check); a state changes only through the fighter's
// ChangeState; events from outside reach the running state through ReloadState with a record
// (null: no record).
#include <array>
#include <string_view>

#include "core/fighter/hit_data.h"
#include "core/tables/enum_names.h"

namespace battle {

class FightHasher;

enum class StateID {
  NullStateID = 0,
  IdleStateID = 1,
  MoveStateID = 2,
  BlockStateID = 3,
  ChargeEnergyStateID = 4,
  DashStateID = 5,
  AtkComboStateID = 6,
  SuperMoveStateID = 7,
  NormalMoveStateID = 8,
  CounterStateID = 9,
  UltimateMoveStateID = 10,
  HitNormalStateID = 11,
  HitHardStateID = 12,
  UlTraMoveStateID = 13,
};

/// Base of the event records a running state receives.
struct ReloadStateParam {
  virtual ~ReloadStateParam() = default;
};

/// From the attacker's hit handling to its combo state: the hitbox hit the opponent or a guard.
struct AtkReloadParam : ReloadStateParam {
  AtkReloadParam(bool hitOpponent, bool hitBlock) : isHitOP(hitOpponent), isHitBlock(hitBlock) {}
  bool isHitOP = false;
  bool isHitBlock = false;
};

/// From a skill to its caster's state: the skill ended, is in a clash, or lost its clash.
struct SuperSkillReloadParam : ReloadStateParam {
  SuperSkillReloadParam(bool endSkill, bool hitSuperSkill, bool loseHitFight)
      : isEndSkill(endSkill), isHitSuperSkill(hitSuperSkill), isLosehitFight(loseHitFight) {}
  bool isEndSkill = false;
  bool isHitSuperSkill = false;
  bool isLosehitFight = false;
};

/// Declared by the fighting model; nothing sends or reads it.
struct GrabReloadParam : ReloadStateParam {
  bool isGrab = false;
  bool isGrabAtk = false;
};

class BasicState {
 public:
  explicit BasicState(StateID id) : _stateID(id) {}
  virtual ~BasicState() = default;
  BasicState(const BasicState&) = delete;
  BasicState& operator=(const BasicState&) = delete;

  StateID ID() const { return _stateID; }

  /// Copies the active member's tuning into the state and pools its effect templates.
  virtual void LoadData() {}
  /// The transition check, after the step.
  virtual void CheckNextState() {}
  virtual void ReloadState(const ReloadStateParam* param) { (void)param; }
  /// The per-frame step.
  virtual void ExcuseState() {}
  virtual void EnterState() {}
  virtual void ExitState() {}
  /// Entry test of transitions and of the HUD's button locks.
  virtual bool CanEnterState() { return true; }
  /// Feeds the state's own mutable values to the fight's state hash.
  virtual void hashInto(FightHasher& h) const { (void)h; }

 protected:
  StateID _stateID;
};

/// The state from construction until the fight starts: no behaviour.
class NullState final : public BasicState {
 public:
  NullState() : BasicState(StateID::NullStateID) {}
};

/// A hit reaction: the hit handling writes `hitData` before entering or restarting it.
class HitReactionState : public BasicState {
 public:
  using BasicState::BasicState;
  core::HitData hitData;
};

/// Animation names the states play.
namespace AnimationIndex {
inline constexpr const char* WIN = "Tranform_2_2";
inline constexpr const char* INTRO = "Tranform_2_2";
inline constexpr const char* PREPARE = "Tranform_2_2";
inline constexpr const char* SHOW_UP = "Tranform_2_2";
inline constexpr const char* IDLE = "idle_3_1";
inline constexpr const char* BLOCK = "Block";
inline constexpr const char* COUNTER = "Push";
inline constexpr const char* COUNTER_PREPARE = "Counter_prepare";
// The states play "buff_power_2_2_2" for the charge; that literal is the one fighters carry.
inline constexpr const char* CHARGE = "buff_power_2_2_2";
inline constexpr const char* TRANSFORM = "Tranform_1_1";
inline constexpr const char* MOVE_UP = "Move_Up";
inline constexpr const char* MOVE_DOWN = "Move_Down";
inline constexpr const char* MOVE_FORWARD = "Move_Forward";
inline constexpr const char* MOVE_BACK = "Move_Back";
inline constexpr const char* JUMP_UP = "Jump_Up_1_1";
inline constexpr const char* JUMP_DOWN = "Jump_Down_1_1";
inline constexpr const char* ATK_COMBO_0 = "Atk_Combo_0";
inline constexpr const char* ATK_COMBO_1 = "Atk_Combo_7";
inline constexpr const char* ATK_COMBO_2 = "Atk_Combo_2";
inline constexpr const char* ATK_COMBO_3 = "Atk_Combo_3";
inline constexpr const char* SUPER_ATK = "Atk_Strong_1";
inline constexpr const char* SUPER_ATK_DASH = "Atk_Strong_Dash";
inline constexpr const char* NORMAL_SKILL_0 = "Normal_Skill_0";
inline constexpr const char* NORMAL_SKILL_1 = "Normal_Skill_1";
inline constexpr const char* ULTIMATE_SKILL = "Skill_Ultimate_1";
inline constexpr const char* HIT_NORMAL_0 = "Hit_Normal_0";
inline constexpr const char* HIT_NORMAL_1 = "Hit_Normal_1";
inline constexpr const char* HIT_HARD = "Hit_Normal_1";
inline constexpr const char* DEAD = "Hit_die";
inline constexpr const char* FALL = "Hit_die";
inline constexpr const char* TELEPORT = "Teleport";
inline constexpr const char* TELEPORT_ATK_UP = "Atk_Combo_1";
inline constexpr const char* TELEPORT_ATK_FORWARD = "Atk_Combo_1";
inline constexpr const char* TELEPORT_ATK_DOWN = "Atk_Combo_4";
inline constexpr const char* TELEPORT_ATK_BACK = "Atk_Combo_5";
}  // namespace AnimationIndex

}  // namespace battle

template <>
struct core::EnumNames<battle::StateID> {
  static constexpr const char* typeName = "StateID";
  static constexpr std::array<std::string_view, 14> names{
      "NullStateID",         "IdleStateID",     "MoveStateID",         "BlockStateID",
      "ChargeEnergyStateID", "DashStateID",     "AtkComboStateID",     "SuperMoveStateID",
      "NormalMoveStateID",   "CounterStateID",  "UltimateMoveStateID", "HitNormalStateID",
      "HitHardStateID",      "UlTraMoveStateID"};
};
