#pragma once
// The popups a finished battle opens, by DialogIndex: the campaign's victory and defeat
// (PopupWin, PopupLose), the boss fight's, the tournament match's and the PvP fight's victories
// (PopupWin3vs3, PopupWinTournament, PopupWinPVP), each with the fight's result record. They
// belong to the layers above the battle (game modes, fighter collection), which build the
// dialogs and, where their own parameter record differs, install an opener that turns the
// result into it. With neither an opener nor a dialog of that index, a stand-in logs the
// popup's name and returns to the menus, so a battle never ends in a dead end; in the tutorial
// it also does what the victory popup does for the first launch (the flag that it is done, the
// campaign position back at the start).
//
//   battle::ResultPopups::install(core::DialogIndex::PopupWinPVP, [](std::shared_ptr<battle::FightResult> r)
//   {
//     auto p = std::make_shared<MyParams>(); p->leave = r->leaveBattle; ...
//     return shell::DialogManager::Show(core::DialogIndex::PopupWinPVP, p) != nullptr;
//   });
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/game/game_manager.h"
#include "core/game/navigation.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class SceneObject;
}

namespace battle {

class InGameGUI;

/// What a result popup is told about the fight that just ended.
class FightResult : public shell::DialogParams {
 public:
  core::GameMode mode = core::GameMode::VERSUS;
  bool playerWon = false;
  bool tutorial = false;
  float fightTime = 0;    ///< seconds of live fighting
  int hp = 0, maxHP = 0;  ///< the player's fighter's, at the end
  /// The campaign position fought (chapter, level, difficulty) and, for a campaign victory, the
  /// stars earned ([0] always, [1] under 180 s or the tutorial, [2] HP above half).
  int map = 0, level = 0, dif = 0;
  std::array<bool, 3> stars{};
  /// The enemy team just fought, for Replay (-1: an empty slot).
  int npc = -1, npc2 = -1, npc3 = -1;
  /// Leaves the battle for the main scene once the player goes on (InGameManager::ChangeScene).
  std::function<void()> leaveBattle;
};

struct ResultPopups {
  static constexpr const char* kUnlockHero = "PopupUnlockByAds";
  /// The first launch is done (the tutorial's win sets it).
  static constexpr const char* kFirstLaunchKey = "vask.first";

  /// Opens the popup for a result; false when it could not (the stand-in runs then).
  using Open = std::function<bool(std::shared_ptr<FightResult> result)>;
  /// Opens the fighter-unlock popup under the HUD for a fighter (free, or by video) and answers
  /// its object; the HUD waits until that object is gone.
  using ShowUnlock = std::function<engine::SceneObject*(InGameGUI& hud, int heroId, bool byVideo)>;

  /// A layer installs its opener for a result popup; an empty function removes it.
  static void install(core::DialogIndex popup, Open open);
  static void installUnlock(ShowUnlock show);
  static bool installed(core::DialogIndex popup);
  /// Removes every installed opener (tests).
  static void clear();

  /// The popup's name ("PopupWin", …), as the HUD's end route records it.
  static std::string name(core::DialogIndex popup);
  /// The result of the battle now ending, as the popups are told it.
  static std::shared_ptr<FightResult> resultOf(InGameGUI& hud);
  /// Opens the popup: its installed opener, else its dialog, else the stand-in. The HUD's end
  /// route becomes the popup's name.
  static void show(InGameGUI& hud, core::DialogIndex popup);
  /// The unlock popup's object, or null when it is not installed (logged) or could not open.
  static engine::SceneObject* showUnlock(InGameGUI& hud, int heroId, bool byVideo);
};

}  // namespace battle
