#pragma once
// The boot scene's one component: fixes the language, runs the managers' initialisations one
// after another, pre-creates the pooled screens and dialogs, waits a bounded time for the ad
// service and routes the player: the tutorial fight on the very first launch, else the update
// check and the main scene.
#include <functional>
#include <string>

#include "engine/anim/clip_animation.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/boot/boot_rules.h"

namespace services {
class NubrixAnalyticsManager;
}

namespace shell {

class UIPooling;

class BootGameManager : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Boot/BootScene";
  static constexpr double kAdWaitSeconds =
      3.0;  ///< longest wait for the ad service and the remote configuration
  static constexpr double kVideoWaitSeconds = 2.0;  ///< longest wait for a rewarded video after that
  static constexpr double kLoadingDotSeconds = 0.5;

  /// Debug test mode for the whole run (forces the normal route; the menu grants currency).
  static inline bool isTest = false;
  /// Set by the main menu on its first walk-in of the run.
  static inline bool isFirstOpen = false;
  /// The local leaderboard's start-up, installed by the game-mode layer; without one the chain
  /// goes straight on.
  static inline std::function<void(std::function<void()>)> leaderBoardInit;

#ifndef NDEBUG
  bool ClearCache = false;     ///< wipe the profile and every preference at boot
  bool _isTest = false;        ///< copied into isTest
  bool isUnlockLevel = false;  ///< chapter 0 on Easy all won with three stars
#endif
  /// This build's number, compared with the remote "version_current".
  int version_current = 1;
  engine::Handle<engine::Text> txtVersion, txtVersion2;
  engine::Handle<engine::Text> txtLoading;
  engine::Handle<engine::SceneObject> objFakeLoading;
  engine::Handle<engine::ClipAnimation> animTxtLoading;
  engine::Handle<engine::Button> btnPlay;
  /// Seconds since the boot scene loaded, recorded when the chain ends.
  float TimeLoad = 0;
  /// The screen and dialog pools; found in the UI root when not set.
  engine::Handle<UIPooling> poolView, poolDialog;
  engine::Handle<services::NubrixAnalyticsManager> nubrix;
  engine::Handle<engine::SceneObject> objLoading1, objLoading2;

  void onCreated() override;
  void onStarted() override;

  // The chain's completion callbacks, in order.
  void EndInitConfig();
  void OnInitDataDone();
  void OnInitFLB();
  void OnGameDataDone();

  engine::Routine IEShowTxtLoading();
  engine::Routine IEShowPlay();
  /// Start-of-game bookkeeping and the route.
  void InitGame();

  /// What the last InitGame decided (for tests and the log).
  enum class Route { None, Tutorial, MainScene, UpdateOffer, UpdateLocked };
  Route route() const {
    return route_;
  }
  /// "v.1.3.25" for app version 1.3 and build 25.
  static std::string VersionText(const std::string& appVersion, int build);

 private:
  void ShowUpdateDialog(boot::UpdateRoute route, const std::string& storeLink);
  /// The tap-to-play text with its animation and art, where the boot waits for the player.
  void ShowTapToPlay();
  void FindPools();
  std::string LoadingBase();

  engine::RoutineHandle txtLoadingRoutine_;
  Route route_ = Route::None;
};

/// Builds the boot scene: the managers, the boot screen with its BootGameManager.
void buildBootScene(engine::Engine& engine);

/// Registers BootGameManager with the template system.
void registerBoot(engine::Engine& engine);

}  // namespace shell
