/*
 * Runs a fighter's squad, its state machine and the sequence that replaces a knocked-out member.
 * InitFighter builds the squad records, SwitchChar copies one of them into the live fields, and
 * setHP and setKI write each accepted change back to that record and to the panel. When setHP
 * finds the active member down, it starts a switch to a living member or, with none left, marks
 * the fighter dead. onUpdate then steps the current state first and the switch phases second.
 */
#include "battle/fighter/base_character.h"

#include <algorithm>
#include <cmath>

#include "battle/anim/ravenet_animator.h"
#include "battle/fight_hash.h"
#include "battle/fighter/move_controller.h"
#include "battle/frame_order.h"
#include "battle/fx/fighter_effects.h"
#include "battle/hud/hub.h"
#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "core/util/game_config.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "shell/audio/audio_handle.h"

namespace battle {

BaseCharacter::BaseCharacter() {
  // nullState_ is a member object, so currentState is valid from construction on, and ChangeState
  // and FrameStep can call it without a null check.
  currentState = &nullState_;
  setExecutionOrder(frame_order::kPlayerFighter);
}

BaseCharacter::~BaseCharacter() = default;

// Needs a non-empty levelPowerInfo, as the index is not checked; callers here test for an empty
// list first.
const core::CharacterInfo& BaseCharacter::currentPowerData() const {
  return *levelPowerInfo[static_cast<size_t>(currentPowerLevel)];
}

// Valid only from power level 1 upwards, since level 0 has no predecessor in the list.
const core::CharacterInfo& BaseCharacter::previousPowerData() const {
  return *levelPowerInfo[static_cast<size_t>(currentPowerLevel - 1)];
}

// Facing is read from the sign of BODY's x scale, which the facing methods set to 1 or -1. Without
// a BODY the fighter counts as facing right.
bool BaseCharacter::Flip() const {
  return bodyTrans && bodyTrans->transform().localScale().x < 0;
}

engine::Vec2 BaseCharacter::Up() const {
  return bodyTrans ? bodyTrans->transform().up() : engine::Vec2{0, 1};
}

engine::Vec2 BaseCharacter::Right() const {
  return Flip() ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
}

// An empty squad also answers true, because all_of holds on an empty range.
bool BaseCharacter::AllRight() const {
  return std::all_of(baseCharInfos.begin(), baseCharInfos.end(),
                     [](const BaseCharInfo& m) { return m.hp >= 1; });
}

// ------------------------------------------------------------------------------ HP and KI

void BaseCharacter::setHP(int value) {
  // While a knock-out switch runs the downed member takes nothing more: a beam still ticking on it
  // must not count hits or start a second switch.
  if (isSwitchWenDead && value <= _hp) return;
  // Compares the raw value, before CheckHp can adjust it, so a blow is shown as a hit even if
  // CheckHp then keeps the HP up.
  if (value < _hp && hub) hub->ShowHit();
  _hp = CheckHp(value);
  // The record must be updated before the search below, which would otherwise still see the downed
  // member as living and could pick it.
  if (!baseCharInfos.empty()) currentCharInfo().hp = _hp;
  if (_hp <= 0) {
    if (hub) hub->SetHp(0);
    // The lowest slot with HP left comes in: with 0, 0 and 40 HP in the squad that is slot 2.
    // OnDead is reached only when nobody is left.
    for (size_t i = 0; i < baseCharInfos.size(); ++i)
      if (baseCharInfos[i].hp > 0) return startKnockOutSwitch(static_cast<int>(i));
    OnDead();
    return;
  }
  OnUpdateHP();
}

// The value is stored as given, with no clamp to the range from 0 to maxKI, so any limit has to be
// applied before the call.
void BaseCharacter::setKI(float value) {
  _ki = value;
  if (!baseCharInfos.empty()) currentCharInfo().ki = value;
  if (hub) hub->SetKi(value, maxKI);
}

void BaseCharacter::OnUpdateHP() {
  // The bar takes HP as a share of the maximum, so 150 of 600 gives 0.25. A maxHP of 0 gives 0
  // instead of a division by zero.
  if (hub) hub->SetHp(maxHP > 0 ? static_cast<float>(_hp) / static_cast<float>(maxHP) : 0.0f);
}

void BaseCharacter::OnDead() {
  _isDead = true;
  if (hub) hub->SetHp(0);
}

// ------------------------------------------------------------------------ knock-out switch

void BaseCharacter::startKnockOutSwitch(int slot) {
  // Set first, since setHP reads it to ignore further damage. The fight flag and the GUI stay off
  // until the Completing phase ends, where advanceKnockOutSwitch restores both.
  isSwitchWenDead = true;
  if (auto* battle = InGameManager::current()) battle->isFighting = false;
  if (auto* gui = InGameGUI::current()) gui->OnHideUI();
  switch_ = {KnockOutSwitch::Phase::WaitStrongSkill, slot, 0};
  advanceKnockOutSwitch();  // with no strong skill running the switch begins in this frame
}

void BaseCharacter::stepKnockOutSwitch(double dt) {
  if (switch_.phase == KnockOutSwitch::Phase::None) return;
  // The wait for the opponent's strong skill has no time limit, so only the timed phases count
  // seconds.
  if (switch_.phase != KnockOutSwitch::Phase::WaitStrongSkill) switch_.elapsed += dt;
  advanceKnockOutSwitch();
}

// Moves on by at most one phase per call. WaitStrongSkill lasts as long as the opponent's strong
// skill, Entering 1.0 s until the new member is swapped in, and Completing another 0.4 s until the
// fight resumes. Each transition sets elapsed back to 0, so time past a limit is not carried over.
void BaseCharacter::advanceKnockOutSwitch() {
  constexpr double kEpsilon = 1e-9;  // sixty frames of 1/60 s make one second
  using Phase = KnockOutSwitch::Phase;
  if (switch_.phase == Phase::WaitStrongSkill) {
    if (const BaseCharacter* op = opponent(); op && op->isStrongSkill()) return;
    RebornWithCharStart();
    switch_.phase = Phase::Entering;
    switch_.elapsed = 0;
    return;
  }
  if (switch_.phase == Phase::Entering && switch_.elapsed + kEpsilon >= KnockOutSwitch::kEnterSeconds) {
    // The swap comes before the hook, so RebornWithCharEnter already finds the new member's HP, KI
    // and tuning in the live fields.
    SwitchChar(switch_.slot);
    RebornWithCharEnter();
    switch_.phase = Phase::Completing;
    switch_.elapsed = 0;
    return;
  }
  if (switch_.phase == Phase::Completing && switch_.elapsed + kEpsilon >= KnockOutSwitch::kCompleteSeconds) {
    // Reset before the calls below, so code reached from them sees no phase in progress.
    // isSwitchWenDead drops last and keeps setHP's guard up until the fight is running again.
    switch_ = {};
    RebornWithCharComplete();
    if (auto* gui = InGameGUI::current()) gui->OnShowUI();
    if (auto* battle = InGameManager::current()) battle->isFighting = true;
    isSwitchWenDead = false;
  }
}

// ---------------------------------------------------------------------------- building

BaseCharInfo BaseCharacter::LoadCharInfo(int charId, bool isHero) {
  BaseCharInfo info;
  info.charId = charId;
  info.isHero = isHero;
  auto* gm = core::GameManager::I();
  std::string path;
  const core::HeroDataRecord* hero = nullptr;
  if (isHero) {
    const auto& heroes = core::ConfigDataManager::configHeroData;
    // The id is used directly as a table index. One outside the table leaves path empty and ends
    // in the logged fallback below.
    if (heroes && charId >= 0 && static_cast<size_t>(charId) < heroes->records.size()) {
      hero = &heroes->records[static_cast<size_t>(charId)];
      path = core::CharacterInfo::HeroAssetPath(hero->getLevelData());
    }
  } else {
    const auto& fighters = core::ConfigDataManager::configFighterNPC;
    if (fighters && charId >= 0 && static_cast<size_t>(charId) < fighters->records.size())
      path = core::CharacterInfo::EnemyAssetPath(
          fighters->records[static_cast<size_t>(charId)].GetLevelData().front());
  }
  std::shared_ptr<core::CharacterInfo> data =
      path.empty() ? nullptr : core::CharacterInfo::LoadCopy(engine().resources(), path);
  if (!data) {
    engine::log::error("[BaseCharacter] no tuning asset for " + std::string(isHero ? "hero " : "fighter ") +
                       std::to_string(charId) + (path.empty() ? "" : " at '" + path + "'"));
    // An empty CharacterInfo takes the place of the missing one, so the record's levelPowerInfo
    // holds a non-null entry in every case.
    data = std::make_shared<core::CharacterInfo>();
  }
  if (hero) {
    info.level = hero->getLevel();
    info.rankUp = hero->getRank_Upped();
    info.maxKI = data->getMaxKI();
    // A hero enters with half its KI, or all of it with BoostKi: a maximum of 100 gives 50 or 100.
    // An NPC starts at 0.
    info.ki = gm && gm->BoostKi ? info.maxKI : info.maxKI * 0.5f;
    // With BoostHp the factor is 1.3 plus the HP_BOOSTER talent value: a value of 0.2 turns 1000
    // HP into 1500. Without the talent table it is 1.3, and without the boost 1.0. The product is
    // cut to a whole number.
    const float boost =
        gm && gm->BoostHp
            ? core::ConfigDataManager::configTalentData
                  ? core::ConfigDataManager::configTalentData->GetTalentValue(core::ETalent::HP_BOOSTER) +
                        1.3f
                  : 1.3f
            : 1.0f;
    info.maxHP = info.hp = static_cast<int>(boost * static_cast<float>(data->getMaxHP(info.level)));
    // A rank with no entry in color_Rank leaves the kiColor that came with the tuning.
    const auto rank = static_cast<size_t>(hero->getRank());
    if (gm && rank < gm->color_Rank.size()) data->kiColor = gm->color_Rank[rank];
  } else {
    info.maxKI = data->getMaxKI_NPC();
    info.ki = 0;
    info.maxHP = info.hp = data->getMaxHP_NPC();
  }
  // data is moved away here, so this has to stay its last use. The list holds one level, which
  // makes level 0 the maximum power level.
  info.levelPowerInfo = {std::move(data)};
  return info;
}

void BaseCharacter::InitFighter(const std::vector<int>& charIds, bool isHero) {
  baseCharInfos.clear();
  for (int id : charIds) baseCharInfos.push_back(LoadCharInfo(id, isHero));
  // In the tutorial the reserve members start with full KI, while slot 0 keeps the amount
  // LoadCharInfo gave it.
  if (core::TutorialState::isTutorial)
    for (size_t i = 1; i < baseCharInfos.size(); ++i) baseCharInfos[i].ki = baseCharInfos[i].maxKI;
}

void BaseCharacter::InitHub(bool isPlayer) {
  auto* gui = InGameGUI::current();
  if (!gui) return engine::log::error("InGameGUI Singleton is null");
  hub = isPlayer ? gui->p1Hub : gui->p2Hub;
  if (!hub) return engine::log::error("Hub is null for the player");
  if (hub->charHubs.empty()) return engine::log::error("charHubs is null in Hub");
  if (baseCharInfos.empty()) return engine::log::error("baseCharInfos is null");
  for (size_t i = 0; i < hub->charHubs.size(); ++i) {
    CharHub* portrait = hub->charHubs[i];
    if (!portrait) continue;
    // Slot 0 is the active member and gets no portrait, so portrait 0 stands for slot 1. In a
    // squad of two, portrait 1 would need slot 2 and is hidden.
    const size_t slot = i + 1;
    if (slot < baseCharInfos.size())
      portrait->Show(static_cast<int>(slot), baseCharInfos[slot].charId, 1.0f, isPlayer,
                     [this](int s) { OnSelectMember(s); });
    else
      portrait->Hide();
  }
}

// Name and sounds come from levelPowerInfo, which SwitchChar fills; while it is empty both steps
// are skipped. Without a BODY child the method stops early and binds none of the components.
void BaseCharacter::MakeFighter(const std::string& namePrefix) {
  if (!levelPowerInfo.empty()) object().setName(namePrefix + currentPowerData().fighterName);
  bodyTrans = object().find(kBodyName);
  if (!bodyTrans) {
    engine::log::error("[BaseCharacter] " + object().name() + " has no BODY child");
    return;
  }
  // Created once and reused on later calls. As a child of BODY it follows the mirroring, which
  // CalculatorSpawnPos relies on.
  if (!tmpTrans) {
    tmpTrans = &engine().createObject("TmpTrans", bodyTrans);
    tmpTrans->transform().setLocalPosition({0, 0, 0});
  }
  effectSpam = getComponent<FighterEffectSpam>();
  if (effectSpam) effectSpam->Init();
  audioHandle = getComponent<shell::AudioHandle>();
  if (audioHandle && !levelPowerInfo.empty()) {
    std::vector<shell::SoundData> sounds;
    for (const auto& entry : currentPowerData().soundData)
      sounds.push_back(shell::readSoundData(entry, engine::AudioSystem::of(engine())));
    audioHandle->InitAudio(sounds);
  }
  ghostEffect = object().getComponentInChildren<GhostEffect>(true);
  fxHero = object().getComponentInChildren<FxHero>(true);
  moveHandler = getComponent<FighterMoveController2D>();
  if (moveHandler)
    moveHandler->becameGroundedAction = [this] {
      if (effectSpam) effectSpam->SpawnJumpFX();
    };
  if (engine::SceneObject* sprite = bodyTrans->find(kSpriteName))
    sprite->transform().setLocalScale(
        {core::GameConfig::RESKIN_CONFIG_SPRITE_SCALE, core::GameConfig::RESKIN_CONFIG_SPRITE_SCALE, 1});
  // Keeps only the signs of the x and y scale, so the size is normalised while the facing
  // survives: (-0.8, 1.2, 1) becomes (-1, 1, 1).
  const engine::Vec3 s = bodyTrans->transform().localScale();
  bodyTrans->transform().setLocalScale({s.x < 0 ? -1.0f : 1.0f, s.y < 0 ? -1.0f : 1.0f, s.z});
}

void BaseCharacter::BuildStates() {
  // The sides replace these with their own state classes.
  auto* idle = own<NullState>();
  // Drops the roles of an earlier call. The ones left null are accepted by ChangeState and skipped
  // by LoadKillData.
  states = {};
  states.idleState = idle;
}

// The states must exist before LoadLevelPower, which goes on to call LoadData on them. The machine
// then rests in nullState_ until the first ChangeState.
void BaseCharacter::MakeFSM() {
  BuildStates();
  LoadLevelPower();
  currentState = &nullState_;
}

void BaseCharacter::LoadLevelPower() {
  if (levelPowerInfo.empty()) return;
  def = currentPowerData().def;
  LoadStateData();
}

// Roles that a side did not build are null and skipped. Block, charge, hit reaction, dead and win
// states are not in this list and get no LoadData call from here.
void BaseCharacter::LoadKillData() {
  BasicState* order[] = {states.idleState,        states.moveState,         states.atkComboState[0],
                         states.atkComboState[1], states.atkComboState[2],  states.atkComboState[3],
                         states.dashState,        states.superMoveState,    states.counterState,
                         states.normalMoveState,  states.ultimateMoveState, states.ultraMoveState};
  for (BasicState* s : order)
    if (s) s->LoadData();
}

void BaseCharacter::LoadStateData() {
  LoadKillData();
  if (!effectSpam || levelPowerInfo.empty()) return;
  for (const auto& hit : currentPowerData().hitDataList)
    if (!hit.hitFx.empty()) effectSpam->AddNewPrefab(hit.hitFx, 3, 10);
}

// Makes one squad member the active one, then brings the panel, the match state and the portraits
// into line with it. A slot outside the squad changes nothing. def and the states' data are not
// touched here; LoadLevelPower handles those.
void BaseCharacter::SwitchChar(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= baseCharInfos.size()) return;
  const int previous = currentChar;
  // Has to change before setHP and setKI below, which write into currentCharInfo(); otherwise the
  // incoming values would overwrite the outgoing member's record.
  currentChar = slot;
  if (!isIniting && effectSpam) effectSpam->SpawnFxChangeHero(transform().position());
  BaseCharInfo& member = currentCharInfo();
  // Copies shared pointers, so the live list and the record refer to the same CharacterInfo
  // objects.
  levelPowerInfo = member.levelPowerInfo;
  Level = member.level;
  rankUp = member.rankUp;
  maxHP = member.maxHP;
  // Passes setHP's guard during a knock-out switch, because the downed _hp is 0 or less and the
  // incoming member was chosen for having HP left. maxHP is set beforehand, as the bar is drawn as
  // a share of it.
  setHP(member.hp);
  maxKI = member.maxKI;
  setKI(member.ki);
  const bool hero = member.isHero;
  if (hub) hub->SetAvatar(member.charId, hero);

  auto* gm = core::GameManager::I();
  if (hero) {
    if (fxHero) {
      const auto* h =
          core::ConfigDataManager::configHeroData && member.charId >= 0 &&
                  static_cast<size_t>(member.charId) < core::ConfigDataManager::configHeroData->records.size()
              ? &core::ConfigDataManager::configHeroData->records[static_cast<size_t>(member.charId)]
              : nullptr;
      if (h) fxHero->OnShow(h->getRank());
    }
  } else if (fxHero) {
    const auto& fighters = core::ConfigDataManager::configFighterNPC;
    // In a tournament, or with LevelSelected at 14, the rank comes from the fighter's own record.
    // Otherwise, or if the record is out of range, the selected map gives it, limited to 0 to 8,
    // so map 11 uses rank 8.
    const bool byRecord =
        (gm && gm->gameMode == core::GameMode::TOURNAMENT) || core::MapSelection::LevelSelected == 14;
    if (byRecord && fighters && member.charId >= 0 &&
        static_cast<size_t>(member.charId) < fighters->records.size())
      fxHero->OnShow(fighters->records[static_cast<size_t>(member.charId)].rank);
    else
      fxHero->OnShow(static_cast<core::ERank>(std::clamp(core::MapSelection::MapSelected, 0, 8)));
  }

  // The match state follows the active member, so every later reader sees who is fighting.
  if (gm) {
    const int id = member.charId;
    if (hero) {
      // The outgoing id moves to the place the incoming one held, so no id is lost: 3, 5, 7 with a
      // switch to 7 becomes 7, 5, 3. The old id must be read before setPlayer replaces it.
      const int old = gm->player();
      if (gm->player2() == id) gm->setPlayer2(old);
      if (gm->player3() == id) gm->setPlayer3(old);
      gm->setPlayer(id);
    } else {
      const int old = gm->npc;
      if (gm->npc2 == id) gm->npc2 = old;
      if (gm->npc3 == id) gm->npc3 = old;
      gm->npc = id;
    }
  }

  if (slot != previous && hub) {
    // The portrait that stood for the incoming member now shows the outgoing one. Portraits for
    // slots 1 and 2 become 1 and 0 after a switch from 0 to 2, so from here on a portrait's
    // position no longer tells its slot.
    const BaseCharInfo& before = baseCharInfos[static_cast<size_t>(previous)];
    for (CharHub* portrait : hub->charHubs) {
      if (!portrait) continue;
      if (portrait->charSlot >= static_cast<int>(baseCharInfos.size()) &&
          portrait->charSlot != CharHub::kHiddenSlot)
        portrait->Hide();
      else if (portrait->charSlot == slot)
        portrait->Show(
            previous, before.charId,
            before.maxHP > 0 ? static_cast<float>(before.hp) / static_cast<float>(before.maxHP) : 0.0f, hero,
            [this](int s) { OnSelectMember(s); });
      // Called on each portrait of a hero squad, not just on the one that was exchanged.
      if (hero) portrait->StartDelay();
    }
  }
}

void BaseCharacter::Reborn() {
  // The squad returns with a share of its maximum HP: 0.3 plus the RECOVER talent value. A value
  // of 0.2 makes it one half, so a member with 800 HP gets 400.
  const float f = (core::ConfigDataManager::configTalentData
                       ? core::ConfigDataManager::configTalentData->GetTalentValue(core::ETalent::RECOVER)
                       : 0.0f) +
                  0.3f;
  for (size_t i = 0; i < baseCharInfos.size(); ++i)
    if (static_cast<int>(i) != currentChar)
      baseCharInfos[i].hp = static_cast<int>(f * static_cast<float>(baseCharInfos[i].maxHP));
  _isDead = false;
  isStrongSkill_ = false;
  isIEDead = false;
  // The active member goes through setHP so that _hp, its record and the bar change together. The
  // loop above writes reserve records only, and showPortraits then displays them.
  setHP(static_cast<int>(f * static_cast<float>(maxHP)));
  showPortraits();
}

// Redraws each portrait for the slot it already holds, where InitHub assigns slots by position, so
// the arrangement left by earlier switches is kept.
void BaseCharacter::showPortraits() {
  if (!hub) return;
  for (CharHub* portrait : hub->charHubs) {
    if (!portrait) continue;
    const int slot = portrait->charSlot;
    if (slot >= 0 && slot < static_cast<int>(baseCharInfos.size())) {
      const BaseCharInfo& m = baseCharInfos[static_cast<size_t>(slot)];
      portrait->Show(slot, m.charId,
                     m.maxHP > 0 ? static_cast<float>(m.hp) / static_cast<float>(m.maxHP) : 0.0f, m.isHero,
                     [this](int s) { OnSelectMember(s); });
    } else {
      portrait->Hide();
    }
  }
}

// ------------------------------------------------------------------------- state machine

void BaseCharacter::ChangeState(BasicState* next) {
  // A dead fighter accepts no further state, and a null target leaves the current state running.
  if (_isDead || !next) return;
  currentState->ExitState();
  // Assigned before EnterState, so a state that calls ChangeState while entering exits itself and
  // not its predecessor. Changing to the state already running exits and enters it again.
  currentState = next;
  next->EnterState();
  // The NPC's AI hears every state the player's fighter enters.
  if (isHeroSide())
    if (BaseCharacter* op = opponent()) op->AlertAI(currentState->ID());
}

void BaseCharacter::FrameStep() {
  if (!_isPause) {
    currentState->ExcuseState();
    // currentState is read afresh here, so if ExcuseState changed the state, the new one gets its
    // transition check in the same frame.
    currentState->CheckNextState();
  }
}

void BaseCharacter::onUpdate() {
  FrameStep();
  // Steps the switch even while _isPause holds the states, as that flag is tested only in
  // FrameStep.
  stepKnockOutSwitch(engine().time().deltaTime);
}

void BaseCharacter::PlayAnimation(const std::string& name) {
  if (animator) animator->Play(name);
}

void BaseCharacter::PlaySound(core::SoundIndex index) {
  if (audioHandle) audioHandle->PlaySound(index);
}

// --------------------------------------------------------------------------- placing

engine::Vec3 BaseCharacter::CalculatorSpawnPos(engine::Vec3 localOffset) {
  if (!tmpTrans) return transform().position() + localOffset;
  // The scene graph does the conversion, so the result includes BODY's mirroring and rotation:
  // with BODY at x = 4 facing left, an offset of 1.5 gives x = 2.5. Without tmpTrans the offset is
  // added unmirrored.
  tmpTrans->transform().setLocalPosition(localOffset);
  return tmpTrans->transform().position();
}

void BaseCharacter::OnRightBody() {
  if (bodyTrans) bodyTrans->transform().setRight({1, 0});
}

engine::Vec3 BaseCharacter::GetOpDirection() const {
  const BaseCharacter* op = opponent();
  if (!op) return {};
  const engine::Vec3 d = op->transform().position() - transform().position();
  // At nearly the same point there is no usable direction, so callers must be ready for a zero
  // vector.
  return d.length() < 0.00001f ? engine::Vec3{} : d.normalized();
}

engine::Vec3 BaseCharacter::GetAtkDirection() const {
  if (moveHandler && moveHandler->isJump()) return GetOpDirection();
  // Mirroring is applied to BODY and not to the fighter's own transform, so the sign has to come
  // from isFacingRight.
  const engine::Vec2 r = transform().right();
  return isFacingRight ? engine::Vec3{r.x, r.y, 0} : engine::Vec3{-r.x, -r.y, 0};
}

void BaseCharacter::UpdateFacingEnemy() {
  const BaseCharacter* op = opponent();
  if (!op || !bodyTrans) return;
  // The comparison is strict, so a fighter at the same x as its opponent faces left.
  isFacingRight = op->transform().position().x > transform().position().x;
  bodyTrans->transform().setLocalScale({isFacingRight ? 1.0f : -1.0f, 1, 1});
  bodyTrans->transform().setRight({1, 0});
}

// Faces by the sign of x instead of the opponent's position; 0 counts as right.
void BaseCharacter::UpdateFacingEnemy(float x) {
  if (!bodyTrans) return;
  isFacingRight = !(x < 0);
  bodyTrans->transform().setLocalScale({isFacingRight ? 1.0f : -1.0f, 1, 1});
  bodyTrans->transform().setRight({1, 0});
}

void BaseCharacter::ForceFacingEnemy() {
  const BaseCharacter* op = opponent();
  if (!op || !bodyTrans) return;
  // Kept in a local: only BODY turns, while isFacingRight, which GetAtkDirection reads on the
  // ground, stays as it was.
  const bool right = op->transform().position().x > transform().position().x;
  bodyTrans->transform().setLocalScale({right ? 1.0f : -1.0f, 1, 1});
  bodyTrans->transform().setRight({1, 0});
}

void BaseCharacter::StopFacingEnemy() {
  if (bodyTrans) bodyTrans->transform().setRight({1, 0});
}

// ------------------------------------------------------------------------------- hash

void BaseCharacter::hashInto(FightHasher& h) const {
  h.add(transform().position());
  // A missing BODY adds a zero vector, so the later values keep their place in the sequence.
  h.add(bodyTrans ? bodyTrans->transform().localScale() : engine::Vec3{});
  h.add(currentChar);
  for (const auto& m : baseCharInfos) {
    h.add(m.charId);
    h.add(m.hp);
    h.add(m.maxHP);
    h.add(m.ki);
    h.add(m.maxKI);
  }
  h.add(_hp);
  h.add(maxHP);
  h.add(_ki);
  h.add(maxKI);
  h.add(Level);
  h.add(_isDead);
  h.add(isIEDead);
  h.add(isStrongSkill_);
  h.add(isFacingRight);
  h.add(canBeDashAtk);
  h.add(canCounterAtk);
  h.add(_isPause);
  h.add(isSwitchWenDead);
  h.add(currentHitDataIndex);
  h.add(switch_.phase);
  h.add(switch_.slot);
  h.add(switch_.elapsed);
  h.add(intent.moveX);
  h.add(intent.moveY);
  h.add(intent.attack);
  h.add(intent.blockPress);
  h.add(intent.blockHold);
  h.add(intent.charge);
  h.add(stateID());
  // Every state object, not only the current one: a state may keep a value between its entries.
  currentState->hashInto(h);
  // ownedStates_ holds the states in creation order, which keeps the sequence repeatable. The
  // current one is skipped as it went in first, and nullState_ is not in this list, so it counts
  // only while current.
  for (const auto& s : ownedStates_)
    if (s.get() != currentState) s->hashInto(h);
  if (moveHandler) moveHandler->hashInto(h);
  if (animator) animator->hashInto(h);
  hashSide(h);
}

}  // namespace battle
