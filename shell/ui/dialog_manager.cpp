/*
 * Keeps the open dialogs as a stack of handles, with currentDialog as the one that may be closed.
 * Show spawns a dialog from the pool, runs Setup, puts it on top and calls WalkIn; Close takes it
 * off, switches it off and walks in the one below. A dialog that switches itself off arrives
 * through OnDialogDeactivated, which does the matching bookkeeping. The purchase cover and
 * tutorial dialogs block closing, while the language popup and the tooltip are single windows kept
 * outside the stack.
 */
#include "shell/ui/dialog_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"

namespace shell {

DialogManager* DialogManager::Existing() {
  // A handle to a destroyed manager reads as null, so the search below then runs again.
  if (auto* m = existing_.get()) return m;
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  existing_ = e->findFirst<DialogManager>();
  return existing_.get();
}

void DialogManager::onCreated() {
  existing_ = this;
}

void DialogManager::onStarted() {
  startRoutine(IEInit());
}

void DialogManager::onDestroyed() {
  // Only the registered instance clears the handle, so an older manager going away does not
  // unregister a newer one.
  if (existing_.get() == this) existing_.reset();
  // The cover went with the manager.
  isShowLoadingIAP = false;
}

engine::Routine DialogManager::IEInit() {
  co_await engine::wait::endOfFrame();
  Init();
}

void DialogManager::Init() {
  dialogDictionary.clear();
  // None gets no entry, so Show fails for it as for an unknown id.
  for (core::DialogIndex index : allDialogIndexes())
    if (index != core::DialogIndex::None) dialogDictionary[index] = dialogTemplateName(index);
  // Open dialogs are forgotten here, not closed: no WalkOut or onClose runs.
  dialogStack.clear();
  currentDialog.reset();
  initialized_ = true;
}

// ------------------------------------------------------------------------------ show and hide

BaseDialog* DialogManager::Show(core::DialogIndex id, std::shared_ptr<DialogParams> params) {
  DialogManager* m = I();
  if (!m) return nullptr;
  m->DropDeadEntries();
  BaseDialog* dialog = nullptr;
  UIPooling* pool = m->dialog_Pool.get();
  // An unknown id, a missing pool, a failed spawn and an object without a BaseDialog all end in
  // the same error and a null result.
  if (auto it = m->dialogDictionary.find(id); it != m->dialogDictionary.end() && pool)
    if (engine::SceneObject* o = pool->Spawn(it->second)) dialog = o->getComponent<BaseDialog>();
  if (!dialog) {
    engine::log::error("View prefab not found " + dialogIndexName(id));
    return nullptr;
  }
  engine::SceneObject& o = dialog->object();
  o.setParent(&m->object(), false);
  // Set after the reparenting, because scale and position are relative to the new parent.
  o.transform().setLocalScale({1, 1, 1});
  o.transform().setLocalPosition({0, 0, 0});
  dialog->dialogID = id;
  dialog->Setup(std::move(params));
  if (!dialog->isShow) {
    // It closed itself while setting up (and, when it was open, has already left the stack).
    if (m->dialogStack.empty()) m->currentDialog = dialog;
    return nullptr;
  }
  // An open dialog moves to the top instead of being stacked twice.
  std::erase_if(m->dialogStack, [dialog](const engine::Handle<BaseDialog>& h) { return h.get() == dialog; });
  // With dialogs 1 and 2 stacked, showing 1 again gives the order 2, 1.
  m->dialogStack.push_back(dialog);
  m->currentDialog = dialog;
  o.setAsLastSibling();
  // The dialog underneath is not walked out, so it keeps its refresh on language changes while
  // covered.
  dialog->WalkIn();
  return dialog;
}

BaseDialog* DialogManager::CurrentDialog() {
  DialogManager* m = Existing();
  return m ? m->currentDialog.get() : nullptr;
}

// One call closes at most one thing: the language popup, else an open tooltip, else the current
// dialog. A tutorial dialog ends the call before the tooltip is looked at, so both stay.
void DialogManager::Hide() {
  DialogManager* m = Existing();
  if (!m || isShowLoadingIAP) return;
  if (m->HasPopupLanguage()) {
    m->HidePopupLanguage();
    return;
  }
  BaseDialog* current = m->currentDialog.get();
  if (current && current->IsTutorial()) return;
  if (m->IsCloseToolTip()) return;
  // Nothing shown: a closed dialog is not closed again.
  if (!current || !current->isShow) return;
  m->Close(current, nullptr);
}

void DialogManager::Hide(BaseDialog* dialog) {
  HideAndRun(dialog, nullptr);
}

void DialogManager::HideAndRun(BaseDialog* dialog, std::function<void()> action) {
  DialogManager* m = Existing();
  if (!m) return;
  // A refused close drops the action without running it. Close does the same when the dialog is
  // null, not the current one or already closed.
  if (m->CloseRefused()) return;
  m->Close(dialog, std::move(action));
}

bool DialogManager::CloseRefused() const {
  if (isShowLoadingIAP) return true;
  BaseDialog* current = currentDialog.get();
  return current && current->IsTutorial();
}

void DialogManager::Close(BaseDialog* dialog, std::function<void()> callback) {
  if (!dialog) return;
  BaseDialog* current = currentDialog.get();
  if (dialog != current) {
    engine::log::error("[DialogManager] Hide wrong dialog!!!");
    engine::log::error("Current dialog: " +
                       dialogIndexName(current ? current->dialogID : core::DialogIndex::None));
    engine::log::error("Hide dialog: " + dialogIndexName(dialog->dialogID));
    return;
  }
  if (!dialog->isShow) return;  // already closed: nothing to walk out or release
  dialog->WalkOut();
  // Off the stack before it is switched off, because onClose runs during the switch-off and may
  // call Show, which should find the stack without this dialog.
  if (auto it = std::find_if(dialogStack.begin(), dialogStack.end(),
                             [dialog](const engine::Handle<BaseDialog>& h) { return h.get() == dialog; });
      it != dialogStack.end())
    dialogStack.erase(it);
  // Makes the OnDialogDeactivated call from this dialog's onDisabled return at once, since the
  // rest is done here.
  closing_ = dialog;
  if (UIPooling* pool = dialog_Pool.get())
    pool->Despawn(&dialog->object());
  else
    dialog->object().setActive(false);
  closing_ = nullptr;
  engine().resources().unloadUnused();
  ReleaseTextures(*dialog);
  DropDeadEntries();
  // onClose may already have opened the next dialog; that one walked in as it was shown.
  if (!dialogStack.empty() && currentDialog.get() == dialog) {
    // With 1, 2, 3 stacked, closing 3 makes 2 current and walks it in again, which refreshes its
    // texts. When the stack is empty, currentDialog stays on the closed dialog, so its users must
    // test isShow too.
    currentDialog = dialogStack.back();
    if (BaseDialog* top = currentDialog.get()) top->WalkIn();
  }
  // Both actions run last, when the stack and currentDialog are settled, so they can show or close
  // dialogs themselves.
  if (callback) callback();
  RunHideAction();
}

void DialogManager::OnDialogDeactivated(BaseDialog& dialog) {
  if (&dialog == closing_) return;
  auto find = [this, &dialog] {
    return std::find_if(dialogStack.begin(), dialogStack.end(),
                        [&dialog](const engine::Handle<BaseDialog>& h) { return h.get() == &dialog; });
  };
  auto it = find();
  // A dialog that switches itself off during its first Setup is not stacked yet, so there is
  // nothing to undo.
  if (it == dialogStack.end()) return;
  // Read before WalkOut, since a dialog opened there would be pushed above this one.
  const bool wasTop = it + 1 == dialogStack.end();
  dialog.WalkOut();
  // The walk-out may have opened another dialog, which moves the stack.
  if (it = find(); it != dialogStack.end()) dialogStack.erase(it);
  ReleaseTextures(dialog);
  // Losing a dialog from below the top changes neither the current dialog nor the pending
  // hideAction.
  if (!wasTop) return;
  if (!dialogStack.empty()) {
    currentDialog = dialogStack.back();
    if (BaseDialog* top = currentDialog.get()) top->WalkIn();
  }
  RunHideAction();
}

void DialogManager::DropDeadEntries() {
  std::erase_if(dialogStack, [](const engine::Handle<BaseDialog>& h) { return !h.get(); });
}

void DialogManager::ReleaseTextures(BaseDialog& dialog) {
  // Textures are cached assets; the ones nobody holds any more are freed.
  const bool any =
      std::any_of(dialog.texturesUnloadWhenDestroy.begin(), dialog.texturesUnloadWhenDestroy.end(),
                  [](const std::string& t) { return !t.empty(); });
  if (any) engine().resources().unloadUnused();
}

void DialogManager::RunHideAction() {
  if (!hideAction) return;
  // Cleared before the call, so it runs once even if the action closes another dialog, and a new
  // hideAction set by it is kept.
  auto action = std::move(hideAction);
  hideAction = nullptr;
  action();
}

// ---------------------------------------------------------------------------- the purchase cover

void DialogManager::OnShowLoadingIAP() {
  if (engine::SceneObject* cover = tfLoadingIAP.get()) {
    cover->setActive(true);
    cover->setAsLastSibling();
  }
  // Set even without a cover object, so closing and the back key are blocked either way.
  isShowLoadingIAP = true;
}

void DialogManager::OnHideLoadingIAP() {
  if (engine::SceneObject* cover = tfLoadingIAP.get()) cover->setActive(false);
  isShowLoadingIAP = false;
}

// -------------------------------------------------------------------------- single-instance windows

engine::SceneObject* DialogManager::SingleWindow(const std::string& path) {
  // A new path gets an empty handle here, and the reference lets the window be stored in place. A
  // destroyed window also reads as empty and is built again.
  auto& handle = singleWindows_[path];
  if (!handle) {
    handle = engine::Templates::of(engine()).instantiate(path, &object());
    engine().resources().unloadUnused();
  }
  engine::SceneObject* window = handle.get();
  if (window) window->setAsLastSibling();
  return window;
}

// Uses find instead of operator[], so asking about a window neither builds it nor adds an entry.
engine::SceneObject* DialogManager::FindSingleWindow(const std::string& path) const {
  auto it = singleWindows_.find(path);
  return it == singleWindows_.end() ? nullptr : it->second.get();
}

// True only when a tooltip was really closed, which tells Hide to stop there.
bool DialogManager::IsCloseToolTip() {
  engine::SceneObject* tip = FindSingleWindow(kToolTipPath);
  if (!tip || !tip->activeSelf()) return false;
  tip->setActive(false);
  return true;
}

bool DialogManager::HasPopupLanguage() {
  engine::SceneObject* popup = FindSingleWindow(popupLanguage);
  if (!popup) return false;
  if (auto* d = popup->getComponent<BaseDialog>()) return d->isShow;
  // The path for PopupLanguage, which is not a BaseDialog: the active state of its object decides.
  return popup->activeSelf();
}

void DialogManager::HidePopupLanguage() {
  if (engine::SceneObject* popup = FindSingleWindow(popupLanguage)) popup->sendMessage("Hide");
}

}  // namespace shell
