// The demo fight started from the menus of the booted game: its own battle and HUD are the only
// ones, so the panels drawn are the ones its fighters fill (a battle scene under it would start a
// second fight and draw a second HUD over the first, its KI "0" over the demo's number).
#include "battle/demo/fight_demo.h"

#include <gtest/gtest.h>

#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "battle/player/player_control.h"
#include "support/booted_game.h"

namespace {

TEST(FightDemoFromTheMenus, RunsTheOnlyBattleUnderTheOnlyHud) {
  testsupport::BootedGame game;
  ASSERT_TRUE(game.reachMenu());
  battle::Arena a = battle::buildFightDemo(game.engine, 3);
  ASSERT_TRUE(a);
  game.run(1.5);
  EXPECT_EQ(game.engine.findAll<battle::InGameGUI>().size(), 1u);
  EXPECT_EQ(game.engine.findAll<battle::InGameManager>().size(), 1u);
  EXPECT_EQ(game.engine.findAll<battle::PlayerControl>().size(), 1u);
}

}  // namespace
