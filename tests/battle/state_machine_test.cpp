// The fighter's state machine: the frame before the fight, changes through ChangeState only, the
// AI alerts of the player's state changes, and the tuning the states hold after a team switch.
#include <gtest/gtest.h>

#include <vector>

#include "battle/fighter/fighters.h"
#include "battle/states/stand_in_states.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::StateID;

/// The NPC's side as its AI hears it.
class AlertRecorder : public battle::NpcControl {
 public:
  std::vector<StateID> alerts;
  void AlertAI(StateID id) override { alerts.push_back(id); }
};

class StateMachine : public testing_support::FightFixture {
 protected:
  StateMachine() {
    engine::registerComponentType<AlertRecorder>("AlertRecorder")
        .propertyFn<std::vector<int>>("opMask", [](AlertRecorder& f, const std::vector<int>& layers) {
          for (int l : layers) f.opMask |= engine::layerBit(l);
        });
  }
};

TEST_F(StateMachine, BeforeTheFightStartsTheFrameRunsANullStateThatDoesNothing) {
  battle::Arena a = battle::buildArena(engine, {.heroes = {0}, .enemies = {15}});
  ASSERT_TRUE(a);
  const engine::Vec3 at = a.player->transform().position();
  a.player->intent.moveX = 1;
  a.player->intent.attack = true;
  frames(10);
  EXPECT_EQ(a.player->stateID(), StateID::NullStateID);
  EXPECT_FLOAT_EQ(a.player->transform().position().x, at.x);
}

TEST_F(StateMachine, EveryStateThePlayerEntersIsAlertedOnceToTheNpcAndDeadOrWinAsZero) {
  // The same fighter, with an NPC that records what its AI would hear.
  engine::Json ai = *engine.resources().loadJson("Characters/AI");
  ai["components"][0]["type"] = "AlertRecorder";
  battle::Arena a = battle::buildArena(engine, {.heroes = {0}, .enemies = {15}});
  engine::SceneObject* o = engine::Templates::of(engine).instantiateJson(ai, "AlertRecorder.json");
  ASSERT_NE(o, nullptr);
  auto* npc = o->getComponent<AlertRecorder>();
  ASSERT_NE(npc, nullptr);
  npc->InitFighter({15}, false);
  a.battle->LinkFighters(*a.player, *npc);
  auto& p = *a.player;
  const struct {
    battle::BasicState* state;
    StateID heard;
  } cases[] = {{p.states.idleState, StateID::IdleStateID},
               {p.states.blockState, StateID::BlockStateID},
               {p.states.counterState, StateID::CounterStateID},
               {p.states.atkComboState[0], StateID::AtkComboStateID},
               {p.states.winState, StateID::NullStateID}};
  for (const auto& c : cases) {
    npc->alerts.clear();
    p.ChangeState(c.state);
    EXPECT_EQ(npc->alerts, std::vector<StateID>{c.heard});
  }
  npc->alerts.clear();
  npc->ChangeState(npc->states.blockState);
  p.ChangeState(p.states.idleState);
  EXPECT_EQ(npc->alerts, std::vector<StateID>{StateID::IdleStateID}) << "the NPC's own changes alert nobody";
}

TEST_F(StateMachine, AfterATeamSwitchTheStatesHoldTheNewMembersTuning) {
  auto& a = fight({.heroes = {0, 13}, .enemies = {15}});
  auto& p = *a.player;
  p.SwitchChar(1);
  const core::CharacterInfo& member = *p.baseCharInfos[1].levelPowerInfo[0];
  auto* move = dynamic_cast<battle::StandInMoveState*>(p.states.moveState);
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->moveSpeed.x, member.getMoveSpeed_X(p.Level));
  for (int i = 0; i < 4; ++i) {
    auto* combo = dynamic_cast<battle::StandInAtkComboState*>(p.states.atkComboState[static_cast<size_t>(i)]);
    ASSERT_NE(combo, nullptr);
    EXPECT_FLOAT_EQ(combo->stateData().endTime, member.atkData[static_cast<size_t>(i)].endTime)
        << "hit " << i;
    EXPECT_FLOAT_EQ(combo->stateData().changeTime, member.atkData[static_cast<size_t>(i)].changeTime)
        << "hit " << i;
  }
}

TEST_F(StateMachine, ComboHitsChainAfterTheirChangeTimeHitFourEndsItAndALandedHitGivesKi) {
  auto& a = fight({.heroes = {0}, .enemies = {15}});
  auto& p = *a.player;
  a.npc->transform().setPosition({p.transform().position().x + 300, a.npc->transform().position().y, 0});
  auto* hit0 = dynamic_cast<battle::StandInAtkComboState*>(p.states.atkComboState[0]);
  p.ChangeState(hit0);
  p.intent.attack = true;  // pressed before the change time: lost
  frames(2);
  EXPECT_EQ(p.currentState, hit0);
  p.intent.attack = false;
  const float change = hit0->stateData().changeTime;
  seconds(change);
  p.intent.attack = true;
  frames(1);
  p.intent.attack = false;
  EXPECT_EQ(p.currentState, p.states.atkComboState[1]);
  auto* hit3 = dynamic_cast<battle::StandInAtkComboState*>(p.states.atkComboState[3]);
  p.ChangeState(hit3);
  p.intent.attack = true;
  seconds(hit3->stateData().endTime - 0.05);
  EXPECT_EQ(p.currentState, hit3) << "hit 3 chains to nothing";
  p.intent.attack = false;
  seconds(0.1);
  EXPECT_EQ(p.currentState, p.states.idleState);

  p.setKI(0);
  p.ChangeState(p.states.atkComboState[0]);
  battle::AtkReloadParam landed(true, false);
  p.currentState->ReloadState(&landed);
  p.ChangeState(p.states.idleState);
  EXPECT_FLOAT_EQ(p.KI(), 5);
  p.ChangeState(p.states.atkComboState[0]);
  battle::AtkReloadParam guarded(false, true);
  p.currentState->ReloadState(&guarded);
  p.ChangeState(p.states.idleState);
  EXPECT_FLOAT_EQ(p.KI(), 5) << "a guarded hit gives nothing";
}

}  // namespace
