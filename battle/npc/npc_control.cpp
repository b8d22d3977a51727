/*
 * Runs the computer's fighter: its setup, its frame step and its knock-out. InitFighter() loads
 * the characters, makes sure there is an AIControl and builds the states; until it has finished,
 * FrameStep() does nothing. Each frame then runs the current state between two calls that advance
 * and apply the AI's pending change. A death passes from OnDead() to FinishDeath(), at once or
 * from a later FrameStep() while the opponent's strong skill is still playing.
 */
#include "battle/npc/npc_control.h"

#include "battle/ai/ai_control.h"
#include "battle/anim/ravenet_animator.h"
#include "battle/fight_hash.h"
#include "battle/frame_order.h"
#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "battle/npc/npc_states.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "shell/audio/audio_handle.h"

namespace battle {

namespace {
// Gives null when the table is not loaded or the id lies outside it, so callers keep the present
// skin. The negative test must come before the cast, which would turn -1 into a huge index.
const core::ConfigFighterRecord* fighterRow(int id) {
  const auto& table = core::ConfigDataManager::configFighterNPC;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}
}  // namespace

NpcControl::NpcControl() {
  setExecutionOrder(frame_order::kNpcFighter);
}

void NpcControl::InitFighter(const std::vector<int>& charIds, bool isHero) {
  // Tells SwitchChar(), called below, to skip LoadKillData() during setup.
  isIniting = true;
  BaseCharacter::InitFighter(charIds, isHero);
  auto* gm = core::GameManager::I();
  // In three-a-side fights the team members after the first begin with full ki; slot 0 is left as
  // it is.
  if (gm && gm->gameMode == core::GameMode::MODE_3VS3)
    for (size_t i = 1; i < baseCharInfos.size(); ++i) baseCharInfos[i].ki = baseCharInfos[i].maxKI;
  InitHub(false);
  trainingMode = gm && gm->gameMode == core::GameMode::TRANING;
  // Must be fetched before SwitchChar(0), which sets the skin through it.
  animator = getComponent<RavenetAnimator>();
  if (animator) animator->GetDataAsset(false);
  SwitchChar(0);
  aiControl = getComponent<AIControl>();
  if (!aiControl) {
    // The template should carry it; without one the fighter would stand still for the whole fight.
    engine::log::warning("[NpcControl] " + object().name() + " has no AIControl: one is added");
    aiControl = &object().addComponent<AIControl>();
  }
  aiControl->InitData();
  MakeFighter("NPC_");
  MakeFSM();
  // Copied before the shared flag is cleared on the next line, so the boost stays with this
  // fighter.
  isBoosterPower = gm && gm->BoostPower;
  if (gm) gm->BoostPower = false;  // the damage booster lasts one fight
  isBigBoss = gm && gm->gameMode == core::GameMode::VERSUS && core::MapSelection::LevelSelected == 14;
  bossState = 0;
  isIniting = false;
  // Set last, because FrameStep() uses it as the sign that the states and the AI exist.
  isInit = true;
}

// Loads the stats of the current power level and starts the fighter with zero ki and full health.
// The skin comes from the game manager's npc id here, while SwitchChar() takes it from the current
// character's id.
void NpcControl::LoadLevelPower() {
  if (levelPowerInfo.empty()) return;
  auto* gm = core::GameManager::I();
  if (animator && gm)
    if (const auto* row = fighterRow(gm->npc)) animator->ChangeSkin(row->skin_name, true);
  const core::CharacterInfo& data = currentPowerData();
  maxKI = data.getMaxKI_NPC();
  setKI(0);
  maxHP = data.getMaxHP_NPC();
  setHP(maxHP);
  def = data.def;
  LoadStateData();
}

void NpcControl::SwitchChar(int slot) {
  BaseCharacter::SwitchChar(slot);
  // The base class has already received the slot; an index outside the team only skips the kill
  // data and the skin.
  if (slot < 0 || static_cast<size_t>(slot) >= baseCharInfos.size()) return;
  if (!isIniting) LoadKillData();
  if (animator) {
    animator->GetDataAsset(false);
    if (const auto* row = fighterRow(currentCharInfo().charId)) animator->ChangeSkin(row->skin_name, true);
  }
}

void NpcControl::StartFight() {
  ChangeState(states.idleState);
}

void NpcControl::OnWin() {
  ChangeState(states.winState);
}

void NpcControl::OnDead() {
  // Further calls after the first do nothing, so one death cannot end the battle twice.
  if (isIEDead) return;
  isIEDead = true;
  // Stays set while the opponent's strong skill runs; FrameStep() then tries again on each
  // unpaused frame. With no opponent the death finishes at once.
  deathPending_ = true;
  // The player's strong skill plays to its end before the knock-out is told.
  if (const BaseCharacter* op = opponent(); !op || !op->isStrongSkill()) FinishDeath();
}

void NpcControl::FinishDeath() {
  // Cleared first so that FrameStep() does not finish the same death again.
  deathPending_ = false;
  auto* gm = core::GameManager::I();
  InGameGUI* gui = InGameGUI::current();
  // While a survival run continues, the opponent gets no OnWin() and the battle no BattleEnd(),
  // since the fight goes on with the next enemy. Both branches still end in the dead state and the
  // base class's OnDead().
  if (gm && gm->gameMode == core::GameMode::SURVIVAL && !gm->CheckEndSurvivalMode()) {
    // A survival run goes on: the HUD frames this knock-out and brings in the next enemy.
    if (gui) gui->ActShowNewEnemy();
  } else {
    if (BaseCharacter* op = opponent()) op->OnWin();
    if (InGameManager* battle = InGameManager::current()) battle->BattleEnd(true);
    if (gui) gui->ActEndFight(true);
  }
  ChangeState(states.deadState);
  BaseCharacter::OnDead();
}

void NpcControl::OnPause() {
  // Only the looping charge sound is held, to be taken up again by OnResume().
  if (audioHandle) audioHandle->PauseSound(core::SoundIndex::KI_CHARGE_LOOP);
}

void NpcControl::OnResume() {
  if (audioHandle) audioHandle->ResumeSound(core::SoundIndex::KI_CHARGE_LOOP);
}

void NpcControl::AlertAI(StateID stateId) {
  if (aiControl) aiControl->Alert(stateId);
}

void NpcControl::AlertUltimateMove() {
  if (aiControl) aiControl->AlertUltimateMove();
}

void NpcControl::RebornWithCharStart() {
  ChangeState(states.deadState);
}

// Only plays the landing animation. The fighter keeps the state set by RebornWithCharStart() until
// RebornWithCharComplete() makes it idle.
void NpcControl::RebornWithCharEnter() {
  PlayAnimation("Jump_Down_1");
}

void NpcControl::RebornWithCharComplete() {
  ChangeState(states.idleState);
}

void NpcControl::FrameStep() {
  if (!isInit) return;
  // The pause stops the fighter, not only the clock: no roll, no step, no pending change.
  if (const InGameManager* battle = InGameManager::current(); battle && battle->pause) return;
  // Comes after the pause check, so a knock-out that is waiting cannot finish while the game is
  // paused.
  if (deathPending_)
    if (const BaseCharacter* op = opponent(); !op || !op->isStrongSkill()) FinishDeath();
  // Given the frame's time only on unpaused frames, so a delayed AI change does not run down
  // during a pause.
  if (aiControl) aiControl->UpdatePendingChange(engine().time().deltaTime);
  // Needs a current state. The pointer is read again on the next line, so if this call switches
  // states, the new one is asked for its successor.
  currentState->ExcuseState();
  currentState->CheckNextState();
  if (aiControl) {
    // Alert data is reset only after the state has run and chosen its successor, and the pending
    // change is applied last.
    aiControl->ResetAlertData();
    aiControl->ApplyPendingChange();
  }
}

// Creates each state once and stores it twice: in the typed NPC members and in the states set that
// ChangeState() calls here draw from. A new state has to be added to both, and to the list in
// StateSlot().
void NpcControl::BuildStates() {
  idleState = own<NPCIdleState>(*this);
  moveState = own<NPCMoveState>(*this);
  atkComboState = {};
  // Each combo step is its own object and knows its index, 0 to 3.
  for (int i = 0; i < 4; ++i) atkComboState[static_cast<size_t>(i)] = own<NPCAtkComboState>(*this, i);
  dashState = own<NPCDashState>(*this);
  blockState = own<NPCBlockState>(*this);
  counterState = own<NPCCounterState>(*this);
  chargeEnergyState = own<NPCChargeEnergyState>(*this);
  normalMoveState = own<NPCNormalMoveState>(*this);
  // The ultimate and ultra moves share one class and differ only by the id passed in; the two hit
  // states below differ by a flag in the same way.
  ultimateMoveState = own<NPCSkillMoveState>(*this, StateID::UltimateMoveStateID);
  ultraMoveState = own<NPCSkillMoveState>(*this, StateID::UlTraMoveStateID);
  superMoveState = own<NPCSuperMoveState>(*this);
  hitNormalState = own<NPCHitState>(*this, false);
  hitHardState = own<NPCHitState>(*this, true);
  deadState = own<NPCDeadState>(*this);
  winState = own<NPCWinState>(*this);

  states = {};
  states.idleState = idleState;
  states.moveState = moveState;
  for (size_t i = 0; i < atkComboState.size(); ++i) states.atkComboState[i] = atkComboState[i];
  states.dashState = dashState;
  states.blockState = blockState;
  states.counterState = counterState;
  states.chargeEnergyState = chargeEnergyState;
  states.normalMoveState = normalMoveState;
  states.ultimateMoveState = ultimateMoveState;
  states.ultraMoveState = ultraMoveState;
  states.superMoveState = superMoveState;
  states.hitNormalState = hitNormalState;
  states.hitHardState = hitHardState;
  states.deadState = deadState;
  states.winState = winState;
}

// Turns a state pointer into its position in a fixed list, a number that does not depend on memory
// addresses. Idle is 0, the third combo step is 4 and the win state is 17. Reordering the list
// changes these numbers.
int NpcControl::StateSlot(const BasicState* state) const {
  // Checked first, since a null argument would otherwise match any entry that is still unset.
  if (!state) return -1;
  const BasicState* order[] = {states.idleState,         states.moveState,        states.atkComboState[0],
                               states.atkComboState[1],  states.atkComboState[2], states.atkComboState[3],
                               states.dashState,         states.blockState,       states.counterState,
                               states.chargeEnergyState, states.normalMoveState,  states.ultimateMoveState,
                               states.ultraMoveState,    states.superMoveState,   states.hitNormalState,
                               states.hitHardState,      states.deadState,        states.winState};
  for (size_t i = 0; i < std::size(order); ++i)
    if (order[i] == state) return static_cast<int>(i);
  return -1;
}

void NpcControl::hashSide(FightHasher& h) const {
  h.add(deathPending_);
  h.add(bossState);
  // Whether an AI exists is hashed as well, so its absence leaves a mark of its own before the
  // AI's data would follow.
  h.add(aiControl != nullptr);
  if (aiControl) aiControl->hashInto(h);
}

}  // namespace battle
