#pragma once
// Dialogs: BaseDialog is the base of every modal window; DialogManager (dialog_manager.h)
// stacks them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game/navigation.h"
#include "engine/anim/animator.h"
#include "engine/handle.h"
#include "engine/ui/rect_transform.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/cached_kortel.h"

namespace shell {

/// Base of the dialogs' parameter records.
class DialogParams {
 public:
  virtual ~DialogParams() = default;
};

/// Template properties (component "BaseDialog", and every dialog type registered with
/// registerDialogType): "texturesUnloadWhenDestroy" (asset paths), "isSkipDevice".
/// Text bindings come from a LocalizeMonoList on the same object.
///
/// The created, enabled and disabled calls are the framework's (final): a dialog that switches
/// itself off counts as closed. Subclasses use OnDialogCreated / OnDialogShown / OnDialogHidden.
class BaseDialog : public CachedKortel {
 public:
  std::vector<LocalizeMono> localizeMonos;
  /// Runs once when the dialog is deactivated, then is cleared. Callers set it right after
  /// Show through DialogManager::CurrentDialog() (assigned or combined).
  std::function<void()> onClose;
  core::DialogIndex dialogID = core::DialogIndex::None;
  std::vector<std::string> texturesUnloadWhenDestroy;
  /// The child named "Content", found when the dialog is created; none without one.
  engine::Handle<engine::RectTransform> contentRect;
  /// True while the dialog object is active.
  bool isShow = false;
  /// Screens ignore the device back key while this dialog is on top.
  bool isSkipDevice = false;
  /// The dialog's own animator, found when the dialog is created, or none.
  engine::Handle<engine::Animator> anim;

  /// Plays the animator state "Open" when the dialog has an animator with that state.
  virtual void Setup(std::shared_ptr<DialogParams> params);
  /// Localizes the bound texts and keeps them refreshed on language changes.
  virtual void WalkIn();
  /// Stops the refresh on language changes.
  virtual void WalkOut();
  /// True refuses every close request while this dialog is current.
  virtual bool IsTutorial() { return false; }

  /// OnShow on every binding: localizeMonos, then those of LocalizeMonoList components here.
  void Localize();

  void onCreated() final;
  void onEnabled() final;
  void onDisabled() final;
  void onDestroyed() override;

 protected:
  virtual void OnDialogCreated() {}
  virtual void OnDialogShown() {}
  /// After onClose has run.
  virtual void OnDialogHidden() {}

 private:
  LocalizeSubscription languageChanged_;
};

}  // namespace shell
