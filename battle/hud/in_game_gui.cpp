#include "battle/hud/in_game_gui.h"

#include "battle/scene_instance.h"

namespace battle {

InGameGUI* InGameGUI::current() {
  return SceneInstance<InGameGUI>::current();
}
void InGameGUI::onCreated() {
  SceneInstance<InGameGUI>::claim(this);
}
void InGameGUI::onDestroyed() {
  SceneInstance<InGameGUI>::release(this);
}

void InGameGUI::OnHideUI() {
  uiShown_ = false;
  if (objControls) objControls->setActive(false);
}

void InGameGUI::OnShowUI() {
  uiShown_ = true;
  if (objControls) objControls->setActive(true);
}

}  // namespace battle
