/*
 * Runs the defeat popup from the end of a lost fight until the player leaves it. Show stores the
 * result, sets up the entries and the coach mark, counts the defeat, then fills and draws the
 * piggy bank. The buttons either open a dialog over the popup or go through Leave, which switches
 * the view and the battle scene and hides the popup. A running coach mark holds back the sale and
 * the device's back key, so its state has to be settled early in Show. The purchase listener lives
 * from Show until the popup is disabled or destroyed.
 */
#include "modes/results/popup_lose.h"

#include "battle/in_game_manager.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "modes/campaign/campaign_rules.h"
#include "modes/prebattle/booster_params.h"
#include "modes/results/piggy_panel.h"
#include "modes/results/popup_shared.h"
#include "modes/results/progress_hints.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/menu/menu_checks.h"
#include "shell/ui/back_key.h"
#include "shell/ui/dialog_manager.h"

namespace modes::results {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;

int totalLevel() {
  const core::GameManager* gm = core::GameManager::I();
  return gm ? gm->GetTotalLevel() : 0;
}

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// A null result counts as no boss fight, so callers need no check of their own.
bool bossMode(const std::shared_ptr<battle::FightResult>& r) {
  return r && r->mode == core::GameMode::MODE_3VS3;
}

}  // namespace

void PopupLose::Show(std::shared_ptr<battle::FightResult> result) {
  // A null result is replaced by an empty one, so result_ can be dereferenced from here on, as
  // OnReplay does.
  result_ = result ? std::move(result) : std::make_shared<battle::FightResult>();
  object().setActive(true);
  showTexts(*this, languageChanged_);
  AudioManager::StopMusic();
  AudioManager::PlaySound(MenuSoundIndex::POPUP_LOSE);
  const int total = totalLevel();
  setActive(noteSpin, shell::menu::spinDotShown());
  // A new player keeps only Replay and the piggy bank's and wallet's entries.
  for (engine::SceneObject* o : {rtfShop, rtfSpin, rtfTalent, objHome}) setActive(o, total > 0);
  // The key is armed before tutorialView->OnShow() runs the mark, and both come before the sale
  // check below, which asks whether the mark is running.
  ArmCoachMark(total);
  core::DataManager* data = core::DataManager::I();
  setActive(noteUpgrade, data && AnyFighterCanProgress(*data, total));
  if (tutorialView) tutorialView->OnShow();
  if (auto* battle = battle::InGameManager::current()) battle->isFighting = false;

  if (auto* events = services::NubrixAnalyticsManager::instance()) {
    // The overall level number counts 15 levels to a chapter: level 3 on map 2 is reported as 33.
    events->winrate(std::to_string(result_->level + 15 * result_->map), "lose", "");
    if (bossMode(result_)) events->winrate_3v3(std::to_string(result_->map), "lose", "");
  }

  // The stored count runs 1, 2, 3, and the fourth defeat opens the sale and resets it. If the
  // tutorial or the coach mark holds the sale back, the count is kept, so the next defeat without
  // either opens it.
  const int defeats = engine().prefs().getInt(kCounterKey, 0) + 1;
  engine().prefs().setInt(kCounterKey, defeats);
  // The sale waits while the coach mark points at Upgrade.
  if (defeats > 3 && !result_->tutorial && !coachMarkRunning()) {
    engine().prefs().setInt(kCounterKey, 0);
    if (auto* gm = core::GameManager::I()) gm->CallPopupSale();
  }
  if (imgTalent) imgTalent->grey = total < kTalentsLevel;
  // Writes out the defeat counter together with the coach-mark key that ArmCoachMark may have set.
  engine().prefs().save();

  // Drops a listener left from an earlier Show; otherwise its id would be overwritten below and it
  // could no longer be removed.
  Unsubscribe();
  if (data)
    buyListener_ = data->OnBuyPiggy.add([this] {
      if (piggy && result_) piggy->Refresh(false, result_->mode, totalLevel());
    });
  if (piggy) {
    // Score changes and saves the jar before Refresh reads it. The purchase listener above calls
    // Refresh alone, so buying never counts the defeat twice.
    piggy->Score(false, result_->mode, total);
    piggy->Refresh(false, result_->mode, total);
  }
}

void PopupLose::ArmCoachMark(int total) {
  if (!tutorialView || tutorialView->viewname.empty()) return;
  core::DataManager* data = core::DataManager::I();
  // A new player's popup shows none of the ways to get stronger.
  const bool canUpgrade = total > 0 && data && FighterCanUpgrade(*data, firstTeamFighter());
  if (!canUpgrade) return;
  const auto& heroes = core::ConfigDataManager::configHeroData;
  const bool firstFighterNew = heroes && !heroes->records.empty() && heroes->records.front().getLevel() < 2;
  auto& prefs = engine().prefs();
  // The mark is armed while its key is unset or 0. At total level 1 it is armed again whatever the
  // key holds, as long as the first hero record is below level 2.
  if (prefs.getInt(tutorialView->viewname, 0) == 0 || (total == 1 && firstFighterNew))
    prefs.setInt(tutorialView->viewname, shell::TutorialView1::kArmed);
}

bool PopupLose::coachMarkRunning() const {
  return tutorialView && tutorialView->isTutorialRunning;
}

// The interstitial is requested before the view changes, and the popup is hidden last. Each
// manager is optional, so a missing one skips its own step only.
void PopupLose::Leave(core::ViewIndex view, bool interstitial) {
  if (interstitial)
    if (auto* ads = services::AdsManager::Instance()) ads->ShowIS("PopupLose");
  if (auto* gm = core::GameManager::I()) gm->ClearToMenu(view, nullptr);
  if (auto* battle = battle::InGameManager::current()) battle->ChangeScene();
  Off();
}

void PopupLose::OnHome() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // A boss-mode defeat goes back to the arena hub, where the boss fights are picked.
  Leave(bossMode(result_) ? core::ViewIndex::ArenaView : core::ViewIndex::MenuView);
}

// Stays on the battle scene: the booster dialog gets the same opponents and a handle to this popup
// as objDestroy, and the popup is not hidden here.
void PopupLose::OnReplay() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (auto* battle = battle::InGameManager::current()) battle->ResetPlayer();
  auto p = std::make_shared<BoosterDialog3vs3Params>();
  p->eType = BoosterDialogParams::EType::REPLAY;
  p->npc = result_->npc;
  p->npc2 = result_->npc2;
  p->npc3 = result_->npc3;
  p->objDestroy = engine::Handle<engine::SceneObject>(&object());
  // The fight's own selection: a boss fight was set up on its chapter's last level.
  p->PrevLevel = result_->level;
  p->PrevMap = result_->map;
  shell::DialogManager::Show(core::DialogIndex::BoosterDialog3vs3, p);
}

void PopupLose::OnSpin() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  Leave(core::ViewIndex::CasinoView);
}

void PopupLose::OnUpgrade() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The coach mark led here: no interstitial between it and the shop.
  const bool guided = coachMarkRunning();
  // The state was read into guided beforehand, so the choice in Leave does not depend on what
  // completing the mark does to its flag.
  if (guided) tutorialView->OnTutorialComplete();
  Leave(core::ViewIndex::ShopView, !guided);
}

void PopupLose::OnConvert() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Show(core::DialogIndex::PopupConvert);
}

void PopupLose::OnTalents() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (totalLevel() >= kTalentsLevel) {
    shell::DialogManager::Show(core::DialogIndex::popupTalent);
    return;
  }
  engine::Localization& texts = shell::localizationOf(engine());
  // The level in the message is a literal "5", so a change of kTalentsLevel has to be made here
  // too.
  auto params = std::make_shared<shell::MessageDialogParams>(
      texts.localize("Other.WarningFeature", {"5", "1", texts.localize("Other.Talents")}));
  shell::DialogManager::Show(core::DialogIndex::MessageDialog, params);
}

void PopupLose::OnPiggyBank() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Show(core::DialogIndex::DialogBigBank);
}

void PopupLose::OnShowCoinPacks() {
  showPacks(shell::PopupIapParams::TypePopup::COINS);
}

void PopupLose::OnShowGemPacks() {
  showPacks(shell::PopupIapParams::TypePopup::GEMS);
}

void PopupLose::Off() {
  object().setActive(false);
}

void PopupLose::onUpdate() {
  // While the coach mark runs, only its control leads on.
  if (coachMarkRunning()) return;
  // The device's back key takes the same way as Home, with its interstitial and its boss-mode
  // target.
  shell::CheckDeviceBack(engine(), [this] { OnHome(); });
}

// An id of 0 means no listener, so repeated calls from Show, onDisabled and onDestroyed do nothing
// more.
void PopupLose::Unsubscribe() {
  if (buyListener_)
    if (core::DataManager* data = core::DataManager::I()) data->OnBuyPiggy.remove(buyListener_);
  buyListener_ = 0;
}

void PopupLose::onDisabled() {
  Unsubscribe();
}
void PopupLose::onDestroyed() {
  Unsubscribe();
}

// The strings are the names by which templates reach the fields and handlers; renaming one here
// means renaming it in the templates.
void registerPopupLose() {
  engine::registerComponentType<PopupLose>("PopupLose")
      .property("rtfSpin", &PopupLose::rtfSpin)
      .property("rtfShop", &PopupLose::rtfShop)
      .property("rtfTalent", &PopupLose::rtfTalent)
      .property("objHome", &PopupLose::objHome)
      .property("noteSpin", &PopupLose::noteSpin)
      .property("noteUpgrade", &PopupLose::noteUpgrade)
      .property("tutorialView", &PopupLose::tutorialView)
      .property("imgTalent", &PopupLose::imgTalent)
      .property("piggy", &PopupLose::piggy)
      .method("OnHome", &PopupLose::OnHome)
      .method("OnReplay", &PopupLose::OnReplay)
      .method("OnSpin", &PopupLose::OnSpin)
      .method("OnUpgrade", &PopupLose::OnUpgrade)
      .method("OnConvert", &PopupLose::OnConvert)
      .method("OnTalents", &PopupLose::OnTalents)
      .method("OnPiggyBank", &PopupLose::OnPiggyBank)
      .method("OnShowCoinPacks", &PopupLose::OnShowCoinPacks)
      .method("OnShowGemPacks", &PopupLose::OnShowGemPacks);
}

}  // namespace modes::results
