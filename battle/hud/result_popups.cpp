/*
 * Takes a finished fight to its popup: show records the popup's name as the HUD's end route,
 * gathers the result record and passes it to whatever can open the popup, falling back to the
 * menus. The openers sit in function-local statics, so they outlast a single battle and stay until
 * they are replaced or cleared.
 */
#include "battle/hud/result_popups.h"

#include <map>

#include "battle/fighter/base_character.h"
#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "core/data/data_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "shell/ui/dialog_manager.h"

namespace battle {

namespace {
// Built on first use, so installing an opener does not depend on the order in which static objects
// are initialised.
std::map<core::DialogIndex, ResultPopups::Open>& table() {
  static std::map<core::DialogIndex, ResultPopups::Open> popups;
  return popups;
}
ResultPopups::ShowUnlock& unlock() {
  static ResultPopups::ShowUnlock show;
  return show;
}

/// What stands in for a popup no layer has built: the way back to the menus.
void standIn(InGameGUI& hud, core::DialogIndex popup) {
  engine::log::info("[InGameGUI] " + ResultPopups::name(popup) + " is not built yet: back to the menus");
  if (core::TutorialState::isTutorial && popup == core::DialogIndex::PopupWin) {
    // The tutorial's victory popup marks the first launch done and starts the campaign afresh.
    core::MapSelection::LevelSelected = 0;
    core::MapSelection::MapSelected = 0;
    hud.engine().prefs().setInt(ResultPopups::kFirstLaunchKey, 1);
    // Saved at once, before the scene change begins.
    hud.engine().prefs().save();
  }
  // The menu view is chosen before the scene is left.
  if (auto* gm = core::GameManager::I()) gm->ClearToMenu(core::ViewIndex::MenuView, nullptr);
  if (InGameManager* battle = InGameManager::current()) battle->ChangeScene();
}
}  // namespace

void ResultPopups::install(core::DialogIndex popup, Open open) {
  if (open)
    table()[popup] = std::move(open);
  else
    table().erase(popup);
}

void ResultPopups::installUnlock(ShowUnlock show) {
  unlock() = std::move(show);
}

// Tells of openers only: a popup that has just a dialog template answers false.
bool ResultPopups::installed(core::DialogIndex popup) {
  return table().count(popup) > 0;
}

void ResultPopups::clear() {
  table().clear();
  unlock() = nullptr;
}

std::string ResultPopups::name(core::DialogIndex popup) {
  switch (popup) {
    case core::DialogIndex::PopupWin:
      return "PopupWin";
    case core::DialogIndex::PopupLose:
      return "PopupLose";
    case core::DialogIndex::PopupWin3vs3:
      return "PopupWin3vs3";
    case core::DialogIndex::PopupWinTournament:
      return "PopupWinTournament";
    case core::DialogIndex::PopupWinPVP:
      return "PopupWinPVP";
    default:
      return shell::dialogIndexName(popup);
  }
}

std::shared_ptr<FightResult> ResultPopups::resultOf(InGameGUI& hud) {
  (void)hud;
  // Without a GameManager or a battle the matching fields keep their defaults, and without a
  // battle leaveBattle stays empty.
  auto r = std::make_shared<FightResult>();
  auto* gm = core::GameManager::I();
  InGameManager* battle = InGameManager::current();
  if (gm) {
    r->mode = gm->gameMode;
    r->dif = gm->dif();
  }
  r->tutorial = core::TutorialState::isTutorial;
  r->map = core::MapSelection::MapSelected;
  r->level = core::MapSelection::LevelSelected;
  if (battle) {
    // The outcome counts only once BattleEnd has run; before that the record says not won.
    r->playerWon = battle->isEndBattle() && battle->playerWon();
    r->fightTime = battle->fightTime;
    r->npc = battle->npc;
    r->npc2 = battle->npc2;
    r->npc3 = battle->npc3;
    if (const BaseCharacter* p = battle->Player()) {
      r->hp = p->HP();
      r->maxHP = p->maxHP;
    }
    // The battle is looked up when the popup calls this, not captured, because it may be gone by
    // then.
    r->leaveBattle = [] {
      if (InGameManager* b = InGameManager::current()) b->ChangeScene();
    };
  }
  // The stars come from the cached win, so the cache must be written before show runs. Other modes
  // and defeats keep three false values.
  if (auto* data = core::DataManager::I(); data && r->playerWon && r->mode == core::GameMode::VERSUS)
    if (const core::WinCache& won = data->GetCacheLevelWin(); won.isWin) r->stars = won.isStars;
  return r;
}

void ResultPopups::show(InGameGUI& hud, core::DialogIndex popup) {
  hud.setEndRoute(name(popup));
  std::shared_ptr<FightResult> result = resultOf(hud);
  if (auto it = table().find(popup); it != table().end()) {
    if (it->second(result)) return;
    engine::log::warning("[InGameGUI] " + name(popup) + " did not open");
  } else if (!shell::dialogTemplateName(popup).empty() && shell::DialogManager::Show(popup, result)) {
    return;
  }
  standIn(hud, popup);
}

engine::SceneObject* ResultPopups::showUnlock(InGameGUI& hud, int heroId, bool byVideo) {
  // Null is a normal answer here, and callers must take it as no popup to wait for.
  if (!unlock()) {
    engine::log::info("[InGameGUI] " + std::string(kUnlockHero) + " is not built yet: fighter " +
                      std::to_string(heroId) + " is not offered");
    return nullptr;
  }
  return unlock()(hud, heroId, byVideo);
}

}  // namespace battle
