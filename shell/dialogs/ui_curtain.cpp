/*
 * Runs screen changes behind the loading overlay when there is one, and directly when there is
 * none.
 */
#include "shell/dialogs/ui_curtain.h"

#include "engine/log.h"
#include "shell/scenes/global_gui.h"
#include "shell/ui/view_manager.h"

namespace shell {
namespace {

LoadUIView* curtain() {
  GlobalGUI* gui = GlobalGUI::I();
  return gui ? gui->loadUIView.get() : nullptr;
}

}  // namespace

void StartCurtain(std::function<void()> action) {
  if (LoadUIView* c = curtain()) {
    // The action may run after this returns, so it has to own what it captures.
    c->StartoadView(std::move(action));
  } else if (action) {
    action();
  }
}

void EndCurtain() {
  if (LoadUIView* c = curtain()) c->EndLoadView(nullptr);
}

bool SwitchViewWithCurtain(core::ViewIndex id, std::shared_ptr<core::ViewParams> params) {
  // Checked before the curtain starts, since a refused switch must leave the screen untouched.
  if (!ViewManager::CanShow(id)) {
    engine::log::error("[ViewManager] Not found " + viewIndexName(id));
    return false;
  }
  StartCurtain([id, params = std::move(params)] { ViewManager::SwitchView(id, params, nullptr); });
  // True means the switch was accepted; it may still be waiting for the curtain.
  return true;
}

}  // namespace shell
