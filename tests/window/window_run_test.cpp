// The window and a headless run of one scripted session, with one seed, reach the same game:
// the window's driver paces the same fixed steps to real time and draws, nothing more.
#include "app/window_run.h"

#include <gtest/gtest.h>

#include "app/runtime.h"
#include "support/replay_session.h"
#include "window/window_support.h"

namespace {

TEST(WindowRun, AWindowRunAndAHeadlessRunOfOneSessionReachTheSameGame) {
  SKIP_WITHOUT_DISPLAY();
  const auto headless = testsupport::runSession(
      [](const app::Options& o, const app::HeadlessExtras& x) { return app::runHeadless(o, "", x); },
      "headless", testsupport::kMenuSession, 11);
  const auto windowed = testsupport::runSession(
      [](const app::Options& o, const app::HeadlessExtras& x) { return app::runWindow(o, "", x); }, "window",
      testsupport::kMenuSession, 11);
  testsupport::expectSameGame(headless, windowed);
}

}  // namespace
