/*
 * Runs the PvP lobby screen, from walking in to handing over to the fighter choice. Setup resets
 * popups and ticket display, then WalkedIn fills the list and the player's card. A fight goes from
 * OnFight through OnPlayGame, which fixes mode, opponent, level and map, to the search popup,
 * whose callback OnChoseHero opens the choice. OnLaunchRefused undoes the payment and brings the
 * lobby controls back. The ticket count is held here as a working copy, and each change is also
 * written to the data manager.
 */
#include "modes/pvp/pvp_view.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "modes/common/view_helpers.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/ui/back_key.h"
#include "shell/ui/ui_register.h"

namespace modes {

using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {

// May be null, so callers test it before use.
FLeaderBoardManager* board() {
  return FLeaderBoardManager::I();
}

// A null popup counts as not shown, so a true result also proves the pointer usable.
bool shown(const engine::Component* c) {
  return c && c->object().activeSelf();
}

}  // namespace

void PvpView::onCreated() {
  AddCurrencyBar(object(), "Header");
}

// Counts up to the first triangular number that reaches r. For r = 5, k = 2 gives 3 and k = 3
// gives 6, so the level is 3. Level k from 1 to 13 owns k draws (4, 5 and 6 for level 3), which
// makes higher levels likelier; draws 92 to 104 fall through to 14.
int PvpView::ArenaLevelFor(int r) {
  for (int k = 0; k < 14; ++k)
    if (r <= k * (k + 1) / 2) return k;
  return 14;
}

void PvpView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(params);
  if (core::ThisPlatform::IsTablet())
    for (const auto* panel : {&tfMain, &tfFind, &tfChose})
      if (auto* r = panel->get())
        r->object().transform().setLocalScale({tabletScale, tabletScale, tabletScale});
  if (auto* b = board()) {
    b->LoadPlayerInfo();
    b->OnRefresh();
  }
  // Nothing of the last visit shows while the screen walks in.
  HidePopups();
  SetActive(objBack, true);
  SetActive(objTop, true);
  auto* data = core::DataManager::I();
  _tournamentTicket = data ? data->PvPTicket() : 0;
  SetText(txtTournamentTicket, "(" + std::to_string(_tournamentTicket) + ")");
  // The video mark and the ticket label exclude each other: with 3 tickets the label reads "(3)"
  // and the mark is hidden, with none only the mark shows.
  SetActive(objVideoAds, _tournamentTicket <= 0);
  if (auto* t = txtTournamentTicket.get()) t->object().setActive(_tournamentTicket > 0);
}

void PvpView::HidePopups() {
  for (engine::Component* popup : std::initializer_list<engine::Component*>{
           popupPvpFind.get(), popupPvpChoseHero.get(), popupPvpEditProfile.get()})
    if (popup) popup->object().setActive(false);
}

void PvpView::WalkedIn() {
  View::WalkedIn();
  // The view is the list's data source, so it must be set before reloadData asks for cells.
  if (auto* list = listView.get()) {
    list->source = this;
    list->reloadData();
  }
  if (auto* b = board(); b && b->pvpPlayerInfo())
    if (auto* card = pvpPlayerInfo.get()) card->Show(*b->pvpPlayerInfo());
  HidePopups();
  // A track already playing is left to run on.
  if (!AudioManager::isMusicPlaying()) AudioManager::PlayMusic(shell::MusicIndex::MENU);
  EndLoadingCurtain(engine());
}

void PvpView::onUpdate() {
  if (!shell::BackKeyPressed(engine())) return;
  // The search and the fighter choice cannot be left.
  if (shown(popupPvpFind.get()) || shown(popupPvpChoseHero.get())) return;
  if (auto* profile = popupPvpEditProfile.get(); shown(profile)) {
    profile->OnBack();
    // Without this return the same key press would also leave the lobby.
    return;
  }
  shell::RunDeviceBack([this] { OnBack(); });
}

void PvpView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  SwitchWithCurtain(core::ViewIndex::MenuView);
}

// ------------------------------------------------------------------------------------ list

int PvpView::numberOfCells(engine::RecyclingList&) {
  auto* b = board();
  // The entries there are: a stored board may hold fewer than fifty.
  return b ? std::min(static_cast<int>(b->flbTable.playerInfos.size()), FLeaderBoardManager::kBoardSize) : 0;
}

float PvpView::cellSize(engine::RecyclingList&, int) {
  // The height is read from the row template once and kept; 64 stands in when the template or its
  // numeric "sizeH" is missing.
  if (rowHeight_ <= 0) {
    const auto json = engine().resources().loadJson(FLBItem::kTemplate);
    rowHeight_ = 64;
    if (json && json->contains("components"))
      for (const auto& c : (*json)["components"])
        if (c.value("type", "") == "FLBItem" && c.contains("sizeH") && c["sizeH"].is_number())
          rowHeight_ = c["sizeH"].get<float>();
  }
  return rowHeight_;
}

engine::RecyclingCell* PvpView::cellView(engine::RecyclingList& list, int dataIndex) {
  engine::RecyclingCell& cell =
      list.dequeueCell("FLBItem", [this](engine::SceneObject& content) -> engine::RecyclingCell& {
        engine::SceneObject* row = engine::Templates::of(engine()).instantiate(FLBItem::kTemplate, &content);
        if (engine::RecyclingCell* c = row ? row->getComponent<engine::RecyclingCell>() : nullptr) return *c;
        // A missing row template still gives the list a cell, empty.
        return engine().createObject("FLBItem", &content).addComponent<engine::RecyclingCell>();
      });
  auto* b = board();
  auto* item = cell.object().getComponent<FLBItem>();
  // The fallback cell has no FLBItem, so it stays empty. Ranks start at 1 while indices start at
  // 0.
  if (item && b && dataIndex >= 0 && dataIndex < static_cast<int>(b->flbTable.playerInfos.size()))
    item->Show(*b->flbTable.playerInfos[static_cast<size_t>(dataIndex)], dataIndex + 1, false);
  return &cell;
}

// --------------------------------------------------------------------------------- actions

void PvpView::OnEditProfile() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The callback holds a handle, not a bare this, so it does nothing if the view is gone when the
  // popup closes.
  if (auto* profile = popupPvpEditProfile.get())
    profile->Show([h = engine::Handle<PvpView>(this)] {
      if (auto* v = h.get()) v->OnEditDone();
    });
}

void PvpView::OnEditDone() {
  if (auto* b = board(); b && b->pvpPlayerInfo())
    if (auto* card = pvpPlayerInfo.get()) card->Show(*b->pvpPlayerInfo());
  SetActive(objBack, true);
  SetActive(objTop, true);
}

void PvpView::OnFight() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  auto* ads = services::AdsManager::Instance();
  // Tested before any payment, so a refused fight costs nothing, even for a player with tickets.
  if (!ads || !ads->HasInter()) {
    ShowOptionMessage(LocalizedText("Pvp.ConnectInternet"), "", nullptr);
    return;
  }
  // Cleared for each attempt, so a match paid by video cannot give back a ticket from an earlier
  // one.
  ticketSpent_ = false;
  if (_tournamentTicket <= 0) {
    // The match starts only when the video reports success; otherwise the lobby stays as it is.
    ads->ShowRewardBasedVideo("PvP_Play", [h = engine::Handle<PvpView>(this)](bool ok) {
      if (auto* v = h.get(); v && ok) v->OnPlayGame();
    });
    return;
  }
  --_tournamentTicket;  // the label keeps its text until the next set-up
  ticketSpent_ = true;
  if (auto* data = core::DataManager::I()) data->setPvPTicket(_tournamentTicket);
  OnPlayGame();
}

void PvpView::OnPlayGame() {
  auto* gm = core::GameManager::I();
  if (gm) gm->gameMode = core::GameMode::PVP;
  // Opponent, level and map are settled before the search popup opens, so the search only stages a
  // result already drawn.
  if (auto* b = board()) b->GetPvpNPC(false);
  core::MapSelection::LevelSelected = ArenaLevelFor(RandomInclusive(0, kLevelDraw - 1));
  auto* data = core::DataManager::I();
  // A missing data manager or a negative chapter gives map 0.
  core::MapSelection::MapSelected = std::max(data ? data->MapCurrent() : 0, 0);
  if (auto* find = popupPvpFind.get())
    find->Show([h = engine::Handle<PvpView>(this)] {
      if (auto* v = h.get()) v->OnChoseHero();
    });
  SetActive(objBack, false);
  SetActive(objTop, false);
}

void PvpView::OnChoseHero() {
  if (auto* find = popupPvpFind.get()) find->object().setActive(false);
  if (auto* chose = popupPvpChoseHero.get()) {
    // Set before Show, so the handler is in place once the choice is running.
    chose->onLaunchRefused = [h = engine::Handle<PvpView>(this)] {
      if (auto* v = h.get()) v->OnLaunchRefused();
    };
    chose->Show();
  }
}

// Paying took the count from, say, 3 to 2 without touching the label; the refund makes it 3 again,
// so the label is still right. Clearing the flag first keeps a second call from refunding twice.
void PvpView::OnLaunchRefused() {
  if (ticketSpent_) {
    ticketSpent_ = false;
    ++_tournamentTicket;
    if (auto* data = core::DataManager::I()) data->setPvPTicket(_tournamentTicket);
  }
  SetActive(objBack, true);
  SetActive(objTop, true);
}

// ---------------------------------------------------------------------------- registration

void registerPvpView(engine::Engine& /*engine*/) {
  registerPvpPopups();
  auto b = shell::registerViewType<PvpView>("PvpView");
  // Each key must match the template's field name, and the handle type must match the component it
  // points to.
  references<PvpView, engine::RecyclingList>(b, {{"listView", &PvpView::listView}});
  references<PvpView, PVPPlayerInfo>(b, {{"pvpPlayerInfo", &PvpView::pvpPlayerInfo}});
  references<PvpView, PopupPvpFind>(b, {{"popupPvpFind", &PvpView::popupPvpFind}});
  references<PvpView, PopupPvpChoseHero>(b, {{"popupPvpChoseHero", &PvpView::popupPvpChoseHero}});
  references<PvpView, PopupPvpEditProfile>(b, {{"popupPvpEditProfile", &PvpView::popupPvpEditProfile}});
  references<PvpView, engine::SceneObject>(
      b,
      {{"objBack", &PvpView::objBack}, {"objTop", &PvpView::objTop}, {"objVideoAds", &PvpView::objVideoAds}});
  references<PvpView, engine::RectTransform>(
      b, {{"tfMain", &PvpView::tfMain}, {"tfFind", &PvpView::tfFind}, {"tfChose", &PvpView::tfChose}});
  references<PvpView, engine::Text>(b, {{"txtTournamentTicket", &PvpView::txtTournamentTicket}});
  b.property("tabletScale", &PvpView::tabletScale);
  b.method("OnEditProfile", &PvpView::OnEditProfile)
      .method("OnFight", &PvpView::OnFight)
      .method("OnBack", &PvpView::OnBack);
}

}  // namespace modes
