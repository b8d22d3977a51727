/*
 * Runs the sale dialogs from opening to the aftermath of a purchase. On opening, each dialog looks
 * up its product in the ShopOffers catalogue and fills its labels from it; its buy handler looks
 * the product up again and hands it to BuyProduct with a callback that shows the grant. The offers
 * differ in when they close: before the grant is shown, after it, or not at all. Callbacks that
 * touch a dialog hold an engine::Handle and test what it gives, since the purchase may outlast the
 * dialog. The combo offer adds paging over the pages not yet bought, which it lists again after a
 * purchase.
 */
#include "shop/offers/sale_offers.h"

#include <algorithm>

#include "core/tables/config_data_manager.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/offer_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shop/offers/offer_contents.h"
#include "shop/offers/shop_offers.h"
#include "shop/products/shop_products.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;
using T = BuyPackDialog::TypeItem;

// Without a product the labels keep whatever text they had.
void showPrices(const OfferPrices& labels, const PricedProduct* product) {
  if (!product) return;
  if (labels.txtSku1) labels.txtSku1->setText(PriceText(*product));
  if (labels.textSku2) labels.textSku2->setText(product->originPrice);
}

/// What the product gives now, in the offer's rows.
void showContents(engine::Engine& e, OfferContents* contents, const std::string& productId) {
  if (!contents) return;
  if (auto g = ProductContent(e, productId)) contents->Show(*g);
}

// The labels sit inside the nested OfferPrices, so a plain member pointer of P cannot name them;
// setters reach through p.prices instead. P must therefore have a field called prices.
template <typename P>
void bindPrices(engine::TypeBuilder<P>& b) {
  b.template propertyFn<engine::Text*>("txtSku1", [](P& p, engine::Text* t) {
     p.prices.txtSku1 = t;
   }).template propertyFn<engine::Text*>("textSku2", [](P& p, engine::Text* t) { p.prices.textSku2 = t; });
}

}  // namespace

// Accepts null, so callers can pass a handle's result straight in. The check against CurrentDialog
// means an offer covered by another dialog stays open, so callers must close it before the grant
// puts something on top, or wait until the grant has finished.
void CloseOffer(shell::BaseDialog* offer) {
  if (!offer || !offer->isShow) return;
  if (shell::DialogManager::CurrentDialog() != offer) return;
  shell::DialogManager::Hide(offer);
}

// ------------------------------------------------------------------------------ starter pack

void PopupStarterPack::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  if (btnBuy) btnBuy->setListener([this] { OnBuy(); });
}

// Prices and contents are read at each walk-in rather than in Setup, so a reopened offer shows the
// catalogue as it is then.
void PopupStarterPack::WalkIn() {
  BaseDialog::WalkIn();
  const ShopOffers& offers = ShopOffers::of(engine());
  idItem = offers.starterPack.fighters;
  showPrices(prices, &offers.starterPack);
  showContents(engine(), contents, offers.starterPack.product);
}

void PopupStarterPack::OnBuy() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  // Fighters one celebration after another, then the gems and coins; the offer stays beneath.
  BuyProduct(ShopOffers::of(engine()).starterPack.product, {"PopupStarterPack"},
             [](const ProductGrant& grant) { ShowProductGrant(grant); });
}

void PopupStarterPack::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ combo offer

bool PopupPackCombo::isStarterPack() const {
  const ComboPageOffer* page = ShopOffers::at(ShopOffers::of(engine()).comboPages, id);
  return page && page->starterPack;
}

// A page is a component inside the combo dialog, not a dialog with its own Setup, so its button is
// wired here.
void PopupPackCombo::onStarted() {
  if (btnBuy) btnBuy->setListener([this] { OnBuy(); });
}

// Undoes both halves of OnHide, the zero scale and the inactive object. A page id the catalogue
// does not know still appears, but its labels and rows are left untouched.
void PopupPackCombo::OnShow() {
  isShow = true;
  object().setActive(true);
  transform().setLocalScale({1, 1, 1});
  const ComboPageOffer* page = ShopOffers::at(ShopOffers::of(engine()).comboPages, id);
  showPrices(prices, page);
  if (page) showContents(engine(), contents, page->product);
  ui::ShowObject(objFake, !isStarterPack());
}

void PopupPackCombo::OnHide() {
  isShow = false;
  transform().setLocalScale({0, 0, 1});
  // Switched off too, so nothing of a hidden page is drawn, measured or tapped.
  object().setActive(false);
}

void PopupPackCombo::OnBuy() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  const ComboPageOffer* page = ShopOffers::at(ShopOffers::of(engine()).comboPages, id);
  if (!page) {
    engine::log::error("[PackCombo] no page " + std::to_string(id));
    return;
  }
  // Copied out so that the callback carries a plain bool and does not depend on the catalogue
  // entry still being at the same address when the store answers.
  const bool starter = page->starterPack;
  BuyProduct(page->product, {"PackCombo"},
             [combo = engine::Handle<PopupCombo>(popupCombo), starter](const ProductGrant& g) {
               // The starter page ends the whole offer, which has to close while it is still the
               // top dialog, hence before the grant. Other pages keep the offer open beneath the
               // grant and update it once the grant is done.
               if (starter) {
                 CloseOffer(combo.get());
                 ShowProductGrant(g);
                 return;
               }
               ShowProductGrant(g, [combo] {
                 if (PopupCombo* offer = combo.get()) offer->AfterPurchase();
               });
             });
}

void PopupCombo::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  auto* combo = dynamic_cast<shell::PopupComboParams*>(params.get());
  // This is a position in the list of unsold pages, not a page id; -1 means that the opener asked
  // for none.
  idPack = combo ? combo->id : -1;
  listIDPack.clear();
  // One listing, however often the offer opens.
  OnPurchased = [self = engine::Handle<PopupCombo>(this)] {
    if (PopupCombo* offer = self.get()) offer->Listing();
  };
  ui::CountShow(engine(), kCounterKey, 30, 1);
  // Tablets get their own arrow positions; elsewhere the template's positions stand.
  if (core::ThisPlatform::IsTablet()) {
    if (rectLect) rectLect->setAnchoredPosition({-436, -22});
    if (rectRight) rectRight->setAnchoredPosition({441, -22});
  }
  if (!Listing()) {
    // Every page is bought. Closing through the framework here would close the dialog
    // beneath, this one not being on the stack yet: it only switches itself off.
    engine::log::info("[PackCombo] every page is bought");
    object().setActive(false);
  }
}

// A page is on sale while its "combo.pack" preference is 0. Say pages 0, 2 and 3 remain and idFlag
// is 1, showing page 2. Once that is bought the list is 0 and 3, and the same position now shows
// page 3. If page 3 goes too, the clamp brings position 1 back to 0. An empty list returns before
// the clamp, whose upper bound would be -1.
bool PopupCombo::Listing() {
  listIDPack.clear();
  engine::Preferences& prefs = engine().prefs();
  for (int i = 0; i < static_cast<int>(popups.size()); ++i)
    if (prefs.getInt("combo.pack" + std::to_string(i), 0) == 0) listIDPack.push_back(i);
  if (listIDPack.empty()) {
    RefreshArrows();
    return false;
  }
  const int last = static_cast<int>(listIDPack.size()) - 1;
  ShowAt(std::clamp(idPack >= 0 ? idPack : idFlag, 0, last));
  return true;
}

// The position must lie within listIDPack, which is indexed unchecked; callers bound it first.
// With 0, 2 and 3 listed, position 1 makes idCurrent 2. The other pages are hidden on each call,
// so no more than one is visible.
void PopupCombo::ShowAt(int position) {
  idFlag = position;
  idCurrent = listIDPack[static_cast<size_t>(idFlag)];
  for (int i = 0; i < static_cast<int>(popups.size()); ++i)
    if (PopupPackCombo* page = popups[static_cast<size_t>(i)]) {
      if (i == idCurrent)
        page->OnShow();
      else
        page->OnHide();
    }
  RefreshArrows();
}

// Arrows follow the position in the list and do not wrap around: the first entry has no previous
// arrow, the last no next one, and a list of one or none has neither.
void PopupCombo::RefreshArrows() {
  const int count = static_cast<int>(listIDPack.size());
  ui::ShowObject(objNext, count > 1 && idFlag < count - 1);
  ui::ShowObject(objPrev, count > 1 && idFlag > 0);
}

void PopupCombo::OnNext() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The bound is checked again here, so a call at the last entry plays the sound but changes
  // nothing.
  if (idFlag + 1 < static_cast<int>(listIDPack.size())) ShowAt(idFlag + 1);
}

void PopupCombo::OnPrev() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (idFlag > 0 && !listIDPack.empty()) ShowAt(idFlag - 1);
}

void PopupCombo::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide();
}

// Runs when the grant has finished, by which time the player may have closed the offer; isShow
// then stops it from listing pages again. The listing must come before the empty test, which reads
// its result.
void PopupCombo::AfterPurchase() {
  if (!isShow) return;
  // The position asked for at opening was used; from now on the offer stays where it is.
  idPack = -1;
  if (OnPurchased) OnPurchased();
  if (listIDPack.empty()) CloseOffer(this);
}

// ------------------------------------------------------------------------------ fighter offer

void PopupComboBragoG5::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  if (btnBuy) btnBuy->setListener([this] { OnBuy(); });
}

// The fighter comes from the catalogue and replaces the default in IDHero. If it is not in the
// hero table, or the table is missing, the offer shows its locked look.
void PopupComboBragoG5::WalkIn() {
  BaseDialog::WalkIn();
  const ShopOffers& offers = ShopOffers::of(engine());
  IDHero = offers.fighterPack.fighter;
  const auto& heroes = core::ConfigDataManager::configHeroData;
  isUnlocked = heroes && IDHero >= 0 && static_cast<size_t>(IDHero) < heroes->records.size() &&
               heroes->records[static_cast<size_t>(IDHero)].getUnlocked();
  ui::ShowObject(objLocked, !isUnlocked);
  ui::ShowObject(objUnlocked, isUnlocked);
  showPrices(prices, &offers.fighterPack);
  showContents(engine(), contents, offers.fighterPack.product);
}

void PopupComboBragoG5::OnBuy() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  BuyProduct(ShopOffers::of(engine()).fighterPack.product, {"PopupComboBragoG5"},
             [self = engine::Handle<PopupComboBragoG5>(this)](const ProductGrant& grant) {
               // Closing waits for the end of the grant, so the offer stays beneath the
               // celebration and is on top again when CloseOffer checks.
               ShowProductGrant(grant, [self] { CloseOffer(self.get()); });
             });
}

void PopupComboBragoG5::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ chapter pack

void PopupPackChap1::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  const ShopOffers& offers = ShopOffers::of(engine());
  // Without chapter parameters the field keeps its value: 0 at first, later the chapter of the
  // previous opening.
  if (auto* p = dynamic_cast<shell::PopupPackChapterParams*>(params.get())) chapter = p->chapter;
  // The floor of 0 keeps the clamp's bounds in order when the catalogue has no chapter packs. With
  // five packs, last is 4, so a request for chapter 7 is logged and becomes 4.
  const int last = std::max(0, static_cast<int>(offers.chapterPacks.size()) - 1);
  if (chapter < 0 || chapter > last) {
    engine::log::error("[PopupPackChap1] no key pack for chapter " + std::to_string(chapter));
    chapter = std::clamp(chapter, 0, last);
  }
  // Counted after the clamp, so a request out of range goes to the counter of the chapter really
  // shown.
  ui::CountShow(engine(), "counter.chapter." + std::to_string(chapter), 3, 1);
  const PricedProduct* pack = ShopOffers::at(offers.chapterPacks, chapter);
  if (pack) {
    if (txtCost) txtCost->setText(PriceText(*pack));
    if (txtCostOriginPackKey) txtCostOriginPackKey->setText(pack->originPrice);
    showContents(engine(), contents, pack->product);
  }
  engine::Localization& l = shell::localizationOf(engine());
  // Chapters count from 0 in code and from 1 on screen: chapter 4 is titled with 5.
  if (txtTitle) txtTitle->setText(l.upper(l.localize("Pack.Chapter", {std::to_string(chapter + 1)})));
  for (int i = 0; i < static_cast<int>(objChapter.size()); ++i)
    ui::ShowObject(objChapter[static_cast<size_t>(i)], i == chapter);
  if (btnBuy) btnBuy->setListener([this] { OnBuy(); });
}

void PopupPackChap1::OnBuy() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  const PricedProduct* pack = ShopOffers::at(ShopOffers::of(engine()).chapterPacks, chapter);
  if (!pack) return;
  BuyProduct(pack->product, {"PopupPackChap1"},
             [self = engine::Handle<PopupPackChap1>(this)](const ProductGrant& g) {
               // The offer closes first, while it is still the top dialog; once the grant has
               // opened its own dialogs, CloseOffer would leave it open.
               CloseOffer(self.get());
               ShowProductGrant(g);
             });
}

void PopupPackChap1::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ supply pack

std::string PopupPackMoney::sku_PackGem() const {
  const PricedProduct* level = ShopOffers::of(engine()).supplyLevel(_idPackGem);
  return level ? level->product : std::string();
}

void PopupPackMoney::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  ui::CountShow(engine(), kCounterKey, 3, 1);
  // A player with no stored value starts at supply level 0, whose card is numbered 1.
  _idPackGem = engine().prefs().getInt("OnBuyPackGem", 0);
  ShowSupplyCard(engine(), _idPackGem, "PopupPackMoney", txtTitlePackGem, txtCostPackGem, txtGemPackGem,
                 txtCoinPackGem, "x");
  if (btnPackGem) btnPackGem->setListener([this] { OnBuyPackRemoveAds(); });
}

void PopupPackMoney::OnBuyPackRemoveAds() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  BuyProduct(sku_PackGem(), {"PopupPackMoney"},
             [self = engine::Handle<PopupPackMoney>(this)](const ProductGrant& g) {
               CloseOffer(self.get());
               ShowProductGrant(g);
             });
}

void PopupPackMoney::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ registration

void registerSaleOffers(engine::Engine& /*engine*/) {
  // The builder is kept in a variable, here and for the combo page and the fighter offer, because
  // bindPrices has to add the two shared labels to it afterwards.
  auto starter = shell::registerDialogType<PopupStarterPack>("PopupStarterPack");
  starter.property("btnBuy", &PopupStarterPack::btnBuy)
      .property("contents", &PopupStarterPack::contents)
      .method("OnBuy", &PopupStarterPack::OnBuy)
      .method("OnBack", &PopupStarterPack::OnBack);
  bindPrices(starter);

  // Registered as a plain component, since a page lives inside PopupCombo and is not opened
  // through the dialog manager.
  auto page = engine::registerComponentType<PopupPackCombo>("PopupPackCombo");
  page.property("id", &PopupPackCombo::id)
      .property("btnBuy", &PopupPackCombo::btnBuy)
      .property("popupCombo", &PopupPackCombo::popupCombo)
      .property("objFake", &PopupPackCombo::objFake)
      .property("contents", &PopupPackCombo::contents)
      .method("OnBuy", &PopupPackCombo::OnBuy);
  bindPrices(page);

  // No listener is attached in code for OnNext, OnPrev and OnBack, so the template reaches them by
  // these names; renaming one here means changing the template too.
  shell::registerDialogType<PopupCombo>("PopupCombo")
      .property("popups", &PopupCombo::popups)
      .property("rectLect", &PopupCombo::rectLect)
      .property("rectRight", &PopupCombo::rectRight)
      .property("objNext", &PopupCombo::objNext)
      .property("objPrev", &PopupCombo::objPrev)
      .method("OnNext", &PopupCombo::OnNext)
      .method("OnPrev", &PopupCombo::OnPrev)
      .method("OnBack", &PopupCombo::OnBack);

  auto fighter = shell::registerDialogType<PopupComboBragoG5>("PopupComboBragoG5");
  fighter.property("objLocked", &PopupComboBragoG5::objLocked)
      .property("objUnlocked", &PopupComboBragoG5::objUnlocked)
      .property("btnBuy", &PopupComboBragoG5::btnBuy)
      .property("contents", &PopupComboBragoG5::contents)
      .method("OnBuy", &PopupComboBragoG5::OnBuy)
      .method("OnBack", &PopupComboBragoG5::OnBack);
  bindPrices(fighter);

  shell::registerDialogType<PopupPackChap1>("PopupPackChap1")
      .property("objChapter", &PopupPackChap1::objChapter)
      .property("btnBuy", &PopupPackChap1::btnBuy)
      .property("txtCost", &PopupPackChap1::txtCost)
      .property("txtCostOriginPackKey", &PopupPackChap1::txtCostOriginPackKey)
      .property("txtTitle", &PopupPackChap1::txtTitle)
      .property("contents", &PopupPackChap1::contents)
      .method("OnBuy", &PopupPackChap1::OnBuy)
      .method("OnBack", &PopupPackChap1::OnBack);

  shell::registerDialogType<PopupPackMoney>("PopupPackMoney")
      .property("btnPackGem", &PopupPackMoney::btnPackGem)
      .property("txtCostPackGem", &PopupPackMoney::txtCostPackGem)
      .property("txtGemPackGem", &PopupPackMoney::txtGemPackGem)
      .property("txtCoinPackGem", &PopupPackMoney::txtCoinPackGem)
      .property("txtTitlePackGem", &PopupPackMoney::txtTitlePackGem)
      .property("contents", &PopupPackMoney::contents)
      .method("OnBuyPackRemoveAds", &PopupPackMoney::OnBuyPackRemoveAds)
      .method("OnBack", &PopupPackMoney::OnBack);
}

}  // namespace shop
