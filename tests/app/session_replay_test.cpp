// A seeded headless session repeats exactly, and cosmetic draws never change what the game
// stores or sets up next.
#include <gtest/gtest.h>

#include "app/runtime.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "support/replay_session.h"

namespace {

int headless(const app::Options& o, const app::HeadlessExtras& x) {
  return app::runHeadless(o, "", x);
}

TEST(SessionReplay, OneSeedGivesTheSamePreferencesStateAndNextMatch) {
  const auto first = testsupport::runSession(headless, "first", testsupport::kMenuSession, 5);
  const auto second = testsupport::runSession(headless, "second", testsupport::kMenuSession, 5);
  testsupport::expectSameGame(first, second);
}

// A cosmetic draw at the start of every frame, ahead of whatever the game draws in it: with
// one generator for both, the shop's offers and the next match would move.
TEST(SessionReplay, ExtraCosmeticDrawsChangeNoGameOutcome) {
  const auto plain = testsupport::runSession(headless, "plain", testsupport::kMenuSession, 5);
  const auto decorated = testsupport::runSession(
      headless, "decorated", testsupport::kMenuSession, 5,
      [](engine::Engine& e) { e.inputSampling.add([] { engine::cosmeticRandom().nextU64(); }); });
  testsupport::expectSameGame(plain, decorated);

  // The same extra draws from the logic stream do move it: the check above can see a leak.
  const auto leaking = testsupport::runSession(
      headless, "leaking", testsupport::kMenuSession, 5,
      [](engine::Engine& e) { e.inputSampling.add([] { engine::logicRandom().nextU64(); }); });
  EXPECT_TRUE(leaking.prefs != plain.prefs || leaking.nextMatch != plain.nextMatch);
}

}  // namespace
