#pragma once
// The fighter: a squad of one to three members, the active member's HP, KI and tuning, the link
// to the opponent, the per-fighter components (animation bridge, effects, trail, sounds, mover),
// the state machine, and the rules for HP changes, knock-outs, team switches, hits and damage.
//
// The player's and the NPC's fighters derive from it; they build their state sets (BuildStates)
// and add input or AI around the frame step. Every operation the two sides share lives here.
#include <memory>
#include <string>
#include <vector>

#include "battle/fighter/base_char_info.h"
#include "battle/states/basic_state.h"
#include "core/fighter/character_info.h"
#include "core/fighter/sound_index.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/physics_world.h"

namespace battle {

class FightHasher;
class FighterEffectSpam;
class FighterMoveController2D;
class FxHero;
class GhostEffect;
class Hub;
class RavenetAnimator;
}  // namespace battle
namespace shell {
class AudioHandle;
}

namespace battle {

/// The knock-out switch in progress: a member went down and the next living one is coming in.
/// Kept as explicit phases (not a routine) so the fight's state hash sees where it is.
struct KnockOutSwitch {
  enum class Phase { None, WaitStrongSkill, Entering, Completing };
  Phase phase = Phase::None;
  int slot = -1;       ///< the member coming in
  double elapsed = 0;  ///< seconds in the current phase, scaled time
  static constexpr double kEnterSeconds = 1.0;
  static constexpr double kCompleteSeconds = 0.4;
};

/// What the fighter wants this frame, written by its controls (or AI) before its step. Presses
/// are for this frame only; the writer clears them.
struct FighterIntent {
  float moveX = 0, moveY = 0;
  bool attack = false;      ///< pressed this frame
  bool blockPress = false;  ///< pressed this frame
  bool blockHold = false;
  bool charge = false;
};

/// The state objects of one fighter, by role (both sides have the same shape).
struct FighterStates {
  BasicState* idleState = nullptr;
  BasicState* moveState = nullptr;
  std::array<BasicState*, 6> atkComboState{};  ///< slots 0-3 used
  BasicState* dashState = nullptr;
  BasicState* blockState = nullptr;
  BasicState* counterState = nullptr;
  BasicState* chargeEnergyState = nullptr;
  BasicState* normalMoveState = nullptr;
  BasicState* ultimateMoveState = nullptr;
  BasicState* ultraMoveState = nullptr;
  BasicState* superMoveState = nullptr;
  HitReactionState* hitNormalState = nullptr;
  HitReactionState* hitHardState = nullptr;
  BasicState* deadState = nullptr;
  BasicState* winState = nullptr;
};

class BaseCharacter : public engine::Component {
 public:
  static constexpr const char* kBodyName = "BODY";
  static constexpr const char* kSpriteName = "SPRITE";

  BaseCharacter();
  ~BaseCharacter() override;

  // --- the data of the Parts, public as the states and the battle read them ------------------
  int Level = 0;
  int rankUp = 0;
  engine::Handle<BaseCharacter> _oppenent;
  engine::LayerMask opMask = 0;  ///< physics layers of the opponent (template)
  FxHero* fxHero = nullptr;
  RavenetAnimator* animator = nullptr;
  FighterEffectSpam* effectSpam = nullptr;
  GhostEffect* ghostEffect = nullptr;
  shell::AudioHandle* audioHandle = nullptr;
  FighterMoveController2D* moveHandler = nullptr;
  std::vector<std::shared_ptr<core::CharacterInfo>> levelPowerInfo;
  std::vector<BaseCharInfo> baseCharInfos;
  int currentChar = 0;
  int currentPowerLevel = 0;
  engine::SceneObject* bodyTrans = nullptr;
  bool isIEDead = false;
  engine::SceneObject* tmpTrans = nullptr;
  bool isFacingRight = true;
  bool canBeAtkCombo = true;
  bool canBeDashAtk = false;
  bool canCounterAtk = false;
  BasicState* currentState = nullptr;
  bool trainingMode = false;
  bool _isPause = false;
  Hub* hub = nullptr;
  int maxHP = 0;
  float maxKI = 0;
  int def = 0;
  core::HitDataIndexName currentHitDataIndex = core::HitDataIndexName::NONE;
  bool LockUltraSkill = false;
  bool isIniting = false;
  bool isSwitchWenDead = false;
  bool isBoosterPower = false;  ///< enemy side: the player bought the damage booster for this fight
  FighterStates states;
  FighterIntent intent;

  // --- derived values ----------------------------------------------------------------------------
  const core::CharacterInfo& currentPowerData() const;
  const core::CharacterInfo& previousPowerData() const;
  BaseCharInfo& currentCharInfo() { return baseCharInfos[static_cast<size_t>(currentChar)]; }
  const BaseCharInfo& currentCharInfo() const { return baseCharInfos[static_cast<size_t>(currentChar)]; }
  bool isMaxPowerLevel() const { return levelPowerInfo.size() == static_cast<size_t>(currentPowerLevel + 1); }
  bool showPowerAura() const { return currentPowerLevel > 0; }
  bool isDead() const { return _isDead; }
  StateID stateID() const { return currentState ? currentState->ID() : StateID::NullStateID; }
  bool isTraining() const { return trainingMode; }
  int MaxHP() const { return maxHP; }
  bool isStrongSkill() const { return isStrongSkill_; }
  void setStrongSkill(bool on) { isStrongSkill_ = on; }
  /// BODY mirrored (faces left).
  bool Flip() const;
  engine::Vec2 Up() const;
  /// World left when mirrored, else world right.
  engine::Vec2 Right() const;
  bool AllRight() const;
  /// The squad is the player's (heroes).
  bool isHeroSide() const { return !baseCharInfos.empty() && baseCharInfos.front().isHero; }
  BaseCharacter* opponent() const { return _oppenent.get(); }
  const KnockOutSwitch& knockOutSwitch() const { return switch_; }

  // --- HP and KI: the only way they change -----------------------------------------------------
  int HP() const { return _hp; }
  void setHP(int value);
  float KI() const { return _ki; }
  void setKI(float value);

  // --- virtual operations, by name ---------------------------------------------------------------
  virtual int CheckHp(int value) { return value; }
  virtual void Reborn();
  virtual void InitFighter(const std::vector<std::shared_ptr<core::CharacterInfo>>& levelPowerInfo) {
    (void)levelPowerInfo;
  }
  /// Loads the squad records; the sides then build the fighter.
  virtual void InitFighter(const std::vector<int>& charIds, bool isHero);
  virtual void StartFight() {}
  virtual void PlayAnimation(const std::string& name);
  virtual void PlaySound(core::SoundIndex index);
  /// The defender's side of a hit: guard, counter, the reaction by hit type, shakes (both sides).
  virtual void OnGetHit(const core::HitData& hit, engine::Vec3 point);
  /// The attacker's side of a melee contact.
  virtual void hitOpponent(engine::Vec3 point);
  virtual void OnUpdateHP();
  virtual void OnDead();
  virtual void OnWin() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void AlertAI(StateID stateId) { (void)stateId; }
  virtual void AlertUltimateMove() {}
  virtual void SwitchChar(int slot);
  /// A tap on a team portrait (the portraits' action); the player's side gates it.
  virtual void OnSelectMember(int slot) { SwitchChar(slot); }
  virtual void RebornWithCharStart() {}
  virtual void RebornWithCharEnter() {}
  virtual void RebornWithCharComplete() {}
  /// HP loss of a hit, by the rules of the squad's side.
  virtual void OnGetDame(const core::HitData& hit, bool isBlock);

  // --- building ---------------------------------------------------------------------------------
  BaseCharInfo LoadCharInfo(int charId, bool isHero);
  void InitHub(bool isPlayer);
  /// Names the object, binds BODY, SPRITE and the per-fighter components, sizes the sprite.
  void MakeFighter(const std::string& namePrefix);
  /// Builds the state set (BuildStates), loads the power values and starts in a NullState.
  void MakeFSM();
  /// Power values of the active member; the sides add their HP and KI rules.
  virtual void LoadLevelPower();
  void LoadKillData();
  void LoadStateData();

  // --- the state machine ---------------------------------------------------------------------
  void ChangeState(BasicState* next);
  /// One frame: the state's step and transition check unless paused, then the knock-out switch.
  virtual void FrameStep();

  // --- hits ----------------------------------------------------------------------------------------
  const core::HitData* GetHitData(core::HitDataIndexName index) const;
  void SetHitDataIndex(core::HitDataIndexName index) { currentHitDataIndex = index; }
  void SetTraining(bool on) { trainingMode = on; }
  /// Would a counter answer this hit now: in the counter state, ready, the hit counterable and
  /// the fighter holding a COUNTER record to strike back with.
  bool CanCounter(const core::HitData& hit) const;

  // --- placing and facing ----------------------------------------------------------------------
  engine::Vec3 CalculatorSpawnPos(engine::Vec3 localOffset);
  void OnRightBody();
  /// Unit vector from this fighter to the opponent (zero when closer than 0.00001).
  engine::Vec3 GetOpDirection() const;
  /// On the ground the facing direction, in the air towards the opponent.
  engine::Vec3 GetAtkDirection() const;
  void UpdateFacingEnemy();
  void UpdateFacingEnemy(float x);
  void ForceFacingEnemy();
  void StopFacingEnemy();
  void RecoveryKI() { setKI(_ki + 5); }

  void onUpdate() override;
  std::string typeName() const override { return "BaseCharacter"; }
  /// Everything of this fighter that changes during a fight, in a fixed order.
  void hashInto(FightHasher& h) const;

 protected:
  /// Creates the state objects and fills `states`; the base makes NullStates only.
  virtual void BuildStates();
  /// The stand-in state set (stand_in_states.h), the same on both sides.
  void BuildStandInStates();
  /// What a side adds to the hash (its input, its AI); called at the end of hashInto.
  virtual void hashSide(FightHasher& h) const { (void)h; }
  /// Keeps a state object alive for the fighter's life and answers it.
  template <typename S, typename... Args>
  S* own(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S* raw = s.get();
    ownedStates_.push_back(std::move(s));
    return raw;
  }

 private:
  void startKnockOutSwitch(int slot);
  void stepKnockOutSwitch(double dt);
  void advanceKnockOutSwitch();
  void reactTo(const core::HitData& hit, engine::Vec3 point, HitReactionState* reaction, bool guardAndCounter,
               bool counterSpark);
  void showPortraits();

  bool _isDead = false;
  bool isStrongSkill_ = false;
  int _hp = 0;
  float _ki = 0;
  KnockOutSwitch switch_;
  NullState nullState_;
  std::vector<std::unique_ptr<BasicState>> ownedStates_;
};

}  // namespace battle
