/*
 * Connects the battle HUD's win and lose results to one shared opener. A result passes through
 * open(), which builds the popup's template under the HUD and hands the result to Show; the
 * returned bool reports whether a popup came up.
 */
#include "modes/results/result_openers.h"

#include "battle/hud/in_game_gui.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "modes/results/piggy_panel.h"
#include "modes/results/popup_lose.h"
#include "modes/results/popup_win.h"

namespace modes::results {

namespace {

/// The popup's template on the HUD, shown with the result; false when it could not be built.
template <typename Popup>
bool open(const std::shared_ptr<battle::FightResult>& result) {
  battle::InGameGUI* hud = battle::InGameGUI::current();
  if (!hud) return false;
  engine::SceneObject* o = engine::Templates::of(hud->engine()).instantiate(Popup::kTemplate, &hud->object());
  Popup* popup = o ? o->getComponent<Popup>() : nullptr;
  if (!popup) {
    engine::log::warning(std::string("[results] no popup in ") + Popup::kTemplate);
    // A template lacking the component is destroyed again, so a failed open leaves no stray panel
    // on the HUD.
    if (o) hud->engine().destroy(o);
    return false;
  }
  popup->Show(result);
  return true;
}

}  // namespace

void installResultPopups() {
  // Types are registered before the openers go in, since open() finds the popup by its component
  // type.
  registerPiggyPanel();
  registerPopupWin();
  registerPopupLose();
  battle::ResultPopups::install(core::DialogIndex::PopupWin, open<PopupWin>);
  battle::ResultPopups::install(core::DialogIndex::PopupLose, open<PopupLose>);
}

}  // namespace modes::results
