#pragma once
// The full-screen overlays that cover a change underneath: LoadMainMenu loads a scene with a
// percent counter, LoadBattle loads the three-versus-three battle scene the same way, and
// LoadUIView is the short curtain around a screen switch. Each is inactive while not in use.
#include <functional>
#include <memory>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "shell/localization/localize_mono.h"

namespace shell {

using OverlayAction = std::function<void()>;

/// Fields and behaviour shared by the two scene-loading overlays.
class LoadingOverlay : public engine::Component {
 public:
  static constexpr double kFadeSeconds = 0.3;

  engine::Handle<engine::CanvasGroup> canv;   ///< its alpha fades the overlay
  engine::Handle<engine::Text> progressTx;    ///< "45%"
  engine::Handle<engine::Image> imgProgress;  ///< filled to the percent
  engine::Handle<engine::Text> textLoading;
  engine::Handle<engine::SceneObject> obj;   ///< loading art
  engine::Handle<engine::Image> imgLoading;  ///< background, faded with the group

  /// The percent shown last (0 before any load).
  int percent() const { return percent_; }
  /// Whether a scene load of this overlay is running.
  bool loading() const { return loading_.running(); }

 protected:
  /// Activates the overlay, fades it in (or shows it at once), then runs whenShown; sets the
  /// loading text.
  void FadeIn(OverlayAction whenShown, bool atOnce = false);
  /// Fades out, then deactivates.
  void FadeOut();
  /// Loads the scene, showing its progress each frame; hides the overlay once the load is
  /// complete when hideWhenLoaded() says so.
  void StartLoading(int sceneIndex);
  virtual bool hideWhenLoaded(int /*sceneIndex*/) const { return false; }

 private:
  engine::Routine LoadScene(int sceneIndex);
  void SetLoadingText();
  void ShowPercent(int percent);
  void KillFades();

  int percent_ = 0;
  engine::RoutineHandle loading_;
  // One subscription for the overlay's whole life: a show never adds a second one.
  LocalizeSubscription languageChanged_;
};

class LoadMainMenu : public LoadingOverlay {
 public:
  /// Shows the overlay, fades it in, then loads the scene with progress. atOnce: no fade, for a
  /// caller that is itself a loading screen of the same look (the boot screen), so the player sees
  /// one loading screen, not a second one fading in over the first.
  void ShowBackground(int sceneIndex, bool atOnce = false);
  void HideBackground();

 protected:
  /// The tutorial fight and the training fight have nobody to hide the overlay for them.
  bool hideWhenLoaded(int sceneIndex) const override;
};

class LoadBattle : public LoadingOverlay {
 public:
  /// Shows the overlay, fades it in, then loads the three-versus-three battle scene and runs
  /// the callback in the same step.
  void EnterBattle(OverlayAction callback);
  /// The fight hides it when it starts.
  void HideLoadBattle();
};

class LoadUIView : public engine::Component {
 public:
  static constexpr double kFadeSeconds = 0.3;
  engine::Handle<engine::CanvasGroup> canv;

  /// Curtain on: activates and fades in, then runs the callback when given.
  void StartoadView(OverlayAction callback);
  /// Fades out, then runs the callback when given and deactivates.
  void EndLoadView(OverlayAction callback);
};

}  // namespace shell
