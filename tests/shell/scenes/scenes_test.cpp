/*
 * Plays the full-screen loading overlays and the rule for kept objects on an engine advanced in
 * fixed steps. The fixture registers small scenes and a translation table, then builds the global
 * GUI that owns the overlays. A test shows an overlay, lets simulated seconds pass and reads the
 * active scene, alpha and texts, so the chosen times pin the order of fade, load and callback. The
 * last test needs no fixture and checks which of two kept objects with the same name survives.
 */
#include "shell/scenes/scenes.h"

#include <gtest/gtest.h>

#include "core/game/game_manager.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "shell/localization/localize_mono.h"
#include "shell/scenes/global_data.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/scene_index.h"

namespace {

using shell::SceneIndex;

// The overlays show the Other.Loading text with three dots added, so the VietNam column is what a
// language switch has to bring up.
constexpr const char* kTable =
    "Key,English,VietNam\n"
    "Other.Loading,Loading,Đang tải\n";

class Overlays : public ::testing::Test {
 protected:
  // Managers, translations and scene builders are in place before Ensure creates the overlays. A
  // failed ASSERT here is fatal and makes GoogleTest skip the test body, so the tests use gui
  // without checking it.
  void SetUp() override {
    shell::registerScenes(engine);
    // The match state lives with the kept managers in the game.
    auto& managers = engine.createObject("Managers");
    managers.keepAcrossLoads();
    managers.addComponent<core::GameManager>();
    shell::localizationOf(engine).readText(kTable, "test table");
    for (int index : {SceneIndex::MainScene, SceneIndex::Tutorial, SceneIndex::Battle3vs3})
      engine.registerScene(index, "Scene" + std::to_string(index),
                           [](engine::Engine& e) { e.createObject("SceneContent"); });
    ASSERT_NE(shell::GlobalGUI::Ensure(engine), nullptr);
    gui = shell::GlobalGUI::I();
    ASSERT_TRUE(gui && gui->loadMainMenu && gui->loadBattle && gui->loadUIView);
  }
  void seconds(double s) { driver.runSeconds(s); }
  static bool shown(const engine::Component& c) { return c.object().activeInHierarchy(); }
  static std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }

  // Declared before the driver, which is constructed from it; members are built in this order and
  // destroyed in reverse.
  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  shell::GlobalGUI* gui = nullptr;
};

TEST_F(Overlays, MainMenuOverlayStaysAtFullUntilTheArrivalHidesIt) {
  auto& overlay = *gui->loadMainMenu;
  EXPECT_FALSE(shown(overlay));
  overlay.ShowBackground(SceneIndex::MainScene);
  EXPECT_TRUE(shown(overlay));
  EXPECT_EQ(text(overlay.textLoading), "Loading...");
  // The two waits bracket the fade-in: at 0.2 s the load must not have happened, at 0.7 s it must
  // be complete.
  seconds(0.2);
  EXPECT_NE(engine.activeScene(), SceneIndex::MainScene) << "loading starts once the fade-in is over";
  seconds(0.5);
  EXPECT_EQ(engine.activeScene(), SceneIndex::MainScene);
  EXPECT_EQ(overlay.percent(), 100);
  EXPECT_EQ(text(overlay.progressTx), "100%");
  EXPECT_FLOAT_EQ(overlay.imgProgress->fillAmount, 1.0f);
  seconds(1.0);
  EXPECT_TRUE(shown(overlay)) << "the receiving scene hides it";
  EXPECT_NE(shell::GlobalGUI::I(), nullptr) << "the overlays survive the load";

  overlay.HideBackground();
  seconds(0.2);
  EXPECT_TRUE(shown(overlay));
  seconds(0.2);
  EXPECT_FALSE(shown(overlay));
  EXPECT_FLOAT_EQ(overlay.canv->alpha, 0.0f);
}

// Neither scene nor mode decides alone: MainScene hides its overlay in TRANING but keeps it in
// VERSUS. The mode is set before the show, so it is in force for the whole load.
TEST_F(Overlays, TutorialAndTrainingLoadsHideByThemselves) {
  struct Case {
    int scene;
    core::GameMode mode;
    bool hidesItself;
  } cases[] = {
      {SceneIndex::Tutorial, core::GameMode::VERSUS, true},
      {SceneIndex::MainScene, core::GameMode::TRANING, true},
      {SceneIndex::MainScene, core::GameMode::VERSUS, false},
      {SceneIndex::Battle3vs3, core::GameMode::PVP, false},
  };
  for (const auto& c : cases) {
    core::GameManager::I()->gameMode = c.mode;
    gui->loadMainMenu->ShowBackground(c.scene);
    seconds(1.5);
    EXPECT_EQ(engine.activeScene(), c.scene);
    EXPECT_EQ(shown(*gui->loadMainMenu), !c.hidesItself) << "scene " << c.scene;
    // Also called where the overlay has hidden itself, so that each case starts from a hidden one.
    gui->loadMainMenu->HideBackground();
    seconds(0.5);
  }
}

TEST_F(Overlays, RepeatedShowsKeepOneLanguageSubscription) {
  auto& loc = shell::localizationOf(engine);
  const size_t before = loc.localizationChanged.size();
  for (int i = 0; i < 4; ++i) {
    gui->loadMainMenu->ShowBackground(SceneIndex::MainScene);
    seconds(1.0);
    gui->loadMainMenu->HideBackground();
    seconds(0.5);
    gui->loadBattle->EnterBattle(nullptr);
    seconds(1.0);
    gui->loadBattle->HideLoadBattle();
    seconds(0.5);
  }
  // Four rounds with a new subscription per show would add 8 entries. The upper bound also accepts
  // an overlay that subscribed before the count was taken.
  EXPECT_LE(loc.localizationChanged.size(), before + 2) << "one subscription per overlay, not one per show";

  // Both overlays are hidden by now, so the language change has to reach their texts without a new
  // show.
  loc.setLanguage("VietNam");
  EXPECT_EQ(text(gui->loadMainMenu->textLoading), "Đang tải...");
  EXPECT_EQ(text(gui->loadBattle->textLoading), "Đang tải...");
}

TEST_F(Overlays, EnterBattleLoadsTheTeamBattleAndRunsTheCallbackOnce) {
  int calls = 0;
  // The alpha check inside the callback ties it to a moment when the overlay fully covers the
  // screen.
  gui->loadBattle->EnterBattle([&] {
    ++calls;
    EXPECT_FLOAT_EQ(gui->loadBattle->canv->alpha, 1.0f);
  });
  seconds(0.2);
  EXPECT_EQ(calls, 0);
  seconds(2.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine.activeScene(), SceneIndex::Battle3vs3);
  EXPECT_TRUE(shown(*gui->loadBattle)) << "the fight hides it when it starts";
  gui->loadBattle->HideLoadBattle();
  seconds(0.4);
  EXPECT_FALSE(shown(*gui->loadBattle));
}

TEST_F(Overlays, CurtainFadesInAndStaysThenFadesOutAndRunsTheAction) {
  auto& curtain = *gui->loadUIView;
  curtain.StartoadView(nullptr);
  seconds(1.0);
  EXPECT_TRUE(shown(curtain));
  EXPECT_FLOAT_EQ(curtain.canv->alpha, 1.0f);

  int ran = 0;
  // The action belongs to the end of the fade-out: not yet run at 0.2 s, run once by 0.4 s with
  // the curtain hidden.
  curtain.EndLoadView([&] { ++ran; });
  seconds(0.2);
  EXPECT_EQ(ran, 0);
  seconds(0.2);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(shown(curtain));

  bool switched = false;
  curtain.StartoadView([&] { switched = true; });
  seconds(0.4);
  EXPECT_TRUE(switched);
}

TEST(GlobalData, OneKeptObjectPerName) {
  engine::Engine e;
  e.registerScene(7, "Other", [](engine::Engine&) {});
  // A handle turns false once its object is destroyed, so the returned handles tell which
  // duplicate survived.
  auto keep = [&e](const char* name) {
    auto& o = e.createObject(name);
    engine::Handle<engine::SceneObject> h(&o);  // before the component: a duplicate goes at once
    o.addComponent<shell::GlobalData>();
    return h;
  };
  auto firstEvents = keep("!EventSystem");
  auto secondEvents = keep("!EventSystem");
  auto olderRoot = keep("UIRoot");
  auto newerRoot = keep("UIRoot");
  e.flushDestroys();
  EXPECT_TRUE(firstEvents) << "the first event system stays";
  EXPECT_FALSE(secondEvents);
  EXPECT_FALSE(olderRoot) << "for other names the newer object wins";
  EXPECT_TRUE(newerRoot);
  EXPECT_EQ(shell::GlobalData::Find("UIRoot"), newerRoot.get());

  e.loadScene(7);
  EXPECT_TRUE(firstEvents) << "kept across loads";
  EXPECT_TRUE(newerRoot);
}

}  // namespace
