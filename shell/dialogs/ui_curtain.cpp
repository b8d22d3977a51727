#include "shell/dialogs/ui_curtain.h"

#include "shell/scenes/global_gui.h"

namespace shell {
namespace {

LoadUIView* curtain() {
  GlobalGUI* gui = GlobalGUI::I();
  return gui ? gui->loadUIView.get() : nullptr;
}

}  // namespace

void StartCurtain(std::function<void()> action) {
  if (LoadUIView* c = curtain()) {
    c->StartoadView(std::move(action));
  } else if (action) {
    action();
  }
}

void EndCurtain() {
  if (LoadUIView* c = curtain()) c->EndLoadView(nullptr);
}

}  // namespace shell
