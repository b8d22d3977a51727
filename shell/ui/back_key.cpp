/*
 * Decides who gets a press of the back key: the purchase cover, then a shown dialog, then the
 * screen.
 */
#include "shell/ui/back_key.h"

#include "engine/input/input.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

bool BackKeyPressed(engine::Engine& engine) {
  return engine::Input::of(engine).backKeyPressed();
}

void RunDeviceBack(const std::function<void()>& onBack) {
  if (DialogManager::isShowLoadingIAP) return;
  // The current dialog can be one that is already closed, so isShow is tested too; otherwise it
  // would swallow the key.
  if (BaseDialog* dialog = DialogManager::CurrentDialog(); dialog && dialog->isShow) {
    if (!dialog->isSkipDevice) DialogManager::Hide();
    return;
  }
  if (onBack) onBack();
}

bool CheckDeviceBack(engine::Engine& engine, const std::function<void()>& onBack) {
  if (!BackKeyPressed(engine)) return false;
  RunDeviceBack(onBack);
  return true;
}

}  // namespace shell
