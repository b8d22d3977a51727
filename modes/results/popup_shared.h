#pragma once
// What the two result popups share: their text bindings (localized when shown and again at each
// language change), the team's first fighter and the wallet's entries into the shop.
#include "battle/in_game_manager.h"
#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"

namespace modes::results {

inline void localizeTexts(engine::Component& popup) {
  for (auto* list : popup.object().getComponents<shell::LocalizeMonoList>())
    for (auto& m : list->localizeMonos) m.OnShow();
}

inline void showTexts(engine::Component& popup, shell::LocalizeSubscription& languageChanged) {
  localizeTexts(popup);
  languageChanged.Subscribe(popup.engine(), [h = engine::Handle<engine::Component>(&popup)] {
    if (auto* p = h.get()) localizeTexts(*p);
  });
}

/// The team's first slot as the fight began (-1: none). The match state follows the member
/// fighting, so at the end it names whoever fought last.
inline int firstTeamFighter() {
  if (const battle::InGameManager* battle = battle::InGameManager::current(); battle && battle->_player >= 0)
    return battle->_player;
  const core::GameManager* gm = core::GameManager::I();
  return gm ? gm->player() : -1;
}

/// The shop dialog on its coin or gem packs.
inline void showPacks(shell::PopupIapParams::TypePopup panel) {
  shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(panel));
}

}  // namespace modes::results
