// The main menu on the real screen and dialog frameworks: its set-up, its buttons and their gates.
// The screens and dialogs the buttons lead to belong to later layers; the tests put recording
// stand-ins into the pools' entries, so a switch or a dialog can be seen with what it was given.
#include "shell/menu/menu_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "engine/driver.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_manager.h"
#include "shell/boot/boot_game_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "tests/support/game_clock.h"
#include "tests/support/small_tables.h"

namespace shell {
namespace {

using core::DialogIndex;
using core::ViewIndex;

// Keeps the parameters that a switch hands over, so a test can cast them to the expected type and
// read them. The base set-up runs first, as it would for a real screen.
class RecordingView : public View {
 public:
  std::shared_ptr<core::ViewParams> params;
  void Setup(std::shared_ptr<core::ViewParams> p) override {
    View::Setup(p);
    params = p;
  }
};

// The same recorder for dialogs. A test can invoke the callbacks in the kept parameters itself,
// with no button needed.
class RecordingDialog : public BaseDialog {
 public:
  std::shared_ptr<DialogParams> params;
  void Setup(std::shared_ptr<DialogParams> p) override {
    BaseDialog::Setup(p);
    params = p;
  }
};

class MenuTest : public ::testing::Test {
 protected:
  // The order of these members matters: the engine reference points into env, and the driver is
  // built on that reference, so both have to come after it.
  testing_support::SmallTables tables;
  testing_support::GameClockEngine env;
  engine::Engine& engine = env.engine;
  engine::FixedStepDriver driver{engine};
  core::DataManager* data = nullptr;
  core::GameManager* gm = nullptr;

  void SetUp() override {
    env.boot();
    // The game manager first: the data manager's start-up asks for it.
    gm = &engine.createObject("GameManager").addComponent<core::GameManager>();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    ASSERT_NE(engine::Templates::of(engine).instantiate("ui/UIRoot"), nullptr);
    // The gifts prompt of a first visit is not what these tests look at.
    data->setIsCollectDailyGift(true);
    frames(3);
  }

  void frames(int n) { driver.runFrames(n); }

  // A failed assertion here returns from this helper alone, so a caller that goes on to use menu()
  // relies on the switch having worked.
  void showMenu() {
    ViewManager::SwitchView(ViewIndex::MenuView);
    frames(6);
    ASSERT_NE(menu(), nullptr);
  }
  MenuView* menu() { return dynamic_cast<MenuView*>(ViewManager::CurrentView()); }

  // Story progress counts levels across maps of 15, so 20 becomes level 5 on map 1, both counted
  // from zero.
  void setProgress(int p) {
    data->setLevelCurrent(p % 15);
    data->setMapCurrent(p / 15);
  }

  /// A recording screen in the screen pool's entry for id, in place of a template.
  RecordingView& standInView(ViewIndex id) {
    auto* pool = ViewManager::Existing()->view_Pool.get();
    auto& o = engine.createObject(viewTemplateName(id), pool->tfParent.get());
    auto& v = o.addComponent<RecordingView>();
    o.setActive(false);
    // With an object already recorded as spawned, the pool uses this one and does not build its
    // template. The id must have an entry in the pool, since the result of Find is used unchecked.
    pool->Find(viewTemplateName(id))->tfSpawned = &o;
    return v;
  }
  // Works like standInView, on the dialog pool. Call it before the press that opens the dialog, or
  // the pool will already have turned to its template.
  RecordingDialog& standInDialog(DialogIndex id) {
    auto* pool = DialogManager::Existing()->dialog_Pool.get();
    auto& o = engine.createObject(dialogTemplateName(id), pool->tfParent.get());
    auto& d = o.addComponent<RecordingDialog>();
    o.setActive(false);
    pool->Find(dialogTemplateName(id))->tfSpawned = &o;
    return d;
  }

  // The click's result is ignored on purpose of the gate cases: a button that does nothing is
  // judged by what is shown afterwards, not here.
  void click(const std::string& path) {
    engine::SceneObject* o = menu()->object().find(path);
    ASSERT_NE(o, nullptr) << path;
    auto* button = o->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->click();
  }

  // Looks at the source of the first CLICK entry. A missing audio manager or source counts as not
  // playing, so a case that expects silence cannot tell these apart.
  bool clickPlaying() {
    auto* audio = engine.findFirst<AudioManager>();
    if (!audio) return false;
    for (const auto& e : audio->sounds)
      if (e.soundIndex == MenuSoundIndex::CLICK) return e.source && e.source->isPlaying();
    return false;
  }

  ViewIndex shownView() {
    View* v = ViewManager::CurrentView();
    return v ? v->viewID : ViewIndex::None;
  }
  DialogIndex shownDialog() {
    BaseDialog* d = DialogManager::CurrentDialog();
    // The manager can still hold a dialog that is no longer shown, so the current one counts only
    // while isShow is set.
    return d && d->isShow ? d->dialogID : DialogIndex::None;
  }
};

// --- gates ---------------------------------------------------------------------------------------

struct GateCase {
  std::string name;
  std::string button;
  // Levels passed in the story, split into map and level by setProgress.
  int progress = 0;
  bool pvpUnlockedBefore = false;
  bool piggyBoughtToday = false;
  // None means that the menu has to stay the current screen.
  ViewIndex opensView = ViewIndex::None;
  DialogIndex opensDialog = DialogIndex::None;
  std::vector<std::string> warning;  ///< the feature warning's arguments; empty: no warning
  bool clicks = true;                ///< the button plays the click sound
};

// Joins the menu fixture with the parameter interface, so each case gets a freshly booted engine
// and its own saved data.
class MenuGates : public MenuTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MenuGates, OpenOrWarnByStoryProgress) {
  const GateCase& c = GetParam();
  showMenu();
  // The recorders go in after the menu is up and before the press, and cover each screen and
  // dialog that a case may open.
  for (ViewIndex v : {ViewIndex::TournamentView, ViewIndex::PvpView}) standInView(v);
  for (DialogIndex d :
       {DialogIndex::MessageWithOptionDialog, DialogIndex::popupTalent, DialogIndex::DialogBigBank})
    standInDialog(d);
  // Set after the menu is shown, so the buttons have to look at the progress when pressed, not at
  // what it was during set-up.
  setProgress(c.progress);
  data->setIsUnlockPvp(c.pvpUnlockedBefore);
  data->setIsBuyPiggy(c.piggyBoughtToday);

  click(c.button);
  // Checked before any more frames run, because the short sound could be over once the switch has
  // finished.
  EXPECT_EQ(clickPlaying(), c.clicks);
  frames(40);  // the curtain and the switch

  EXPECT_EQ(shownView(), c.opensView == ViewIndex::None ? ViewIndex::MenuView : c.opensView);
  // A case with warning arguments expects the message dialog, whatever its opensDialog says.
  const DialogIndex wantDialog = c.warning.empty() ? c.opensDialog : DialogIndex::MessageWithOptionDialog;
  EXPECT_EQ(shownDialog(), wantDialog);
  if (!c.warning.empty()) {
    auto* shown = dynamic_cast<RecordingDialog*>(DialogManager::CurrentDialog());
    auto params = std::dynamic_pointer_cast<MessageWithOptionDialogParams>(shown->params);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->msg, localizationOf(engine).localize("Other.WarningFeature", c.warning));
    EXPECT_EQ(params->option, "GO");
  }
  if (c.opensView == ViewIndex::TournamentView) {
    EXPECT_EQ(gm->gameMode, core::GameMode::TOURNAMENT);
  }
  // The case at progress 10 starts with the flag off, so opening the lobby has to set it; the case
  // at progress 0 starts with it on and must keep it.
  if (c.opensView == ViewIndex::PvpView) {
    EXPECT_TRUE(data->isUnlockPvp()) << "PvP stays unlocked";
  }
}

// The base for the other three builders. Fields not set here keep the defaults of GateCase: no
// dialog, no warning, and a click sound.
GateCase opensView(std::string name, std::string button, int p, ViewIndex v, bool pvpUnlocked = false) {
  GateCase c;
  c.name = std::move(name);
  c.button = std::move(button);
  c.progress = p;
  c.pvpUnlockedBefore = pvpUnlocked;
  c.opensView = v;
  return c;
}
GateCase opensDialog(std::string name, std::string button, int p, DialogIndex d, bool piggyBought = false) {
  GateCase c = opensView(std::move(name), std::move(button), p, ViewIndex::None);
  c.opensDialog = d;
  c.piggyBoughtToday = piggyBought;
  return c;
}
// For a press that must have no effect at all: no screen, no dialog and no click sound.
GateCase silent(std::string name, std::string button, int p, bool piggyBought) {
  GateCase c = opensDialog(std::move(name), std::move(button), p, DialogIndex::None, piggyBought);
  c.clicks = false;
  return c;
}
// A refused press still plays the click, so clicks keeps its default of true.
GateCase warns(std::string name, std::string button, int p, std::vector<std::string> args) {
  GateCase c = opensView(std::move(name), std::move(button), p, ViewIndex::None);
  c.warning = std::move(args);
  return c;
}

// The gates are tested on both sides: 9 and 10 for tournament and PvP, 4 and 5 for talents, 1 and
// 2 for the piggy bank. The last case uses progress 20, far past the gate, so that nothing but
// today's purchase can hold the button back.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuGates,
    ::testing::Values(warns("TournamentWarnsAt9", "Right/Tournament", 9, {"10", "1", "Tournament"}),
                      opensView("TournamentOpensAt10", "Right/Tournament", 10, ViewIndex::TournamentView),
                      warns("PvpWarnsAt9", "Right/Pvp", 9, {"10", "1", "PVP"}),
                      opensView("PvpOpensAt10", "Right/Pvp", 10, ViewIndex::PvpView),
                      opensView("PvpOnceUnlockedOpensAtAnyProgress", "Right/Pvp", 0, ViewIndex::PvpView,
                                true),
                      warns("TalentsWarnAt4", "Left/Talent", 4, {"5", "1", "Talents"}),
                      opensDialog("TalentsOpenAt5", "Left/Talent", 5, DialogIndex::popupTalent),
                      silent("PiggyBankDoesNothingAt1", "Bottom/PiggyBank", 1, false),
                      opensDialog("PiggyBankOpensAt2", "Bottom/PiggyBank", 2, DialogIndex::DialogBigBank),
                      silent("PiggyBankBoughtTodayDoesNothing", "Bottom/PiggyBank", 20, true)),
    [](const auto& info) { return info.param.name; });

TEST_F(MenuTest, TheWarningsGoOptionOpensTheWorldMap) {
  showMenu();
  standInView(ViewIndex::SelectMapView);
  auto& warning = standInDialog(DialogIndex::MessageWithOptionDialog);
  // Progress 3 is below the 5 that talents need, so the press brings up the warning and not the
  // talents.
  setProgress(3);
  click("Left/Talent");
  auto params = std::dynamic_pointer_cast<MessageWithOptionDialogParams>(warning.params);
  ASSERT_NE(params, nullptr);
  ASSERT_TRUE(params->OnOptionButton);
  params->OnOptionButton();
  frames(40);
  EXPECT_EQ(shownView(), ViewIndex::SelectMapView);
}

// --- where the buttons lead ----------------------------------------------------------------------

TEST_F(MenuTest, AButtonToAScreenWithoutTemplateLeavesTheMenuAsItIs) {
  showMenu();
  MenuView* before = menu();
  // A copy, taken before the press, so that it can be compared with the stack afterwards.
  const auto stack = ViewManager::stackView;
  engine::LogCapture logs;
  // Unlocking PvP lets the press through the progress gate; otherwise the warning would come up
  // and the switch would never be tried.
  data->setIsUnlockPvp(true);
  // The PvP lobby's pool entry names a template that is not there.
  ViewManager::Existing()->view_Pool->Find(shell::viewTemplateName(ViewIndex::PvpView))->prefabName =
      "NoPvpView";
  click("Right/Pvp");
  frames(40);
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "[ViewManager] Not found PvpView"));
  EXPECT_EQ(menu(), before);
  EXPECT_TRUE(before->object().activeInHierarchy());
  EXPECT_EQ(ViewManager::stackView, stack) << "nothing was pushed for a switch that cannot happen";
}

TEST_F(MenuTest, FighterShopOpensOnTheTappedOrFirstFilledSlot) {
  struct Case {
    std::string button;
    int p1, p2, p3;
    int heroId, slotId;
  };
  auto& shop = standInView(ViewIndex::ShopView);
  // Left/Shop takes the first filled slot: with -1, 7, 2 that is hero 7 in slot 1, and with three
  // empty slots it gives hero -1 in slot 2. The team buttons keep their own slot even when it is
  // empty, so Team/Slot3 with 3, 7, -1 gives hero -1 and slot 2.
  for (const Case& c : {Case{"Left/Shop", -1, 7, 2, 7, 1}, Case{"Left/Shop", 3, 7, 2, 3, 0},
                        Case{"Left/Shop", -1, -1, -1, -1, 2}, Case{"Team/Slot2", 3, 7, 2, 7, 1},
                        Case{"Team/Slot3", 3, 7, -1, -1, 2}}) {
    showMenu();
    // Dropped before each press, so that parameters from the previous pass cannot satisfy the
    // checks.
    shop.params.reset();
    // The slots change while the menu is already open, so the press has to read them fresh.
    gm->setPlayer(c.p1);
    gm->setPlayer2(c.p2);
    gm->setPlayer3(c.p3);
    click(c.button);
    frames(40);
    ASSERT_EQ(shownView(), ViewIndex::ShopView) << c.button;
    auto params = std::dynamic_pointer_cast<ShopViewParams>(shop.params);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->heroId, c.heroId) << c.button << " " << c.p1 << "," << c.p2 << "," << c.p3;
    EXPECT_EQ(params->slotId, c.slotId) << c.button << " " << c.p1 << "," << c.p2 << "," << c.p3;
  }
}

// --- set-up --------------------------------------------------------------------------------------

TEST_F(MenuTest, SetUpClearsADuplicateFighterAndGreysTheGatedButtons) {
  core::ConfigDataManager::configHeroData->records[2].setUnlocked();
  // Fighter 1 sits in the first two slots. Set-up keeps the first, empties the second to -1 and
  // leaves fighter 2 in the third.
  gm->setPlayer(1);
  gm->setPlayer2(1);
  gm->setPlayer3(2);
  // Progress 1 is below the gates of both talents (5) and the piggy bank (2), so both start grey.
  setProgress(1);
  showMenu();
  MenuView& m = *menu();
  EXPECT_EQ(gm->player2(), -1);
  EXPECT_EQ(gm->player3(), 2);
  EXPECT_TRUE(m.heroUI[0]->activeSelf());
  EXPECT_FALSE(m.imgBtnP[0]->activeSelf());
  EXPECT_FALSE(m.heroUI[1]->activeSelf());
  EXPECT_TRUE(m.imgBtnP[1]->activeSelf()) << "the emptied slot offers to add a fighter";
  const std::string rank = m.menuRank[0]->text();
  ASSERT_FALSE(rank.empty());
  // The character is taken as unsigned char because islower is undefined for negative values,
  // which the bytes of non-ASCII text can give.
  EXPECT_TRUE(std::none_of(rank.begin(), rank.end(), [](unsigned char c) { return std::islower(c); }))
      << "rank badges read in capitals, got " << rank;
  EXPECT_TRUE(m.imgTalent->grey);
  EXPECT_TRUE(m.imgpiggy->grey);

  // Changing the progress is followed by a trip to the shop and back, so that the menu is set up
  // again and works out the grey state anew.
  setProgress(5);
  standInView(ViewIndex::ShopView);
  click("Left/Shop");
  frames(40);
  showMenu();
  EXPECT_FALSE(menu()->imgTalent->grey);
  EXPECT_FALSE(menu()->imgpiggy->grey);
}

TEST_F(MenuTest, EachVisitKeepsOneQuestsHandler) {
  // Counted before the first visit, so handlers that other parts have added do not matter.
  const size_t before = data->OnDailyQuestUpdate.size();
  standInView(ViewIndex::ShopView);
  for (int visit = 0; visit < 3; ++visit) {
    showMenu();
    click("Left/Shop");
    frames(40);
    ASSERT_EQ(shownView(), ViewIndex::ShopView);
  }
  showMenu();
  // Four visits have been made by now. One handler more than at the start means that each visit's
  // handler is removed or replaced, not piled up.
  EXPECT_EQ(data->OnDailyQuestUpdate.size(), before + 1);
}

TEST_F(MenuTest, ACachedWinIsCreditedWhenTheMenuIsSetUp) {
  core::WinCache win;
  win.level = 14;
  win.map = 3;
  win.isWin = true;
  win.isStars = {true, false, true};
  // The saved position matches the cached win: map 3, level 14 is 3 * 15 + 14 = 59, and crediting
  // the win takes the total to 60. Two of the three star flags are set, hence the 2 stars.
  data->setLevelCurrent(14);
  data->setMapCurrent(3);
  data->CacheLevelWin(win);
  showMenu();
  EXPECT_EQ(gm->GetTotalLevel(), 60);
  EXPECT_EQ(data->StarReward(), 2);
  // The cache has to be emptied once credited, or the next visit would count the same win again.
  EXPECT_FALSE(data->GetCacheLevelWin().isWin);
}

TEST_F(MenuTest, OnlyTheFirstVisitOfARunOffersASale) {
  // This flag is static and outlives each test's engine, so it is set here to keep the result
  // independent of the tests run before.
  BootGameManager::isFirstOpen = false;
  engine.prefs().setInt("PopupComboBragoG5", 1);
  setProgress(3);
  // Which sale comes up is left open: all four dialogs are recorded and the test counts how many
  // are shown.
  std::vector<RecordingDialog*> offers;
  for (DialogIndex d : {DialogIndex::StarterPack, DialogIndex::PopupRemoveAds, DialogIndex::PopupPackMoney,
                        DialogIndex::PackCombo})
    offers.push_back(&standInDialog(d));
  standInView(ViewIndex::ShopView);
  auto offersShown = [&] {
    int n = 0;
    for (auto* o : offers) n += o->isShow ? 1 : 0;
    return n;
  };

  showMenu();
  EXPECT_EQ(offersShown(), 1);
  // Closed before leaving, so the first offer is not counted again on the second visit.
  DialogManager::Hide();
  click("Left/Shop");
  frames(40);
  showMenu();
  EXPECT_EQ(offersShown(), 0) << "a later visit in the same run offers nothing";
}

TEST_F(MenuTest, BackKeyClosesADialogUnlessItIsSkippedOtherwiseOffersToQuit) {
  showMenu();
  auto& quit = standInDialog(DialogIndex::ExitGameDialog);
  auto& talents = standInDialog(DialogIndex::popupTalent);
  setProgress(5);
  click("Left/Talent");
  ASSERT_EQ(shownDialog(), DialogIndex::popupTalent);
  // Holds the key for one frame and releases it for another, so that each call is a new press.
  auto back = [&] {
    engine::Input::of(engine).setBackKey(true);
    frames(1);
    engine::Input::of(engine).setBackKey(false);
    frames(1);
  };
  // With isSkipDevice set, the press is swallowed: the dialog stays and no quit offer appears over
  // it.
  talents.isSkipDevice = true;
  back();
  EXPECT_EQ(shownDialog(), DialogIndex::popupTalent);
  talents.isSkipDevice = false;
  back();
  EXPECT_EQ(shownDialog(), DialogIndex::None);
  // No dialog is open any more, so this third press reaches the menu itself and brings up the quit
  // offer.
  back();
  EXPECT_EQ(shownDialog(), DialogIndex::ExitGameDialog);
  EXPECT_TRUE(quit.isShow);
}

// PLAY moves the start coach mark on whatever becomes of the switch: with the world map not built,
// the menu stays and its back key works again.
class MenuStartCoachMark : public MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuStartCoachMark, HoldsTheBackKeyAndPlayAdvancesIt) {
  const bool mapBuilt = GetParam();
  // A value of 1 arms the start coach mark; it has to be stored before the menu is shown. The
  // check near the end expects 2 once it has been seen.
  engine.prefs().setInt("MenuStart", 1);
  if (mapBuilt) {
    standInView(ViewIndex::SelectMapView);
  } else {
    // As in a build before the campaign layer: the pool has no world map to build.
    std::erase_if(ViewManager::Existing()->view_Pool->uIPoolObjects, [](const UIPoolObject& e) {
      return e.prefabName == viewTemplateName(ViewIndex::SelectMapView);
    });
  }
  auto& quit = standInDialog(DialogIndex::ExitGameDialog);
  showMenu();
  frames(30);  // the step's delay
  auto* coach = menu()->tutorialStart->getComponent<TutorialView1>();
  ASSERT_NE(coach, nullptr);
  ASSERT_TRUE(coach->isTutorialRunning);
  auto pressBack = [this] {
    engine::Input::of(engine).setBackKey(true);
    frames(1);
    engine::Input::of(engine).setBackKey(false);
    frames(1);
  };
  // Pressed while the mark runs and no dialog is open, the situation in which the key would
  // otherwise offer to quit.
  pressBack();
  EXPECT_FALSE(quit.isShow) << "the back key waits while a coach mark runs";

  menu()->OnStartGame();
  // Both values are read before any frame runs, so PLAY has to write them during the call, whether
  // or not the world map can be built.
  EXPECT_EQ(engine.prefs().getInt("SelectMapView1", 0), 1);
  EXPECT_EQ(engine.prefs().getInt("BoosterDialog", 0), 1);
  frames(40);
  EXPECT_EQ(engine.prefs().getInt("MenuStart", 0), 2) << "seen";
  EXPECT_FALSE(coach->isTutorialRunning);
  if (mapBuilt) {
    EXPECT_EQ(shownView(), ViewIndex::SelectMapView);
  } else {
    // The failed switch leaves the player on the menu, so the coach mark must have let go of the
    // back key, or the key would stay dead.
    EXPECT_EQ(shownView(), ViewIndex::MenuView);
    pressBack();
    EXPECT_TRUE(quit.isShow) << "the back key works again";
  }
}

// Runs the test with and without the world map, and names the two cases so that a failure shows
// which one it was.
INSTANTIATE_TEST_SUITE_P(WorldMap, MenuStartCoachMark, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Built" : "NotBuilt";
                         });

}  // namespace
}  // namespace shell
