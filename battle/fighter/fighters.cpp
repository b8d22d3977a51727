#include "battle/fighter/fighters.h"

#include "battle/anim/ravenet_animator.h"
#include "battle/frame_order.h"
#include "battle/hud/input_note.h"
#include "battle/states/stand_in_states.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/log.h"

namespace battle {

void BaseCharacter::BuildStandInStates() {
  states = {};
  states.idleState = own<StandInIdleState>(*this);
  states.moveState = own<StandInMoveState>(*this);
  for (int i = 0; i < 4; ++i)
    states.atkComboState[static_cast<size_t>(i)] = own<StandInAtkComboState>(*this, i);
  states.blockState = own<StandInBlockState>(*this);
  states.counterState = own<StandInCounterState>(*this);
  states.hitNormalState = own<StandInHitState>(*this, false);
  states.hitHardState = own<StandInHitState>(*this, true);
  states.deadState = own<StandInDeadState>(*this);
  states.winState = own<StandInWinState>(*this);
}

namespace {
const core::HeroDataRecord* heroRow(int id) {
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

float hpBooster() {
  const auto& talents = core::ConfigDataManager::configTalentData;
  return (talents ? talents->GetTalentValue(core::ETalent::HP_BOOSTER) : 0.0f) + 1.3f;
}
}  // namespace

// ---------------------------------------------------------------------------- PlayerControl

void StandInFighter::OnDead() {
  if (isIEDead) return;
  isIEDead = true;
  ChangeState(states.deadState);
  BaseCharacter::OnDead();
}

PlayerControl::PlayerControl() {
  setExecutionOrder(frame_order::kPlayerFighter);
}

void PlayerControl::InitFighter(const std::vector<int>& charIds, bool isHero) {
  isIniting = true;
  BaseCharacter::InitFighter(charIds, isHero);
  auto* gm = core::GameManager::I();
  trainingMode = gm && gm->gameMode == core::GameMode::TRANING;
  InitHub(true);
  animator = getComponent<RavenetAnimator>();
  if (animator) animator->GetDataAsset(true);
  SwitchChar(0);
  MakeFighter("Player_");
  MakeFSM();
  isIniting = false;
}

void PlayerControl::LoadLevelPower() {
  if (levelPowerInfo.empty()) return;
  auto* gm = core::GameManager::I();
  const core::CharacterInfo& data = currentPowerData();
  maxKI = data.getMaxKI();
  setKI((gm && gm->BoostKi) || trainingMode ? maxKI : maxKI * 0.5f);
  maxHP =
      static_cast<int>((gm && gm->BoostHp ? hpBooster() : 1.0f) * static_cast<float>(data.getMaxHP(Level)));
  setHP(maxHP);
  if (gm && gm->gameMode == core::GameMode::SURVIVAL && gm->currentHP >= 1)
    setHP(gm->BoostHp ? gm->currentHP * 2 : gm->currentHP);
  def = data.def;
  LoadStateData();
  if (gm) gm->BoostKi = gm->BoostHp = false;  // a booster lasts one fight
}

void PlayerControl::SwitchChar(int slot) {
  BaseCharacter::SwitchChar(slot);
  if (slot < 0 || static_cast<size_t>(slot) >= baseCharInfos.size()) return;
  if (!isIniting) LoadKillData();
  const BaseCharInfo& member = currentCharInfo();
  if (animator) {
    animator->GetDataAsset(true);
    if (const auto* hero = heroRow(member.charId)) animator->ChangeSkin(hero->getSkin(), true);
  }
  unlockUltra = battle::unlockUltra(member.charId, Level);
  if (auto* note = InputNote::current()) note->SetIconSkill();
}

}  // namespace battle
