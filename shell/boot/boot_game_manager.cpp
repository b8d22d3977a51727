/*
 * Takes the app from the loading screen to its first scene. onCreated sets the language and the
 * version text; onStarted begins a chain in which each step passes the next as a callback: config
 * tables, player data, game manager, an optional leaderboard step, then analytics. The chain ends
 * in the IEShowPlay routine, which fills the UI pools, waits a bounded time for ads and remote
 * settings, and calls InitGame. That chooses between the tutorial, the main scene and an update
 * dialog.
 */
#include "shell/boot/boot_game_manager.h"

#include <memory>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
#include "core/tables/config_data_manager.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_pooling.h"

namespace shell {

namespace {

// FindPools compares these with UIPooling::strRoot, so they must match the pools' own values
// exactly.
constexpr const char* kViewPoolRoot = "ui/Views";
constexpr const char* kDialogPoolRoot = "ui/Dialogs";

// The chain's callbacks reach the component through a handle: a step that answers after the
// boot scene is gone finds nobody to call.
template <typename F>
std::function<void()> onBoot(BootGameManager* boot, F step) {
  engine::Handle<BootGameManager> self = boot;
  return [self, step] {
    if (auto* b = self.get()) (b->*step)();
  };
}

// Needs no BootGameManager, so the update dialog's close action can call it without keeping the
// component.
void showScene(int sceneIndex) {
  auto* gui = GlobalGUI::I();
  if (auto* overlay = gui ? gui->loadMainMenu.get() : nullptr) {
    // The boot screen is a loading screen of the same look: the overlay takes its place at once.
    overlay->ShowBackground(sceneIndex, true);
  } else {
    engine::log::error("[BootGameManager] no loading overlay; loading scene " + std::to_string(sceneIndex) +
                       " directly");
    if (auto* e = engine::Engine::current()) e->loadScene(sceneIndex);
  }
}

}  // namespace

// App version "1.4" and build 27 give "v.1.4.27".
std::string BootGameManager::VersionText(const std::string& appVersion, int build) {
  return "v." + appVersion + "." + std::to_string(build);
}

std::string BootGameManager::LoadingBase() {
  auto& loc = localizationOf(engine());
  return loc.upper(loc.localize("Other.Loading"));
}

void BootGameManager::onCreated() {
  auto& prefs = engine().prefs();
  auto& loc = localizationOf(engine());
  // The table is read before a language sheet is chosen, and both come before the loading text is
  // localized at the end of this method.
  loc.read(engine::Localization::kDefaultTable);
  const int language = boot::chooseLanguage(prefs, engine().app().deviceLanguage);
  loc.setLanguage(boot::sheetForLanguage(language));

#ifndef NDEBUG
  // Preferences are wiped last, so anything the two calls above it stored there goes as well.
  if (ClearCache) {
    if (auto* profile = core::ProfileAssistant::main) profile->ClearData();
    if (const auto& user = core::CurrentUser::main()) user->Save();
    prefs.removeAll();
    prefs.save();
  }
  // InitGame reads isTest to skip the tutorial; only a debug build copies the template's value
  // into it.
  isTest = _isTest;
  if (isUnlockLevel) {
    if (auto* data = core::DataManager::I()) {
      for (int level = 0; level < core::GameManager::kLevelsPerChapter; ++level) {
        data->OnUnlockedLevel(level, 0, 0);
        for (int star = 0; star < 3; ++star) data->SetStarLevel(level, 0, 0, star);
        data->SetCompletedLevel(level, 0, 0);
      }
      data->setMapCurrent(9);
    }
  }
#endif

  const std::string version = VersionText(engine().app().version, version_current);
  if (auto* t = txtVersion.get()) t->setText(version);
  if (auto* t = txtVersion2.get()) t->setText(version);
  // This routine never ends by itself. Its handle is kept so that ShowTapToPlay can stop it.
  txtLoadingRoutine_ = startRoutine(IEShowTxtLoading());
}

void BootGameManager::onStarted() {
  AudioManager::PlayMusic(MusicIndex::MENU);
  engine().app().keepScreenOn = true;
  engine().app().targetFrameRate = 60;
  // The chain goes on in EndInitConfig once Init calls back; code added after this call must not
  // count on the tables being loaded.
  if (auto* config = core::ConfigDataManager::I())
    config->Init(onBoot(this, &BootGameManager::EndInitConfig));
}

void BootGameManager::EndInitConfig() {
  if (auto* data = core::DataManager::I()) data->Init(onBoot(this, &BootGameManager::OnInitDataDone));
}

void BootGameManager::OnInitDataDone() {
  if (auto* gm = core::GameManager::I()) gm->Init(onBoot(this, &BootGameManager::OnInitFLB));
}

void BootGameManager::OnInitFLB() {
  // When leaderBoardInit is set, the boot goes on only once it calls next, and it must do so just
  // once: each call would start IEShowPlay again.
  auto next = onBoot(this, &BootGameManager::OnGameDataDone);
  if (leaderBoardInit) {
    leaderBoardInit(std::move(next));
  } else {
    next();
  }
}

void BootGameManager::OnGameDataDone() {
  // A manager assigned earlier is kept; the shared instance only fills an empty handle.
  if (!nubrix) nubrix = services::NubrixAnalyticsManager::instance();
  // Run on the analytics manager, which outlives the boot scene: its dependency check may
  // still be waiting when the route loads the next scene.
  if (auto* analytics = nubrix.get()) {
    analytics->startRoutine(analytics->OnStartNX());
  } else {
    engine::log::error("[BootGameManager] no analytics manager to start");
  }
  // Taken before the pools are filled and the ads waited for, so TimeLoad leaves those out.
  TimeLoad = static_cast<float>(engine().time().timeSinceSceneLoad());
  startRoutine(IEShowPlay());
}

// Shows the base text with 0, 1, 2 and 3 dots, then 0 again, as (3 + 1) % 4 is 0. The base is read
// once, so a later language change does not reach it.
engine::Routine BootGameManager::IEShowTxtLoading() {
  const std::string base = LoadingBase();
  for (int dots = 0;; dots = (dots + 1) % 4) {
    if (auto* t = txtLoading.get()) t->setText(base + std::string(static_cast<size_t>(dots), '.'));
    co_await engine::wait::seconds(kLoadingDotSeconds);
  }
}

// The first pool with a matching root wins, and a handle that is already set is left alone.
void BootGameManager::FindPools() {
  for (auto* pool : engine().findAll<UIPooling>()) {
    if (!poolView && pool->strRoot == kViewPoolRoot) poolView = pool;
    if (!poolDialog && pool->strRoot == kDialogPoolRoot) poolDialog = pool;
  }
}

engine::Routine BootGameManager::IEShowPlay() {
  // The waits between the steps put the two pool fills in different frames, rather than making one
  // long frame of both.
  co_await engine::wait::endOfFrame();
  FindPools();
  if (auto* pool = poolView.get()) pool->OnSpawnUI();
  co_await engine::wait::endOfFrame();
  if (auto* pool = poolDialog.get()) pool->OnSpawnUI();
  co_await engine::wait::endOfFrame();

  const double start = engine().time().time;
  // A missing ads manager counts as not ready and can use up the whole wait, while a missing
  // analytics manager counts as settled and holds nothing up.
  auto sdkReady = [] {
    auto* ads = services::AdsManager::Instance();
    return ads && ads->isInitSdk();
  };
  // The route reads the remote configuration (a newer build?): its answer is waited for within
  // the same bound, or a fast boot would always miss the update check.
  auto remoteSettled = [] {
    auto* analytics = services::NubrixAnalyticsManager::instance();
    return !analytics || analytics->RemoteSettled();
  };
  // Both conditions share one clock: the loop ends when both hold or when kAdWaitSeconds have
  // passed, whichever comes first.
  while (!(sdkReady() && remoteSettled()) && engine().time().time - start < kAdWaitSeconds)
    co_await engine::wait::nextFrame();
  auto videoReady = [] {
    auto* ads = services::AdsManager::Instance();
    return ads && ads->IsVideoReady();
  };
  if (!videoReady()) {
    engine::log::info("Waiting ads...");
    // Bounded, and over as soon as a video is there: local house ads load in a frame or two.
    const double videoStart = engine().time().time;
    // This wait has its own clock, so the two together last at most about kAdWaitSeconds plus
    // kVideoWaitSeconds.
    while (!videoReady() && engine().time().time - videoStart < kVideoWaitSeconds)
      co_await engine::wait::nextFrame();
  }
  co_await engine::wait::endOfFrame();

  if (auto* button = btnPlay.get()) button->interactable = true;
  // Reached whether or not a video arrived; ads can delay the boot but not stop it.
  InitGame();
}

void BootGameManager::ShowTapToPlay() {
  // Stopped first, or the dots routine would overwrite the new text at its next step.
  stopRoutine(txtLoadingRoutine_);
  auto& loc = localizationOf(engine());
  if (auto* t = txtLoading.get()) t->setText(loc.upper(loc.localize("Other.TapToPlay")));
  if (auto* anim = animTxtLoading.get()) anim->play();
  if (auto* o = objLoading1.get()) o->setActive(true);
  if (auto* o = objLoading2.get()) o->setActive(true);
}

void BootGameManager::InitGame() {
  if (auto* o = objFakeLoading.get()) o->setActive(false);
  auto& prefs = engine().prefs();
  auto* gm = core::GameManager::I();

  // Holds the answer of isWeekend(), and false when there is no game manager.
  const bool saturday = gm && gm->isWeekend();
  if (saturday)
    if (const auto& user = core::CurrentUser::main(); user && user->_X2SuperSaleSchedule)
      user->_X2SuperSaleSchedule->OnResetTimer();
  boot::applyPackGemOffers(prefs, saturday);

  // Runs once for each set of stored preferences. The key is written before the level is looked
  // at, so a player at total level 0 uses up this step without an unlock.
  if (!prefs.has(boot::kUnlockHeroMigrationKey)) {
    prefs.setInt(boot::kUnlockHeroMigrationKey, 1);
    // The size check guards against a shorter table: with 12 rows, row 10 is unlocked and row 14
    // skipped.
    const auto& heroes = core::ConfigDataManager::configHeroData;
    if (gm && gm->GetTotalLevel() >= 1 && heroes)
      for (size_t row : {size_t{10}, size_t{14}})
        if (row < heroes->records.size()) heroes->records[row].setUnlocked();
  }

  services::NubrixRemote* remote = nullptr;
  if (auto* analytics = services::NubrixAnalyticsManager::instance()) remote = analytics->remote.get();
  // One of the three is enough. A fresh install has no kFirstKey, reads 0 and gets the tutorial;
  // that branch does not write the key, so the next start leads there again unless other code has
  // set it.
  const bool normalRoute =
      prefs.getInt(boot::kFirstKey, 0) != 0 || isTest || (remote && remote->isTest_IAP());
  if (!normalRoute) {
    // The fight is set up before showScene, so the tutorial scene finds its fighters and mode in
    // place.
    if (gm) {
      gm->setPlayer(0);
      gm->npc = 68;
      gm->npc2 = 36;
      gm->npc3 = 42;
      gm->gameMode = core::GameMode::VERSUS;
    }
    route_ = Route::Tutorial;
    engine::log::info("[BootGameManager] first launch: the tutorial fight");
    showScene(SceneIndex::Tutorial);
    return;
  }

  // A run that came here through a test switch is marked too, so later starts take the normal
  // route without the switch.
  prefs.setInt(boot::kFirstKey, 1);
  using Key = services::NubrixRemote::RemoteKey;
  using Default = services::NubrixRemote::RemoteValue;
  // Without a remote object, the build and the lock both go to updateRoute as 0.
  const double remoteBuild =
      remote ? remote->GetDoubleValue(Key::VersionCurrent, Default::VersionCurrent) : 0;
  const double remoteLock = remote ? remote->GetDoubleValue(Key::LockUpdate, Default::LockUpdate) : 0;
  const boot::UpdateRoute update = boot::updateRoute(version_current, remoteBuild, remoteLock);
  if (update == boot::UpdateRoute::MainScene) {
    route_ = Route::MainScene;
    showScene(SceneIndex::MainScene);
    return;
  }
  route_ = update == boot::UpdateRoute::UpdateLocked ? Route::UpdateLocked : Route::UpdateOffer;
  // Only here does the boot wait for the player; on the other routes the loading screen goes on.
  ShowTapToPlay();
  const std::string remoteId = remote ? remote->app_id_android() : Default::APPID_ANDROID;
  ShowUpdateDialog(update, boot::storeLink(remoteId, Default::APPID_ANDROID));
}

// Ties the way on to the closing of the dialog. For a locked update, closing opens the store and
// boot ends there; for an offer, closing leads to the main scene, and the store action is handed
// to the dialog itself.
void BootGameManager::ShowUpdateDialog(boot::UpdateRoute update, const std::string& link) {
  auto& loc = localizationOf(engine());
  // The store action captures the engine and a copy of the link, not this component, so it does
  // not depend on the boot object.
  engine::Engine* e = &engine();
  // Through the platform's URL facade: the link is opened by the system, never by a shell.
  auto openStore = [e, link] { e->app().openUrl(link); };
  // Added to the shown dialog's own close action, not put in its place.
  auto addOnClose = [](std::function<void()> action) {
    // Works on whichever dialog is current, so it must be called straight after Show. False means
    // no dialog is showing, which is how the callers below notice a failed Show.
    BaseDialog* dialog = DialogManager::CurrentDialog();
    if (!dialog || !dialog->isShow) return false;
    // The old action is moved into the new lambda before the assignment replaces it; at close it
    // runs first, if there was one.
    dialog->onClose = [previous = std::move(dialog->onClose), action = std::move(action)] {
      if (previous) previous();
      action();
    };
    return true;
  };
  if (update == boot::UpdateRoute::UpdateLocked) {
    // Only the store page: boot goes no further, whatever the player does.
    DialogManager::Show(core::DialogIndex::MessageDialog,
                        std::make_shared<MessageDialogParams>(loc.localize("Tutorial.UpdateGame")));
    if (!addOnClose(openStore)) engine::log::error("[BootGameManager] the update message could not be shown");
    return;
  }
  DialogManager::Show(
      core::DialogIndex::MessageWithOptionDialog,
      std::make_shared<MessageWithOptionDialogParams>(loc.localize("Tutorial.UpdateGame"), openStore, nullptr,
                                                      loc.localize("Tutorial.UpdateGame2")));
  // showScene is called from one place or the other: at close when the action could be attached,
  // at once when it could not.
  if (!addOnClose([] { showScene(SceneIndex::MainScene); })) {
    // The update is only offered: without its dialog the player goes on to the menus.
    engine::log::error("[BootGameManager] the update offer could not be shown; going on to the menus");
    showScene(SceneIndex::MainScene);
  }
}

void buildBootScene(engine::Engine& e) {
  if (!engine::Templates::of(e).instantiate(BootGameManager::kTemplate))
    engine::log::error(std::string("[BootGameManager] the boot screen template is missing: ") +
                       BootGameManager::kTemplate);
}

void registerBoot(engine::Engine& /*engine*/) {
  auto type = engine::registerComponentType<BootGameManager>("BootGameManager");
  type.property("version_current", &BootGameManager::version_current);
#ifndef NDEBUG
  // Debug builds only, like the block in onCreated that reads these three.
  type.property("ClearCache", &BootGameManager::ClearCache);
  type.property("_isTest", &BootGameManager::_isTest);
  type.property("isUnlockLevel", &BootGameManager::isUnlockLevel);
#endif
  // Registers a setter for one handle member. H is the member's handle type and U the type its
  // get() points to, so the template system passes a U* and the assignment turns it into a handle.
  // The member pointer is captured by value because the setter outlives this function.
  auto ref = [&type](const char* name, auto member) {
    using H = std::remove_cvref_t<decltype(std::declval<BootGameManager&>().*member)>;
    using U = std::remove_pointer_t<decltype(std::declval<H>().get())>;
    type.template propertyFn<U*>(name, [member](BootGameManager& b, U* value) { b.*member = value; });
  };
  ref("txtVersion", &BootGameManager::txtVersion);
  ref("txtVersion2", &BootGameManager::txtVersion2);
  ref("txtLoading", &BootGameManager::txtLoading);
  ref("objFakeLoading", &BootGameManager::objFakeLoading);
  ref("btnPlay", &BootGameManager::btnPlay);
  ref("animTxtLoading", &BootGameManager::animTxtLoading);
  ref("objLoading1", &BootGameManager::objLoading1);
  ref("objLoading2", &BootGameManager::objLoading2);
}

}  // namespace shell
