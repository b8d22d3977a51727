// The fighter's state machine: the frame before the fight, changes through ChangeState only, the
// AI alerts of the player's state changes, and the tuning the states hold after a team switch.
#include <gtest/gtest.h>

#include <vector>

#include "battle/fighter/fighters.h"
#include "battle/player/player_states.h"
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
  // The type is registered in the constructor so that its name already resolves when a test
  // instantiates JSON that names it. The opMask property arrives as a list of layer numbers and is
  // OR-ed in one bit at a time, so a layer listed twice changes nothing.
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
  // The flag is raised by hand and each of the ten frames carries a push along x and an attack, so
  // a player that stays put and stays in NullStateID is held by its state, not by a lack of input.
  a.battle->isFighting = true;
  auto input = std::make_shared<battle::RecordedInput>();
  for (int i = 0; i < 10; ++i) {
    battle::ControlFrame f;
    f.axes = {1, 0};
    f[battle::controls::kAtk] = {true, true};
    input->push(f);
  }
  static_cast<battle::PlayerControl*>(a.player)->inputCtr.setSource(input);
  frames(10);
  EXPECT_EQ(a.player->stateID(), StateID::NullStateID);
  EXPECT_FLOAT_EQ(a.player->transform().position().x, at.x);
}

TEST_F(StateMachine, EveryStateThePlayerEntersIsAlertedOnceToTheNpcAndDeadOrWinAsZero) {
  // The same fighter, with an NPC that records what its AI would hear.
  engine::Json ai = *engine.resources().loadJson("Characters/AI");
  // Only the type name of the first component is swapped. The rest of the character data stays, so
  // the recorder is set up from the same properties as the ordinary AI fighter.
  ai["components"][0]["type"] = "AlertRecorder";
  battle::Arena a = battle::buildArena(engine, {.heroes = {0}, .enemies = {15}});
  engine::SceneObject* o = engine::Templates::of(engine).instantiateJson(ai, "AlertRecorder.json");
  ASSERT_NE(o, nullptr);
  auto* npc = o->getComponent<AlertRecorder>();
  ASSERT_NE(npc, nullptr);
  npc->InitFighter({15}, false);
  // The arena already has an enemy of its own. Linking makes the recorder the player's opponent,
  // so the alerts land in its list.
  a.battle->LinkFighters(*a.player, *npc);
  auto& p = *a.player;
  // The cases run in order on one player, each entered from the state the previous one left.
  // winState is the odd one: it is heard as NullStateID, not under an id of its own.
  const struct {
    battle::BasicState* state;
    StateID heard;
  } cases[] = {{p.states.idleState, StateID::IdleStateID},
               {p.states.blockState, StateID::BlockStateID},
               {p.states.counterState, StateID::CounterStateID},
               {p.states.atkComboState[0], StateID::AtkComboStateID},
               {p.states.winState, StateID::NullStateID}};
  for (const auto& c : cases) {
    // Cleared before each change, so comparing with a one-element list fails on a missing alert as
    // well as on a doubled one.
    npc->alerts.clear();
    p.ChangeState(c.state);
    EXPECT_EQ(npc->alerts, std::vector<StateID>{c.heard});
  }
  npc->alerts.clear();
  // Both fighters change state after a single clear. Had the NPC's change raised an alert,
  // BlockStateID would stand in the list ahead of IdleStateID.
  npc->ChangeState(npc->states.blockState);
  p.ChangeState(p.states.idleState);
  EXPECT_EQ(npc->alerts, std::vector<StateID>{StateID::IdleStateID}) << "the NPC's own changes alert nobody";
}

TEST_F(StateMachine, AfterATeamSwitchTheStatesHoldTheNewMembersTuning) {
  auto& a = fight({.heroes = {0, 13}, .enemies = {15}});
  auto& p = *a.player;
  // Index 1 is the second entry of heroes, fighter 13. The expected values come from baseCharInfos
  // at the same index, so tuning left over from fighter 0 would show as a mismatch wherever the
  // two differ.
  p.SwitchChar(1);
  const core::CharacterInfo& member = *p.baseCharInfos[1].levelPowerInfo[0];
  auto* move = dynamic_cast<battle::PlayerMoveState*>(p.states.moveState);
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->moveSpeed.x, member.getMoveSpeed_X(p.Level));
  for (int i = 0; i < 4; ++i) {
    auto* combo = dynamic_cast<battle::PlayerAtkComboState*>(p.states.atkComboState[static_cast<size_t>(i)]);
    ASSERT_NE(combo, nullptr);
    EXPECT_FLOAT_EQ(combo->data().endTime, member.atkData[static_cast<size_t>(i)].endTime) << "hit " << i;
    EXPECT_FLOAT_EQ(combo->data().changeTime, member.atkData[static_cast<size_t>(i)].changeTime)
        << "hit " << i;
  }
}

}  // namespace
