// The player's states as the controls drive them: the combo's change time, the charge that ends
// on release even when entered at full KI, and where a teleport lands.
#include "battle/player/player_states.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/ai/ai_control.h"
#include "battle/npc/npc_control.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::ControlFrame;
using battle::StateID;
namespace controls = battle::controls;

class PlayerStates : public testing_support::FightFixture {
 protected:
  PlayerStates() {
    fight({.heroes = {0, 5}, .enemies = {15}});
    // The NPC stands: an AI that never rolls an action.
    auto* npc = static_cast<battle::NpcControl*>(arena.npc);
    core::ConfigAIRecord idle;
    npc->aiControl->aiParam = idle;
    npc->aiControl->setEnabled(false);
    place(-300, 300);
    frames(1);
  }
  void place(float px, float nx) {
    player().transform().setPosition({px, player().transform().position().y, 0});
    arena.npc->transform().setPosition({nx, arena.npc->transform().position().y, 0});
  }
  /// Frames of nothing pressed, then one frame with the button down.
  void pressAfter(int idleFrames, std::string_view button) {
    battle::RecordedInput& source = controls();
    for (int i = 0; i < idleFrames; ++i) source.push({});
    ControlFrame f;
    f[button] = {true, true};
    source.push(f);
    frames(idleFrames + 1);
  }
  bool inCombo(int index) const {
    return arena.player->currentState == arena.player->states.atkComboState[static_cast<size_t>(index)];
  }
};

TEST_F(PlayerStates, AnAttackBeforeTheChangeTimeIsLostAfterItTheComboChains) {
  pressAfter(0, controls::kAtk);
  ASSERT_TRUE(inCombo(0));
  const auto& first = static_cast<battle::PlayerAtkComboState*>(arena.player->currentState)->data();
  const int beforeChange = static_cast<int>(std::floor(first.changeTime * 60)) - 2;
  const int afterChange = static_cast<int>(std::ceil(first.changeTime * 60)) + 1;
  ASSERT_GT(beforeChange, 0);
  pressAfter(beforeChange - 1, controls::kAtk);
  EXPECT_TRUE(inCombo(0)) << "the early press is lost";
  // Let the first hit end on its own; then a fresh one, chained after its change time.
  frames(static_cast<int>(first.endTime * 60) + 5);
  EXPECT_FALSE(inCombo(0));
  EXPECT_FALSE(inCombo(1)) << "the lost press was not kept for later";
  pressAfter(0, controls::kAtk);
  ASSERT_TRUE(inCombo(0));
  pressAfter(afterChange - 1, controls::kAtk);
  EXPECT_TRUE(inCombo(1));
}

TEST_F(PlayerStates, AChargeEnteredAtFullKiEndsWhenTheButtonIsLetGo) {
  player().setKI(player().maxKI);
  battle::RecordedInput& source = controls();
  ControlFrame held;
  held[controls::kCharge] = {true, true};
  source.push(held);
  held[controls::kCharge] = {false, true};
  for (int i = 0; i < 10; ++i) source.push(held);
  frames(1);
  ASSERT_EQ(player().stateID(), StateID::ChargeEnergyStateID);
  frames(10);
  EXPECT_EQ(player().stateID(), StateID::ChargeEnergyStateID) << "held";
  seconds(1);  // released: nothing held any more
  EXPECT_EQ(player().stateID(), StateID::IdleStateID);
}

TEST_F(PlayerStates, ATeleportLandsBesideTheOpponentOnTheFightersOwnSide) {
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    player().setKI(player().maxKI);
    place(300 * side, -100 * side);
    frames(2);
    const float from = player().transform().position().x;
    pressAfter(0, controls::kTeleport);
    ASSERT_EQ(player().stateID(), StateID::DashStateID);
    for (int i = 0; i < 60 && std::fabs(player().transform().position().x - from) < 100; ++i) frames(1);
    const float gap = player().transform().position().x - arena.npc->transform().position().x;
    EXPECT_NEAR(gap, battle::PlayerDashState::kLandDistance * side, 0.5f);
    seconds(1.5);
  }
}

}  // namespace
