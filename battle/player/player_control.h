#pragma once
// The player's fighter: a BaseCharacter fed each frame by its InputManager. It builds the hero
// squad, keeps the HUD's button locks, switches members on a portrait tap or the team-switch
// key, and runs the knock-out of its last member (the revive offer, or the lost battle).
//
// Its frame step (execution order frame_order::kPlayerFighter): nothing while paused; else the
// button locks, the team-switch key, the input, the state's step and its transition check.
#include <memory>
#include <vector>

#include "battle/fighter/base_character.h"
#include "battle/player/input_manager.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace battle {

class PlayerChargeEnergyState;

class PlayerControl : public BaseCharacter {
 public:
  PlayerControl();

  InputManager inputCtr;
  /// The active member may use its ultra.
  bool unlockUltra = false;
  PlayerChargeEnergyState* chargeEnergyState() const { return charge_; }

  void InitFighter(const std::vector<int>& charIds, bool isHero) override;
  using BaseCharacter::InitFighter;
  void LoadLevelPower() override;
  /// The next power level of the active member, when its tuning has one.
  void PowerUpLevel();
  void SwitchChar(int slot) override;
  /// A tap on a team portrait: only in the fighting phase (and, in the tutorial, once its
  /// lesson has opened the switch).
  void OnSelectMember(int slot) override;
  /// The team-switch key: a tap on the portrait of the next living member (nothing when there
  /// is none, or its portrait is not tappable now).
  void SelectNextMember();
  void StartFight() override;
  void OnWin() override;
  /// The last member is down: once, the revive offer or the lost battle.
  void OnDead() override;
  void OnPause() override;
  void OnResume() override;
  void RebornWithCharStart() override;
  void RebornWithCharEnter() override;
  void RebornWithCharComplete() override;
  void FrameStep() override;

  /// The HUD's locks of the ultra, beam, KI-blast and teleport buttons, from this frame's states.
  void UpdateLocks();
  const ButtonLocks& buttonLocks() const { return locks_; }
  /// The trail colour of the current hero's rank (white when the lookup fails).
  engine::Color rankColor() const;

  std::string typeName() const override { return "PlayerControl"; }

 protected:
  void BuildStates() override;
  void hashSide(FightHasher& h) const override;

 private:
  engine::Routine IEDead();
  ButtonLocks locks_;
  PlayerChargeEnergyState* charge_ = nullptr;
};

}  // namespace battle
