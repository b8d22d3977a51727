#pragma once
// Parameter records of the victory popups of the boss, tournament and PvP fights (built in
// modes/results/), declared here so the battle, which sits below the game modes, can open them by
// their DialogIndex when a fight ends:
//
//   auto params = std::make_shared<shell::PopupWinPvpParams>();
//   params->fight = {battle.fightTime, player.HP(), player.maxHP};
//   params->leaveBattle = [&battle] { battle.ChangeScene(); };
//   shell::DialogManager::Show(core::DialogIndex::PopupWinPVP, params);
//
// Each popup pays its reward once: it records it as owed when it opens and credits it as the
// icons land, so a stop in between credits it at the next start.
#include <functional>

#include "core/game/game_manager.h"
#include "shell/ui/base_dialog.h"

namespace shell {

/// What every victory popup is told: how to leave the battle once the player goes on. Empty
/// (a popup opened outside a battle): the main scene is loaded behind its loading screen.
class WinPopupParams : public DialogParams {
 public:
  std::function<void()> leaveBattle;
};

/// The boss fight's victory (DialogIndex::PopupWin3vs3): the chapter is the one selected
/// (core::MapSelection::MapSelected), the difficulty the game manager's.
class PopupWin3vs3Params : public WinPopupParams {
 public:
  /// The enemy trio just beaten, for Replay (-1: an empty slot).
  int npc = -1, npc2 = -1, npc3 = -1;
};

/// A tournament match won (DialogIndex::PopupWinTournament), after the bracket took the win.
class PopupWinTournamentParams : public WinPopupParams {};

/// A PvP fight won (DialogIndex::PopupWinPVP): how long it lasted and the player's health.
class PopupWinPvpParams : public WinPopupParams {
 public:
  core::GameManager::FightState fight;
};

}  // namespace shell
