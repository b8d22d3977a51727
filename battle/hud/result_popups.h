#pragma once
// The result popups a finished battle opens, by name ("PopupWin", "PopupLose", "PopupWin3vs3",
// "PopupWinTournament", "PopupWinPVP") and the fighter-unlock popup ("PopupUnlockByAds"). They
// belong to the layers above the battle (game modes, fighter collection), which install them at
// start-up. Until a layer has, a stand-in logs the popup's name and returns to the menus, so a
// battle never ends in a dead end; in the tutorial it also does what the victory popup does for
// the first launch (the flag that it is done, the campaign position back at the start).
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace battle {

class InGameGUI;

struct ResultPopups {
  static constexpr const char* kWin = "PopupWin";
  static constexpr const char* kLose = "PopupLose";
  static constexpr const char* kWin3vs3 = "PopupWin3vs3";
  static constexpr const char* kWinTournament = "PopupWinTournament";
  static constexpr const char* kWinPvp = "PopupWinPVP";
  static constexpr const char* kUnlockHero = "PopupUnlockByAds";
  /// The first launch is done (the tutorial's win sets it).
  static constexpr const char* kFirstLaunchKey = "vask.first";

  using Show = std::function<void(InGameGUI& hud)>;
  /// Opens the fighter-unlock popup under the HUD for a fighter (free, or by video) and answers
  /// its object; the HUD waits until that object is gone.
  using ShowUnlock = std::function<engine::SceneObject*(InGameGUI& hud, int heroId, bool byVideo)>;

  /// A layer installs its popup; an empty function removes it.
  static void install(std::string_view name, Show show);
  static void installUnlock(ShowUnlock show);
  static bool installed(std::string_view name);
  /// Removes every installed popup (tests).
  static void clear();

  /// Opens the popup by name, or runs the stand-in; the HUD's end route becomes the name.
  static void show(InGameGUI& hud, std::string_view name);
  /// The unlock popup's object, or null when it is not installed (logged) or could not open.
  static engine::SceneObject* showUnlock(InGameGUI& hud, int heroId, bool byVideo);
};

}  // namespace battle
