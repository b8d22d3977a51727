// The developer tools of debug builds: the panel's win and lose buttons end the running battle
// either way, its values refuse what is not a number, and the leak overlay counts what lives.
#ifndef NDEBUG
#include <gtest/gtest.h>

#include "battle/debug/detect_leaks.h"
#include "battle/debug/qv_options.h"
#include "support/battle_scene.h"

namespace {

using battle::debug::OptionsPanel;

class DebugTools : public testsupport::BattleScene {};

TEST_F(DebugTools, TheWinAndLoseButtonsEndTheRunningBattleEitherWay) {
  struct Case {
    const char* button;
    bool playerWins;
  };
  for (const Case& c : {Case{"WinGame", true}, Case{"LoseGame", false}}) {
    SCOPED_TRACE(c.button);
    battle::InGameManager::sMaxReborn = 0;  // the defeat without the revive offer
    start({.mode = core::GameMode::VERSUS, .chapter = 1, .level = 2});
    battle::InGameManager::sMaxReborn = 1;
    if (HasFatalFailure()) return;
    const OptionsPanel::Option* option = OptionsPanel::instance().find(c.button);
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->set(""));
    ASSERT_TRUE(runUntil([this] { return battle()->isEndBattle(); }, 10));
    EXPECT_EQ(battle()->playerWon(), c.playerWins);
  }
}

TEST_F(DebugTools, ValuesTakeWholeNumbersOnly) {
  const OptionsPanel::Option* level = OptionsPanel::instance().find("UnlockToLevel");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->set("-3"));
  EXPECT_EQ(level->read(), "-3");
  for (const char* bad : {"", "x", "1.5", "99999999999"}) EXPECT_FALSE(level->set(bad)) << bad;
  EXPECT_EQ(level->read(), "-3");
  EXPECT_TRUE(level->set("10"));
}

TEST_F(DebugTools, TheLeakCountListsEachTypeAndNameLargestFirst) {
  for (int i = 0; i < 3; ++i) engine.createObject("Spark");
  engine::SceneObject& ember = engine.createObject("Ember");
  auto& leaks = engine.createObject("DetectLeaks").addComponent<battle::debug::DetectLeaks>();
  leaks.Refresh();
  const battle::debug::LeakCounter& objects = leaks.objectTypes.at("SceneObject");
  EXPECT_EQ(objects.objectInstances.at("Spark"), 3);
  EXPECT_EQ(objects.objectInstances.at("Ember"), 1);
  for (size_t i = 1; i < objects.sortedObjectInstances.size(); ++i)
    EXPECT_GE(objects.sortedObjectInstances[i - 1].second, objects.sortedObjectInstances[i].second);
  EXPECT_EQ(leaks.objectTypes.at("DetectLeaks").allCounters, 1);
  // A destroyed object is counted no more, its name stays listed at zero.
  engine.destroy(&ember);
  frames(1);
  leaks.Refresh();
  EXPECT_EQ(leaks.objectTypes.at("SceneObject").objectInstances.at("Ember"), 0);
}

}  // namespace
#endif
