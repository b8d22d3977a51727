/*
 * Turns a store product id into its content, writes that content down and hands it out.
 * ProductContent only works the content out; OpenProductGrant calls it, sets the purchase's flags
 * and opens one owed-rewards entry. From there GrantProduct credits the entry at once, while
 * BuyProduct passes the grant to its caller, who can let ShowProductGrant settle it dialog by
 * dialog. The entry's id and the order of its pieces tie these stages together, so fighters have
 * to come first in both. Content has to be worked out before anything is written, because it
 * depends on a flag and on fighter ownership that a grant can change.
 */
#include "shop/products/shop_products.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "heroes/unlock/popup_unlock.h"
#include "services/ads/ads_manager.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/ui/dialog_manager.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

using Kind = shell::OwedRewards::Kind;

// A fighter's id is its index in the hero table: with 10 records, 0 to 9 are known and 10 is not.
// While the table is not there, no id is known.
bool knownFighter(int id) {
  const auto& heroes = core::ConfigDataManager::configHeroData;
  return heroes && id >= 0 && static_cast<size_t>(id) < heroes->records.size();
}

// An unknown id also answers false, so a caller that means "still locked" has to ask knownFighter
// as well.
bool fighterOwned(int id) {
  return knownFighter(id) &&
         core::ConfigDataManager::configHeroData->records[static_cast<size_t>(id)].getUnlocked();
}

const char* defaultLocation(ProductKind kind) {
  switch (kind) {
    case ProductKind::GemPack:
      return "TabGems";
    case ProductKind::SupplyPack:
    case ProductKind::ChapterPack:
      return "TabPacks";
    case ProductKind::StarterPack:
      return "PopupStarterPack";
    case ProductKind::ComboPage:
      return "PackCombo";
    case ProductKind::FighterPack:
      return "PopupComboBragoG5";
    case ProductKind::RemoveAds:
    case ProductKind::RemoveAdsGems:
      return "PopupRemoveAds";
    case ProductKind::RemoveVideoAds:
      return "PopupRemoveVideoAd";
    case ProductKind::PremiumPass:
      return "PopupPremiumPass";
    case ProductKind::None:
      break;
  }
  // Reached only by None. The switch has no default label, so a compiler with switch warnings can
  // point out a new kind that lacks a location.
  return "Shop";
}

/// The fighters of an offer that the hero table has, in order.
std::vector<int> fightersOf(const std::vector<int>& ids, const std::string& productId) {
  // An unknown id is dropped and does not stop the purchase. Positions close up behind it: {2, 99,
  // 5} without a fighter 99 gives {2, 5}, and those become pieces 0 and 1 of the entry.
  std::vector<int> out;
  for (int id : ids) {
    if (knownFighter(id))
      out.push_back(id);
    else
      engine::log::error("[ShopProducts] " + productId + ": no fighter " + std::to_string(id) + "; left out");
  }
  return out;
}

/// The pack list of a combo page, after its fighters.
void comboContent(const ComboPageOffer& page, ProductGrant& g) {
  auto& pack = *g.pack;
  // The first match wins, so page 10 ignores its other fields, and a starter page ignores its
  // stones. Only the last branch gives the page's fighters, gems and coins.
  if (page.page == 10) {
    pack.OnGetPack10(g.location);
  } else if (page.starterPack) {
    pack.OnGetStarterPack(g.location);
  } else if (!page.stoneTiers.empty()) {
    std::vector<int> tiers, values;
    // Tier and value are kept or dropped as a pair: tiers {0, -1, 1} with values {10, 20, 30} give
    // {0, 1} and {10, 30}, as long as kStoneTiers is above 1. Entries beyond the shorter list are
    // ignored.
    for (size_t i = 0; i < page.stoneTiers.size() && i < page.stoneValues.size(); ++i)
      if (page.stoneTiers[i] >= 0 && page.stoneTiers[i] < ShopOffers::kStoneTiers) {
        tiers.push_back(page.stoneTiers[i]);
        values.push_back(page.stoneValues[i]);
      }
    pack.OnGetValueScroll(g.location, tiers, values);
  } else {
    g.fighters = fightersOf(page.fighters, g.productId);
    pack.OnGetValue(g.location, page.gem, page.coin);
  }
}

}  // namespace

std::string GemPackFlag(int pack) {
  // The index follows the 2 directly: pack 0 is "packgemx20" and pack 3 is "packgemx23". These are
  // saved keys, so changing the form would lose the flags already stored.
  return "packgemx2" + std::to_string(pack);
}

ProductRef FindProduct(const ShopOffers& offers, const std::string& id) {
  // Without this, an empty id would match any offer whose product is left empty.
  if (id.empty()) return {};
  // The index is the position in the offer's list, so the third supply pack is {SupplyPack, 2}. If
  // an id appears twice, the first match in the order of the tests below wins.
  auto in = [&](const auto& list, ProductKind kind) -> std::optional<ProductRef> {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].product == id) return ProductRef{kind, static_cast<int>(i)};
    return std::nullopt;
  };
  if (auto r = in(offers.gemPacks, ProductKind::GemPack)) return *r;
  if (auto r = in(offers.supplyPacks, ProductKind::SupplyPack)) return *r;
  if (auto r = in(offers.chapterPacks, ProductKind::ChapterPack)) return *r;
  if (auto r = in(offers.comboPages, ProductKind::ComboPage)) return *r;
  if (id == offers.starterPack.product) return {ProductKind::StarterPack, 0};
  if (id == offers.fighterPack.product) return {ProductKind::FighterPack, 0};
  if (id == offers.removeAds.product) return {ProductKind::RemoveAds, 0};
  if (id == offers.removeAdsGems.product) return {ProductKind::RemoveAdsGems, 0};
  if (id == offers.removeVideoAds.product) return {ProductKind::RemoveVideoAds, 0};
  if (id == offers.premiumPass.product) return {ProductKind::PremiumPass, 0};
  return {};
}

std::optional<ProductGrant> ProductContent(engine::Engine& engine, const std::string& productId,
                                           const GrantOptions& options) {
  const ShopOffers& offers = ShopOffers::of(engine);
  const ProductRef ref = FindProduct(offers, productId);
  if (ref.kind == ProductKind::None) {
    engine::log::error("[ShopProducts] the shop does not sell '" + productId + "'");
    return std::nullopt;
  }
  engine::Preferences& prefs = engine.prefs();
  ProductGrant g;
  g.productId = productId;
  g.product = ref;
  g.location = options.location.empty() ? std::string(defaultLocation(ref.kind)) : options.location;
  // Made for every kind and dropped again by those without a pack: a null pack sends the later
  // steps to g.gems instead.
  g.pack = std::make_shared<BuyPackDialogParams>();
  const int i = ref.index;
  switch (ref.kind) {
    case ProductKind::GemPack: {
      const GemPackOffer& pack = offers.gemPacks[static_cast<size_t>(i)];
      // A doubling noted by the caller beats the flag: with false noted and the flag at 1, the
      // plain amount is given. Without a note the flag decides, and it has to be read before
      // OpenProductGrant clears it.
      const bool doubled = options.gemPackDoubled.value_or(prefs.getInt(GemPackFlag(i), 0) == 1);
      g.gems = doubled ? pack.gemsX2 : pack.gems;
      g.pack.reset();
      break;
    }
    case ProductKind::SupplyPack:
      g.pack->OnGetPackGem(g.location, i);
      break;
    case ProductKind::ChapterPack:
      g.pack->OnGetPackKey(g.location, i);
      break;
    case ProductKind::StarterPack:
      g.fighters = fightersOf(offers.starterPack.fighters, productId);
      // Gems, then coins, as in comboContent. The amounts are fixed here, while the fighters come
      // from the offer.
      g.pack->OnGetValue(g.location, 1000, 20000);
      break;
    case ProductKind::ComboPage:
      comboContent(offers.comboPages[static_cast<size_t>(i)], g);
      break;
    case ProductKind::FighterPack: {
      const int fighter = offers.fighterPack.fighter;
      // A fighter the hero table lacks goes the same way as an owned one, to the fragments. The
      // fighter list then stays empty, which is what OpenProductGrant looks at to set this offer's
      // flag.
      if (knownFighter(fighter) && !fighterOwned(fighter)) {
        // Bought while locked: the fighter and gems; the offer keeps coming, in the owned look.
        g.fighters = {fighter};
        g.pack->OnGetValue(g.location, 1000, 0);
      } else {
        g.pack->OnPackBragoG5Fragment(g.location);
      }
      break;
    }
    case ProductKind::RemoveAds:
    case ProductKind::RemoveAdsGems:
      g.pack->OnGetPackRemoveAds(g.location, ref.kind == ProductKind::RemoveAdsGems);
      break;
    case ProductKind::RemoveVideoAds:
      g.gems = 1000;
      g.pack.reset();
      break;
    case ProductKind::PremiumPass:
      // No pack, gems or fighters, so the entry has no pieces; the pass itself is given by
      // OnBuyBattlePass in OpenProductGrant.
      g.pack.reset();
      break;
    case ProductKind::None:
      break;
  }
  return g;
}

std::optional<ProductGrant> OpenProductGrant(engine::Engine& engine, const std::string& productId,
                                             const GrantOptions& options) {
  std::optional<ProductGrant> content = ProductContent(engine, productId, options);
  if (!content) return std::nullopt;
  core::DataManager* data = ui::LoadedData();
  // Tested before the first write, so a refused grant leaves no flag behind.
  if (!data) {
    engine::log::error("[ShopProducts] '" + productId + "' waits for the saved game");
    return std::nullopt;
  }
  ProductGrant& g = *content;
  engine::Preferences& prefs = engine.prefs();
  const int i = g.product.index;
  switch (g.product.kind) {
    // ProductContent has already fixed the amount, so clearing the flag does not take the doubling
    // from this purchase.
    case ProductKind::GemPack:
      // Only this pack's flag: the others keep theirs.
      prefs.setInt(GemPackFlag(i), 0);
      break;
    case ProductKind::SupplyPack:
      // Holds the highest level bought plus one, with 0 for none. Buying level 0 after level 2
      // keeps max(3, 1) = 3.
      prefs.setInt("OnBuyPackGem", std::max(prefs.getInt("OnBuyPackGem", 0), i + 1));
      break;
    case ProductKind::ChapterPack:
      prefs.setInt("buy_pack_chap" + std::to_string(i), 1);
      prefs.setInt("counter.chapter." + std::to_string(i), 0);
      break;
    case ProductKind::StarterPack:
      prefs.setInt("StarterPack", 1);
      break;
    case ProductKind::ComboPage:
      // The key carries the position in comboPages, not the page.page number that comboContent
      // tests.
      prefs.setInt("combo.pack" + std::to_string(i), 1);
      break;
    case ProductKind::FighterPack:
      if (g.fighters.empty()) prefs.setInt("PopupComboBragoG5", 1);
      break;
    case ProductKind::RemoveAds:
    case ProductKind::RemoveAdsGems:
      prefs.setInt(services::AdsManager::kRemoveAdsKey, 1);
      data->LockAds();
      break;
    case ProductKind::RemoveVideoAds:
      prefs.setInt(services::AdsManager::kRemoveVideoAdsKey, 1);
      break;
    case ProductKind::PremiumPass:
      data->OnBuyBattlePass();
      break;
    case ProductKind::None:
      break;
  }

  // Fighters go first, so that step can credit fighter k as piece k. With two fighters and a pack
  // of three pieces, the fighters are 0 and 1, NumberPieces gets 2, and the pack's pieces are 2 to
  // 4.
  std::vector<shell::OwedRewards::Piece> pieces;
  for (int fighter : g.fighters) pieces.push_back({Kind::Fighter, 1, fighter, 0});
  if (g.pack) {
    g.pack->NumberPieces(static_cast<int>(pieces.size()));
    for (const auto& p : g.pack->Pieces()) pieces.push_back(p);
  } else if (g.gems > 0) {
    pieces.push_back({Kind::Gem, g.gems, 0, 0});
  }
  g.owedId = shell::OwedRewards(engine).Open(g.location, std::move(pieces));
  // Copies of the grant share this one pack object, so the id set here reaches the pack dialog
  // through any of them.
  if (g.pack) g.pack->owedId = g.owedId;
  engine::log::info("[ShopProducts] '" + productId + "' granted to " + g.location);
  return content;
}

bool GrantProduct(const std::string& productId) {
  engine::Engine* e = engine::Engine::current();
  if (!e) return false;
  const std::optional<ProductGrant> g = OpenProductGrant(*e, productId);
  if (!g) return false;
  // An id of 0 is still a success: the premium pass has no pieces to credit but has been given by
  // now.
  if (g->owedId != 0) shell::OwedRewards(*e).CreditRest(g->owedId);
  return true;
}

// ------------------------------------------------------------------------------ showing

void AfterClose(shell::BaseDialog* dialog, std::function<void()> next) {
  if (!next) return;
  if (!dialog) {
    next();
    return;
  }
  // The close is still under way when onClose runs: the next step waits for its end.
  auto run = [next = std::move(next)]() mutable {
    shell::DialogManager* manager = shell::DialogManager::Existing();
    if (!manager) {
      next();
      return;
    }
    // There is one hide action, so the one already set is moved into the new one and runs first; a
    // plain assignment would lose it.
    manager->hideAction = [previous = std::move(manager->hideAction), next = std::move(next)] {
      if (previous) previous();
      next();
    };
  };
  // The dialog's own close handler is kept the same way and runs before the hide action is put in
  // place.
  dialog->onClose = [previous = std::move(dialog->onClose), run = std::move(run)]() mutable {
    if (previous) previous();
    run();
  };
}

namespace {

// The progress of one ShowProductGrant call. The close callbacks share it, which keeps it alive
// between dialogs after the caller has returned.
struct Chain {
  ProductGrant grant;
  size_t next = 0;
  std::function<void()> done;
};

void finish(const std::shared_ptr<Chain>& chain) {
  if (auto done = std::move(chain->done)) done();
}

// Each call handles one fighter or the closing dialog, and AfterClose calls it again. With two
// fighters, the first call shows fighter 0, the second fighter 1, and the third finds next at 2
// and goes on to the pack or gems.
void step(const std::shared_ptr<Chain>& chain) {
  engine::Engine* e = engine::Engine::current();
  if (!e) return;
  shell::OwedRewards owed(*e);
  ProductGrant& g = chain->grant;
  if (chain->next < g.fighters.size()) {
    // Advanced before the popup is shown: if none opens, AfterClose calls step again at once, and
    // that call has to find the next fighter.
    const size_t k = chain->next++;
    // Unlocked before the celebration, in its own save: a stop now keeps the fighter.
    owed.Credit(g.owedId, static_cast<int>(k));
    auto params = std::make_shared<heroes::PopupUnlockParams>(g.fighters[k], false);
    shell::BaseDialog* popup = shell::DialogManager::Show(core::DialogIndex::PopupUnlock, params);
    AfterClose(popup, [chain] { step(chain); });
    return;
  }
  shell::BaseDialog* shown = nullptr;
  // A pack with nothing to list opens no pack dialog; its pieces are then credited below.
  if (g.pack && !g.pack->listData.empty()) {
    shown = shell::DialogManager::Show(core::DialogIndex::PopupBuyPacks, g.pack);
  } else if (g.gems > 0) {
    auto params = std::make_shared<shell::GemDialogParams>(g.gems, false, g.location);
    params->owedId = g.owedId;
    shown = shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
  }
  // What no dialog shows goes to the wallet all the same.
  if (!shown && g.owedId != 0) owed.CreditRest(g.owedId);
  if (shown)
    AfterClose(shown, [chain] { finish(chain); });
  else
    finish(chain);
}

}  // namespace

void ShowProductGrant(const ProductGrant& grant, std::function<void()> done) {
  auto chain = std::make_shared<Chain>();
  // Copied, so the caller's grant may go away while the dialogs are still open.
  chain->grant = grant;
  chain->done = std::move(done);
  step(chain);
}

// ------------------------------------------------------------------------------ buying

bool SellsProduct(engine::Engine& engine, const std::string& productId) {
  // The catalogue says what a product gives, and the registry can grant it if the store hands it
  // over later. Until registerShopProducts has run, BuyProduct therefore refuses the shop's
  // products.
  return FindProduct(ShopOffers::of(engine), productId).kind != ProductKind::None &&
         services::ProductRegistry::global().Has(productId);
}

bool BuyProduct(const std::string& productId, GrantOptions options,
                std::function<void(const ProductGrant&)> onGranted, std::function<void()> onFailed) {
  engine::Engine* e = engine::Engine::current();
  auto* iap = services::InAppManager::Instance();
  // A refusal is told only by the return value; onFailed does not run for it.
  if (!e || !iap || !SellsProduct(*e, productId)) {
    engine::log::error("[ShopProducts] '" + productId + "' is not a product of the shop; nothing is bought");
    return false;
  }
  // The answer can come after the seller has gone, so the lambda owns its id, options and
  // callbacks. The true returned below means only that the purchase was handed to the store.
  iap->PurchaseProduct(productId, [productId, options = std::move(options), onGranted = std::move(onGranted),
                                   onFailed = std::move(onFailed)](bool success) {
    if (!success) {
      if (onFailed) onFailed();
      return;
    }
    // Fetched again, since the engine from the start of the purchase may be gone by the time of
    // the answer.
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return;
    // Only the facade's verified answer reaches here, once per purchase.
    std::optional<ProductGrant> grant = OpenProductGrant(*engine, productId, options);
    if (grant && onGranted) onGranted(*grant);
  });
  return true;
}

void registerShopProducts(engine::Engine& engine) {
  // One function serves every id, because GrantProduct looks the product up again. It has no
  // options to go by, so a late purchase gets the default location and the doubling flag as it
  // stands then.
  for (const std::string& id : ShopOffers::of(engine).productIds())
    services::ProductRegistry::global().Register(id, GrantProduct);
}

}  // namespace shop
