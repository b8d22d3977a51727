// A melee hit from the attacker's contact to the defender's reaction, on two fighters built from
// the shipped templates: guards, counters, the reaction by hit type, the push-rush stop, camera
// shakes, and the records that are missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ai/ai_control.h"
#include "battle/camera/camera_fx_handle.h"
#include "battle/npc/npc_control.h"
#include "battle/npc/npc_states.h"
#include "battle/player/player_states.h"
#include "battle/states/stand_in_states.h"
#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/pool/object_pool.h"
#include "shell/audio/audio_handle.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::BaseCharacter;
using battle::StateID;
using core::HitDataIndexName;

/// Stands in for the strong rush: records the events it gets.
class RecordingState : public battle::BasicState {
 public:
  // The id is what the hit code sees, so a recorder built with SuperMoveStateID passes for the
  // strong rush while running none of its behaviour.
  explicit RecordingState(StateID id) : BasicState(id) {}
  // A reload without a parameter is the stop signal of a push rush, and it is counted. The cast of
  // a null pointer gives null, so such an event leaves the last attack parameter as it was.
  void ReloadState(const battle::ReloadStateParam* p) override {
    if (!p) ++emptyReloads;
    if (auto* atk = dynamic_cast<const battle::AtkReloadParam*>(p)) last = *atk;
  }
  int emptyReloads = 0;
  battle::AtkReloadParam last{false, false};
};

// Each test gets a new fixture, with both fighters face to face, one frame already stepped and the
// defender's HP far above any damage dealt here.
class HitsTest : public testing_support::FightFixture {
 protected:
  HitsTest() {
    fight({.heroes = {0}, .enemies = {15}, .chapter = 0, .level = 3});
    player = arena.player;
    npc = arena.npc;
    player->transform().setPosition({-30, player->transform().position().y, 0});
    npc->transform().setPosition({30, npc->transform().position().y, 0});
    // The maximum goes up before the HP, so the HP never stands above it.
    npc->maxHP = 100000;  // no hit of these tests knocks it out
    npc->setHP(100000);
    // The NPC's AI makes no choice of its own here (a guarded hit could turn into a counter-attack).
    if (auto* ai = static_cast<battle::NpcControl*>(npc)->aiControl) ai->aiParam = {};
    frames(1);
  }
  /// The player's melee contact with the armed slot, as the attack collider makes it.
  void strike(HitDataIndexName slot) {
    // The slot has to be armed before the contact, since hitOpponent takes no slot and reads the
    // record through currentHitDataIndex.
    player->currentHitDataIndex = slot;
    player->hitOpponent(npc->transform().position());
  }
  void enter(BaseCharacter* f, battle::BasicState* s) { f->ChangeState(s); }
  size_t spawned(const std::string& fx) { return arena.battle->effectPool()->spawnedCount(fx); }
  // Answers for the first sound with that index. False also means that the fighter has no such
  // sound.
  bool playing(BaseCharacter* f, core::SoundIndex index) {
    for (auto& sound : f->audioHandle->sounds)
      if (sound.soundData.soundIndex == index) return sound.source->isPlaying();
    return false;
  }
  // Dereferences the lookup, so the slot must have a record; it can't be used after a test erases
  // that record.
  const core::HitData& npcRecord(HitDataIndexName slot) { return *npc->GetHitData(slot); }
  // The full damage of an unguarded hit, from the same record, level and active hero id as the hit
  // itself. Tests compare against this and not a fixed number, so tuning the assets doesn't break
  // them.
  int playerDamage(HitDataIndexName slot) {
    return player->GetHitData(slot)->getDamage(player->Level, gm->player());
  }

  BaseCharacter* player = nullptr;
  BaseCharacter* npc = nullptr;
};

TEST_F(HitsTest, AGuardedNormalHitCostsATenthTheGuardHoldsAndTheAttackerLearnsItHitAGuard) {
  enter(npc, npc->states.blockState);
  enter(player, player->states.atkComboState[0]);
  const int before = npc->HP();
  strike(HitDataIndexName::ATK_COMBO_1);
  // A tenth, cut to a whole number but never below 1: 57 damage costs 5, and 6 damage would be cut
  // to 0 and so costs 1.
  EXPECT_EQ(
      before - npc->HP(),
      std::max(static_cast<int>(0.1f * static_cast<float>(playerDamage(HitDataIndexName::ATK_COMBO_1))), 1));
  EXPECT_EQ(npc->stateID(), StateID::BlockStateID);
  // The cast also proves that the attacker is still in its combo. It has to record a blocked hit
  // and not a landed one, and the two flags are separate.
  auto* combo = dynamic_cast<battle::PlayerAtkComboState*>(player->currentState);
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->isHitBlock());
  EXPECT_FALSE(combo->isHitOP());
  // One spark by the attacker's combo at the defender, one by the defender's own guard.
  EXPECT_EQ(spawned("Effects/BlockSpark"), 2u);
  EXPECT_TRUE(playing(player, core::SoundIndex::HIT_3));
  EXPECT_EQ(spawned("Effects/HitSpark"), 0u);
}

TEST_F(HitsTest, AGuardedBrokenHitDoesFullDamageAndBreaksTheGuard) {
  enter(npc, npc->states.blockState);
  const int before = npc->HP();
  // The type comes from the assets. If tuning changes it, the test stops here instead of failing
  // later on the damage.
  ASSERT_EQ(player->GetHitData(HitDataIndexName::ULTRA_MOVE)->hitType, core::HitType::Broken);
  strike(HitDataIndexName::ULTRA_MOVE);
  EXPECT_EQ(before - npc->HP(), playerDamage(HitDataIndexName::ULTRA_MOVE));
  EXPECT_EQ(npc->stateID(), StateID::HitNormalStateID);
}

TEST_F(HitsTest, ACleanHitEntersTheReactionOfItsTypeAndARepeatRestartsIt) {
  // Hard leads to the hard reaction. Broken has none of its own: on an open defender it gives the
  // normal one, like a plain combo hit.
  const struct {
    HitDataIndexName slot;
    StateID reaction;
  } cases[] = {{HitDataIndexName::ATK_COMBO_1, StateID::HitNormalStateID},
               {HitDataIndexName::ATK_COMBO_4, StateID::HitHardStateID},
               {HitDataIndexName::ULTRA_MOVE, StateID::HitNormalStateID}};
  for (const auto& c : cases) {
    SCOPED_TRACE(core::EnumName(c.slot));
    // Idle clears the reaction of the case before, so that each first strike enters its state
    // anew.
    enter(npc, npc->states.idleState);
    strike(c.slot);
    EXPECT_EQ(npc->stateID(), c.reaction);
    battle::BasicState* reaction = npc->currentState;
    frames(5);
    strike(c.slot);  // the same reaction again: restarted, not left and re-entered
    // Comparing the pointer, not just the id, shows that the same state object is still current;
    // its hitData must then name the repeated slot.
    EXPECT_EQ(npc->currentState, reaction);
    EXPECT_EQ(static_cast<const battle::HitReactionState*>(reaction)->hitData.index, c.slot);
  }
}

TEST_F(HitsTest, ACounterCostsNoHpAndStrikesBackWithTheDefendersCounterRecord) {
  enter(npc, npc->states.counterState);
  ASSERT_TRUE(npc->canCounterAtk);
  const int npcBefore = npc->HP(), playerBefore = player->HP();
  // Copied before the strike, so that the expectations below don't depend on what the hit does to
  // the defender.
  const core::HitData counter = npcRecord(HitDataIndexName::COUNTER);
  strike(HitDataIndexName::ATK_COMBO_1);
  EXPECT_EQ(npc->HP(), npcBefore);
  // The counter uses the NPC damage formula, again with a floor of 1: a record worth 0 still costs
  // the attacker 1 HP.
  EXPECT_EQ(playerBefore - player->HP(), std::max(counter.getDamage_NPC(), 1));
  EXPECT_EQ(player->stateID(),
            counter.hitType == core::HitType::Hard ? StateID::HitHardStateID : StateID::HitNormalStateID);
  auto* counterState = dynamic_cast<battle::NPCCounterState*>(npc->currentState);
  ASSERT_NE(counterState, nullptr);
  EXPECT_TRUE(counterState->counterActive());
  EXPECT_EQ(spawned("Effects/HitSpark"), 0u) << "the attacker shows nothing when countered";
}

TEST_F(HitsTest, WithoutACounterRecordTheHitLandsAsIfThereWereNoCounter) {
  auto& hits = npc->levelPowerInfo[0]->hitDataList;
  // Only the record goes; the defender still enters its counter state below. The strike then has
  // nothing to answer with and must fall through to full damage, the normal reaction and one
  // spark.
  std::erase_if(hits, [](const core::HitData& h) { return h.index == HitDataIndexName::COUNTER; });
  enter(npc, npc->states.counterState);
  const int before = npc->HP(), playerBefore = player->HP();
  engine::LogCapture log;
  strike(HitDataIndexName::ATK_COMBO_1);
  EXPECT_EQ(before - npc->HP(), playerDamage(HitDataIndexName::ATK_COMBO_1));
  EXPECT_EQ(npc->stateID(), StateID::HitNormalStateID);
  EXPECT_EQ(player->HP(), playerBefore);
  EXPECT_EQ(spawned("Effects/HitSpark"), 1u);
}

TEST_F(HitsTest, APushRushHitStopsTheRushEvenWhenItIsCountered) {
  for (bool countered : {false, true}) {
    SCOPED_TRACE(countered ? "countered" : "clean");
    // Lives for one pass of the loop, so the player has to leave it before the pass ends, or its
    // currentState would point at a destroyed object.
    RecordingState rush(StateID::SuperMoveStateID);
    enter(npc, countered ? npc->states.counterState : npc->states.idleState);
    enter(player, &rush);
    strike(HitDataIndexName::SUPER_ATK_PUSH);
    // Exactly one stop in both cases. The countered one shows that the rush hears of the contact
    // before the counter moves the attacker to another state.
    EXPECT_EQ(rush.emptyReloads, 1);
    player->_oppenent = nullptr;  // leave the recording state without a hit from the counter
    enter(player, player->states.idleState);
    player->_oppenent = npc;
  }
}

TEST_F(HitsTest, NothingLandsWithoutAnArmedSlotARecordOrWhenARushMeetsACombo) {
  const int before = npc->HP();
  // With no slot armed there is no record to look up, so the contact does nothing.
  strike(HitDataIndexName::NONE);
  EXPECT_EQ(npc->HP(), before);

  std::erase_if(player->levelPowerInfo[0]->hitDataList,
                [](const core::HitData& h) { return h.index == HitDataIndexName::DASH_ATK; });
  engine::LogCapture log;
  // A slot that is armed but has no record also does no damage, but it logs an error giving the
  // slot's name and number.
  strike(HitDataIndexName::DASH_ATK);
  EXPECT_EQ(npc->HP(), before);
  EXPECT_TRUE(log.contains(engine::LogKind::Error, "DASH_ATK (10)"));

  RecordingState rush(StateID::SuperMoveStateID);
  enter(player, &rush);
  // The defender's own combo is what cancels the rush hit. No HP is lost and the rush gets no stop
  // event either, so it carries on.
  enter(npc, npc->states.atkComboState[0]);
  strike(HitDataIndexName::SUPER_ATK_1);
  EXPECT_EQ(npc->HP(), before);
  EXPECT_EQ(rush.emptyReloads, 0);
  // Leaves the local rush state before it goes out of scope.
  enter(player, player->states.idleState);
}

TEST_F(HitsTest, HardHitsShakeLongOthersShortAndHitsWithoutDirectionNotAtAll) {
  battle::CameraShake* shake = arena.camera->shake();
  ASSERT_NE(shake, nullptr);
  const struct {
    HitDataIndexName slot;
    float duration, amount;
  } cases[] = {{HitDataIndexName::ATK_COMBO_4, 0.8f, 0.7f},
               {HitDataIndexName::ATK_COMBO_1, 0.25f, 0.7f / 3},
               {HitDataIndexName::SUPER_ATK_PUSH, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(core::EnumName(c.slot));
    // A second at 60 frames a second, longer than the longest shake of 0.8 s. Without it the push
    // case, which expects zeros, could read what an earlier hit left.
    frames(60);  // any earlier shake is over
    enter(npc, npc->states.idleState);
    strike(c.slot);
    // Read straight after the strike, with no frame between, so this is the full duration the hit
    // asked for and not what remains of it.
    EXPECT_FLOAT_EQ(shake->shakeDuration(), c.duration);
    EXPECT_FLOAT_EQ(shake->shakeAmount(), c.amount);
  }
}

}  // namespace
