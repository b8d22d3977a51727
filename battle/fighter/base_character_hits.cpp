// The two sides of a hit: the attacker's contact handling, the defender's reaction by hit type
// and by its own state (guard, counter, hit reactions), and the HP each side loses.
#include "battle/camera/camera_fx_handle.h"
#include "battle/fighter/base_character.h"
#include "battle/fighter/damage.h"
#include "battle/fx/fighter_effects.h"
#include "battle/in_game_manager.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/haptics/haptics.h"
#include "engine/log.h"

namespace battle {

using core::HitDataIndexName;
using core::HitType;

// An empty levelPowerInfo gives null before currentPowerData() is reached, so callers test the
// result before using it.
const core::HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
  if (levelPowerInfo.empty()) return nullptr;
  return currentPowerData().FindHitData(index);
}

// reactTo tests the same conditions before striking back at Normal and Hard hits, so a change to
// one has to be made in the other. hitOpponent asks here first because the attacker's effects are
// played before the defender reacts.
bool BaseCharacter::CanCounter(const core::HitData& hit) const {
  return canCounterAtk && stateID() == StateID::CounterStateID && hit.canCounter &&
         GetHitData(HitDataIndexName::COUNTER) != nullptr;
}

// Runs on the attacker. It settles its own side first, from the opponent's state as it was at
// contact, and only then calls the opponent's OnGetHit, which may change that state.
void BaseCharacter::hitOpponent(engine::Vec3 point) {
  BaseCharacter* op = opponent();
  if (!op) return;
  // A super move does not connect with an opponent who is in an attack combo: no effect, no
  // reaction and no HP lost.
  if (stateID() == StateID::SuperMoveStateID && op->stateID() == StateID::AtkComboStateID) return;
  if (currentHitDataIndex == HitDataIndexName::NONE) return;
  const core::HitData* hit = GetHitData(currentHitDataIndex);
  if (!hit) {
    engine::log::error("[BaseCharacter] " + object().name() + " has no hit data " +
                       std::string(core::EnumName(currentHitDataIndex)) + " (" +
                       std::to_string(static_cast<int>(currentHitDataIndex)) + ")");
    return;
  }
  const bool inCombo = stateID() == StateID::AtkComboStateID;
  if (op->CanCounter(*hit)) {
    // The counter answers: no effect and no record for the attacker.
  } else if (op->stateID() == StateID::BlockStateID && !hit->canBreakBlock) {
    // The combo state tells the outcomes apart by these flags: (false, true) here, (true, false)
    // for a landed hit. inCombo was read before the reload, so the test below still refers to the
    // state the hit began in.
    AtkReloadParam guarded(false, true);
    currentState->ReloadState(&guarded);
    if (inCombo) {
      if (effectSpam) effectSpam->SpawnBlockFX(op->transform().position(), op->Right());
      PlaySound(core::SoundIndex::HIT_3);
    }
  } else {
    // The effect starts at the contact point and is shifted by ten times GetOpDirection().
    if (!hit->hitFx.empty() && effectSpam) {
      const engine::Vec3 dir = GetOpDirection();
      if (engine::SceneObject* fx = effectSpam->SpawnPrefab(hit->hitFx))
        fx->transform().setPosition(point + dir * 10);
    }
    PlaySound(hit->hitSound);
    if (inCombo) {
      AtkReloadParam landed(true, false);
      currentState->ReloadState(&landed);
    }
  }
  // This reload comes on top of any made above, and applies whether the push was countered,
  // guarded or landed.
  if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH) currentState->ReloadState(nullptr);
  // Records live as long as their member, whatever a switch does meanwhile: no copy needed.
  op->OnGetHit(*hit, point);
}

// Runs on the defender, called by the attacker's hitOpponent or, for a counter, by the other
// fighter's reactTo. The hit type picks the reaction state and whether guard and counter are
// considered at all.
void BaseCharacter::OnGetHit(const core::HitData& hit, engine::Vec3 point) {
  switch (hit.hitType) {
    case HitType::Normal:
      reactTo(hit, point, states.hitNormalState, true, true);
      break;
    case HitType::Hard:
      reactTo(hit, point, states.hitHardState, true, false);
      break;
    // A Broken hit ignores guard and counter: it costs full damage even in the block state, then
    // plays the normal reaction.
    case HitType::Broken:
      reactTo(hit, point, states.hitNormalState, false, false);
      break;
  }
  // reactTo has already returned here whatever its outcome, so guarded and countered hits with a
  // direction shake the camera too.
  if (hit.hitDirection != core::HitDirection::None) {
    if (auto* camera = CameraFxHandle::current()) {
      if (hit.hitType == HitType::Hard)
        camera->ShakeNormal();
      else
        camera->ShakeShort();
    }
    // Only a hit received on the hero's side vibrates the device, and only with the setting on.
    if (isHeroSide())
      if (auto* data = core::DataManager::I(); data && data->isVibrateOn())
        engine::Haptics::of(engine()).mediumImpact();
  }
}

// Ends in one of three ways: guarded with reduced damage, answered by a counter with no damage to
// this fighter, or taken in full with a reaction state.
void BaseCharacter::reactTo(const core::HitData& hit, engine::Vec3 point, HitReactionState* reaction,
                            bool guardAndCounter, bool counterSpark) {
  if (guardAndCounter) {
    if (stateID() == StateID::BlockStateID) {
      OnGetDame(hit, true);
      currentState->ReloadState(nullptr);
      return;
    }
    if (canCounterAtk && stateID() == StateID::CounterStateID && hit.canCounter) {
      if (const core::HitData* counter = GetHitData(HitDataIndexName::COUNTER)) {
        const core::HitData& c = *counter;
        // The roles swap: the opponent receives this fighter's COUNTER record through the same
        // path, with a zero contact point. This fighter returns without calling OnGetDame for the
        // incoming hit.
        if (BaseCharacter* op = opponent()) op->OnGetHit(c, {});
        currentState->ReloadState(nullptr);
        if (counterSpark && !c.hitFx.empty() && effectSpam)
          if (engine::SceneObject* fx = effectSpam->SpawnPrefab(c.hitFx))
            fx->transform().setPosition(point + GetOpDirection());
        return;
      }
      // Without a record to strike back with, the hit lands as if there were no counter.
      engine::log::error("[BaseCharacter] " + object().name() +
                         " has no COUNTER hit data: the counter cannot answer");
    }
  }
  // The HP loss comes before the null test, so a fighter without a reaction state still pays for
  // the hit.
  OnGetDame(hit, false);
  if (!reaction) return;
  // The record is set before the state is entered or reloaded, so both paths start with the new
  // hit. A repeat hit in the same reaction restarts it instead of changing state.
  reaction->hitData = hit;
  if (currentState == reaction)
    reaction->ReloadState(nullptr);
  else
    ChangeState(reaction);
}

void BaseCharacter::OnGetDame(const core::HitData& hit, bool isBlock) {
  if (isBlock && effectSpam) effectSpam->SpawnBlockFX(transform().position(), Right());
  const InGameManager* battle = InGameManager::current();
  auto* gm = core::GameManager::I();
  damage::Context c;
  c.isBlock = isBlock;
  c.training = trainingMode;
  // With no current battle this is false, and playerLoss then returns 0.
  c.fighting = battle && battle->isFighting;
  c.tutorial = core::TutorialState::isTutorial;
  c.hp = HP();
  c.maxHP = maxHP;
  c.boosterPower = isBoosterPower;
  if (const auto& talents = core::ConfigDataManager::configTalentData)
    c.dmgBoosterTalent = talents->GetTalentValue(core::ETalent::DMG_BOOSTER);
  c.rankPlayerTest = gm ? gm->rankPlayerTest : 0;
  c.playerLevel = battle ? battle->playerLevel() : 0;
  c.playerHeroId = gm ? gm->player() : 0;
  // The side is the defender's: playerLoss when the hero is struck, npcLoss when the computer's
  // fighter is.
  const int loss = isHeroSide() ? damage::playerLoss(hit, c) : damage::npcLoss(hit, c);
  // The player's side takes nothing at all in the cases without damage; the NPC's training rule
  // may come to 0 and still counts as a hit.
  if (isHeroSide() && loss == 0) return;
  setHP(HP() - loss);
}

}  // namespace battle
