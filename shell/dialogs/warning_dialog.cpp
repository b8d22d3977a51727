/*
 * Shows one reusable banner and hides it by timer or click, both through OnClickClose. Each show
 * replaces the pending timer.
 */
#include "shell/dialogs/warning_dialog.h"

#include "engine/log.h"
#include "shell/dialogs/own_texts.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

void WarningDialog::OnShow(const std::string& title) {
  if (engine::Text* t = txtTile.get()) t->setText(title);
  object().setActive(true);
  // Needed on each show, because hiding the banner drops the subscription in onDisabled.
  KeepOwnTextsLocalized(texts_, *this);
  // The timer of an earlier show would close this newer banner early.
  autoClose_.stop();
  // Shown at 0 s and again at 3 s, the banner closes at 8 s.
  autoClose_ = startRoutine(IEAutoClose());
}

engine::Routine WarningDialog::IEAutoClose() {
  co_await engine::wait::seconds(kShowSeconds);
  // Nothing may follow this call: it stops this very routine.
  OnClickClose();
}

void WarningDialog::OnClickClose() {
  cancelInvoke();
  autoClose_.stop();
  object().setActive(false);
}

void DialogManager::ShowWarning(const std::string& title) {
  engine::SceneObject* window = SingleWindow(kWarningPath);
  if (!window) return;
  auto* warning = window->getComponent<WarningDialog>();
  if (!warning) {
    engine::log::error(std::string("[DialogManager] no WarningDialog on ") + kWarningPath);
    return;
  }
  warning->OnShow(title);
}

}  // namespace shell
