#pragma once
// The screen framework: switches screens by ViewIndex with walk-out / walk-in phases, spawns
// them from the screen pool and keeps a back stack. Lives in the UI root that survives scene
// loads, and is core's Navigator while it exists.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game/navigation.h"
#include "core/util/singleton.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "shell/ui/ui_pooling.h"
#include "shell/ui/view.h"

namespace shell {

using Action = std::function<void()>;

/// The template name of a screen, empty for None and UnlockFighterView (no template).
std::string viewTemplateName(core::ViewIndex index);
/// "MenuView" for ViewIndex::MenuView.
std::string viewIndexName(core::ViewIndex index);
/// Every ViewIndex value, None first.
std::vector<core::ViewIndex> allViewIndexes();

/// Template form (component "ViewManager"): "currentViewIndex" (first screen, by name),
/// "view_Pool" (path to the UIPooling), "tfMedal" (object path), "standByPos", "originPos".
/// While it exists, core's navigator (core::GameManager::navigator) forwards to it: the static
/// SwitchView overloads take the navigator's own signature, so a small forwarding object does
/// the implementing.
class ViewManager : public core::SingletonMono<ViewManager> {
 public:
  core::ViewIndex currentViewIndex = core::ViewIndex::EmptyView;
  engine::Handle<UIPooling> view_Pool;
  engine::Vec3 standByPos{-1000000, 0, 0};
  engine::Vec3 originPos{0, 0, 0};
  Action switchAction;
  std::map<core::ViewIndex, std::string> viewDictionary;
  engine::Handle<View> currentView;
  engine::Handle<View> nextView;
  /// The back stack, shared by the whole run.
  static inline std::vector<core::ViewIndex> stackView;
  engine::Handle<engine::SceneObject> tfMedal;
  std::shared_ptr<core::ViewParams> paramSwitchView;
  /// The revive popup instance ("ui/Popup/PopupRevive"), created on first use.
  engine::Handle<engine::SceneObject> _PopupRevive;

  // --- switch entry points (static: they reach the singleton) ----------------------------
  static void SwitchView(core::ViewIndex id);
  static void SwitchView(core::ViewIndex id, Action action);
  static void SwitchView(core::ViewIndex id, std::shared_ptr<core::ViewParams> params, Action action);
  /// To EmptyView with the action.
  static void SwitchView(Action action);
  /// To the top of the back stack (which pops it); nothing on an empty stack.
  static void SwitchPrevious(std::shared_ptr<core::ViewParams> params, Action action);
  /// To the top of the back stack, or to viewDefault when the top is EmptyView.
  static void SwitchPrevious(core::ViewIndex viewDefault);
  /// Clears the back stack, then switches.
  static void BackEmptyWithView(core::ViewIndex id, std::shared_ptr<core::ViewParams> params, Action action);
  /// Refresh() on the shown screen, when there is one.
  static void RefreshView();
  /// The shown screen, or null.
  static View* CurrentView();
  /// Whether the screen pool can build the screen: an entry for its template, and the built
  /// instance or a template without errors. A switch to a screen it cannot build is refused.
  static bool CanShow(core::ViewIndex id);

  /// The switch itself (the static entry points end here). A screen the pool cannot build is
  /// reported ("[ViewManager] Not found X") and the shown one stays, usable.
  void DoSwitchView(core::ViewIndex id, std::shared_ptr<core::ViewParams> params, Action action);
  /// Builds the template-name table, empties the back stack and shows currentViewIndex.
  /// Runs at the end of the frame the manager is created in.
  void Init();

  // --- battle-flow duties ------------------------------------------------------------------
  /// Opens the gifts dialog on its daily tab; both arguments are ignored.
  void ShowPopupDailyGift(Action onClose, std::function<void(bool)> onResult);
  /// Destroys the revive popup instance when one exists, and forgets it.
  void OnResetPopup();
  /// Hides the battle HUD's result popups; the battle sets onDisablePopupEndGame.
  void OnDisablePopupEndGame();
  /// Creates the revive popup under the manager on first use, then sends it "OnShow".
  void ShowRevive();
  void UnloadResources(bool) {}

  /// Hooks the battle and boot code set (empty until they do).
  static inline Action onDisablePopupEndGame;
  static inline Action hideMainMenuLoading;
  /// Lowers the screen-switch curtain; set by the overlays. A refused switch calls it, since
  /// callers raise the curtain before they switch and the next screen would lower it.
  static inline Action lowerCurtain;

  /// The manager when one exists; never creates one (I() does).
  static ViewManager* Existing();

  void onCreated() override;
  void onDestroyed() override;

 private:
  engine::Routine IEInit();
  engine::Routine IEWalkOut();
  engine::Routine IEWalkIn();
  void LoadNextView();
  void PlaceUnderManager(View& view, engine::Vec3 localPosition);
  void ReleaseTextures(View& view);

  engine::RoutineHandle walkInRoutine_;
  engine::RoutineHandle walkOutRoutine_;
  std::shared_ptr<core::Navigator> navigator_;
  // The back-stack change made for the leave still in progress, undone when another switch
  // interrupts that leave, so each completed leave changes the stack once.
  enum class StackChange { None, Pushed, Popped };
  StackChange pendingChange_ = StackChange::None;
  core::ViewIndex pendingValue_ = core::ViewIndex::None;
  static inline engine::Handle<ViewManager> existing_;
};

}  // namespace shell
