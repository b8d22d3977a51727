/*
 * Runs the shop's fragment tiles, from drawing the offers to handing over a paid fragment. The
 * panel makes its tiles once, then pushes each stored offer into the tile at the same position,
 * and that position also decides the payment. A tap either spends gems or waits for a video's
 * answer; both ways open an owed entry first and meet in Deliver. From there control returns to
 * the panel through the onBuy callback, which marks the stored offer, redraws the tiles and saves.
 * The stored list is the lasting state, and each tile holds a copy taken at its last redraw.
 */
#include "heroes/fragment_shop/module_shop.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/time/schedules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/rank_art.h"
#include "heroes/common/shown_sprite.h"
#include "heroes/common/ui_helpers.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace heroes {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;

// Null when the list is too short; callers then leave the sprite as it is, so a template with
// fewer sprites still draws.
const std::string* at(const std::vector<std::string>& list, size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

void showGems() {
  shell::DialogManager::Show(core::DialogIndex::PopupIAP,
                             std::make_shared<shell::PopupIapParams>(shell::PopupIapParams::TypePopup::GEMS));
}

}  // namespace

// ------------------------------------------------------------------------------ iconShop

void iconShop::onEnabled() {
  if (auto* b = BtnBuy.get()) b->setListener([this] { OnClaim(); });
}

// The id is the offer's position in the stored list and goes back unchanged through onBuy. A
// fighter without a row hides the tile, while a later call with a valid one shows it again. Since
// the same tile is redrawn after purchases and resets, both the taken and the open state set what
// the other one changed.
void iconShop::OnShow(int id, const core::ShopFragmentNote& note, std::function<void(int)> buy, int SetCell) {
  shopId = id;
  _index = note.heroId;
  taken_ = note.isBuy;
  onBuy = std::move(buy);
  setcell = SetCell;
  const core::HeroDataRecord* row = heroRow(_index);
  const core::DataManager* data = LoadedWallet();
  object().setActive(row != nullptr);
  if (!row || !data) return;
  const int rank = static_cast<int>(row->getRank());
  const auto& backgrounds = BlueprintBackgrounds();
  if (rank < static_cast<int>(backgrounds.size()))
    setSpriteIfAny(imgBackground.get(), backgrounds[static_cast<size_t>(rank)]);
  if (auto* img = img_fighter.get())
    img->sprite = ShownSprite(engine(), row->getSprite2(true), kPortraitFallback);
  setSpriteIfAny(imgRank.get(), RankSprite(rank));
  setText(txtName, row->name);
  const int have = data->GetFragment(_index);
  const int need = row->ValueStoneRequire();
  // A requirement of 0 counts as met and gives a full bar, which also avoids dividing by zero.
  // With 15 of 20 fragments the fill is 0.75 and sprite 1 is used; from 20 on it is sprite 0 and
  // the upgrade arrow shows.
  const bool ready = need > 0 ? have >= need : true;
  if (auto* bar = img_progressFragment.get()) {
    bar->setFillAmount(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
    if (const auto* s = at(sprite_progress, ready ? 0 : 1)) bar->sprite = *s;
  }
  setText(txt_progress, std::to_string(have) + "/" + std::to_string(need));
  setActive(objArrUpgrade, ready);

  if (auto* b = BtnBuy.get()) b->interactable = !taken_;
  for (auto* img : {imgBackground.get(), imgRank.get(), img_fighter.get(), imgBg.get()})
    if (img) img->grey = taken_;
  setActive(soudOut, taken_);
  if (taken_) {
    showObject(imgIconBuy, false);
    setActive(typeAds, false);
    if (auto* b = bgBuyl.get()) b->sprite = sprDoneBuy;
    setText(txtPrice, "");
  } else {
    Setupshop(setcell);
    showObject(bgBuyl, true);
  }
  if (auto* cell = bgCell.get())
    if (const auto* s = at(sprSoudOut, taken_ ? 1 : 0)) cell->sprite = *s;
}

// Any index other than kGems is drawn as a free video offer.
void iconShop::Setupshop(int index) {
  if (index == kGems) {
    const core::HeroDataRecord* row = heroRow(_index);
    // Kept in the field so that OnClaim charges the amount on display: rank 3 gives 75 gems. Video
    // offers leave the old value in place, which is harmless because OnClaim reads it for gem
    // offers only.
    priceDiamo = row ? static_cast<int>(row->getRank()) * 25 : 0;
    if (auto* icon = imgIconBuy.get())
      if (const auto* s = at(sprIconBuy, 1)) icon->sprite = *s;
    if (auto* bg = bgBuyl.get())
      if (const auto* s = at(sprBgBuy, 1)) bg->sprite = *s;
    showObject(imgIconBuy, true);
    setActive(typeAds, false);
    setText(txtPrice, std::to_string(priceDiamo));
    return;
  }
  if (auto* bg = bgBuyl.get())
    if (const auto* s = at(sprBgBuy, 0)) bg->sprite = *s;
  setText(txtPrice, "Free");
  setActive(typeAds, true);
  showObject(imgIconBuy, false);
}

void iconShop::OnClaim() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  core::DataManager* data = LoadedWallet();
  if (!data || taken_ || !validHero(_index)) return;
  if (setcell == kGems) {
    // An exact balance is enough: 75 gems buy an offer priced at 75. With less, the gem packs open
    // and nothing has been owed or spent yet.
    if (data->diamond() < priceDiamo) {
      showGems();
      return;
    }
    // Must come before the spend. The spend's save writes both changes, whereas the reverse order
    // could store the gems as gone with no fragment owed.
    const int owed =
        shell::OwedRewards(engine()).Open(kRewardLocation, {{shell::OwedRewards::Kind::Fragment, 1, _index}});
    data->SpendDiamond(priceDiamo, description);  // its save makes the fragment owed
    Deliver(owed);
    return;
  }
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  // The answer comes later, when the tile may already be destroyed, so the callback holds a handle
  // instead of a bare pointer and drops the answer if the tile is gone.
  ads->ShowRewardBasedVideo(kVideoLocation, [h = engine::Handle<iconShop>(this)](bool earned) {
    if (auto* tile = h.get()) tile->OnVideoAnswer(earned);
  });
}

// Checks the tile again because its state can have changed while the video ran. No gem spend saves
// the owed entry here, so it becomes durable only with the save inside Deliver.
void iconShop::OnVideoAnswer(bool earned) {
  if (!earned || taken_ || !validHero(_index)) return;
  const int owed =
      shell::OwedRewards(engine()).Open(kRewardLocation, {{shell::OwedRewards::Kind::Fragment, 1, _index}});
  Deliver(owed);
}

void iconShop::Deliver(int owedId) {
  // Copied before onBuy, which redraws this tile and writes _index again.
  const int fighter = _index;
  taken_ = true;
  // Marks the offer taken; the shop record's save and the flush after it make the fragment owed
  // together with the offer gone.
  if (onBuy) onBuy(shopId);
  // A failed save is only logged; the dialog still opens for the entry.
  if (!engine().prefs().save()) engine::log::error("[iconShop] the offer could not be made durable");
  auto params = std::make_shared<shell::HeroFragmentDialogParams>(1, fighter, true, kRewardLocation);
  params->owedId = owedId;
  shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
}

// ------------------------------------------------------------------------------ ModuleShop

int ModuleShop::PaymentOf(int tile) {
  return tile == 1 || tile == 2 ? iconShop::kGems : iconShop::kVideo;
}

bool ModuleShop::HasOpenFirstOffer() {
  core::DataManager* data = LoadedWallet();
  if (!data || data->FragmentDataShop().listFragment.empty()) return false;
  return !data->FragmentDataShop().listFragment.front().isBuy;
}

void ModuleShop::MakeTiles() {
  engine::SceneObject* parent = constent.get();
  // Tiles are made once and reused at later showings; a filled list ends the call here.
  if (!shopItems.empty() || !parent) return;
  for (int i = 0; i < totalNote; ++i) {
    engine::SceneObject* tile = engine::Templates::of(engine()).instantiate(tileTemplate, parent);
    iconShop* icon = tile ? tile->getComponent<iconShop>() : nullptr;
    if (!icon) {
      engine::log::error("[ModuleShop] the tile template " + tileTemplate + " has no iconShop");
      return;
    }
    tile->setName("Tile" + std::to_string(i));
    shopItems.emplace_back(icon);
  }
}

void ModuleShop::OnDialogShown() {
  // Has to precede ShowIconShop, which fills existing tiles and creates none.
  MakeTiles();
  if (auto* b = btnReset.get()) b->setListener([this] { OnResetShop(); });
  ShowIconShop();
}

void ModuleShop::ShowIconShop() {
  core::DataManager* data = LoadedWallet();
  if (!data) return;
  const auto& offers = data->FragmentDataShop().listFragment;
  for (size_t i = 0; i < shopItems.size() && i < static_cast<size_t>(totalNote); ++i) {
    iconShop* tile = shopItems[i].get();
    if (!tile) continue;
    // With four offers, for instance, tiles 4 and 5 are hidden.
    if (i >= offers.size()) {
      tile->object().setActive(false);
      continue;
    }
    tile->OnShow(
        static_cast<int>(i), offers[i], [this](int id) { OnBuy(id); }, PaymentOf(static_cast<int>(i)));
  }
}

void ModuleShop::OnBuy(int shopId) {
  core::DataManager* data = LoadedWallet();
  if (!data) return;
  auto& offers = data->FragmentDataShop().listFragment;
  if (shopId < 0 || shopId >= static_cast<int>(offers.size())) return;
  // Set before the redraw, because OnShow copies isBuy into the tile's taken_ and would otherwise
  // reopen the tile just bought.
  offers[static_cast<size_t>(shopId)].isBuy = true;
  ShowIconShop();
  data->SaveFragmentData();
}

void ModuleShop::OnResetShop() {
  core::DataManager* data = LoadedWallet();
  if (!data) return;
  if (data->diamond() < priceReset) {
    showGems();
    return;
  }
  // The balance check above precedes the spend, and the new offers are drawn only after it. The
  // flush below then stores them before the tiles show them.
  data->SpendDiamond(priceReset, description);
  data->OnNewDataShopFragment();
  if (!engine().prefs().save()) engine::log::error("[ModuleShop] the new offers could not be made durable");
  ShowIconShop();
}

void ModuleShop::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide();
}

void ModuleShop::onUpdate() {
  // Runs at every update; without a user or a daily schedule the timer keeps its last text.
  const auto& user = core::CurrentUser::main();
  if (user && user->_OnedaySchedule)
    setText(txtTimerReset, user->_OnedaySchedule->GetTimerMinutesAndHourAndSecond());
}

// ------------------------------------------------------------------------------ registration

void registerFragmentShop() {
  // The strings are the names templates bind to, so renaming a field here also means changing the
  // templates.
  auto tile = engine::registerComponentType<iconShop>("iconShop");
  tile.property("sprIconBuy", &iconShop::sprIconBuy)
      .property("sprBgBuy", &iconShop::sprBgBuy)
      .property("sprDoneBuy", &iconShop::sprDoneBuy)
      .property("sprite_progress", &iconShop::sprite_progress)
      .property("sprSoudOut", &iconShop::sprSoudOut)
      .property("description", &iconShop::description)
      .method("OnClaim", &iconShop::OnClaim);
  shell::handleProperty(tile, "img_fighter", &iconShop::img_fighter);
  shell::handleProperty(tile, "imgBackground", &iconShop::imgBackground);
  shell::handleProperty(tile, "imgRank", &iconShop::imgRank);
  shell::handleProperty(tile, "imgIconBuy", &iconShop::imgIconBuy);
  shell::handleProperty(tile, "bgBuyl", &iconShop::bgBuyl);
  shell::handleProperty(tile, "imgBg", &iconShop::imgBg);
  shell::handleProperty(tile, "img_progressFragment", &iconShop::img_progressFragment);
  shell::handleProperty(tile, "bgCell", &iconShop::bgCell);
  shell::handleProperty(tile, "txtName", &iconShop::txtName);
  shell::handleProperty(tile, "txtPrice", &iconShop::txtPrice);
  shell::handleProperty(tile, "txt_progress", &iconShop::txt_progress);
  shell::handleProperty(tile, "BtnBuy", &iconShop::BtnBuy);
  shell::handleProperty(tile, "objArrUpgrade", &iconShop::objArrUpgrade);
  shell::handleProperty(tile, "soudOut", &iconShop::soudOut);
  shell::handleProperty(tile, "typeAds", &iconShop::typeAds);

  auto panel = shell::registerDialogType<ModuleShop>("ModuleShop");
  panel.property("tileTemplate", &ModuleShop::tileTemplate)
      .property("priceReset", &ModuleShop::priceReset)
      .property("description", &ModuleShop::description)
      .method("OnResetShop", &ModuleShop::OnResetShop)
      .method("OnBack", &ModuleShop::OnBack);
  shell::handleProperty(panel, "constent", &ModuleShop::constent);
  shell::handleProperty(panel, "txtTimerReset", &ModuleShop::txtTimerReset);
  shell::handleProperty(panel, "btnReset", &ModuleShop::btnReset);
}

}  // namespace heroes
