/*
 * Lets templates create PopupLife and bind its labels, its fly-from anchor and its button handlers
 * by name.
 */
#include "shell/lives/lives_register.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/lives/popup_life.h"
#include "shell/ui/ui_register.h"

namespace shell {

void registerLives(engine::Engine& /*engine*/) {
  // The two engine/ui headers supply Text and RectTransform, which popup_life.h only
  // forward-declares.
  registerDialogType<PopupLife>("PopupLife")
      .property("txtDesc", &PopupLife::txtDesc)
      .property("tfDogtag", &PopupLife::tfDogtag)
      .property("txtRemaining", &PopupLife::txtRemaining)
      .method("OnGem", &PopupLife::OnGem)
      .method("OnFree", &PopupLife::OnFree)
      .method("OnBack", &PopupLife::OnBack);
}

}  // namespace shell
