// Every button of every built screen leaves the player somewhere usable. Each screen and dialog
// with a template under assets/ui/Views or assets/ui/Dialogs is opened from the menu of a freshly
// booted game, and each of its buttons is tapped as a player would (through the pointer, on a new
// game each time). Afterwards the screen-switch curtain is down, a screen is shown, and the top
// screen or dialog still takes taps: no button leads to a black screen or a dead input, whether
// its target exists yet or not. Screens added later are checked without touching this test.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BootedGame;

struct Screen {
  std::string name;
  bool dialog = false;
};

std::vector<Screen> builtScreens() {
  std::vector<Screen> out;
  for (const auto& [folder, dialog] : {std::pair{"ui/Views", false}, std::pair{"ui/Dialogs", true}}) {
    const fs::path dir = fs::path(test::sourceAssets()) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().extension() == ".json") out.push_back({f.path().stem().string(), dialog});
  }
  return out;
}

/// The screen's root once open, or null (with the reason) when it did not open.
engine::SceneObject* openScreen(BootedGame& game, const Screen& s, std::string& why) {
  if (s.dialog) {
    for (core::DialogIndex index : shell::allDialogIndexes())
      if (shell::dialogIndexName(index) == s.name) {
        shell::BaseDialog* dialog = shell::DialogManager::Show(index);
        game.run(1);
        if (dialog && dialog->isShow) return &dialog->object();
        why = "the dialog did not open";
        return nullptr;
      }
    why = "no dialog index is named so";
    return nullptr;
  }
  for (core::ViewIndex index : shell::allViewIndexes())
    if (shell::viewIndexName(index) == s.name) {
      if (index != core::ViewIndex::MenuView) shell::ViewManager::SwitchView(index);
      game.run(1.5);
      shell::View* view = shell::ViewManager::CurrentView();
      if (view && view->viewID == index) return &view->object();
      why = "the screen did not open";
      return nullptr;
    }
  why = "no screen index is named so";
  return nullptr;
}

std::vector<engine::Button*> tappableButtons(engine::Engine& e, engine::SceneObject& root) {
  std::vector<engine::Button*> out;
  for (engine::Button* b : root.getComponentsInChildren<engine::Button>(false)) {
    engine::Vec2 at;
    if (b->isInteractable() && engine::UiSystem::of(e).tapPoint(b->object(), at).empty()) out.push_back(b);
  }
  return out;
}

/// What the player is left with; empty when all is well.
std::string deadEnd(BootedGame& game) {
  auto* gui = shell::GlobalGUI::I();
  if (gui && gui->loadUIView && gui->loadUIView->object().activeSelf()) return "the screen-switch curtain stays up";
  if (game.engine.activeScene() != shell::SceneIndex::MainScene) return {};  // went on to another scene
  shell::View* view = shell::ViewManager::CurrentView();
  if (!view || !view->object().activeInHierarchy()) return "no screen is shown";
  // Whatever is on top (a dialog, a popup, the screen), some button of it takes a tap.
  for (engine::Canvas* canvas : engine::UiSystem::of(game.engine).canvasesInDrawOrder())
    if (!tappableButtons(game.engine, canvas->object()).empty()) return {};
  return "no button anywhere takes a tap";
}

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class EveryButton : public ::testing::TestWithParam<Screen> {};

TEST_P(EveryButton, LeavesTheCurtainDownAScreenShownAndTheInputAlive) {
  const Screen& screen = GetParam();
  std::vector<std::string> paths;
  {
    BootedGame game;
    ASSERT_TRUE(game.reachMenu()) << "the menu never showed";
    std::string why;
    engine::SceneObject* root = openScreen(game, screen, why);
    ASSERT_NE(root, nullptr) << screen.name << ": " << why;
    for (engine::Button* b : tappableButtons(game.engine, *root)) paths.push_back(b->object().path());
  }
  for (const std::string& path : paths) {
    BootedGame game;
    ASSERT_TRUE(game.reachMenu());
    std::string why;
    ASSERT_NE(openScreen(game, screen, why), nullptr) << why;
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
    if (auto* ads = game.engine.service<engine::sdk::AdMediation>(); ads && ads->overlay()) ads->closeOverlay();
    game.run(1);
    if (game.engine.quitRequested()) continue;  // the quit dialog's yes
    const std::string problem = deadEnd(game);
    EXPECT_TRUE(problem.empty()) << "after tapping " << path << ": " << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltScreens, EveryButton, ::testing::ValuesIn(builtScreens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
