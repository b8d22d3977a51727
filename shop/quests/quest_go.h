#pragma once
// The go buttons of mission and achievement rows that are not complete yet: each row's `eView`
// leads to the screen or dialog where its action is done. The two tabs have tables of their own.
#include "shop/quests/quest_rules.h"

namespace engine {
class Engine;
}

namespace shop::quests {

enum class GoTable { Daily, Achievement };

/// Whether the row's go button leads anywhere; a row that leads nowhere shows no go button.
bool HasGoTarget(EView view, GoTable table);

/// The go button (its CLICK played by the caller): the curtain and a screen, or a dialog.
void Go(engine::Engine& engine, EView view, GoTable table);

}  // namespace shop::quests
