/*
 * Drives ViewManager through whole screen switches and checks the back stack, the timing of
 * walk-in and walk-out, and the links to the pool, the navigator and the sale schedule. The
 * fixture writes small screen templates; a test then builds the managers with makeManagers, naming
 * the first screen, requests a switch and lets frames pass before it looks at the result. The back
 * stack is static and so outlives a single manager. The journal counts walk events under names
 * such as "MenuView.WalkedOut".
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
#include "core/time/true_time.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "tests/support/shell_ui_fixture.h"

namespace {

using core::ViewIndex;
using shell::ViewManager;

// ShopView stands before IAPShopView, whose name contains it, because the pool lookup takes the
// first entry containing the name asked for.
const std::vector<std::string> kScreens = {"EmptyView", "MenuView", "ShopView", "IAPShopView",
                                           "SelectMapView"};

class ViewManagerTest : public testsupport::ShellUiTest {
 protected:
  // The templates are written before any manager exists. A test that needs another MenuView or
  // ShopView writes it again before it calls makeManagers.
  void SetUp() override {
    ShellUiTest::SetUp();
    for (const auto& s : kScreens) writeView(s);
  }
  void settle() { frames(10); }
  // None stands for no screen at all, so the index can be compared even when shown() is null.
  ViewIndex shownIndex() { return shown() ? shown()->viewID : ViewIndex::None; }
};

TEST_F(ViewManagerTest, InitShowsTheFirstScreenWithAnEmptyStack) {
  // Without this entry the check for an empty stack would pass even if start-up did not clear it.
  ViewManager::stackView = {ViewIndex::ShopView};  // left over from an earlier run
  makeManagers(kScreens, {}, ViewIndex::MenuView);
  settle();
  EXPECT_EQ(shownIndex(), ViewIndex::MenuView);
  EXPECT_TRUE(ViewManager::stackView.empty());
  // Spawned under the manager and moved from the stand-by area to the origin.
  EXPECT_EQ(shown()->object().parent(), &views->object());
  EXPECT_EQ(shown()->transform().localPosition().x, 0.0f);
}

struct StackStep {
  enum Kind { Switch, Previous, PreviousDefault, BackEmpty } kind;
  // The target for Switch and BackEmpty, the fallback target for PreviousDefault. Previous does
  // not read it, so its steps leave it as {}.
  ViewIndex index;
};

struct StackCase {
  const char* what;
  std::vector<StackStep> steps;
  // Bottom first: the last element is the top, the one a Previous step pops.
  std::vector<ViewIndex> stack;
  ViewIndex shown;
};

void PrintTo(const StackCase& c, std::ostream* os) {
  *os << c.what;
}

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class ViewManagerStackTest : public ViewManagerTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ViewManagerStackTest, BackStack) {
  const StackCase& c = GetParam();
  makeManagers(kScreens, {}, ViewIndex::EmptyView);
  settle();
  for (const auto& step : c.steps) {
    switch (step.kind) {
      case StackStep::Switch:
        ViewManager::SwitchView(step.index);
        break;
      case StackStep::Previous:
        ViewManager::SwitchPrevious(nullptr, nullptr);
        break;
      case StackStep::PreviousDefault:
        ViewManager::SwitchPrevious(step.index);
        break;
      case StackStep::BackEmpty:
        ViewManager::BackEmptyWithView(step.index, nullptr, nullptr);
        break;
    }
    // Each step finishes before the next one starts. Requests made within one frame replace each
    // other instead, which ViewManagerSameFrameTest covers.
    settle();
  }
  EXPECT_EQ(ViewManager::stackView, c.stack) << c.what;
  EXPECT_EQ(shownIndex(), c.shown) << c.what;
}

using S = StackStep;
// The first case starts on EmptyView: going to MenuView gives {EmptyView}, going to SelectMapView
// gives {EmptyView, MenuView}, and asking for MenuView finds it on top and pops it, leaving
// {EmptyView}. In the empty-stack case BackEmpty leaves {EmptyView} with MenuView shown, and the
// first Previous pops that entry and shows EmptyView. The two steps after it find nothing on the
// stack, and even the default target ShopView is not used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewManagerStackTest,
    ::testing::Values(
        StackCase{"menu, map, back to menu: the target on top pops it",
                  {{S::Switch, ViewIndex::MenuView},
                   {S::Switch, ViewIndex::SelectMapView},
                   {S::Switch, ViewIndex::MenuView}},
                  {ViewIndex::EmptyView},
                  ViewIndex::MenuView},
        StackCase{"the shown screen again is pushed",
                  {{S::Switch, ViewIndex::MenuView},
                   {S::Switch, ViewIndex::ShopView},
                   {S::Switch, ViewIndex::ShopView}},
                  {ViewIndex::EmptyView, ViewIndex::MenuView, ViewIndex::ShopView},
                  ViewIndex::ShopView},
        StackCase{"previous with EmptyView on top goes to the default and pushes the screen left",
                  {{S::Switch, ViewIndex::ShopView}, {S::PreviousDefault, ViewIndex::MenuView}},
                  {ViewIndex::EmptyView, ViewIndex::ShopView},
                  ViewIndex::MenuView},
        StackCase{
            "previous pops the top",
            {{S::Switch, ViewIndex::MenuView}, {S::Switch, ViewIndex::SelectMapView}, {S::Previous, {}}},
            {ViewIndex::EmptyView},
            ViewIndex::MenuView},
        StackCase{"previous on an empty stack does nothing",
                  {{S::BackEmpty, ViewIndex::MenuView},
                   {S::Previous, {}},
                   {S::Previous, {}},
                   {S::PreviousDefault, ViewIndex::ShopView}},
                  {},
                  ViewIndex::EmptyView},
        StackCase{"back-empty clears the stack, then pushes the screen left",
                  {{S::Switch, ViewIndex::MenuView},
                   {S::Switch, ViewIndex::ShopView},
                   {S::BackEmpty, ViewIndex::SelectMapView}},
                  {ViewIndex::ShopView},
                  ViewIndex::SelectMapView}));

TEST_F(ViewManagerTest, ShopIsNotTakenForTheLongerNameThatContainsIt) {
  makeManagers(kScreens, {}, ViewIndex::ShopView);
  settle();
  ASSERT_NE(shown(), nullptr);
  // The object's name tells which template was built.
  EXPECT_EQ(shown()->object().name(), "ShopView");
}

TEST_F(ViewManagerTest, WalkInWaitsItsSecondsBeforeWalkedInAndTheAction) {
  // Replaces the MenuView from SetUp with one whose walk-in takes half a second.
  writeView("MenuView", R"("walkInSeconds": 0.5)");
  makeManagers(kScreens, {}, ViewIndex::EmptyView);
  settle();
  // -1 means "not yet", as it does in the view's own walkedInAt.
  double actionAt = -1;
  auto params = std::make_shared<shell::ShopViewParams>(7, 2);
  ViewManager::SwitchView(ViewIndex::MenuView, params, [&] { actionAt = engine.time().unscaledTime; });
  // This lands inside the 0.5 s walk-in: MenuView is already the current screen and has its
  // params, but WalkedIn is still due. The further 0.5 s below goes past the end.
  seconds(0.3);
  auto* menu = shown();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->viewID, ViewIndex::MenuView);
  EXPECT_EQ(menu->walkedInAt, -1) << "walked in before its 0.5 s";
  // Pointers are compared, so the view must hold the very object passed to SwitchView, not a copy.
  EXPECT_EQ(menu->params, params);
  seconds(0.5);
  const double step = driver.stepSeconds();
  // The wait can end only on a frame, so it may overrun by up to one step but must not fall short.
  // The 1e-9 absorbs rounding.
  EXPECT_GE(menu->walkedInAt - menu->preWalkInAt, 0.5 - 1e-9);
  EXPECT_LE(menu->walkedInAt - menu->preWalkInAt, 0.5 + step + 1e-9);
  EXPECT_EQ(actionAt, menu->walkedInAt) << "the action runs right after WalkedIn";
  // The screen left was walked out, released to the pool and deactivated.
  auto* empty = views->object().find("EmptyView");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_EQ(journal->count("EmptyView.WalkedOut"), 1u);
}

TEST_F(ViewManagerTest, AScaledTimeOfZeroDoesNotHoldAWalkIn) {
  writeView("MenuView", R"("walkInSeconds": 0.5)");
  makeManagers(kScreens, {}, ViewIndex::EmptyView);
  settle();
  // Scaled time now stands still, so the walk-in can end only if it is timed by unscaled time. The
  // scale is changed after settling, which keeps the start-up out of the test.
  engine.setTimeScale(0);
  ViewManager::SwitchView(ViewIndex::MenuView);
  seconds(1);
  ASSERT_NE(shown(), nullptr);
  // walkedInAt is -1 until WalkedIn has run, so zero or more means that the walk-in ended.
  EXPECT_GE(shown()->walkedInAt, 0);
}

// The switches in before are settled one by one to build up a stack; those in sameFrame are then
// requested with no frame between them.
struct SameFrameCase {
  const char* what;
  std::vector<ViewIndex> before;  // switches settled first, from EmptyView
  std::vector<ViewIndex> sameFrame;
  std::vector<ViewIndex> stack;
  ViewIndex shown;
};

void PrintTo(const SameFrameCase& c, std::ostream* os) {
  *os << c.what;
}

class ViewManagerSameFrameTest : public ViewManagerTest,
                                 public ::testing::WithParamInterface<SameFrameCase> {};

// The last request wins and the stack changes as if only it had been made.
TEST_P(ViewManagerSameFrameTest, TwoSwitchesInOneFrame) {
  const auto& c = GetParam();
  makeManagers(kScreens, {}, ViewIndex::EmptyView);
  settle();
  for (auto id : c.before) {
    ViewManager::SwitchView(id);
    settle();
  }
  // Drops the events of the preparing switches, so the count below covers only the requests made
  // in one frame.
  journal->clear();
  for (auto id : c.sameFrame) ViewManager::SwitchView(id);
  settle();
  EXPECT_EQ(ViewManager::stackView, c.stack) << c.what;
  EXPECT_EQ(shownIndex(), c.shown) << c.what;
  // The screen being left walked out once, though its walk-out was restarted.
  const std::string left = shell::viewTemplateName(c.before.empty() ? ViewIndex::EmptyView : c.before.back());
  EXPECT_EQ(journal->count(left + ".WalkedOut"), 1u) << c.what;
}

// In the second case the settled switches leave {EmptyView, MenuView} with ShopView shown. Asking
// for MenuView pops it, but the SelectMapView request replaces that one: MenuView has to return
// before ShopView is pushed, which gives {EmptyView, MenuView, ShopView}. In the third case the
// push of ShopView is taken back first, so MenuView is on top again and its pop leaves
// {EmptyView}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewManagerSameFrameTest,
    ::testing::Values(SameFrameCase{"two pushes: the screen left is pushed once",
                                    {ViewIndex::MenuView},
                                    {ViewIndex::ShopView, ViewIndex::SelectMapView},
                                    {ViewIndex::EmptyView, ViewIndex::MenuView},
                                    ViewIndex::SelectMapView},
                      SameFrameCase{"a pop replaced by a push: the popped entry comes back",
                                    {ViewIndex::MenuView, ViewIndex::ShopView},
                                    {ViewIndex::MenuView, ViewIndex::SelectMapView},
                                    {ViewIndex::EmptyView, ViewIndex::MenuView, ViewIndex::ShopView},
                                    ViewIndex::SelectMapView},
                      SameFrameCase{"a push replaced by a pop",
                                    {ViewIndex::MenuView, ViewIndex::ShopView},
                                    {ViewIndex::SelectMapView, ViewIndex::MenuView},
                                    {ViewIndex::EmptyView},
                                    ViewIndex::MenuView}));

TEST_F(ViewManagerTest, ASwitchDuringAWalkInPushesTheScreenAlreadyShown) {
  writeView("MenuView", R"("walkInSeconds": 0.5)");
  makeManagers(kScreens, {}, ViewIndex::EmptyView);
  settle();
  ViewManager::SwitchView(ViewIndex::MenuView);
  // Long enough for EmptyView to leave and MenuView to become the shown screen, but short of the
  // end of its 0.5 s walk-in.
  seconds(0.2);
  ASSERT_EQ(shownIndex(), ViewIndex::MenuView);
  ViewManager::SwitchView(ViewIndex::ShopView);
  settle();
  // MenuView was already shown, so it is pushed like any screen left. A target replaced within the
  // same frame is not pushed, as it was never shown.
  EXPECT_EQ(ViewManager::stackView, (std::vector<ViewIndex>{ViewIndex::EmptyView, ViewIndex::MenuView}));
  EXPECT_EQ(shownIndex(), ViewIndex::ShopView);
  // The interrupted walk-in is dropped: WalkedIn does not follow later, yet the screen still gets
  // its walk-out.
  EXPECT_EQ(journal->count("MenuView.WalkedIn"), 0u);
  EXPECT_EQ(journal->count("MenuView.WalkedOut"), 1u);
}

// The x2 badges show exactly while the double-gem super sale counts down.
TEST_F(ViewManagerTest, SetupShowsTheX2BadgesWhileTheSuperSaleCounts) {
  // The destructor also runs when an ASSERT returns early, so the main user and the time state do
  // not leak into later tests.
  struct ProfileReset {
    ProfileReset() { core::TrueTime::ResetForNewRun(); }
    ~ProfileReset() {
      core::CurrentUser::setMain(nullptr);
      core::TrueTime::ResetForNewRun();
    }
  } reset;
  // The manual clock is in place before TrueTime and ProfileAssistant are created, so the
  // countdown does not depend on the machine's time.
  engine.setClock(std::make_shared<engine::ManualClock>(1798761600000, 0));
  engine.createObject("TrueTime").addComponent<core::TrueTime>();
  engine.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
  // Replaces the ShopView from SetUp with one whose objX2 names a child object, which gives the
  // test a badge to watch.
  writeAsset("ui/Views/ShopView",
             R"({"template": 1, "components": [{"type": "JournalView", "objX2": ["Badge"]}],
      "children": [{"name": "Badge"}]})");
  makeManagers(kScreens, {}, ViewIndex::MenuView);
  settle();
  auto& user = *core::CurrentUser::main();
  // The second round asks for ShopView while it is already shown. The badge has to change even so,
  // which means that the screen is set up again.
  for (bool sale : {false, true}) {
    if (sale) user._X2SuperSaleSchedule->OnResetTimer();
    ASSERT_EQ(user._X2SuperSaleSchedule->IsCounDown(), sale);
    ViewManager::SwitchView(ViewIndex::ShopView);
    settle();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->object().find("Badge")->activeSelf(), sale)
        << (sale ? "during the sale" : "without a sale");
  }
}

// A screen the pool cannot build is reported, and the screen shown stays as it was: walking it
// out first would leave the player on nothing.
TEST_F(ViewManagerTest, AScreenWithoutTemplateIsReportedAndTheShownOneStays) {
  makeManagers(kScreens, {}, ViewIndex::MenuView);
  settle();
  struct Case {
    ViewIndex index;
    const char* line;
  };
  // Neither index is in kScreens, so the pool has no entry for them.
  for (const Case& c : {Case{ViewIndex::ArcadeView, "[ViewManager] Not found ArcadeView"},
                        Case{ViewIndex::UnlockFighterView, "[ViewManager] Not found UnlockFighterView"}}) {
    // In the first round this pushes MenuView onto the empty stack, so the stack compared below
    // holds an entry that a failed switch could disturb.
    ViewManager::SwitchView(ViewIndex::MenuView);
    settle();
    // A copy is needed: a reference to the static stack would be compared with itself.
    const auto stack = ViewManager::stackView;
    engine::LogCapture logs;
    ViewManager::SwitchView(c.index);
    settle();
    EXPECT_TRUE(logs.contains(engine::LogKind::Error, c.line)) << c.line;
    EXPECT_EQ(shownIndex(), ViewIndex::MenuView) << c.line;
    // The index alone would still match if the screen had been deactivated.
    EXPECT_TRUE(shown() && shown()->object().activeInHierarchy()) << c.line;
    EXPECT_EQ(ViewManager::stackView, stack) << c.line;
  }
}

TEST_F(ViewManagerTest, CoreSwitchesScreensThroughTheNavigator) {
  makeManagers(kScreens, {}, ViewIndex::EmptyView);
  settle();
  ASSERT_NE(core::GameManager::navigator, nullptr);
  bool switched = false;
  core::GameManager::navigator->SwitchView(ViewIndex::MenuView, nullptr, [&] { switched = true; });
  settle();
  EXPECT_EQ(shownIndex(), ViewIndex::MenuView);
  EXPECT_TRUE(switched);
  // The navigator pointer is static, so it must be cleared along with the manager, or core code
  // would call into a destroyed object. The frame lets the destruction take effect.
  engine.destroy(&views->object());
  frames(1);
  EXPECT_EQ(core::GameManager::navigator, nullptr) << "a navigator outliving its manager";
}

TEST_F(ViewManagerTest, TheRevivePopupIsCreatedOnceAndDestroyedByTheReset) {
  writeAsset("ui/Popup/PopupRevive", R"({"template": 1})");
  makeManagers(kScreens, {}, ViewIndex::EmptyView);
  views->ShowRevive();
  // No frames pass before this read: ShowRevive creates the popup within the call.
  engine::SceneObject* first = views->_PopupRevive.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), &views->object());
  views->ShowRevive();
  EXPECT_EQ(views->_PopupRevive.get(), first);
  views->OnResetPopup();
  frames(1);
  // The handle has to read as empty here, since that is what lets the next ShowRevive create a new
  // popup instead of keeping the old one.
  EXPECT_FALSE(views->_PopupRevive);
  views->ShowRevive();
  EXPECT_TRUE(views->_PopupRevive);
}

}  // namespace
