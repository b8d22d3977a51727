// The actions behind the fighter shop's price buttons: unlocking (fragments, gems, spin tickets,
// a video, a purchase), the level upgrade, the rank-up dialog and the trial fight.
//
// A payment and what it pays for reach the store in one transaction: the fighter's new state is
// written first, unflushed, and the wallet's own flush then makes both durable, so a stop in
// between can neither keep the payment and lose the fighter nor the other way round.
#include <string>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/table_records.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "heroes/casino/casino_link.h"
#include "heroes/common/hero_rows.h"
#include "heroes/preview/hero_ui_manager.h"
#include "heroes/preview/message_shop_view_dialog.h"
#include "heroes/preview/unlock_stats.h"
#include "heroes/rank/rank_dialogs.h"
#include "heroes/shop/shop_view.h"
#include "services/ads/ads_manager.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/scenes/scene_index.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"

namespace heroes {

using core::CurrencyType;
using Mission = core::ConfigDailyMissionRecord::TypeMission;
using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {

/// The unlock flag written without a flush; the payment's flush that follows carries it.
void markUnlockedPending(engine::Engine& engine, const core::HeroDataRecord& row) {
  // This writes the stored flag and leaves the row object alone; CommonUnlock calls setUnlocked on
  // it after the payment. Call it only once the price is known to be covered, since nothing here
  // takes the flag back.
  engine.prefs().setInt(row.saveKey + "unlock", 1);
}

/// Unlocked, saved, and counted: the daily mission always, the achievement unless a video paid.
void UnlockAndCount(core::HeroDataRecord& row, bool countAchievement) {
  // The row is unlocked before the wallet is looked up, so a missing wallet skips the save and the
  // counters but not the unlock. No view is touched, which lets this run while the shop is closed.
  row.setUnlocked();
  auto* data = LoadedWallet();
  if (!data) return;
  data->SaveGameData();
  data->UpdateDailyMission(static_cast<int>(Mission::UNLOCK_HERO), 1);
  if (countAchievement) data->AddAchievementProgress(static_cast<int>(Mission::UNLOCK_HERO), 1);
}

}  // namespace

// ------------------------------------------------------------------------------ products

bool IsUnlockProductName(const std::string& productId) {
  // The name must be longer than the prefix, so the bare prefix with no number after it is
  // refused.
  const std::string prefix = ShopView::kProductPrefix;
  if (productId.size() <= prefix.size() || productId.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string digits = productId.substr(prefix.size());
  // Plain decimal digits as the product was named, short enough not to overflow: no sign, space,
  // suffix or leading zero ("unlock_hero_03" is not fighter 3's product).
  if (digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return false;
  // Six digits at most means the largest number is 999999, which fits an int. A single "0" passes,
  // because the leading zero rule applies only to longer numbers.
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

// Gives -1 both for a name of the wrong form and for a well-formed number that belongs to no
// fighter. The prefix followed by "12" gives 12 only if validHero(12) holds.
int ParseUnlockProduct(const std::string& productId) {
  if (!IsUnlockProductName(productId)) return -1;
  // stoi cannot throw here, because the name check has left nothing but one to six digits.
  const int id = std::stoi(productId.substr(std::string(ShopView::kProductPrefix).size()));
  return validHero(id) ? id : -1;
}

// Ties each listed product of the unlock form to the same grant function, which finds the fighter
// from the product name. Only the form is tested here, so a well-formed name without a fighter is
// still registered and is turned down later by GrantUnlockProduct.
void RegisterUnlockProducts(engine::Engine& engine) {
  auto list = engine.resources().loadJson(kProductListAsset);
  if (!list) {
    engine::log::warning(std::string("[ShopView] no product list ") + kProductListAsset +
                         ": no fighter is sold");
    return;
  }
  std::vector<std::string> errors;
  for (const std::string& product : services::InAppManager::parseProductList(*list, errors))
    if (IsUnlockProductName(product))
      services::ProductRegistry::global().Register(product, GrantUnlockProduct);
}

// Needs no open shop, only the product name, so it can serve both the purchase callback and the
// product registry. True means the fighter was unlocked; false means the product matched none and
// nothing changed.
bool GrantUnlockProduct(const std::string& productId) {
  const int id = ParseUnlockProduct(productId);
  // A name that did not parse arrives here as -1, and this relies on heroRow giving null for it.
  core::HeroDataRecord* row = heroRow(id);
  if (!row) {
    engine::log::error("[ShopView] product " + productId + " unlocks no fighter");
    return false;
  }
  UnlockAndCount(*row, true);
  return true;
}

// ------------------------------------------------------------------------------ shared steps

void ShopView::ShowOption(const std::string& msg, const std::string& option, std::function<void()> action) {
  // The action is kept by the dialog and runs when its button is pressed, by which time the shop
  // may be gone. Callers therefore capture a handle to the view and test it instead of capturing
  // this.
  auto params = std::make_shared<shell::MessageWithOptionDialogParams>();
  params->msg = msg;
  params->option = option;
  params->OnOptionButton = std::move(action);
  shell::DialogManager::Show(core::DialogIndex::MessageWithOptionDialog, params);
}

// Plays the named animation once on track 0 and queues "end" behind it on the same track. A
// missing or uninitialized effect is skipped, so an unlock or upgrade goes through without it.
void ShopView::PlayFx(const std::string& animation) {
  auto* fx = fxUpgrade.get();
  if (!fx || !fx->initialized()) return;
  fx->object().setActive(true);
  fx->state().setAnimation(0, animation, false);
  fx->state().addAnimation(0, "end", false);
}

// The visible form of UnlockAndCount, for when the shop is on screen. The row is unlocked and
// saved before Refresh, because a redraw done earlier would still show the fighter as locked.
void ShopView::CommonUnlock(int i, bool countAchievement) {
  core::HeroDataRecord* row = heroRow(i);
  if (!row) return;
  AudioManager::PlaySound(MenuSoundIndex::UNLOCK);
  row->setUnlocked();
  if (auto* data = LoadedWallet()) data->SaveGameData();
  Refresh();
  PlayFx("uprank");
  if (auto* data = LoadedWallet()) {
    data->UpdateDailyMission(static_cast<int>(Mission::UNLOCK_HERO), 1);
    if (countAchievement) data->AddAchievementProgress(static_cast<int>(Mission::UNLOCK_HERO), 1);
  }
}

void ShopView::PaidUnlockEffect(int i, bool countAchievement) {
  AudioManager::PlaySound(MenuSoundIndex::UNLOCK);
  // The black panel goes up before the common steps, so it is already active when the shop redraws
  // and the effect plays.
  if (auto* panel = objBlackPanel.get()) panel->setActive(true);
  CommonUnlock(i, countAchievement);
}

// ------------------------------------------------------------------------------ unlock

void ShopView::UnlocFighter(CurrencyType currencyType) {
  const int i = SelectedHero();
  core::HeroDataRecord* row = heroRow(i);
  core::ConfigUpgradeHeroRecord* prices = upgradeRow();
  core::DataManager* data = LoadedWallet();
  // Every branch below relies on these checks. An unlocked fighter leaves here, before any
  // payment, so a repeated press cannot charge for it again.
  if (!row || !prices || !data || row->getUnlocked()) return;
  engine::Localization& texts = shell::localizationOf(engine());
  // The dialogs, the video and the purchase answer later. The handle lets each callback find out
  // whether this view still exists before using it.
  engine::Handle<ShopView> self(this);

  switch (currencyType) {
    case CurrencyType::FRAGMENT: {
      // The story level is tested before the fragments, so a player short of both is sent to the
      // map and not shown the fragment shortage.
      const core::Cost cost = prices->GetFragmentUnlock(i);
      if (totalLevel() < cost.LevelRequire) {
        ShowOption(texts.localize("Heroes.NotiLevel", {LevelLabel(cost.LevelRequire),
                                                       texts.localize("Other.StoryMode"), row->name}),
                   "PLAY", [self] {
                     if (auto* me = self.get()) me->SwitchWithCurtain(core::ViewIndex::SelectMapView);
                   });
        return;
      }
      const int held = data->GetFragment(i);
      if (held >= cost.value) {
        markUnlockedPending(engine(), *row);
        // Fragments are spent by adding a negative amount: with 12 held and a cost of 10, -10 is
        // added and 2 remain. This has to follow the pending flag, as its flush is what stores
        // both.
        data->AddFragment(i, -cost.value, "ShopView");
        CommonUnlock(i, true);
      } else {
        shell::DialogManager::Show(core::DialogIndex::MessageShopViewDialog,
                                   std::make_shared<MessageShopViewDialogParams>(
                                       held, cost.value, ShortageText(texts, "Heroes.Fragment")));
      }
      return;
    }
    case CurrencyType::GEM: {
      const int price = prices->GetGemUnlock(i).value;
      // Holding exactly the price is enough: at a price of 300, 300 gems go on to the payment and
      // 299 open the offer of gem packs.
      if (data->diamond() < price) {
        ShowOption(ShortageText(texts, "Heroes.Gem"), texts.localize("Heroes.Go"), [self] {
          if (auto* me = self.get()) me->OnShowGemPacks();
        });
        return;
      }
      markUnlockedPending(engine(), *row);
      data->SpendDiamond(price, "ShopView_Unlock_" + std::to_string(i));
      CommonUnlock(i, true);
      return;
    }
    case CurrencyType::TICKET_SPIN: {
      const int price = prices->GetGemUnlock(i).value;
      if (data->ticket_spin() < price) {
        ShowOption(ShortageText(texts, "Heroes.TicketSpin"), texts.localize("Heroes.Go"), [self, i] {
          // Set before the switch, so the fighter's id is in place by the time the casino view
          // opens.
          casino::IdFromShop = i;
          if (auto* me = self.get()) me->SwitchWithCurtain(core::ViewIndex::CasinoView);
        });
        return;
      }
      markUnlockedPending(engine(), *row);
      data->SpendTicketSpin(price, "ShopView_Unlock_" + std::to_string(i));
      CommonUnlock(i, true);
      return;
    }
    case CurrencyType::ADS: {
      auto* ads = services::AdsManager::Instance();
      if (!ads) {
        engine::log::warning("[ShopView] no ads manager: no video unlock");
        return;
      }
      // The answer unlocks the fighter asked for, whatever the carousel shows by then.
      ads->ShowRewardBasedVideo(kVideoPrefix + std::to_string(i), [self, i](bool rewarded) {
        if (!rewarded) return;
        // With the shop on screen the unlock comes with its effects; otherwise only the row and
        // the counters are updated, so a watched video still pays out after the player has left.
        // Both paths pass false, which leaves the achievement uncounted.
        if (auto* me = self.get(); me && me->object().activeInHierarchy()) {
          me->PaidUnlockEffect(i, false);
        } else if (core::HeroDataRecord* asked = heroRow(i)) {
          UnlockAndCount(*asked, false);
        }
      });
      return;
    }
    case CurrencyType::IAP: {
      auto* store = services::InAppManager::Instance();
      if (!store) {
        engine::log::warning("[ShopView] no purchase service: no purchase unlock");
        return;
      }
      // The name has to start with kProductPrefix and end in the plain fighter number, or
      // GrantUnlockProduct will not recognize what was bought.
      const std::string product = sku_hero + std::to_string(i);
      // Only a verified purchase answers true; the grant is a function of the product alone.
      store->PurchaseProduct(product, [self, product](bool bought) {
        if (!bought) return;
        // The grant comes before the view is looked at, so a purchase that completes after the
        // shop has closed still unlocks its fighter.
        if (!GrantUnlockProduct(product)) return;
        auto* me = self.get();
        if (!me || !me->object().activeInHierarchy()) return;
        // Only the effects are left to do. CommonUnlock is not used here because the grant has
        // already unlocked, saved and counted, and calling it would count the mission and the
        // achievement twice.
        AudioManager::PlaySound(MenuSoundIndex::UNLOCK);
        if (auto* panel = me->objBlackPanel.get()) panel->setActive(true);
        me->Refresh();
        me->PlayFx("uprank");
      });
      return;
    }
    // A currency with no case of its own unlocks without any payment step.
    default:
      CommonUnlock(i, true);
      return;
  }
}

// ------------------------------------------------------------------------------ upgrade

void ShopView::OnUpgradeHero() {
  const int i = SelectedHero();
  core::HeroDataRecord* row = heroRow(i);
  core::ConfigUpgradeHeroRecord* prices = upgradeRow();
  core::DataManager* data = LoadedWallet();
  if (!row || !prices || !data || !row->isShowUpgrade()) return;
  engine::Localization& texts = shell::localizationOf(engine());
  engine::Handle<ShopView> self(this);
  // Taken once, before anything is written, so writeLevel stores exactly one level more. Levels
  // are stored from zero, and the info panel shows this number plus one.
  const int level = row->getLevel();

  // Rank-up comes first when the fighter stands at the cap of its rank. With a cap of 10, stored
  // level 9 (shown as 10/10) gives 9 + 1 >= 10 and opens the evolve offer, while level 8 goes on
  // to the ordinary upgrade. If no rank-up is on offer, the upgrade also continues.
  if (level + 1 >= row->getMaxLevel_RankCurrent() && row->isShowRankup()) {
    ShowOption(texts.localize("Other.WarningEvolve"), texts.localize("Other.Evolve"), [self] {
      if (auto* me = self.get()) me->OnRankup();
    });
    return;
  }
  const core::CostUpgrade cost = prices->GetCostUpgrade(i);
  // The story level gate comes before the price, so a player who is too low is sent to the map
  // whatever the wallet holds.
  if (totalLevel() < cost.LevelRequire()) {
    ShowOption(texts.localize("Heroes.NotiLevel", {LevelLabel(cost.LevelRequire()),
                                                   texts.localize("Other.StoryMode"), row->name}),
               texts.localize("Heroes.Go"), [self] {
                 if (auto* me = self.get()) me->SwitchWithCurtain(core::ViewIndex::SelectMapView);
               });
    return;
  }
  const core::Cost price = cost.GetCoin();
  const std::string location = "ShopView_Upgrade_" + std::to_string(i);
  // The new level is written first and made durable by the payment's own flush.
  auto writeLevel = [this, row, level] { engine().prefs().setInt(row->saveKey + "level", level + 1); };
  if (price.currencyType == CurrencyType::ZENIE) {
    if (data->zeni() < price.value) {
      ShowOption(ShortageText(texts, "Heroes.Coin"), texts.localize("Heroes.Go"), [self] {
        if (auto* me = self.get()) me->OnShowCoinPacks();
      });
      return;
    }
    // Written only after the price is known to be covered, and before the spend, whose flush
    // stores level and payment together. Swapping the two lines would leave a moment in which the
    // coins are gone and the level is not stored.
    writeLevel();
    data->SpendZeni(price.value, location);
  } else if (price.currencyType == CurrencyType::GEM) {
    if (data->diamond() < price.value) {
      ShowOption(ShortageText(texts, "Heroes.Gem"), texts.localize("Heroes.Go"), [self] {
        if (auto* me = self.get()) me->OnShowGemPacks();
      });
      return;
    }
    writeLevel();
    data->SpendDiamond(price.value, location);
  } else {
    // No payment follows on this path to flush the level; the prefs.save() in OnCheckFeature does
    // it further down.
    writeLevel();
  }

  AudioManager::PlaySound(MenuSoundIndex::UPGRADE);
  data->UpdateDailyMission(static_cast<int>(Mission::UPGRADE_HERO), 1);
  data->SaveGameData();
  const core::ERank before = row->getRank();
  OnCheckFeature();
  Refresh();
  if (auto* preview = heroUI.get()) preview->OnShow(i, true);
  PlayFx(row->getRank() == before ? "update" : "uprank");
  // An upgrade adds one level at a time, so this is met only when fighter 0 goes from stored level
  // 1 to 2, shown as level 3.
  if (i == 0 && row->getLevel() == 2)
    if (auto* panel = stats.get()) panel->ShowUnlockUltraSkill();
  // Raised last, so the tutorial moves on when the new level is already stored and drawn.
  if (auto* tutorial = tutorialView.get()) tutorial->OnNextTutorial.raise();
}

// Has to run after every single level gained, because a feature is flagged only on an exact match:
// stored level 4 flags those with Level_Require 5, and a skipped level would leave its features
// unflagged.
void ShopView::OnCheckFeature() {
  const int i = SelectedHero();
  const core::HeroDataRecord* row = heroRow(i);
  if (!row) return;
  const int level = row->getLevel();
  const size_t rows = stats ? stats->levelStats.size() : 0;
  auto& prefs = engine().prefs();
  // The shorter list sets the limit: with 4 stat rows and 3 features, k runs from 0 to 2. Without
  // a stats panel there are no rows and no flag is set.
  for (size_t k = 0; k < rows && k < row->feature_atlevel.size(); ++k)
    if (level + 1 == row->feature_atlevel[k].Level_Require)
      prefs.setInt(FeatureFlagKey(i, static_cast<int>(k)), 1);
  prefs.save();
}

// ------------------------------------------------------------------------------ rank-up, trial

void ShopView::OnRankup() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  const int i = SelectedHero();
  if (!validHero(i)) return;
  shell::BaseDialog* dialog =
      shell::DialogManager::Show(core::DialogIndex::PopupRankup, std::make_shared<PopupRankupParams>(i));
  // A dialog that did not open will not close either, so its callback is left as it was.
  if (!dialog || !dialog->isShow) return;
  // The shop redraws after every close, with or without a rank-up.
  auto before = std::move(dialog->onClose);
  // The dialog's own close handler is moved into the new one and runs first, so its work is
  // finished before the shop redraws. Overwriting onClose without this would lose it.
  dialog->onClose = [before = std::move(before), self = engine::Handle<ShopView>(this)] {
    if (before) before();
    if (auto* me = self.get()) me->Refresh();
  };
}

void ShopView::OnTrial() {
  const int f = SelectedHero();
  const core::HeroDataRecord* row = heroRow(f);
  auto* gm = core::GameManager::I();
  if (!row || !gm) return;
  // The current player has to be cached before setPlayer replaces it, or the cache would hold the
  // fighter on trial.
  gm->setPlayerCache(gm->player());
  gm->setPlayer(f);
  gm->npc = 20;
  gm->rankPlayerTest = static_cast<int>(row->getRank());
  gm->gameMode = core::GameMode::TRANING;
  // The battle background is raised before the view is switched away. If the overlay is missing,
  // the switch still happens.
  if (auto* gui = shell::GlobalGUI::I(); gui && gui->loadMainMenu)
    gui->loadMainMenu->ShowBackground(shell::SceneIndex::Battle);
  shell::ViewManager::SwitchView(core::ViewIndex::EmptyView);
}

}  // namespace heroes
