/*
 * Draws the saved knock-out bracket and runs the screen around it: starting a match, paying the
 * champion and restarting. Setup saves the bracket, reads the ticket count and calls
 * LoadTournamentSprite, which fills the slots and copies the current round into eRound. WalkedIn
 * then calls TournamentChecking, which relies on that eRound to choose between the lost, champion
 * and still-playing states. The bracket itself stays in the data manager, and the view writes back
 * to it when it claims the prize or restarts. Delayed calls drive the champion panel, so set-up
 * and restart cancel them first.
 */
#include "modes/tournament/tournament_view.h"

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "modes/common/view_helpers.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/ui/back_key.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace modes {

using core::ETounamentRound;
using core::ViewIndex;
using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {

core::DataManager* data() {
  return core::DataManager::I();
}

void showImage(const engine::Handle<engine::Image>& image, bool on) {
  if (auto* i = image.get()) i->object().setActive(on);
}

// Returns an empty string past the end of the list, so a template with too few sprites is not read
// out of bounds. The fallback is static because the function returns a reference, which must
// outlive the call.
const std::string& at(const std::vector<std::string>& list, size_t i) {
  static const std::string none;
  return i < list.size() ? list[i] : none;
}

/// The player's picture: the first filled team slot's wide avatar (fighter 0 when none is).
std::string playerPicture() {
  // A negative id marks an unfilled slot: with player -1 and player2 5 the result is fighter 5. A
  // missing game manager gives fighter 0 as well.
  auto* gm = core::GameManager::I();
  int hero = 0;
  if (gm)
    hero = gm->player() >= 0    ? gm->player()
           : gm->player2() >= 0 ? gm->player2()
           : gm->player3() >= 0 ? gm->player3()
                                : 0;
  return HeroPortrait(hero);
}

}  // namespace

// ----------------------------------------------------------------------------------- nodes

void TounamentNode::OnShowUnlocked(const std::vector<std::string>& /*iconDefaults*/,
                                   const std::string& picture, const core::TournamentNodeData& node) {
  // Background, icon and line are each tested separately, so a slot template may leave out any of
  // them.
  auto* icon = imgIcon.get();
  if (node.isUser) {
    if (auto* bg = imgBg.get()) bg->sprite = at(spriteBgs, 1);
    if (icon) {
      icon->sprite = picture;
      // The active state is written both ways because OnShowLocked may have hidden this icon on an
      // earlier draw.
      icon->object().setActive(!picture.empty());
    }
  } else {
    // A negative CharId means nobody has reached this slot, which selects background 0 and no
    // portrait; id 0 is a real fighter and selects background 1.
    if (auto* bg = imgBg.get()) bg->sprite = at(spriteBgs, node.CharId >= 0 ? 1 : 0);
    const std::string portrait = node.CharId >= 0 ? FighterPortrait(node.CharId) : std::string();
    if (icon) {
      icon->sprite = portrait;
      icon->object().setActive(!portrait.empty());
    }
  }
  showImage(imgLine, node.isWin);
}

void TounamentNode::OnShowLocked(const std::vector<std::string>& iconDefaults) {
  showImage(imgIcon, false);
  // The slot's own round picks the sprite. A negative eround becomes a huge index after the cast,
  // so at() returns the empty string for it too.
  if (auto* bg = imgBg.get()) bg->sprite = at(iconDefaults, static_cast<size_t>(eround));
  showImage(imgLine, false);
}

// ------------------------------------------------------------------------------- lifecycle

void TounamentView::onCreated() {
  AddCurrencyBar(object(), "Header");
}

void TounamentView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(params);
  // Drops delayed calls left from an earlier showing, such as the one that closes the champion
  // panel, before they can act on this one.
  cancelInvoke();
  SetActive(objWin, false);
  if (core::ThisPlatform::IsTablet()) {
    // The scale is absolute, so setting the view up again leaves it at 0.8 and does not shrink it
    // further.
    if (auto* c = tfContent2.get()) c->object().transform().setLocalScale({0.8f, 0.8f, 0.8f});
    if (auto* t = txtTitle.get()) t->object().setActive(false);
  }
  if (auto* d = data()) {
    d->SaveTournamentData();
    // OnPlay decides from this copy, so a ticket gained while the screen is open counts only after
    // the next set-up.
    tournamentTickets = d->TournamentTicket();
  }
  // The fighter shop's button, only once that screen exists.
  if (auto* shop = btnShop.get()) shop->object().setActive(ViewAvailable(ViewIndex::ShopView, false));
  LoadTournamentSprite();
}

void TounamentView::WalkedIn() {
  View::WalkedIn();
  AudioManager::PlayMusic(shell::MusicIndex::TOURNAMENT);
  EndLoadingCurtain(engine());
  auto& p = engine().prefs();
  if (!p.has(kFirstVisitKey)) {
    // The flag is saved before the popup opens, so the help appears by itself on the first visit
    // only, even if the game stops while it is showing.
    p.setInt(kFirstVisitKey, 1);
    p.save();
    SetActive(objPopupHelp, true);
  }
  // Needs the eRound that LoadTournamentSprite stored during Setup.
  TournamentChecking();
}

void TounamentView::WalkedOut() {
  View::WalkedOut();
  AudioManager::StopMusic();
}

void TounamentView::onUpdate() {
  if (!shell::BackKeyPressed(engine())) return;
  // The topmost layer takes the key: the champion panel first, then the help popup, and only with
  // both closed does the screen go back. On the champion panel the key acts as No thanks, even
  // during the delay before that button appears, so the single reward is claimed and not lost.
  shell::RunDeviceBack([this] {
    if (winShown())
      OnNoThank();
    else if (objPopupHelp && objPopupHelp->activeSelf())
      OnCloseHelp();
    else
      OnBack();
  });
}

bool TounamentView::winShown() const {
  return objWin && objWin->activeSelf();
}

// --------------------------------------------------------------------------------- drawing

void TounamentView::LoadTournamentSprite() {
  auto* d = data();
  // Without data the slots keep their last look and eRound keeps its old value.
  if (!d) return;
  const core::TournamentData& t = d->tournamentData;
  eRound = t.ERoundCurrent();
  const std::string picture = playerPicture();
  // Views and saved rounds are paired by index up to the shorter list, so a template and a save of
  // different sizes cannot index past either one.
  for (size_t i = 0; i < tounaments.size() && i < t.rounds.size(); ++i) {
    auto* round = tounaments[i].get();
    if (!round) continue;
    const auto& slots = t.rounds[i].nodes;
    for (size_t k = 0; k < round->nodes.size(); ++k) {
      auto* node = round->nodes[k].get();
      if (!node) continue;
      // With roundCurrent 1, rounds 0 and 1 show their teams and rounds 2 and 3 show the locked
      // background. A slot view with no saved entry behind it is drawn as locked too.
      if (static_cast<int>(i) > t.roundCurrent || k >= slots.size())
        node->OnShowLocked(icon_default);
      else
        node->OnShowUnlocked(icon_default, picture, slots[k]);
    }
  }
}

// Play and restart are never offered together: an ended bracket hides play, shows restart and
// turns the block object on, and a running one does the reverse.
void TounamentView::ShowEnded(bool ended) {
  if (auto* b = btnPlay.get()) b->object().setActive(!ended);
  if (auto* b = btnRestart.get()) b->object().setActive(ended);
  SetActive(objBlock, ended);
}

void TounamentView::TournamentChecking() {
  auto* d = data();
  if (!d) return;
  const core::TournamentData& t = d->tournamentData;
  auto* champion = iconWiner.get();
  // Index 3 is the final. The size tests keep a shorter bracket from being read out of range and
  // give -1, which leads to an empty sprite.
  if (eRound == ETounamentRound::Lose) {
    // The final's second slot always wins once the player is out.
    const int winner = t.rounds.size() > 3 && t.rounds[3].nodes.size() > 1 ? t.rounds[3].nodes[1].CharId : -1;
    if (champion) {
      champion->sprite = winner >= 0 ? FighterPortrait(winner) : std::string();
      champion->object().setActive(true);
    }
    ShowEnded(true);
    SetText(txtRound, LocalizedText("Tournament.YouLose"));
  } else if (eRound == ETounamentRound::Completed) {
    if (champion) {
      champion->sprite = playerPicture();
      champion->object().setActive(true);
    }
    ShowEnded(true);
    SetText(txtRound, LocalizedText("Tournament.Champion"));
    // The panel opens on each visit until the claim is recorded, so a champion who leaves without
    // claiming is offered the gems again.
    if (!t.championClaimed) IEShowWin();
  } else {
    if (champion) champion->object().setActive(false);
    ShowEnded(false);
    const int r = static_cast<int>(eRound);
    // A round value outside the four names leaves the text as it was and avoids indexing past the
    // array.
    if (r >= 0 && r < static_cast<int>(nameRound.size()))
      SetText(txtRound, LocalizedText(nameRound[static_cast<size_t>(r)]));
  }
}

// ------------------------------------------------------------------------- champion panel

void TounamentView::IEShowWin() {
  // Puts the panel back to its starting state, since an earlier reward video may have hidden the
  // double button or left it disabled. No thanks stays hidden until the delayed call, whose name
  // is the key that the claim paths use to cancel it.
  SetActive(objWin, true);
  if (auto* b = btnX2Reward.get()) {
    b->object().setActive(true);
    b->interactable = true;
  }
  SetActive(objNoThanks, false);
  SetText(txtValueGem, "x" + std::to_string(kChampionGems));
  invoke("ShowNoThanks", kNoThanksDelay, [this] { SetActive(objNoThanks, true); });
}

void TounamentView::ClaimChampionGems(int gems) {
  auto* d = data();
  // Every payout passes through this test, so one title pays once. After a doubled claim the panel
  // stays up for a second; pressing back then calls OnNoThank, which finds the flag set and only
  // closes the panel.
  if (!d || d->tournamentData.championClaimed) return;
  // Recorded before the icons fly: the claim itself survives a stop mid-flight.
  d->tournamentData.championClaimed = true;
  d->SaveTournamentData();
  engine().prefs().save();
  FlyGems(gems, "TournamentView", imgGemReward.get(), tfGem.get());
}

void TounamentView::OnNoThank() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Without this the pending call would still switch the No thanks object on after the panel has
  // closed.
  cancelInvoke("ShowNoThanks");
  ClaimChampionGems(kChampionGems);
  SetActive(objWin, false);
}

void TounamentView::OnX2Reward() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  auto* ads = services::AdsManager::Instance();
  auto* button = btnX2Reward.get();
  if (!ads) return;
  // Disabled before the request because the ads manager may answer before ShowRewardBasedVideo
  // returns. Disabling it afterwards would undo the callback's re-enabling.
  if (button) button->interactable = false;
  // The answer can arrive long after the tap, so the callback holds a handle and stops if the view
  // no longer exists.
  ads->ShowRewardBasedVideo("TournamentView", [h = engine::Handle<TounamentView>(this)](bool ok) {
    auto* v = h.get();
    if (!v) return;
    // Done for either answer, so a video that failed or was closed early can be tried again.
    if (auto* b = v->btnX2Reward.get()) b->interactable = true;
    if (!ok) return;
    // The reward is settled from here on, so both choices are removed before the text changes to
    // x400 (2 * 200) and the same amount is claimed.
    v->cancelInvoke("ShowNoThanks");
    if (auto* b = v->btnX2Reward.get()) b->object().setActive(false);
    SetActive(v->objNoThanks, false);
    SetText(v->txtValueGem, "x" + std::to_string(2 * kChampionGems));
    v->ClaimChampionGems(2 * kChampionGems);
    v->invoke("DisableWin", kCloseAfterVideo, [v] { v->OnDisableWin(); });
  });
}

void TounamentView::OnDisableWin() {
  SetActive(objWin, false);
}

// ---------------------------------------------------------------------------------- buttons

void TounamentView::OnPlay() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  // A ticket starts the match directly; with none left, a rewarded video stands in for it, and a
  // refused or failed video leaves the player on the bracket.
  if (tournamentTickets > 0) {
    OnPlayGame();
    return;
  }
  auto* ads = services::AdsManager::Instance();
  if (!ads) return;
  ads->ShowRewardBasedVideo("TournamentView_Play", [h = engine::Handle<TounamentView>(this)](bool ok) {
    if (auto* v = h.get(); v && ok) v->OnPlayGame();
  });
}

void TounamentView::OnPlayGame() {
  auto* d = data();
  auto* gm = core::GameManager::I();
  if (!d || !gm) return;
  const auto& rounds = d->tournamentData.rounds;
  // The latest round reached: its second slot is the player's next opponent.
  for (int i = std::min<int>(3, static_cast<int>(rounds.size()) - 1); i >= 0; --i) {
    const auto& round = rounds[static_cast<size_t>(i)];
    if (!round.unlock || round.nodes.size() < 2) continue;
    const core::TournamentNodeData& enemy = round.nodes[1];
    // The mode and all three opponents are set before the dialog opens, so that it starts from the
    // new match and not the previous one.
    gm->gameMode = core::GameMode::TOURNAMENT;
    gm->npc = enemy.CharId;
    gm->npc2 = enemy.CharId2;
    gm->npc3 = enemy.CharId3;
    shell::DialogManager::Show(core::DialogIndex::BoosterDialog);
    return;
  }
}

void TounamentView::OnRestart() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Clears both the No thanks and the panel-closing calls, either of which could otherwise fire
  // into the new bracket.
  cancelInvoke();
  SetActive(objWin, false);
  if (auto* d = data()) {
    // The order matters: the old bracket is cleared, the data is loaded again, and that result is
    // stored before the slots are redrawn from it.
    d->OnClearTour();
    d->LoadTournamentData();
    d->SaveTournamentData();
    engine().prefs().save();
  }
  if (auto* champion = iconWiner.get()) champion->object().setActive(false);
  ShowEnded(false);
  SetText(txtRound, LocalizedText("Tournament.Round"));
  // Redraws the slots and also refreshes eRound, which would otherwise still hold the ended state.
  LoadTournamentSprite();
}

void TounamentView::OnHelp() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  SetActive(objPopupHelp, true);
}

void TounamentView::OnCloseHelp() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  SetActive(objPopupHelp, false);
}

void TounamentView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  // Undoes the tournament mode that OnPlayGame may have set, so it does not carry over to fights
  // started elsewhere.
  if (auto* gm = core::GameManager::I()) gm->gameMode = core::GameMode::VERSUS;
  SwitchWithCurtain(ViewIndex::ArenaView);
}

void TounamentView::OnShopHero() {
  AudioManager::PlayMusic(shell::MusicIndex::MENU);
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  SwitchWithCurtain(ViewIndex::ShopView);
}

// ----------------------------------------------------------------------------- registration

void registerTournamentView(engine::Engine& /*engine*/) {
  // The quoted names are the keys that templates use, so their spelling must match the template
  // data exactly, unusual forms included. Renaming a C++ member is harmless as long as its string
  // stays the same.
  auto node = engine::registerComponentType<TounamentNode>("TounamentNode");
  node.property("eround", &TounamentNode::eround).property("spriteBgs", &TounamentNode::spriteBgs);
  references<TounamentNode, engine::Image>(node, {{"imgBg", &TounamentNode::imgBg},
                                                  {"imgIcon", &TounamentNode::imgIcon},
                                                  {"imgLine", &TounamentNode::imgLine}});
  engine::registerComponentType<TounamentRoundUI>("TounamentRoundUI")
      .propertyFn<std::vector<TounamentNode*>>("nodes",
                                               [](TounamentRoundUI& r, const std::vector<TounamentNode*>& n) {
                                                 // The loader passes plain pointers; assign turns
                                                 // each into a handle, which is why the drawing code
                                                 // tests get() before using an entry.
                                                 r.nodes.assign(n.begin(), n.end());
                                               });

  auto b = shell::registerViewType<TounamentView>("TounamentView");
  b.propertyFn<std::vector<TounamentRoundUI*>>("tounaments",
                                               [](TounamentView& v, const std::vector<TounamentRoundUI*>& r) {
                                                 v.tounaments.assign(r.begin(), r.end());
                                               });
  b.property("icon_default", &TounamentView::icon_default);
  references<TounamentView, engine::Image>(b, {{"iconWiner", &TounamentView::iconWiner}});
  references<TounamentView, engine::Button>(b, {{"btnPlay", &TounamentView::btnPlay},
                                                {"btnRestart", &TounamentView::btnRestart},
                                                {"btnShop", &TounamentView::btnShop},
                                                {"btnX2Reward", &TounamentView::btnX2Reward},
                                                {"btnNoThanks", &TounamentView::btnNoThanks},
                                                {"btnHep", &TounamentView::btnHep}});
  references<TounamentView, engine::SceneObject>(b, {{"objBlock", &TounamentView::objBlock},
                                                     {"objWin", &TounamentView::objWin},
                                                     {"objNoThanks", &TounamentView::objNoThanks},
                                                     {"objPopupHelp", &TounamentView::objPopupHelp}});
  references<TounamentView, engine::Text>(b, {{"txtRound", &TounamentView::txtRound},
                                              {"txtTitle", &TounamentView::txtTitle},
                                              {"txtValueGem", &TounamentView::txtValueGem}});
  references<TounamentView, engine::RectTransform>(b, {{"tfContent2", &TounamentView::tfContent2},
                                                       {"imgGemReward", &TounamentView::imgGemReward},
                                                       {"tfGem", &TounamentView::tfGem}});

  // Binds handlers by name so that templates can refer to them; a handler missing here cannot be
  // reached that way.
  b.method("OnPlay", &TounamentView::OnPlay)
      .method("OnRestart", &TounamentView::OnRestart)
      .method("OnX2Reward", &TounamentView::OnX2Reward)
      .method("OnNoThank", &TounamentView::OnNoThank)
      .method("OnHelp", &TounamentView::OnHelp)
      .method("OnCloseHelp", &TounamentView::OnCloseHelp)
      .method("OnShopHero", &TounamentView::OnShopHero)
      .method("OnBack", &TounamentView::OnBack);
}

}  // namespace modes
