#pragma once
// The PvP lobby (ViewIndex::PvpView): the local leaderboard as a list, the player's card, the
// PvP tickets, and three actions: edit the profile, fight, back. A fight costs a ticket or, with
// none left, a rewarded video, and is refused without a loaded interstitial (the lobby's
// internet check). Fight draws the opponent and the arena level and starts the staged search.
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_lists.h"
#include "modes/leaderboard/flb_item.h"
#include "modes/pvp/pvp_popups.h"
#include "shell/ui/view.h"

namespace modes {

/// Template form (component "PvpView"; references are paths below the screen's root):
///   "listView" (a RecyclingList), "pvpPlayerInfo" (the player's card),
///   "popupPvpFind", "popupPvpChoseHero", "popupPvpEditProfile", "objBack", "objTop",
///   "tfMain", "tfFind", "tfChose", "tabletScale", "txtTournamentTicket", "objVideoAds"
class PvpView : public shell::View, public engine::RecyclingListSource {
 public:
  static constexpr int kMaxTickets = 5;
  /// The arena level of a PvP match: r in 0..kLevelDraw - 1, then the smallest k with r <= k(k+1)/2.
  static constexpr int kLevelDraw = 105;

  engine::Handle<engine::RecyclingList> listView;
  engine::Handle<PVPPlayerInfo> pvpPlayerInfo;
  engine::Handle<PopupPvpFind> popupPvpFind;
  engine::Handle<PopupPvpChoseHero> popupPvpChoseHero;
  engine::Handle<PopupPvpEditProfile> popupPvpEditProfile;
  engine::Handle<engine::SceneObject> objBack, objTop;
  engine::Handle<engine::RectTransform> tfMain, tfFind, tfChose;
  float tabletScale = 0.8f;
  engine::Handle<engine::Text> txtTournamentTicket;
  engine::Handle<engine::SceneObject> objVideoAds;
  int _tournamentTicket = 0;

  void OnBack() override;
  void Setup(std::shared_ptr<core::ViewParams> params) override;
  void WalkedIn() override;

  void OnEditProfile();
  void OnEditDone();
  void OnFight();
  void OnPlayGame();
  void OnChoseHero();
  /// The match could not be launched: back to the lobby, a spent ticket given back.
  void OnLaunchRefused();

  /// The arena level for a draw r of 0..104: the smallest k in 0..14 with r <= k(k+1)/2.
  static int ArenaLevelFor(int r);

  // The board as the list's data.
  int numberOfCells(engine::RecyclingList& list) override;
  float cellSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingCell* cellView(engine::RecyclingList& list, int dataIndex) override;

  void onCreated() override;
  void onUpdate() override;

 private:
  void HidePopups();
  float rowHeight_ = 0;
  bool ticketSpent_ = false;  ///< the match being prepared was paid with a ticket
};

void registerPvpView(engine::Engine& engine);

}  // namespace modes
