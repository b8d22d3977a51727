/*
 * Takes the player from a quest row to the screen or dialog where the quest can be advanced.
 * HasGoTarget decides whether a view leads anywhere for the given table; the tabs use it to show
 * or hide the button, and Go checks it again before acting. Go handles the achievement tab's own
 * destinations first and sends the rest through the switch shared with the daily missions. Full
 * screens open behind a curtain after an availability check, while shops, gifts and similar
 * targets open as dialogs over the current view.
 */
#include "shop/quests/quest_go.h"

#include <memory>

#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "modes/common/screen_availability.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/localization/localize_mono.h"
#include "shell/menu/menu_checks.h"
#include "shell/menu/menu_view.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"

namespace shop::quests {

namespace {

using core::DialogIndex;
using core::ViewIndex;
using shell::AudioManager;

/// The curtain, then the screen; a screen that cannot be built leaves the player where they are.
void SwitchWithCurtain(ViewIndex id, std::shared_ptr<core::ViewParams> params = nullptr) {
  // Checked before the curtain starts, so that it never closes over a screen that cannot open. The
  // parameters are then moved into the callback, which keeps them alive until the switch happens.
  if (!modes::ViewAvailable(id)) return;
  shell::StartCurtain(
      [id, params = std::move(params)] { shell::ViewManager::SwitchView(id, params, nullptr); });
}

void ShowShop(shell::PopupIapParams::TypePopup panel) {
  shell::DialogManager::Show(DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(panel));
}

void ShowGifts(shell::OnlineParams::OnlineTab tab) {
  shell::DialogManager::Show(DialogIndex::OnlineAndFreeDialog, std::make_shared<shell::OnlineParams>(tab));
}

void ToWorldMap() {
  if (auto* gm = core::GameManager::I()) gm->gameMode = core::GameMode::VERSUS;
  SwitchWithCurtain(ViewIndex::SelectMapView);
}

void ToFighterShop() {
  const auto* gm = core::GameManager::I();
  // The shop opens for the current player's fighter, or for index 0 when there is no game manager.
  SwitchWithCurtain(ViewIndex::ShopView, std::make_shared<shell::ShopViewParams>(gm ? gm->player() : 0, 0));
}

// Enters the tournament if the total level passes the menu's own gate. Otherwise, or without a
// game manager, it shows a message whose button leads to the map.
void ToTournament(engine::Engine& engine) {
  auto* gm = core::GameManager::I();
  if (gm && shell::menu::tournamentOpens(gm->GetTotalLevel())) {
    // SwitchWithCurtain makes the same check, but too late for this path: by then the music would
    // be stopped and the game mode changed while the player stayed on the old screen.
    if (!modes::ViewAvailable(ViewIndex::TournamentView)) return;
    AudioManager::StopMusic();
    gm->gameMode = core::GameMode::TOURNAMENT;
    SwitchWithCurtain(ViewIndex::TournamentView);
    return;
  }
  engine::Localization& loc = shell::localizationOf(engine);
  auto params = std::make_shared<shell::MessageWithOptionDialogParams>();
  params->msg = loc.localize("Other.WarningFeature", {"10", "1", loc.localize("Tournament.Title")});
  params->option = "GO";
  params->OnOptionButton = [] { SwitchWithCurtain(ViewIndex::SelectMapView); };
  shell::DialogManager::Show(DialogIndex::MessageWithOptionDialog, params);
}

void ToArena() {
  // Tested ahead of StopMusic for the same reason as in ToTournament: an unavailable arena must
  // not leave the current screen silent.
  if (!modes::ViewAvailable(ViewIndex::ArenaView)) return;
  AudioManager::StopMusic();
  SwitchWithCurtain(ViewIndex::ArenaView);
}

/// The menu's own PvP button, with its unlock gate; the quests panel lives on the menu.
void ToPvp() {
  // If the current view is not the menu, the cast gives null and nothing happens.
  if (auto* menu = dynamic_cast<shell::MenuView*>(shell::ViewManager::CurrentView())) menu->OnPVP();
}

}  // namespace

// The two tables have opposite defaults. Daily missions list the views that lead nowhere and
// accept the rest; achievements list the views that work and refuse the rest. EView::SPLIT, for
// instance, has a target as a daily mission but none as an achievement. A new EView value
// therefore shows a go button on daily rows at once, and needs a case in Go to lead anywhere.
bool HasGoTarget(EView view, GoTable table) {
  if (table == GoTable::Daily) {
    switch (view) {
      case EView::TEST1:
      case EView::USING_HERO:
      case EView::MODE_BOSS:
      case EView::MODE_PVP:
      case EView::EVOVLE:
        return false;
      default:
        return true;
    }
  }
  switch (view) {
    case EView::CASINO:
    case EView::CONVERT:
    case EView::MERGE:
    case EView::TOURNAMENT:
    case EView::CHEST:
    case EView::USING_HERO:
    case EView::MODE_BOSS:
    case EView::EVOVLE:
    // Not in the achievements' own table: the campaign as the daily missions go there, PvP
    // through the menu's own button, so no achievement row is a dead end.
    case EView::CAMPAIGN:
    case EView::MODE_PVP:
      return true;
    default:
      return false;
  }
}

// The achievement switch must come first, because some views lead elsewhere there: TOURNAMENT
// opens the arena for an achievement but the tournament for a daily mission. An achievement with
// no case of its own, such as CASINO or CHEST, breaks out and continues in the shared switch.
void Go(engine::Engine& engine, EView view, GoTable table) {
  using Panel = shell::PopupIapParams::TypePopup;
  // Views refused by HasGoTarget stop here, so an achievement cannot reach a destination in the
  // shared switch that its own table does not allow, such as COIN or LIFE.
  if (!HasGoTarget(view, table)) return;
  if (table == GoTable::Achievement) {
    switch (view) {
      case EView::TOURNAMENT:
      case EView::MODE_BOSS:
        ToArena();
        return;
      case EView::USING_HERO:
        ToFighterShop();
        return;
      case EView::EVOVLE:
        AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
        shell::DialogManager::Show(DialogIndex::popupTalent);
        return;
      case EView::MODE_PVP:
        ToPvp();
        return;
      default:
        break;  // the rest as the daily table
    }
  }
  switch (view) {
    case EView::CASINO:
      SwitchWithCurtain(ViewIndex::CasinoView);
      return;
    case EView::CONVERT:
    // These three views share one dialog, which is opened without parameters, so it is not told
    // which of them was asked for.
    case EView::SPLIT:
    case EView::MERGE:
      shell::DialogManager::Show(DialogIndex::PopupConvert);
      return;
    case EView::HEROES:
      ToFighterShop();
      return;
    case EView::TOURNAMENT:
      ToTournament(engine);
      return;
    case EView::CAMPAIGN:
      ToWorldMap();
      return;
    case EView::CHEST:
      ShowShop(Panel::CHEST);
      return;
    case EView::COIN:
      ShowShop(Panel::COINS);
      return;
    case EView::LIFE:
      shell::DialogManager::Show(DialogIndex::PopupLife);
      return;
    case EView::GEM:
      ShowShop(Panel::GEMS);
      return;
    case EView::ONLINE_REWARD:
      ShowGifts(shell::OnlineParams::OnlineTab::ONLINE);
      return;
    case EView::FREE_REWARD:
      ShowGifts(shell::OnlineParams::OnlineTab::FREE);
      return;
    default:
      return;
  }
}

}  // namespace shop::quests
