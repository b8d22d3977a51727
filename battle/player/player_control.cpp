/*
 * Runs the human side's fighter: it builds the states, loads each member's stats, handles team
 * switches and defeat, and drives the frame. FrameStep sets the order that the rest depends on:
 * locks first, then input filtered by those locks, then the team switch, then the current state.
 * InitFighter must have built the states before a frame can run. Defeat goes through a routine
 * that either ends the battle or offers a revival, with the battle's RebornCounter limiting the
 * offers.
 */
#include "battle/player/player_control.h"

#include "battle/anim/ravenet_animator.h"
#include "battle/fight_hash.h"
#include "battle/fighter/move_controller.h"
#include "battle/frame_order.h"
#include "battle/fx/fighter_effects.h"
#include "battle/hud/hub.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/input_note.h"
#include "battle/in_game_manager.h"
#include "battle/player/input_sources.h"
#include "battle/player/player_states.h"
#include "battle/tutorial/tutorial_scene.h"
#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_handle.h"
#include "shell/ui/view_manager.h"

namespace battle {

namespace {
// The id is used directly as the row's index. A missing table or an id out of range gives null,
// which callers must check; the negative test comes before the cast, which would turn -1 into a
// huge index.
const core::HeroDataRecord* heroRow(int id) {
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

// A multiplier for max HP, not an amount: the base is 1.3 and the talent adds to it, so a talent
// value of 0.2 gives about 1.5 times the HP.
float hpBooster() {
  const auto& talents = core::ConfigDataManager::configTalentData;
  return (talents ? talents->GetTalentValue(core::ETalent::HP_BOOSTER) : 0.0f) + 1.3f;
}

// A state that was not built counts as one that cannot be entered, so its button shows as locked
// instead of crashing.
bool enterable(BasicState* s) {
  return s && s->CanEnterState();
}
}  // namespace

PlayerControl::PlayerControl() {
  setExecutionOrder(frame_order::kPlayerFighter);
}

// ------------------------------------------------------------------------------- building

void PlayerControl::InitFighter(const std::vector<int>& charIds, bool isHero) {
  // Tells SwitchChar that this is the first selection, for which it skips LoadKillData.
  isIniting = true;
  BaseCharacter::InitFighter(charIds, isHero);
  auto* gm = core::GameManager::I();
  trainingMode = gm && gm->gameMode == core::GameMode::TRANING;
  InitHub(true);
  animator = getComponent<RavenetAnimator>();
  if (animator) animator->GetDataAsset(true);
  // A source set beforehand, such as a bot or recorded frames, is kept; the live controls are only
  // the default.
  if (!inputCtr.source()) inputCtr.setSource(std::make_shared<ControlsInput>());
  SwitchChar(0);
  MakeFighter("Player_");
  MakeFSM();
  isIniting = false;
}

void PlayerControl::BuildStates() {
  states = {};
  states.idleState = own<PlayerIdleState>(*this);
  states.moveState = own<PlayerMoveState>(*this);
  // Four separate objects, one per hit of the combo. BotInput tells the hits apart by the address
  // of the current state, so they must not be merged into one.
  for (int i = 0; i < 4; ++i)
    states.atkComboState[static_cast<size_t>(i)] = own<PlayerAtkComboState>(*this, i);
  states.dashState = own<PlayerDashState>(*this);
  states.blockState = own<PlayerBlockState>(*this);
  states.counterState = own<PlayerCounterState>(*this);
  // Kept a second time under its concrete type, since the states table is shared with the base
  // class.
  charge_ = own<PlayerChargeEnergyState>(*this);
  states.chargeEnergyState = charge_;
  states.normalMoveState = own<PlayerNormalMoveState>(*this);
  states.ultimateMoveState = own<PlayerSkillMoveState>(*this, StateID::UltimateMoveStateID);
  states.ultraMoveState = own<PlayerSkillMoveState>(*this, StateID::UlTraMoveStateID);
  states.superMoveState = own<PlayerSuperMoveState>(*this);
  states.hitNormalState = own<PlayerHitState>(*this, false);
  states.hitHardState = own<PlayerHitState>(*this, true);
  states.deadState = own<PlayerDeadState>(*this);
  states.winState = own<PlayerWinState>(*this);
}

void PlayerControl::LoadLevelPower() {
  if (levelPowerInfo.empty()) return;
  auto* gm = core::GameManager::I();
  const core::CharacterInfo& data = currentPowerData();
  maxKI = data.getMaxKI();
  // A fight starts with half the energy, so a maximum of 200 gives 100; the booster or training
  // mode fills it.
  setKI((gm && gm->BoostKi) || trainingMode ? maxKI : maxKI * 0.5f);
  maxHP =
      static_cast<int>((gm && gm->BoostHp ? hpBooster() : 1.0f) * static_cast<float>(data.getMaxHP(Level)));
  setHP(maxHP);
  // Survival carries HP over from the previous fight, replacing the full bar set just above. A
  // stored value below 1 means nothing was carried, and the bar stays full.
  if (gm && gm->gameMode == core::GameMode::SURVIVAL && gm->currentHP >= 1)
    setHP(gm->BoostHp ? gm->currentHP * 2 : gm->currentHP);
  def = data.def;
  LoadStateData();
  if (gm) gm->BoostKi = gm->BoostHp = false;  // a booster lasts one fight
}

void PlayerControl::PowerUpLevel() {
  if (levelPowerInfo.empty()) return;
  // At the top level nothing is reloaded: with three levels, index 2 stays 2 and the stats are
  // left alone.
  if (static_cast<size_t>(currentPowerLevel + 1) >= levelPowerInfo.size()) {
    currentPowerLevel = static_cast<int>(levelPowerInfo.size()) - 1;
    return;
  }
  ++currentPowerLevel;
  auto* gm = core::GameManager::I();
  const float boost = gm && gm->BoostHp ? 1.5f : 1.0f;
  maxKI = currentPowerData().getMaxKI();
  // Must come before setHP, which works from the new maximum. Without a booster, 700 of 1000 HP
  // going to a maximum of 1200 gives 1200 + 700 - 1000 = 900, still 300 short.
  maxHP = static_cast<int>(boost * static_cast<float>(currentPowerData().getMaxHP(Level)));
  // The HP already lost stays lost.
  setHP(static_cast<int>(static_cast<float>(maxHP + HP()) -
                         boost * static_cast<float>(previousPowerData().getMaxHP(Level))));
  def = currentPowerData().def;
  LoadStateData();
  if (audioHandle) {
    std::vector<shell::SoundData> sounds;
    for (const auto& entry : currentPowerData().soundData)
      sounds.push_back(shell::readSoundData(entry, engine::AudioSystem::of(engine())));
    audioHandle->LoadAudio(sounds);
  }
}

// --------------------------------------------------------------------------- team switch

void PlayerControl::SwitchChar(int slot) {
  BaseCharacter::SwitchChar(slot);
  // The base class has already handled the slot by now; this stops an invalid one before the
  // member's data is looked up.
  if (slot < 0 || static_cast<size_t>(slot) >= baseCharInfos.size()) return;
  if (!isIniting) LoadKillData();
  const BaseCharInfo& member = currentCharInfo();
  if (animator) {
    animator->GetDataAsset(true);
    // With no table row for the hero the skin is left as it is.
    if (const auto* hero = heroRow(member.charId)) animator->ChangeSkin(hero->getSkin(), true);
  }
  // The battle:: prefix is needed: inside the class the plain name means the field being assigned,
  // which hides the free function.
  unlockUltra = battle::unlockUltra(member.charId, Level);
  if (auto* note = InputNote::current()) note->SetIconSkill();
  if (core::TutorialState::isTutorial) TutorialScene::isChangeHero = true;
}

void PlayerControl::OnSelectMember(int slot) {
  const InGameManager* battle = InGameManager::current();
  // Outside the fighting phase (intro, knock-out switch, end) a tap switches nobody.
  if (!battle || !battle->isFighting || battle->pause || isDead() || isSwitchWenDead) return;
  // In the tutorial a tap counts only once the lesson has opened hero switching. Without a lesson
  // scene it goes through.
  if (core::TutorialState::isTutorial)
    if (const TutorialScene* lessons = TutorialScene::current(); lessons && !lessons->objChangeHero.active())
      return;
  SwitchChar(slot);
}

void PlayerControl::SelectNextMember() {
  const int n = static_cast<int>(baseCharInfos.size());
  if (n < 2 || !hub) return;
  // Walks round the team from the next slot and stops short of the current one: in a team of three
  // with slot 2 active it tries 0, then 1.
  for (int k = 1; k < n; ++k) {
    const int slot = (currentChar + k) % n;
    if (baseCharInfos[static_cast<size_t>(slot)].hp <= 0) continue;
    // The key is a tap on that portrait: it works exactly when the portrait takes taps.
    for (CharHub* portrait : hub->charHubs)
      if (portrait && portrait->charSlot == slot && portrait->canSelect() && portrait->btnSelect)
        portrait->btnSelect->click();
    // Ends at the first living member even if its portrait refused the tap, so the key does not
    // skip ahead to someone further on.
    return;
  }
}

// ----------------------------------------------------------------------------- the fight

void PlayerControl::StartFight() {
  ChangeState(states.idleState);
  if (effectSpam && bodyTrans)
    if (const auto* box = bodyTrans->getComponent<engine::BoxCollider>())
      effectSpam->SetBodySize({box->size().x, box->size().y, 0});
}

void PlayerControl::OnWin() {
  ChangeState(states.winState);
}

void PlayerControl::OnDead() {
  // Repeated reports of the same death are dropped here. Otherwise each would start its own
  // routine, and the fall would be counted and the offer shown more than once.
  if (isIEDead) return;
  isIEDead = true;
  startRoutine(IEDead());
}

engine::Routine PlayerControl::IEDead() {
  // Looks the opponent up anew on each check, so no pointer to it is held across the wait. The
  // outcome is put off until the opponent's strong skill has ended.
  auto strongSkillRuns = [this] {
    const BaseCharacter* op = opponent();
    return op && op->isStrongSkill();
  };
  if (strongSkillRuns()) co_await engine::wait::whileTrue(strongSkillRuns);
  InGameManager* battle = InGameManager::current();
  auto* gm = core::GameManager::I();
  const bool pvp = gm && gm->gameMode == core::GameMode::PVP;
  // The null test has to come first, as RebornCounter is read through battle. Past this block
  // battle is known to exist, so the last line can use it unchecked.
  if (!battle || battle->RebornCounter >= InGameManager::sMaxReborn || pvp) {
    if (battle) battle->BattleEnd(false);
    if (auto* gui = InGameGUI::current()) gui->ActEndFight(false);
    if (BaseCharacter* op = opponent()) op->OnWin();
    ChangeState(states.deadState);
    BaseCharacter::OnDead();
    co_return;
  }
  shell::ViewManager::I()->ShowRevive();
  ChangeState(states.deadState);
  // The qualified call reaches the base version. A plain OnDead() would come back to the override
  // above and return at once, because isIEDead is set.
  BaseCharacter::OnDead();
  // Counts offers made, not revivals accepted: a declined offer uses one up too.
  battle->RebornCounter += 1;
}

void PlayerControl::OnPause() {
  if (audioHandle) audioHandle->PauseSound(core::SoundIndex::KI_CHARGE_LOOP);
}

void PlayerControl::OnResume() {
  if (audioHandle) audioHandle->ResumeSound(core::SoundIndex::KI_CHARGE_LOOP);
}

// The three RebornWithChar steps go in order: the dead state at the start, the landing animation
// on entry, and idle on completion.
void PlayerControl::RebornWithCharStart() {
  ChangeState(states.deadState);
}
void PlayerControl::RebornWithCharEnter() {
  PlayAnimation("Jump_Down_1");
}
void PlayerControl::RebornWithCharComplete() {
  ChangeState(states.idleState);
}

void PlayerControl::FrameStep() {
  if (_isPause) return inputCtr.Clear();  // paused: nothing read, nothing kept
  // Must run before UpdateInput, which reads these locks to refuse presses; the other way round a
  // press would be judged by the previous frame's energy and state.
  UpdateLocks();
  inputCtr.UpdateInput(*this);
  if (inputCtr.switchNext) SelectNextMember();
  currentState->ExcuseState();
  // currentState is read again here, so if ExcuseState changed the state, the new one is asked.
  currentState->CheckNextState();
}

void PlayerControl::UpdateLocks() {
  const bool airborne = moveHandler && moveHandler->isJump();
  // Ultra and surge are also locked in the air, while KI and teleport below depend only on whether
  // their state can be entered.
  locks_.ultra = !(enterable(states.ultraMoveState) && unlockUltra && !airborne);
  locks_.surge = !(enterable(states.ultimateMoveState) && !airborne);
  locks_.ki = !enterable(states.normalMoveState);
  locks_.teleport = !enterable(states.dashState);
  InputNote* note = InputNote::current();
  // The locks are stored before this return, so input is gated the same way when there is no HUD
  // to show them.
  if (!note) return;
  if (note->lockUltra) note->lockUltra->setEnable(locks_.ultra);
  if (note->lockSurge) note->lockSurge->setEnable(locks_.surge);
  if (note->lockKi) note->lockKi->setEnable(locks_.ki);
  if (note->lockFlash) note->lockFlash->setEnable(locks_.teleport);
}

engine::Color PlayerControl::rankColor() const {
  auto* gm = core::GameManager::I();
  if (!gm) return engine::Color::white();
  const auto* hero = heroRow(gm->player());
  if (!hero) return engine::Color::white();
  const auto rank = static_cast<size_t>(hero->getRank());
  // The cast to an unsigned type makes a negative rank huge, so this one comparison covers both
  // ends of the range; anything outside falls back to white.
  return rank < gm->color_Rank.size() ? gm->color_Rank[rank] : engine::Color::white();
}

// Adds what the player has beyond the base fighter. Any new field that affects how input is
// accepted belongs here too, or two diverging fights could still hash alike.
void PlayerControl::hashSide(FightHasher& h) const {
  inputCtr.hashInto(h);
  h.add(unlockUltra);
  h.add(locks_.ultra);
  h.add(locks_.surge);
  h.add(locks_.ki);
  h.add(locks_.teleport);
}

}  // namespace battle
