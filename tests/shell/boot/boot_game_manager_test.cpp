/*
 * Boots the game on a fresh engine for each case and checks which route the boot takes and what it
 * leaves behind in preferences, scenes and dialogs. A run is prepared first, by setting
 * preferences and queuing remote values, then started, then stepped frame by frame until a route
 * is chosen. Time comes from a fixed-step driver and a manual clock, so waits can be checked in
 * game seconds and the weekday can be picked. Some game state is static and shared between runs,
 * so it is reset around each one.
 */
#include "shell/boot/boot_game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/app.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/prefs.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/stand_ins.h"
#include "engine/time.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/localization/localize_mono.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "shell/shell.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"

namespace {

using shell::BootGameManager;
using shell::SceneIndex;
using Route = BootGameManager::Route;

// Milliseconds since 1970 in UTC: midnight at the start of that day plus twelve hours. The
// Saturday value adds 24 hours more.
constexpr std::int64_t kFridayNoon = 1798761600000 + 12 * 3600 * 1000;  // 2027-01-01 is a Friday
constexpr std::int64_t kSaturdayNoon = kFridayNoon + 24 * 3600 * 1000;

engine::sdk::AdSettings adTimes(double initializeSeconds, double loadSeconds) {
  engine::sdk::AdSettings s;
  s.initializeSeconds = initializeSeconds;
  s.loadSeconds = loadSeconds;
  return s;
}

// One boot of the game on a fresh engine with in-memory preferences and a manual clock.
class BootRun {
 public:
  BootRun() {
    core::TrueTime::ResetForNewRun();
    clock = std::make_shared<engine::ManualClock>(kFridayNoon, 0);
    engine.setClock(clock);
    engine.app().deviceLanguage = "English";
    engine::sdk::installStandIns(engine);
  }
  // The body runs before the members are destroyed, so the static state is cleared while the
  // engine still exists.
  ~BootRun() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
    core::ConfigDataManager::Clear();
    BootGameManager::isTest = false;
  }

  /// No ad settings: the stand-ins' own house ads.
  void start(std::optional<engine::sdk::AdSettings> ads = adTimes(0.5, 1.5)) {
    // The ad service is replaced before the shell is installed, and the scenes are registered
    // before one is loaded by index.
    if (ads) engine.setService(std::make_shared<engine::sdk::AdMediation>(engine, *ads));
    shell::installShell(engine);
    shell::registerGameScenes(engine);
    engine.loadScene(SceneIndex::BootScene);
    // Held as a handle because the boot object can disappear with its scene; readers check it
    // before use.
    boot = engine.findFirst<BootGameManager>();
    ASSERT_NE(boot, nullptr);
  }
  // Call this before start(), so the outcome is already queued when the boot fetches its remote
  // values.
  void remoteValues(std::map<std::string, std::string> values) {
    engine::sdk::FetchOutcome fetch;
    fetch.values = std::move(values);
    engine.service<engine::sdk::RemoteConfig>()->queueFetch(fetch);
  }
  /// Runs frames until the boot has routed (or the limit): the game time it took.
  double runUntilRouted(double limitSeconds = 10) {
    // The limit is measured on the engine's clock from its creation, not from this call. The loop
    // also ends if the boot object has gone, so a caller should still check the route.
    while (engine.time().time < limitSeconds) {
      if (auto* b = boot.get(); !b || b->route() != Route::None) break;
      driver.runFrames(1);
    }
    return engine.time().time;
  }
  // Gives an empty string when the boot or its text object is missing.
  std::string loadingText() const {
    auto* b = boot.get();
    return b && b->txtLoading ? b->txtLoading->text() : "";
  }

  // The driver refers to the engine, so the engine is declared first and destroyed after it.
  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  std::shared_ptr<engine::ManualClock> clock;
  engine::Handle<BootGameManager> boot;
};

// The ad waits are bounded, and each ends as soon as what it waits for is there; the loading
// text stays up meanwhile (the route goes on by itself, so there is no tap-to-play to show).
TEST(Boot, AdWaitsEndAsSoonAsTheServiceAndAVideoAreReadyAndLastAtMostThreeThenTwoSeconds) {
  // The boot waits up to 3 seconds for the service, then up to 2 for a video. A service at 0.5
  // with a video 0.3 later ends at about 0.8 seconds. The same service without a video ends at
  // about 0.5 + 2 = 2.5, and with no service both waits run out at 3 + 2 = 5. The ranges leave
  // room for frame steps.
  struct Case {
    const char* what;
    std::optional<engine::sdk::AdSettings> ads;
    double earliest, latest;  ///< game seconds from boot to the route
  } cases[] = {
      {"the stand-ins' house ads", std::nullopt, 0.0, 0.3},
      {"ready service and video", adTimes(0, 0), 0.0, 0.3},
      {"a video 0.3 s after the service", adTimes(0.5, 0.3), 0.75, 1.0},
      {"service ready, no video", adTimes(0.5, 100), 2.4, 2.8},
      {"no service at all", adTimes(100, 100), 4.9, 5.3},
  };
  for (const auto& c : cases) {
    BootRun run;
    run.start(c.ads);
    std::set<std::string> texts;
    // The text is sampled before each frame, so a brief change during the waits would be caught.
    // The ten second limit keeps a boot that never routes from hanging the test.
    while (run.engine.time().time < 10 && run.boot && run.boot->route() == Route::None) {
      texts.insert(run.loadingText());
      run.driver.runFrames(1);
    }
    const double routedAt = run.engine.time().time;
    EXPECT_GE(routedAt, c.earliest) << c.what;
    EXPECT_LE(routedAt, c.latest) << c.what;
    // Adds the text shown after the last frame, which the loop did not sample.
    texts.insert(run.loadingText());
    for (const auto& t : texts) EXPECT_TRUE(t.starts_with("LOADING")) << c.what << ": " << t;
  }
}

// A fresh engine has no vask.first preference, and that absence selects the tutorial. The fight is
// set up by the time the route is known, before the tutorial scene has loaded.
TEST(Boot, FirstLaunchSetsUpTheTutorialFightAndLoadsItsScene) {
  BootRun run;
  run.engine.app().deviceLanguage = "Portuguese";
  run.start();
  run.runUntilRouted();
  EXPECT_EQ(run.boot->route(), Route::Tutorial);
  // The default of -1 tells a missing preference from a stored one.
  EXPECT_EQ(run.engine.prefs().getInt("language", -1), 28);
  EXPECT_EQ(shell::localizationOf(run.engine).language(), "BDN");
  EXPECT_TRUE(shell::AudioManager::isMusicPlaying()) << "the menu music starts with the boot";
  EXPECT_EQ(shell::AudioManager::I()->currentMusic, shell::MusicIndex::MENU);
  auto* gm = core::GameManager::I();
  EXPECT_EQ(gm->player(), 0);
  EXPECT_EQ(gm->npc, 68);
  EXPECT_EQ(gm->npc2, 36);
  EXPECT_EQ(gm->npc3, 42);
  EXPECT_EQ(gm->gameMode, core::GameMode::VERSUS);
  EXPECT_FALSE(run.engine.prefs().has("vask.first")) << "only the tutorial's win marks it";

  // The route is chosen before its scene is active, so the load needs some more time.
  run.driver.runSeconds(1.5);
  EXPECT_EQ(run.engine.activeScene(), SceneIndex::Tutorial);
  EXPECT_FALSE(shell::GlobalGUI::I()->loadMainMenu->object().activeInHierarchy())
      << "the tutorial has nobody to hide the overlay for it";
}

// The offer can be closed and play goes on, while the locked update keeps the player out of the
// main scene even after the dialog is hidden. Version 1 brings no dialog and 30 does. The values
// inf and nan parse as floating-point numbers but must not lock the game. An app id with
// characters that do not belong in a package name falls back to the default link.
TEST(Boot, LaterLaunchesCheckForUpdatesThenLoadTheMainScene) {
  const std::string defaultLink = "market://details?id=com.auraclash.fighters";
  struct Case {
    std::map<std::string, std::string> remote;
    Route route;
    bool dialog;          ///< an update dialog waits for the player
    bool mainSceneLoads;  ///< once the dialog, if any, is closed
    std::string opened;   ///< the store link opened by then, if any
  } cases[] = {
      {{}, Route::MainScene, false, true, ""},
      {{{"version_current", "1"}}, Route::MainScene, false, true, ""},
      {{{"version_current", "30"}}, Route::UpdateOffer, true, true, ""},
      {{{"version_current", "30"}, {"lock_update", "1"}}, Route::UpdateLocked, true, false, defaultLink},
      {{{"version_current", "30"}, {"lock_update", "1"}, {"app_id_android", "com.other.game"}},
       Route::UpdateLocked,
       true,
       false,
       "market://details?id=com.other.game"},
      {{{"version_current", "30"}, {"lock_update", "1"}, {"app_id_android", "com.x&referrer=1;rm -rf ~"}},
       Route::UpdateLocked,
       true,
       false,
       defaultLink},
      {{{"version_current", "inf"}, {"lock_update", "1"}}, Route::MainScene, false, true, ""},
      {{{"version_current", "nan"}, {"lock_update", "1"}}, Route::MainScene, false, true, ""},
  };
  for (const auto& c : cases) {
    std::string what;
    // Joins the remote values into a label, so a failure shows which case it came from.
    for (const auto& [k, v] : c.remote) what += k + "=" + v + " ";
    BootRun run;
    // With this mark set, the boot skips the tutorial and goes on to the update check.
    run.engine.prefs().setInt("vask.first", 1);
    run.remoteValues(c.remote);
    run.start();
    run.runUntilRouted();
    EXPECT_EQ(run.boot->route(), c.route) << what;
    run.driver.runSeconds(2);
    if (c.dialog) {
      shell::BaseDialog* dialog = shell::DialogManager::CurrentDialog();
      ASSERT_TRUE(dialog && dialog->isShow) << what;
      // The main scene must not load behind a dialog that is still waiting for the player.
      EXPECT_NE(run.engine.activeScene(), SceneIndex::MainScene) << what << ": the dialog comes first";
      shell::DialogManager::Hide();
      run.driver.runSeconds(2);
    }
    EXPECT_EQ(run.engine.activeScene() == SceneIndex::MainScene, c.mainSceneLoads) << what;
    const auto& urls = run.engine.app().openedUrls();
    // back() is undefined on an empty list, so no opened link is compared as an empty string.
    EXPECT_EQ(urls.empty() ? std::string() : urls.back(), c.opened) << what;
  }
}

TEST(Boot, MainSceneArrivalAsksForTheDefaultScreen) {
  BootRun run;
  run.engine.prefs().setInt("vask.first", 1);
  run.start();
  // The handles are taken before the scene change. One whose object was destroyed would test
  // false, so finding them still set later proves that the same objects survived.
  const engine::Handle<shell::ViewManager> bootViews = run.engine.findFirst<shell::ViewManager>();
  const engine::Handle<shell::GlobalGUI> bootOverlays = run.engine.findFirst<shell::GlobalGUI>();
  ASSERT_TRUE(bootViews && bootOverlays);
  run.runUntilRouted();
  run.driver.runSeconds(2);
  ASSERT_EQ(run.engine.activeScene(), SceneIndex::MainScene);
  // Exactly one view manager means that the main scene did not bring a second one with it.
  EXPECT_EQ(run.engine.findAll<shell::ViewManager>().size(), 1u);
  EXPECT_TRUE(bootViews) << "the UI root is kept across the load, not built again";
  EXPECT_TRUE(bootOverlays);
  EXPECT_EQ(bootViews->currentViewIndex, core::ViewIndex::MenuView);
  // The requested view index is set on arrival, but the screen itself needs more time to become
  // the current view.
  run.driver.runSeconds(2);
  auto* menu = bootViews->CurrentView();
  ASSERT_NE(menu, nullptr) << "the menu screen walked in";
  EXPECT_EQ(menu->viewID, core::ViewIndex::MenuView);
  EXPECT_FALSE(bootOverlays->loadMainMenu->object().activeInHierarchy())
      << "its arrival hides the loading overlay";
}

// Offers 0 to 3 are stored as used up and the key of offer 4 is removed. On Friday the boot leaves
// the stored zeros alone but sets the missing key to 1; on Saturday all five become 1. The sale
// countdown runs on Saturday only.
TEST(Boot, SaturdayReopensEveryDoubleGemOffer) {
  for (bool saturday : {false, true}) {
    BootRun run;
    // The clock is set before start(), because the boot decides by the date it sees.
    run.clock->set(saturday ? kSaturdayNoon : kFridayNoon);
    run.engine.prefs().setInt("vask.first", 1);
    for (int i = 0; i <= 4; ++i) run.engine.prefs().setInt("packgemx2" + std::to_string(i), 0);
    run.engine.prefs().remove("packgemx2" + std::to_string(4));
    run.start();
    run.runUntilRouted();
    for (int i = 0; i <= 4; ++i) {
      const int expected = saturday || i == 4 ? 1 : 0;
      EXPECT_EQ(run.engine.prefs().getInt("packgemx2" + std::to_string(i), -1), expected)
          << (saturday ? "Saturday " : "Friday ") << i;
    }
    const auto& user = core::CurrentUser::main();
    ASSERT_TRUE(user && user->_X2SuperSaleSchedule);
    EXPECT_EQ(user->_X2SuperSaleSchedule->IsCounDown(), saturday);
  }
}

}  // namespace

// The migration unlocks two heroes when its mark is absent and the player has reached at least
// level 1. The mark is set in all three cases, so a player without progress at the first boot does
// not get the unlock from a later one.
TEST(Boot, HeroUnlockMigrationRunsOnceForPlayersWithProgress) {
  struct Case {
    bool migratedBefore;
    int levelReached;
    bool unlocks;
  } cases[] = {{false, 0, false}, {false, 1, true}, {true, 1, false}};
  for (const auto& c : cases) {
    BootRun run;
    auto& prefs = run.engine.prefs();
    prefs.setInt("vask.first", 1);
    prefs.setInt("campaign.target.level", c.levelReached);
    if (c.migratedBefore) prefs.setInt("com.ferolin3.new.logic.unlock.hero", 1);
    run.start();
    run.runUntilRouted();
    EXPECT_EQ(prefs.getInt("com.ferolin3.new.logic.unlock.hero", 0), 1);
    const auto& heroes = core::ConfigDataManager::configHeroData->records;
    // Row 14 is read below, so the table needs at least 15 rows.
    ASSERT_GT(heroes.size(), 14u);
    // Without the migration, a row must still show its own default, which may already be unlocked.
    for (size_t row : {size_t{10}, size_t{14}})
      EXPECT_EQ(heroes[row].getUnlocked(), c.unlocks || heroes[row].isUnockDefault)
          << "row " << row << " migrated before " << c.migratedBefore << " level " << c.levelReached;
  }
}

TEST(Boot, TheUpdateOfferOptionOpensTheStoreAndTheMenusFollow) {
  BootRun run;
  run.engine.prefs().setInt("vask.first", 1);
  run.remoteValues({{"version_current", "30"}});
  run.start();
  run.runUntilRouted();
  run.driver.runSeconds(1);
  // The cast gives null when another kind of dialog is showing, and the assertion below then ends
  // the test before the pointer is used.
  auto* dialog = dynamic_cast<shell::MessageWithOptionDialog*>(shell::DialogManager::CurrentDialog());
  ASSERT_TRUE(dialog && dialog->isShow && dialog->optionButton);
  // The boot waits for the player here: the tap-to-play text shows, with its animation.
  EXPECT_EQ(run.loadingText(), "TAP TO PLAY");
  ASSERT_TRUE(run.boot->animTxtLoading);
  EXPECT_TRUE(run.boot->animTxtLoading->isPlaying("TapToPlay"));
  EXPECT_EQ(dialog->msg->text(), "A new version is out. Please update the game.");
  EXPECT_EQ(dialog->optionText->text(), "Update");
  // Choosing the option closes the dialog and opens the store link once. Since this update is only
  // offered, the boot then goes on to the main scene.
  dialog->optionButton->click();
  run.driver.runSeconds(2);
  EXPECT_FALSE(dialog->isShow);
  ASSERT_EQ(run.engine.app().openedUrls().size(), 1u);
  EXPECT_EQ(run.engine.app().openedUrls()[0], "market://details?id=com.auraclash.fighters");
  EXPECT_EQ(run.engine.activeScene(), SceneIndex::MainScene);
}
