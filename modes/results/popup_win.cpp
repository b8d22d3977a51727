/*
 * Runs the win popup in two stages: an offer to multiply the coins, then the end buttons. Show
 * moves the level selection and the saved progress on, works out the rewards and claims the gems
 * at once, while the coins wait for a button. OnX2 and OnNoThank both lead to CheckFreeCard, which
 * pays the coins and starts IEUpStarReward; that records the win through Claim, draws the piggy
 * bank and opens the end stage. The flags coinsPaid and claimed keep the two payouts from running
 * twice. LevelCurrent and MapCurrent stay on the level just won, although the global selection has
 * already moved.
 */
#include "modes/results/popup_win.h"

#include <algorithm>

#include "battle/in_game_manager.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/remote_values.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/config_talent_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "modes/campaign/campaign_rules.h"
#include "modes/prebattle/booster_params.h"
#include "modes/results/campaign_results.h"
#include "modes/results/piggy_panel.h"
#include "modes/results/popup_shared.h"
#include "modes/results/progress_hints.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/help/coach_marks.h"
#include "shell/ui/dialog_manager.h"

namespace modes::results {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;

// The fallback also applies when the remote values service is not registered.
int remote(engine::Engine& e, const char* key, int fallback) {
  const auto* values = e.service<core::RemoteValues>();
  return values ? values->intValue(key, fallback) : fallback;
}

// Without a talent table the fraction is 0, so the talent adds nothing to the coins.
float patrolEarnings() {
  const auto& table = core::ConfigDataManager::configTalentData;
  return table ? table->GetTalentValue(core::ETalent::PATROL_EARNINGS) : 0.0f;
}

int totalLevel() {
  const core::GameManager* gm = core::GameManager::I();
  return gm ? gm->GetTotalLevel() : 0;
}

void setText(engine::Text* t, const std::string& s) {
  if (t) t->setText(s);
}
void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void setInteractable(engine::Button* b, bool on) {
  if (b) b->interactable = on;
}
// A missing widget yields the zero vector, so a claim can still be started without that text in
// the template.
engine::Vec3 at(engine::Component* c) {
  return c ? c->transform().position() : engine::Vec3{};
}

services::NubrixAnalyticsManager* analytics() {
  return services::NubrixAnalyticsManager::instance();
}

/// Arms a coach mark's key and runs the mark (its template names the same key).
void showCoachMark(engine::Engine& e, const char* key, shell::TutorialView1* mark) {
  e.prefs().setInt(key, shell::TutorialView1::kArmed);
  if (mark) mark->OnShow();
}

}  // namespace

void PopupWin::Show(std::shared_ptr<battle::FightResult> result) {
  // A null result becomes an empty one, so r below refers to a real object.
  result_ = result ? std::move(result) : std::make_shared<battle::FightResult>();
  const battle::FightResult& r = *result_;
  object().setActive(true);
  showTexts(*this, languageChanged_);
  if (piggy) piggy->Hide();
  setActive(objEnd, false);
  setActive(objOffer, true);
  setActive(objBragoG5, engine().prefs().getInt("PopupComboBragoG5", 0) == 0);
  AudioManager::StopMusic();
  AudioManager::PlaySound(MenuSoundIndex::POPUP_WIN);
  // Counted before the rewards are computed, because ComputeWinRewards expects this win to be
  // included: after two wins without a multiplier, this one is the third and a first win gets x3.
  ++countWin;
  if (auto* battle = battle::InGameManager::current()) battle->isFighting = false;
  core::DataManager* data = core::DataManager::I();
  core::GameManager* gm = core::GameManager::I();
  ShowWallet();
  // Added only if none is registered, so a second Show does not stack listeners. It stays until
  // onDisabled, as claims and purchases can change the wallet while the popup is open.
  if (data && !walletListener_) walletListener_ = data->OnItemChange.add([this] { ShowWallet(); });
  tutorial = r.tutorial;
  const int dif = r.dif;
  // These are references to the global selection: assigning level or map below changes what the
  // next fight starts from.
  int& level = core::MapSelection::LevelSelected;
  int& map = core::MapSelection::MapSelected;
  if (tutorial) {
    // The video icon is hidden under the same remote value that lets OnX2 multiply without a
    // video.
    setActive(objIconVideo, remote(engine(), "tutorial_skip_ad", 0) != 1);
    LevelCurrent = 0;
    MapCurrent = 0;
    level = 0;
    map = 0;
    engine().prefs().setInt(battle::ResultPopups::kFirstLaunchKey, 1);
  } else {
    LevelCurrent = r.level;
    MapCurrent = r.map;
    const std::string overall = std::to_string(LevelCurrent + 15 * MapCurrent);
    if (auto* events = analytics()) {
      // firstTeamFighter gives -1 when there is no fighter; the event then gets 0.
      events->hero_profile(std::max(firstTeamFighter(), 0), overall);
      events->winrate(overall, "win", "");
    }
    const NextSelection next = AdvanceSelection(LevelCurrent, MapCurrent, dif);
    level = next.level;
    map = next.map;
    isBackToWorldMap = next.backToWorldMap;
    if (data) {
      const bool easy = dif == campaign::kEasy;
      const int savedMap = easy ? data->MapCurrent() : data->MapHardCurrent();
      const int savedLevel = easy ? data->LevelCurrent() : data->LevelHardCurrent();
      // Saved progress only moves forward, and the map is compared first. With map 1, level 12
      // saved, a selection of map 2, level 0 writes both values, since the lower level belongs to
      // a later map. A selection of map 1, level 5 writes nothing, so replaying an old level takes
      // no progress away.
      if (map > savedMap) {
        easy ? data->setMapCurrent(map) : data->setMapHardCurrent(map);
        easy ? data->setLevelCurrent(level) : data->setLevelHardCurrent(level);
      } else if (map == savedMap && level > savedLevel) {
        easy ? data->setLevelCurrent(level) : data->setLevelHardCurrent(level);
      }
      // On Easy the newly selected level is unlocked as well, unless it already is. Hard has no
      // such step: its levels open through Easy wins, below.
      if (easy && data->OnGetUnlockLevel(level, campaign::kEasy, map) != 1)
        data->OnUnlockedLevel(level, campaign::kEasy, map);
    }
  }
  // Every level won on Easy becomes playable on Hard.
  if (data && dif == campaign::kEasy &&
      data->OnGetUnlockLevel(LevelCurrent, campaign::kHard, MapCurrent) != 1)
    data->OnUnlockedLevel(LevelCurrent, campaign::kHard, MapCurrent);

  isStars = r.stars;
  // A win is worth the first star whatever the fight reported. Claim saves from this same array,
  // so the shown and saved stars agree.
  isStars[0] = true;
  for (size_t i = 0; i < imgStarsWin.size() && i < isStars.size(); ++i)
    if (engine::Image* star = imgStarsWin[i]) {
      star->grey = !isStars[i];
      star->color = isStars[i] ? engine::Color::white() : engine::Color{0.35f, 0.35f, 0.4f, 1};
    }

  // Has to be read before Claim marks the level as completed. The field keeps the answer for
  // OnNoThank and for the milestones in IEUpStarReward, which run after that mark is set.
  isFirstWin = data && !data->GetCompletedLevel(LevelCurrent, dif, MapCurrent);
  const int baseCoins = gm ? gm->GetCoinReward(LevelCurrent, MapCurrent) : 0;
  const int gems = gm && !tutorial ? gm->GetGemReward(LevelCurrent, MapCurrent) : 0;
  // The tutorial takes its coins from the remote value "base_coin_win", 1500 by default, and its
  // gems were set to 0 above.
  const WinRewards rewards = ComputeWinRewards(tutorial, isFirstWin, countWin, baseCoins, patrolEarnings(),
                                               gems, remote(engine(), "base_coin_win", 1500));
  coinReward = rewards.coins;
  gemReward = rewards.gems;
  multiplier = rewards.multiplier;
  setText(txtNext, rewards.label());
  // Only the label shows the multiplied sum: with 500 coins and x3 it reads 1500, while coinReward
  // stays 500 until Multiply runs.
  setText(txtXCoin, std::to_string(coinReward * multiplier));
  setActive(objGemReward, gemReward > 0);
  ShowReward();
  // Gems are claimed as soon as the popup shows; neither button nor the multiplier affects them.
  if (gemReward > 0)
    if (auto* dialogs = shell::DialogManager::Existing())
      dialogs->OnClaimDiamond(gemReward, "PopupWin", at(txtGemReward), at(txtDiamond), nullptr, nullptr);
  // Decided here but used in IEUpStarReward, where the rating dialog takes precedence over the
  // sale.
  isShowRate = data && data->saveData && data->saveData->ratingCounter == 0 && LevelCurrent == 2;
  // The stored key makes sure that the event is sent once, even if this level is won again.
  if (LevelCurrent == 2 && !engine().prefs().has("tutorial_complete")) {
    if (auto* events = analytics()) events->tutorial_complete();
    engine().prefs().setInt("tutorial_complete", 1);
  }
  engine().prefs().save();

  setInteractable(btnNoThank, true);
  setInteractable(btnX2, true);
  // Only the jar is filled here. The panel was hidden above and is drawn by Refresh after the
  // coins are paid.
  if (piggy) piggy->Score(true, r.mode, totalLevel());
  // Removes the purchase listener of an earlier Show before its id is overwritten.
  Unsubscribe();
  if (data)
    buyListener_ = data->OnBuyPiggy.add([this] {
      if (piggy && result_) piggy->Refresh(true, result_->mode, totalLevel());
    });
}

void PopupWin::ShowWallet() {
  if (core::DataManager* data = core::DataManager::I()) {
    setText(txtCoin, std::to_string(data->zeni()));
    setText(txtDiamond, std::to_string(data->diamond()));
  }
}

void PopupWin::ShowReward() {
  setText(txtCoinReward, std::to_string(coinReward));
  setText(txtGemReward, std::to_string(gemReward));
}

// Raises the reward itself, so CheckFreeCard pays the larger sum: 500 coins at x3 become 1500.
// Resetting countWin makes the player show three more wins before a first win offers x3 again.
// Callers check coinsPaid first, because a second call would multiply again.
void PopupWin::Multiply() {
  coinReward *= multiplier;
  ShowReward();
  countWin = 0;
  startRoutine(CheckFreeCard());
}

void PopupWin::OnX2() {
  if (coinsPaid) return;
  if (tutorial && remote(engine(), "tutorial_skip_ad", 0) == 1) {
    Multiply();
    return;
  }
  auto* ads = services::AdsManager::Instance();
  if (!ads) return;
  // The video's answer can arrive after the popup is gone, so the callback holds a handle instead
  // of this.
  engine::Handle<PopupWin> self(this);
  ads->ShowRewardBasedVideo("X2_Win", [self](bool ok) {
    // coinsPaid is checked again, as the plain coins may have been paid while the video was
    // pending. A video that fails or is cut short changes nothing here, and both buttons stay
    // usable.
    if (auto* p = self.get(); p && ok && !p->coinsPaid) p->Multiply();
  });
}

void PopupWin::OnNoThank() {
  if (coinsPaid) return;
  auto* ads = services::AdsManager::Instance();
  if (!tutorial && isFirstWin && totalLevel() == 2 && ads && ads->IsVideoReady()) {
    // The second level's offer asks for its video on both buttons; without a video to show, the
    // plain coins are paid so the popup can always end.
    engine::Handle<PopupWin> self(this);
    // Unlike in OnX2, a failed video still ends the offer: the player declined, so the plain coins
    // are paid.
    ads->ShowRewardBasedVideo("X2_Win_Lv2", [self](bool ok) {
      auto* p = self.get();
      if (!p || p->coinsPaid) return;
      if (ok)
        p->Multiply();
      else
        p->startRoutine(p->CheckFreeCard());
    });
    return;
  }
  startRoutine(CheckFreeCard());
}

// Pays the coins, multiplied or not, and closes the offer. Both buttons and both video callbacks
// end up here, so the flag is tested once more and set before the first wait; a second routine
// then returns without paying.
engine::Routine PopupWin::CheckFreeCard() {
  if (coinsPaid) co_return;
  coinsPaid = true;
  setInteractable(btnNoThank, false);
  setInteractable(btnX2, false);
  // With no coins there is nothing to claim, but the routine goes on so that the win is still
  // recorded.
  if (coinReward > 0)
    if (auto* dialogs = shell::DialogManager::Existing())
      dialogs->OnClaimCoin(coinReward, "PopupWin", at(txtCoinReward), at(txtCoin), nullptr, nullptr);
  co_await engine::wait::seconds(kClaimDelay);
  // The star clip: its event claims the win.
  OnEventUpStarReward();
  if (core::DataManager* data = core::DataManager::I())
    setActive(objUpgradeHeroNote, AnyFighterCanProgress(*data, totalLevel()));
}

void PopupWin::OnEventUpStarReward() {
  startRoutine(IEUpStarReward());
}

// Records the win and opens the end stage. Claim comes before the total level is read for the
// piggy bank and the milestones, so both work with the state after this win.
engine::Routine PopupWin::IEUpStarReward() {
  co_await engine::wait::nextFrame();
  if (tutorial) showCoachMark(engine(), "TutorialGamePlay", tutorialGamePlay);
  Claim();
  // Counts wins across sessions for the sale, apart from countWin, which serves the multiplier.
  const int wins = engine().prefs().getInt(kCounterKey, 0) + 1;
  engine().prefs().setInt(kCounterKey, wins);
  if (piggy && result_) piggy->Refresh(true, result_->mode, totalLevel());
  // The extra pause is made only if Refresh left the piggy panel visible; otherwise the end
  // buttons come at once.
  if (piggy && piggy->shown()) co_await engine::wait::seconds(kClaimDelay);
  setActive(objOffer, false);
  setActive(objEnd, true);
  // Milestones need a first win as well as the exact total, so replaying a level at total 5, 10 or
  // 15 does not report them again.
  if (isFirstWin) {
    const int total = totalLevel();
    auto* events = analytics();
    if (total == 15) {
      if (events) events->EventDrusk_Level_Reach_15();
    } else if (total == 10) {
      if (events) events->EventDrusk_Level_Reach_10();
    } else if (total == 5 && result_ && result_->dif == campaign::kEasy) {
      // The talents open: the popup points at Home, the menu at its talents button.
      engine().prefs().setInt("MenuGoTalent", 1);
      showCoachMark(engine(), "GoTalent", tutorialTalent);
      if (events) events->EventDrusk_Level_Reach_5();
    }
  }
  // The rating dialog and the sale never open together. When the rating goes first the counter is
  // not reset, so a sale that was due comes with a later win. With the default of 5, the sixth
  // counted win opens it.
  if (isShowRate) {
    shell::DialogManager::Show(core::DialogIndex::RatingDialog);
  } else if (wins > remote(engine(), "show_pack_ingame", 5)) {
    engine().prefs().setInt(kCounterKey, 0);
    if (auto* gm = core::GameManager::I()) gm->CallPopupSale();
  }
  // The win counter and the talent keys were set after the save in Claim, so they need this one.
  engine().prefs().save();
}

void PopupWin::Claim() {
  core::DataManager* data = core::DataManager::I();
  // Without a data manager claimed stays false, so nothing is marked as recorded when nothing was.
  if (!data || claimed) return;
  claimed = true;
  const int dif = result_ ? result_->dif : campaign::kEasy;
  // The tutorial, or a total level of 0, leaves no stars and no completion mark; the cached win is
  // cleared all the same.
  if (!tutorial && totalLevel() > 0) {
    // Only earned stars are written. A replay with fewer stars makes no call for the others, so it
    // does not clear what an earlier win saved.
    for (int i = 0; i < 3; ++i)
      if (isStars[static_cast<size_t>(i)]) data->SetStarLevel(LevelCurrent, dif, MapCurrent, i);
    data->SetCompletedLevel(LevelCurrent, dif, MapCurrent);
  }
  data->ClearCacheLevelWin();
  engine().prefs().save();
}

// Passes no level, because Show has already moved the global selection; the dialog only needs to
// know whether to return to the world map.
void PopupWin::OnNext() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (auto* battle = battle::InGameManager::current()) battle->ResetPlayer();
  auto p = std::make_shared<BoosterDialog3vs3Params>();
  p->eType = BoosterDialogParams::EType::NEXT;
  p->objDestroy = engine::Handle<engine::SceneObject>(&object());
  p->isBackToWorldMap = isBackToWorldMap;
  shell::DialogManager::Show(core::DialogIndex::BoosterDialog3vs3, p);
}

void PopupWin::OnReplay() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  auto* battle = battle::InGameManager::current();
  if (battle) battle->ResetPlayer();
  // The tutorial has no replay: the button leads to the menu, without an interstitial.
  if (tutorial) {
    Leave(core::ViewIndex::MenuView);
    return;
  }
  auto p = std::make_shared<BoosterDialog3vs3Params>();
  p->eType = BoosterDialogParams::EType::REPLAY;
  if (result_) {
    p->npc = result_->npc;
    p->npc2 = result_->npc2;
    p->npc3 = result_->npc3;
  }
  p->objDestroy = engine::Handle<engine::SceneObject>(&object());
  // The global selection may already point at the next level, so the level just won is passed
  // explicitly.
  p->PrevLevel = LevelCurrent;
  p->PrevMap = MapCurrent;
  shell::DialogManager::Show(core::DialogIndex::BoosterDialog3vs3, p);
}

// Shows no ad itself; OnHome and OnUpgrade request theirs before calling it, and the tutorial's
// way out goes without.
void PopupWin::Leave(core::ViewIndex view) {
  if (auto* gm = core::GameManager::I()) gm->ClearToMenu(view, nullptr);
  if (auto* battle = battle::InGameManager::current()) battle->ChangeScene();
  Off();
}

void PopupWin::OnHome() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (auto* ads = services::AdsManager::Instance()) ads->ShowIS("PopupWin");
  // A coach mark pointing at Home is done once Home is pressed.
  for (shell::TutorialView1* mark : {tutorialView, tutorialTalent, tutorialGamePlay})
    if (mark && mark->isTutorialRunning) mark->OnTutorialComplete();
  Leave(core::ViewIndex::MenuView);
}

void PopupWin::OnUpgrade() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (auto* ads = services::AdsManager::Instance()) ads->ShowIS("PopupWin");
  Leave(core::ViewIndex::ShopView);
}

void PopupWin::OnPiggyBank() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Show(core::DialogIndex::DialogBigBank);
}

void PopupWin::OnBragoG5() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Show(core::DialogIndex::PopupBragoG5);
}

void PopupWin::OnShowCoinPacks() {
  showPacks(shell::PopupIapParams::TypePopup::COINS);
}

void PopupWin::OnShowGemPacks() {
  showPacks(shell::PopupIapParams::TypePopup::GEMS);
}

void PopupWin::Off() {
  object().setActive(false);
}

// Removes only the purchase listener, which Show registers anew each time; the wallet listener is
// left to onDisabled.
void PopupWin::Unsubscribe() {
  if (buyListener_)
    if (core::DataManager* data = core::DataManager::I()) data->OnBuyPiggy.remove(buyListener_);
  buyListener_ = 0;
}

// Both callbacks capture a bare this, so neither may outlive the popup's active time. The ids are
// set to 0 even without a data manager, which makes the repeat from onDestroyed harmless.
void PopupWin::onDisabled() {
  Unsubscribe();
  if (walletListener_)
    if (core::DataManager* data = core::DataManager::I()) data->OnItemChange.remove(walletListener_);
  walletListener_ = 0;
}
void PopupWin::onDestroyed() {
  onDisabled();
}

// Templates bind fields and button handlers by these strings, so they have to change together with
// the templates.
void registerPopupWin() {
  engine::registerComponentType<PopupWin>("PopupWin")
      .property("txtCoin", &PopupWin::txtCoin)
      .property("txtDiamond", &PopupWin::txtDiamond)
      .property("imgStarsWin", &PopupWin::imgStarsWin)
      .property("txtCoinReward", &PopupWin::txtCoinReward)
      .property("txtGemReward", &PopupWin::txtGemReward)
      .property("objGemReward", &PopupWin::objGemReward)
      .property("txtNext", &PopupWin::txtNext)
      .property("txtXCoin", &PopupWin::txtXCoin)
      .property("objIconVideo", &PopupWin::objIconVideo)
      .property("btnX2", &PopupWin::btnX2)
      .property("btnNoThank", &PopupWin::btnNoThank)
      .property("objOffer", &PopupWin::objOffer)
      .property("objEnd", &PopupWin::objEnd)
      .property("objUpgradeHeroNote", &PopupWin::objUpgradeHeroNote)
      .property("objBragoG5", &PopupWin::objBragoG5)
      .property("piggy", &PopupWin::piggy)
      .property("tutorialView", &PopupWin::tutorialView)
      .property("tutorialGamePlay", &PopupWin::tutorialGamePlay)
      .property("tutorialTalent", &PopupWin::tutorialTalent)
      .method("OnX2", &PopupWin::OnX2)
      .method("OnNoThank", &PopupWin::OnNoThank)
      .method("OnNext", &PopupWin::OnNext)
      .method("OnReplay", &PopupWin::OnReplay)
      .method("OnHome", &PopupWin::OnHome)
      .method("OnUpgrade", &PopupWin::OnUpgrade)
      .method("OnPiggyBank", &PopupWin::OnPiggyBank)
      .method("OnBragoG5", &PopupWin::OnBragoG5)
      .method("OnShowCoinPacks", &PopupWin::OnShowCoinPacks)
      .method("OnShowGemPacks", &PopupWin::OnShowGemPacks);
}

}  // namespace modes::results
