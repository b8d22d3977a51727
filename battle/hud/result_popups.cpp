#include "battle/hud/result_popups.h"

#include <map>

#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace battle {

namespace {
std::map<std::string, ResultPopups::Show, std::less<>>& table() {
  static std::map<std::string, ResultPopups::Show, std::less<>> popups;
  return popups;
}
ResultPopups::ShowUnlock& unlock() {
  static ResultPopups::ShowUnlock show;
  return show;
}

/// What stands in for a popup its layer has not installed: the way back to the menus.
void standIn(InGameGUI& hud, std::string_view name) {
  engine::log::info("[InGameGUI] " + std::string(name) + " is not built yet: back to the menus");
  if (core::TutorialState::isTutorial && name == ResultPopups::kWin) {
    // The tutorial's victory popup marks the first launch done and starts the campaign afresh.
    core::MapSelection::LevelSelected = 0;
    core::MapSelection::MapSelected = 0;
    hud.engine().prefs().setInt(ResultPopups::kFirstLaunchKey, 1);
    hud.engine().prefs().save();
  }
  if (auto* gm = core::GameManager::I()) gm->ClearToMenu(core::ViewIndex::MenuView, nullptr);
  if (InGameManager* battle = InGameManager::current()) battle->ChangeScene();
}
}  // namespace

void ResultPopups::install(std::string_view name, Show show) {
  if (show)
    table()[std::string(name)] = std::move(show);
  else if (auto it = table().find(name); it != table().end())
    table().erase(it);
}

void ResultPopups::installUnlock(ShowUnlock show) {
  unlock() = std::move(show);
}

bool ResultPopups::installed(std::string_view name) {
  return name == kUnlockHero ? static_cast<bool>(unlock()) : table().find(name) != table().end();
}

void ResultPopups::clear() {
  table().clear();
  unlock() = nullptr;
}

void ResultPopups::show(InGameGUI& hud, std::string_view name) {
  hud.setEndRoute(std::string(name));
  if (auto it = table().find(name); it != table().end()) return it->second(hud);
  standIn(hud, name);
}

engine::SceneObject* ResultPopups::showUnlock(InGameGUI& hud, int heroId, bool byVideo) {
  if (!unlock()) {
    engine::log::info("[InGameGUI] " + std::string(kUnlockHero) + " is not built yet: fighter " +
                      std::to_string(heroId) + " is not offered");
    return nullptr;
  }
  return unlock()(hud, heroId, byVideo);
}

}  // namespace battle
