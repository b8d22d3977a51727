/*
 * Gathers the start-up registration of the collection's features into one function, which calls
 * each feature's own register function in turn. A new feature needs its include and its call here,
 * or templates that name its component types will not find them.
 */
#include "heroes/heroes.h"

#include "engine/engine.h"
#include "heroes/card/popup_show_card_hero.h"
#include "heroes/casino/casino_view.h"
#include "heroes/casino/popup_ticket_spin.h"
#include "heroes/convert/merge_split_stone.h"
#include "heroes/convert/popup_convert.h"
#include "heroes/fragment_shop/module_shop.h"
#include "heroes/free_spin/popup_free_spin.h"
#include "heroes/look/collection_looks.h"
#include "heroes/lucky/popup_lucky_card.h"
#include "heroes/preview/hero_ui_manager.h"
#include "heroes/preview/message_shop_view_dialog.h"
#include "heroes/preview/unlock_stats.h"
#include "heroes/rank/rank_dialogs.h"
#include "heroes/reward/popup_show_reward.h"
#include "heroes/shop/shop_item.h"
#include "heroes/shop/shop_view.h"
#include "heroes/talents/popup_talent.h"
#include "heroes/unlock/popup_unlock.h"

namespace heroes {

void installHeroes(engine::Engine& engine) {
  registerCollectionLooks();
  registerHeroPreview();
  registerUnlockStats();
  registerMessageShopViewDialog();
  registerShopItems();
  registerShopView();
  registerRankDialogs();
  registerUnlockPopups();
  Popup::ShowReward::registerRewardCards();
  // Takes the engine, unlike the other calls here, which work without an argument.
  RegisterUnlockProducts(engine);
  registerTalents();
  registerConvert();
  registerStones();
  registerFragmentShop();
  registerCasino();
  registerTicketSpin();
  registerShowCardHero();
  Popup::LuckyCard::registerLuckyCards();
  // Makes the "PopupFreeSpin" type known, so it has to run before a template with that component
  // is built.
  registerFreeSpin();
}

}  // namespace heroes
