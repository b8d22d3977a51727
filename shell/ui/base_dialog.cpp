/*
 * Turns the framework's component calls into a dialog's life cycle, with isShow following the
 * object's active state. DialogManager drives Setup, WalkIn and WalkOut, and onDisabled reports
 * back to it.
 */
#include "shell/ui/base_dialog.h"

#include "shell/ui/dialog_manager.h"

namespace shell {

void BaseDialog::onCreated() {
  if (engine::SceneObject* content = object().findDeepChild("Content"))
    contentRect = content->getComponent<engine::RectTransform>();
  anim = object().getComponent<engine::Animator>();
  OnDialogCreated();
}

void BaseDialog::onEnabled() {
  isShow = true;
  OnDialogShown();
}

void BaseDialog::onDisabled() {
  if (onClose) {
    // Moved out and cleared before it runs, so a new onClose set by the action itself is kept.
    auto action = std::move(onClose);
    onClose = nullptr;
    action();
  }
  isShow = false;
  OnDialogHidden();
  // Lets a dialog that switched itself off leave the manager's stack; for a close the manager
  // began, the call returns at once.
  if (DialogManager* manager = DialogManager::Existing()) manager->OnDialogDeactivated(*this);
}

void BaseDialog::onDestroyed() {
  languageChanged_.Unsubscribe();
}

void BaseDialog::Setup(std::shared_ptr<DialogParams> /*params*/) {
  engine::Animator* a = anim.get();
  if (a && a->controller() && a->controller()->state("Open")) a->play("Open");
}

void BaseDialog::WalkIn() {
  Localize();
  languageChanged_.Subscribe(engine(), [h = engine::Handle<BaseDialog>(this)] {
    if (auto* d = h.get()) d->Localize();
  });
}

void BaseDialog::WalkOut() {
  languageChanged_.Unsubscribe();
}

void BaseDialog::Localize() {
  for (auto& m : localizeMonos) m.OnShow();
  for (auto* list : object().getComponents<LocalizeMonoList>())
    for (auto& m : list->localizeMonos) m.OnShow();
}

}  // namespace shell
