/*
 * Drives three separate offers on one panel: the supply pack, the chapter key packs and the
 * remove-ads offer. Enabling the tab sets them up from preferences, the catalogue and the chapter
 * reached. The chapter browser works on an ascending list of packs still for sale and on
 * chapter_current, where -1 means nothing to show; the arrows move chapter_current and
 * OnGotoChapter draws it. Supply and chapter purchases go through BuyProduct, whose callback shows
 * the grant and refreshes the card, while remove-ads is left to its own dialog and its cover is
 * refreshed when that closes.
 */
#include "shop/iap/tab_packs.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shop/offers/offer_contents.h"
#include "shop/offers/shop_offers.h"
#include "shop/products/shop_products.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;
using T = BuyPackDialog::TypeItem;

}  // namespace

std::string TabPacks::sku_PackGem() const {
  // Uses the level cached by OnShowPackGem, so that must run before a purchase. If no level is
  // found, the id is empty.
  const PricedProduct* level = ShopOffers::of(engine()).supplyLevel(_idPackGemNormal);
  return level ? level->product : std::string();
}

void TabPacks::onEnabled() {
  OnInitChapterPack();
  ui::ShowObject(btnPrePackGem, false);
  ui::ShowObject(btnNextPackGem, false);
  OnShowPackGem();
  const ShopOffers& offers = ShopOffers::of(engine());
  if (txtCostPackRemoveAds) txtCostPackRemoveAds->setText(PriceText(offers.removeAds));
  if (btnPackGem) btnPackGem->setListener([this] { OnBuyPackGem(); });
  if (btnPackRemoveAds) btnPackRemoveAds->setListener([this] { OnBuyPackRemoveAds(); });
  engine::Localization& l = shell::localizationOf(engine());
  // Chapters count from 0 in the code and from 1 on screen, so index 0 is titled as chapter 1.
  for (int i = 0; i < static_cast<int>(txtTileChappter.size()); ++i)
    if (engine::Text* t = txtTileChappter[static_cast<size_t>(i)])
      t->setText(l.upper(l.localize("Pack.Chapter", {std::to_string(i + 1)})));
}

// ------------------------------------------------------------------------------ chapter packs

void TabPacks::OnInitChapterPack() {
  auto* analytics = services::NubrixAnalyticsManager::instance();
  // Without the analytics object and its remote part, the chapter browser stays as it was: no
  // list, prices or arrow listeners are set.
  if (!analytics || !analytics->remote) return;
  ListIDPackChapterAvailable.clear();
  if (btnLeft) btnLeft->setListener([this] { OnPrevPackChapter(); });
  if (btnRight) btnRight->setListener([this] { OnNextPackChapter(); });
  const ShopOffers& offers = ShopOffers::of(engine());
  engine::Preferences& prefs = engine().prefs();
  const int reached = ui::ChapterReached();
  for (int c = 0; c < static_cast<int>(txtCostPackKey.size()); ++c) {
    const PricedProduct* pack = ShopOffers::at(offers.chapterPacks, c);
    if (engine::Text* price = txtCostPackKey[static_cast<size_t>(c)]; price && pack)
      price->setText(PriceText(*pack));
    // With chapter 2 reached and pack 0 bought, the list becomes 1, 2. Walking upward keeps it
    // sorted, which the arrows and their searches rely on.
    if (pack && prefs.getInt("buy_pack_chap" + std::to_string(c), 0) == 0 && c <= reached)
      ListIDPackChapterAvailable.push_back(c);
  }
  // This must come first: with an empty list it sets chapter_current to -1, and OnGotoChapter then
  // returns at once and leaves the empty note in place.
  OnGetChapterCurrent();
  OnGotoChapter(chapter_current);
}

void TabPacks::HideChapterBrowser() {
  chapter_current = -1;
  engine::log::info("Het Pack");
  ui::ShowObject(btnLeft, false);
  ui::ShowObject(btnRight, false);
  for (engine::Button* b : btnPackKey) ui::ShowObject(b, false);
  ui::ShowObject(objChapterBody, false);
  ui::ShowObject(objNoChapterPack, true);
}

void TabPacks::OnGetChapterCurrent() {
  if (ListIDPackChapterAvailable.empty()) {
    HideChapterBrowser();
    return;
  }
  // The list is ascending, so browsing starts at the lowest chapter still for sale.
  chapter_current = ListIDPackChapterAvailable.front();
}

void TabPacks::OnGotoChapter(int chapter) {
  if (chapter < 0) return;
  ui::ShowObject(objChapterBody, true);
  ui::ShowObject(objNoChapterPack, false);
  for (int i = 0; i < static_cast<int>(btnPackKey.size()); ++i)
    ui::ShowObject(btnPackKey[static_cast<size_t>(i)], i == chapter);
  const auto& list = ListIDPackChapterAvailable;
  // An arrow shows only when a listed chapter lies beyond the current one on that side. The test
  // uses chapter_current, not the argument, so callers must set it before the call.
  ui::ShowObject(btnLeft, !list.empty() && list.front() < chapter_current);
  ui::ShowObject(btnRight, !list.empty() && chapter_current < list.back());
  BuyPackDialogParams contents;
  contents.OnGetPackKey("TabPacks", chapter);
  // Texts and contents are matched by position, stopping at the shorter list.
  for (int i = 0;
       i < static_cast<int>(txtChapterContent.size()) && i < static_cast<int>(contents.listData.size()); ++i)
    if (engine::Text* t = txtChapterContent[static_cast<size_t>(i)])
      t->setText("x" + ui::GroupedNumber(contents.listData[static_cast<size_t>(i)].value));
}

void TabPacks::OnNextPackChapter() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Searches by value, not by position, so it still works after a purchase has erased the current
  // chapter. From 0 in the list 0, 2, 3 it moves to 2; with nothing later, the chapter stays.
  auto it = std::find_if(ListIDPackChapterAvailable.begin(), ListIDPackChapterAvailable.end(),
                         [this](int c) { return c > chapter_current; });
  if (it != ListIDPackChapterAvailable.end()) chapter_current = *it;
  OnGotoChapter(chapter_current);
}

void TabPacks::OnPrevPackChapter() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The reverse walk finds the nearest lower chapter: from 3 in 0, 2, 3 it stops at 2, where a
  // forward walk would stop at 0.
  auto it = std::find_if(ListIDPackChapterAvailable.rbegin(), ListIDPackChapterAvailable.rend(),
                         [this](int c) { return c < chapter_current; });
  if (it != ListIDPackChapterAvailable.rend()) chapter_current = *it;
  OnGotoChapter(chapter_current);
}

void TabPacks::OnBuyPackKey(int chapter) {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  // Only a chapter on sale: a button's or a caller's number is checked against the list.
  if (std::find(ListIDPackChapterAvailable.begin(), ListIDPackChapterAvailable.end(), chapter) ==
      ListIDPackChapterAvailable.end()) {
    engine::log::error("[TabPacks] chapter " + std::to_string(chapter) + " is not on sale");
    return;
  }
  const PricedProduct* pack = ShopOffers::at(ShopOffers::of(engine()).chapterPacks, chapter);
  if (!pack) return;
  BuyProduct(pack->product, {"TabPacks"},
             [self = engine::Handle<TabPacks>(this), chapter](const ProductGrant& grant) {
               // The tab moves to another chapter before the grant is shown. The grant lies
               // outside the handle check, so it is shown even if the tab is gone.
               if (TabPacks* tab = self.get()) tab->OnChapterBought(chapter);
               ShowProductGrant(grant);
             });
}

void TabPacks::OnChapterBought(int chapter) {
  std::erase(ListIDPackChapterAvailable, chapter);
  // Erasing does not redraw, so the arrows still tell whether the bought chapter had neighbours. A
  // later one is preferred: buying 2 from 1, 2, 4 moves to 4, and buying 4 from 1, 4 falls back to
  // 1. With neither arrow active, nothing is left to browse.
  const bool right = btnRight && btnRight->object().activeSelf();
  const bool left = btnLeft && btnLeft->object().activeSelf();
  if (right)
    OnNextPackChapter();
  else if (left)
    OnPrevPackChapter();
  else
    HideChapterBrowser();
  // The arrows were those of the bought chapter: redraw them for the one shown now.
  if (chapter_current >= 0) OnGotoChapter(chapter_current);
}

// ------------------------------------------------------------------------------ supply pack

void TabPacks::OnShowPackGem() {
  // The level is read from preferences on each call, so calling this after a purchase moves the
  // card on and updates the level that sku_PackGem uses.
  _idPackGemNormal = engine().prefs().getInt(kSupplyKey, 0);
  _paramsPackGem = ShowSupplyCard(engine(), _idPackGemNormal, "TabPacks", txtTitlePackGem, txtCostPackGem,
                                  txtGemValuePackGem, txtCoinValuePackGem);
  OnSetBlock();
}

void TabPacks::OnSetBlock() {
  engine::Preferences& prefs = engine().prefs();
  ui::ShowObject(imgBlockPackRemoveAds, prefs.getInt("OnBuyPackRemoveAds", 0) == 1);
  // Levels 0 to 3 are for sale, so the cover appears from 4 on.
  ui::ShowObject(imgBlockPackGem, prefs.getInt(kSupplyKey, 0) > kTopSupplyLevel);
}

void TabPacks::OnBuyPackGem() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  // The stored level is checked because sku_PackGem clamps, and would still name a product after
  // the last level is sold.
  if (engine().prefs().getInt(kSupplyKey, 0) > kTopSupplyLevel) return;
  BuyProduct(sku_PackGem(), {"TabPacks"}, [self = engine::Handle<TabPacks>(this)](const ProductGrant& grant) {
    ShowProductGrant(grant);
    // The card shows the next level, or the sold-out cover after the fourth.
    if (TabPacks* tab = self.get()) tab->OnShowPackGem();
  });
}

void TabPacks::OnBuyPackRemoveAds() {
  if (engine().prefs().getInt("OnBuyPackRemoveAds", 0) == 1) return;
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::BaseDialog* offer = shell::DialogManager::Show(core::DialogIndex::PopupRemoveAds);
  // The cover is redrawn from the stored flag once the dialog closes, since the flag may change
  // while it is open.
  AfterClose(offer, [self = engine::Handle<TabPacks>(this)] {
    if (TabPacks* tab = self.get()) tab->OnSetBlock();
  });
}

void registerPackTab(engine::Engine& /*engine*/) {
  // OnBuyPackKey is reached through its registered name, as onEnabled wires no listener to
  // btnPackKey.
  engine::registerComponentType<TabPacks>("TabPacks")
      .property("btnPackGem", &TabPacks::btnPackGem)
      .property("txtCostPackGem", &TabPacks::txtCostPackGem)
      .property("txtTitlePackGem", &TabPacks::txtTitlePackGem)
      .property("txtGemValuePackGem", &TabPacks::txtGemValuePackGem)
      .property("txtCoinValuePackGem", &TabPacks::txtCoinValuePackGem)
      .property("imgBlockPackGem", &TabPacks::imgBlockPackGem)
      .property("btnPrePackGem", &TabPacks::btnPrePackGem)
      .property("btnNextPackGem", &TabPacks::btnNextPackGem)
      .property("btnPackKey", &TabPacks::btnPackKey)
      .property("txtCostPackKey", &TabPacks::txtCostPackKey)
      .property("txtTileChappter", &TabPacks::txtTileChappter)
      .property("txtChapterContent", &TabPacks::txtChapterContent)
      .property("objChapterBody", &TabPacks::objChapterBody)
      .property("objNoChapterPack", &TabPacks::objNoChapterPack)
      .property("btnLeft", &TabPacks::btnLeft)
      .property("btnRight", &TabPacks::btnRight)
      .property("btnPackRemoveAds", &TabPacks::btnPackRemoveAds)
      .property("txtCostPackRemoveAds", &TabPacks::txtCostPackRemoveAds)
      .property("imgBlockPackRemoveAds", &TabPacks::imgBlockPackRemoveAds)
      .method("OnBuyPackKey", &TabPacks::OnBuyPackKey)
      .method("OnNextPackChapter", &TabPacks::OnNextPackChapter)
      .method("OnPrevPackChapter", &TabPacks::OnPrevPackChapter);
}

}  // namespace shop
