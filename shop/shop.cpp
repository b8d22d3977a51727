/*
 * Passes one engine through the register function of each shop area in turn, keeping no state of
 * its own.
 */
#include "shop/shop.h"

#include "shop/battlepass/battle_pass_view.h"
#include "shop/gifts/gifts_register.h"
#include "shop/iap/popup_iap.h"
#include "shop/iap/tab_chest.h"
#include "shop/iap/tab_currency.h"
#include "shop/iap/tab_packs.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "shop/look/shop_look.h"
#include "shop/offers/ad_offers.h"
#include "shop/offers/offer_contents.h"
#include "shop/offers/sale_offers.h"
#include "shop/packs/buy_pack_dialog.h"
#include "shop/piggy/piggy_bank.h"
#include "shop/products/shop_products.h"
#include "shop/quests/quests_dialog.h"

namespace shop {

// A new area needs its own call here, or its component types stay unknown when templates name
// them. Quests, gifts and the battle pass sit in nested namespaces, hence their qualified calls.
void installShop(engine::Engine& engine) {
  registerItemReceived(engine);
  registerPiggyBank(engine);
  registerShopLook(engine);
  registerBuyPackDialog(engine);
  registerOfferContents(engine);
  registerPopupIAP(engine);
  registerChestTabs(engine);
  registerCurrencyTabs(engine);
  registerPackTab(engine);
  registerSaleOffers(engine);
  registerAdOffers(engine);
  registerShopProducts(engine);
  quests::registerQuests(engine);
  gifts::registerGifts(engine);
  battlepass::registerBattlePass(engine);
}

}  // namespace shop
