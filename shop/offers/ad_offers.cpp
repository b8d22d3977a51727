/*
 * Runs four shop popups that sell ad removal, video removal and a premium pass, or lead on to the
 * gem offers. Prices and products come from ShopOffers, and a purchase goes to BuyProduct with a
 * callback that receives the grant. The popup may be gone by then, so the callbacks hold a Handle
 * and allow for null. The preference kRemoveVideoAdsKey links two popups: at 1 it hides the video
 * offer in PopupRemoveAds and disables buying in PopupRemoveVideoAd.
 */
#include "shop/offers/ad_offers.h"

#include "core/profile/current_user.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view.h"
#include "shell/ui/view_manager.h"
#include "shop/offers/sale_offers.h"
#include "shop/offers/shop_offers.h"
#include "shop/products/shop_products.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {
using shell::AudioManager;
using shell::MenuSoundIndex;

}  // namespace

// ------------------------------------------------------------------------------ remove ads

void PopupRemoveAds::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  ui::CountShow(engine(), kCounterKey, 3, 1);
  const ShopOffers& offers = ShopOffers::of(engine());
  if (txtPack1) txtPack1->setText(PriceText(offers.removeAds));
  if (txtPack2) txtPack2->setText(PriceText(offers.removeAdsGems));
  if (btnPack1) btnPack1->setListener([this] { OnBuyPack1(); });
  if (btnPack2) btnPack2->setListener([this] { OnBuyPack2(); });
  // The button shows unless the preference is 1; a missing preference reads as 0 and shows it.
  if (btnVideoOffer) {
    btnVideoOffer->setListener([this] { OnShowRemoveVideoAd(); });
    btnVideoOffer->object().setActive(engine().prefs().getInt(services::AdsManager::kRemoveVideoAdsKey, 0) !=
                                      1);
  }
}

void PopupRemoveAds::Buy(bool withGems) {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  const ShopOffers& offers = ShopOffers::of(engine());
  BuyProduct((withGems ? offers.removeAdsGems : offers.removeAds).product, {"PopupRemoveAds"},
             [self = engine::Handle<PopupRemoveAds>(this)](const ProductGrant& g) {
               // The popup is closed first, then the grant is shown. Showing it does not use the
               // popup, so it happens even when the handle gives null.
               CloseOffer(self.get());
               ShowProductGrant(g);
             });
}

void PopupRemoveAds::OnBuyPack1() {
  Buy(false);
}
void PopupRemoveAds::OnBuyPack2() {
  Buy(true);
}

void PopupRemoveAds::OnShowRemoveVideoAd() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::BaseDialog* offer = shell::DialogManager::Show(core::DialogIndex::PopupRemoveVideoAd);
  // Setup checked the preference once, and the popup opened here can change it. Checking again
  // after it closes removes the button of a bought offer without reopening this popup.
  AfterClose(offer, [self = engine::Handle<PopupRemoveAds>(this)] {
    PopupRemoveAds* ads = self.get();
    if (ads && ads->btnVideoOffer)
      ads->btnVideoOffer->object().setActive(
          ads->engine().prefs().getInt(services::AdsManager::kRemoveVideoAdsKey, 0) != 1);
  });
}

void PopupRemoveAds::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ remove videos

void PopupRemoveVideoAd::WalkIn() {
  BaseDialog::WalkIn();
  if (txtCost) txtCost->setText(PriceText(ShopOffers::of(engine()).removeVideoAds));
  // OnBuy hides this button and disables btnBuy while the gems fly; the walk-in restores both,
  // except that btnBuy stays off once the preference is 1.
  if (btnClose) btnClose->object().setActive(true);
  if (btnBuy)
    btnBuy->interactable = engine().prefs().getInt(services::AdsManager::kRemoveVideoAdsKey, 0) != 1;
}

// Buys the video removal, whose gems arrive in an owed entry. If the popup is still on show they
// fly to their target and the popup closes afterwards; otherwise CreditRest pays them and it
// closes directly.
void PopupRemoveVideoAd::OnBuy() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  BuyProduct(ShopOffers::of(engine()).removeVideoAds.product, {"PopupRemoveVideoAd"},
             [self = engine::Handle<PopupRemoveVideoAd>(this)](const ProductGrant& g) {
               engine::Engine* e = engine::Engine::current();
               PopupRemoveVideoAd* offer = self.get();
               shell::DialogManager* manager = shell::DialogManager::Existing();
               std::optional<shell::OwedRewards::Piece> gems;
               // Take comes last in the order of checks, so the piece leaves the entry only when a
               // popup and a manager are there to fly it. Until then it remains for CreditRest,
               // and an empty result from Take leads to the same branch.
               if (e && offer && offer->isShow && manager) gems = shell::OwedRewards(*e).Take(g.owedId, 0);
               if (!gems) {
                 // Nobody to watch the gems land: they go to the wallet at once.
                 if (e && g.owedId != 0) shell::OwedRewards(*e).CreditRest(g.owedId);
                 CloseOffer(offer);
                 return;
               }
               // With both buttons out of use during the flight, the popup stays up for the
               // landing and a second purchase cannot start from its button.
               if (offer->btnClose) offer->btnClose->object().setActive(false);
               if (offer->btnBuy) offer->btnBuy->interactable = false;
               const engine::Vec3 from = offer->btnBuy ? offer->btnBuy->object().transform().position()
                                                       : offer->object().transform().position();
               // The gems have left the entry by now, so this call has to deliver them. The final
               // callback goes through the handle again because the popup can disappear during the
               // flight.
               manager->OnClaimDiamond(gems->amount, g.location, from, manager->vtTargetDiamond, nullptr,
                                       [self] { CloseOffer(self.get()); });
             });
}

void PopupRemoveVideoAd::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ super offer

void PopupSuperOffer::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  ui::CountShow(engine(), kCounterKey, 50, 10);
}

// Refreshes the countdown on each update, with dots in its place while there is no user or no sale
// schedule.
void PopupSuperOffer::onUpdate() {
  const auto& user = core::CurrentUser::main();
  if (txtTimer)
    txtTimer->setText(user && user->_X2SuperSaleSchedule ? user->_X2SuperSaleSchedule->GetTimer()
                                                         : std::string("..."));
}

// OnBack calls Hide, which names no dialog, so it has to run before PopupIAP opens; in the reverse
// order the new popup would already be up when Hide runs.
void PopupSuperOffer::OnGo() {
  OnBack();
  shell::DialogManager::Show(core::DialogIndex::PopupIAP,
                             std::make_shared<shell::PopupIapParams>(shell::PopupIapParams::TypePopup::GEMS));
}

void PopupSuperOffer::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ premium pass

void PopupPremiumPass::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  if (txtCost) txtCost->setText(PriceText(ShopOffers::of(engine()).premiumPass));
  if (btnBuy) btnBuy->setListener([this] { OnBuy(); });
}

void PopupPremiumPass::OnBuy() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  // The grant itself is not shown. The current screen learns of the purchase through
  // kBoughtMessage, sent after the popup is closed; without a view manager or a current view the
  // message is skipped.
  BuyProduct(ShopOffers::of(engine()).premiumPass.product, {"PopupPremiumPass"},
             [self = engine::Handle<PopupPremiumPass>(this)](const ProductGrant&) {
               CloseOffer(self.get());
               if (auto* views = shell::ViewManager::Existing())
                 if (shell::View* screen = views->currentView.get())
                   screen->object().sendMessage(kBoughtMessage);
             });
}

void PopupPremiumPass::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ registration

void registerAdOffers(engine::Engine& /*engine*/) {
  // These strings tie template names to members, so changing one means changing the template with
  // it.
  shell::registerDialogType<PopupRemoveAds>("PopupRemoveAds")
      .property("btnPack1", &PopupRemoveAds::btnPack1)
      .property("txtPack1", &PopupRemoveAds::txtPack1)
      .property("btnPack2", &PopupRemoveAds::btnPack2)
      .property("txtPack2", &PopupRemoveAds::txtPack2)
      .property("btnVideoOffer", &PopupRemoveAds::btnVideoOffer)
      .method("OnBuyPack1", &PopupRemoveAds::OnBuyPack1)
      .method("OnBuyPack2", &PopupRemoveAds::OnBuyPack2)
      .method("OnShowRemoveVideoAd", &PopupRemoveAds::OnShowRemoveVideoAd)
      .method("OnBack", &PopupRemoveAds::OnBack);
  shell::registerDialogType<PopupRemoveVideoAd>("PopupRemoveVideoAd")
      .property("btnBuy", &PopupRemoveVideoAd::btnBuy)
      .property("btnClose", &PopupRemoveVideoAd::btnClose)
      .property("txtCost", &PopupRemoveVideoAd::txtCost)
      .method("OnBuy", &PopupRemoveVideoAd::OnBuy)
      .method("OnBack", &PopupRemoveVideoAd::OnBack);
  shell::registerDialogType<PopupSuperOffer>("PopupSuperOffer")
      .property("txtTimer", &PopupSuperOffer::txtTimer)
      .method("OnGo", &PopupSuperOffer::OnGo)
      .method("OnBack", &PopupSuperOffer::OnBack);
  shell::registerDialogType<PopupPremiumPass>("PopupPremiumPass")
      .property("btnBuy", &PopupPremiumPass::btnBuy)
      .property("txtCost", &PopupPremiumPass::txtCost)
      .method("OnBuy", &PopupPremiumPass::OnBuy)
      .method("OnBack", &PopupPremiumPass::OnBack);
}

}  // namespace shop
