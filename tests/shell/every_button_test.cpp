// Every button of every built screen leaves the player somewhere usable. Each screen and dialog
// with a template under assets/ui/Views or assets/ui/Dialogs is opened from the menu of a freshly
// booted game, and each of its buttons is tapped as a player would (through the pointer, on a new
// game each time). Afterwards the screen-switch curtain is down, a screen is shown, and the top
// screen or dialog still takes taps: no button leads to a black screen or a dead input, whether
// its target exists yet or not. Screens added later are checked without touching this test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "shell/ui/dialog_manager.h"
#include "support/booted_game.h"

namespace {

using testsupport::BootedGame;

using Screen = testsupport::BuiltScreen;

std::vector<engine::Button*> tappableButtons(engine::Engine& e, engine::SceneObject& root) {
  std::vector<engine::Button*> out;
  for (engine::Button* b : root.getComponentsInChildren<engine::Button>(false)) {
    engine::Vec2 at;
    if (b->isInteractable() && engine::UiSystem::of(e).tapPoint(b->object(), at).empty()) out.push_back(b);
  }
  return out;
}

const std::string kNoButton = "no button anywhere takes a tap";

/// What the player is left with; empty when all is well.
std::string deadEnd(BootedGame& game) {
  auto* gui = shell::GlobalGUI::I();
  if (gui && gui->loadUIView && gui->loadUIView->object().activeSelf())
    return "the screen-switch curtain stays up";
  if (game.engine.activeScene() != shell::SceneIndex::MainScene) return {};  // went on to another scene
  shell::View* view = shell::ViewManager::CurrentView();
  if (!view || !view->object().activeInHierarchy()) return "no screen is shown";
  // Whatever is on top (a dialog, a popup, the screen), some button of it takes a tap.
  for (engine::Canvas* canvas : engine::UiSystem::of(game.engine).canvasesInDrawOrder())
    if (!tappableButtons(game.engine, canvas->object()).empty()) return {};
  return kNoButton;
}

class EveryButton : public ::testing::TestWithParam<Screen> {};

TEST_P(EveryButton, LeavesTheCurtainDownAScreenShownAndTheInputAlive) {
  const Screen& screen = GetParam();
  std::vector<std::string> paths;
  {
    BootedGame game("English", screen.armed);
    ASSERT_TRUE(game.reachMenu()) << "the menu never showed";
    std::string why;
    engine::SceneObject* root = game.openScreen(screen, why);
    if (!root && game.declined) GTEST_SKIP() << screen.name << ": " << why;
    ASSERT_NE(root, nullptr) << screen.name << ": " << why;
    for (engine::Button* b : tappableButtons(game.engine, *root)) paths.push_back(b->object().path());
  }
  for (const std::string& path : paths) {
    BootedGame game("English", screen.armed);
    ASSERT_TRUE(game.reachMenu());
    std::string why;
    ASSERT_NE(game.openScreen(screen, why), nullptr) << why;
    engine::SceneObject* button = game.engine.findByPath(path);
    ASSERT_NE(button, nullptr) << path;
    engine::Vec2 at;
    const std::string covered = engine::UiSystem::of(game.engine).tapPoint(*button, at);
    ASSERT_TRUE(covered.empty()) << covered;
    engine::ScriptedInput::of(game.engine).tap(at);
    game.run(1.5);
    // What waits for the player's answer (a purchase to confirm, a house ad) is answered: a
    // wait is no dead end.
    if (auto* store = game.engine.service<engine::sdk::Store>(); store && store->confirmation())
      store->answerConfirmation(false);
    if (auto* ads = game.engine.service<engine::sdk::AdMediation>(); ads && ads->overlay())
      ads->closeOverlay();
    game.run(1);
    if (game.engine.quitRequested()) continue;  // the quit dialog's yes
    std::string problem = deadEnd(game);
    // A staged wait that ends by itself (an opponent search) is no dead end either: give it time.
    for (int second = 0; second < 10 && problem == kNoButton; ++second) {
      game.run(1);
      problem = deadEnd(game);
    }
    EXPECT_TRUE(problem.empty()) << "after tapping " << path << ": " << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltScreens, EveryButton, ::testing::ValuesIn(testsupport::builtScreens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.label(); });

}  // namespace
