#pragma once
// What each store product of the shop gives, decided from its id alone (the catalogue of
// shop/offers/shop_offers.h names the ids), and how it is given:
//   - OpenProductGrant writes the purchase down: the flags it sets ("OnBuyPackGem",
//     "buy_pack_chap" + chapter, "combo.pack" + page, …) and its whole content on the owed-rewards
//     record, unflushed, so the purchase facade's save right after makes all of it durable with
//     its mark of the transaction.
//   - The seller, answered by the facade, then shows it: the fighters' unlock celebrations one
//     after another, then the pack dialog or the item-received dialog (ShowProductGrant), each
//     taking its part off the record as it grants.
//   - A purchase the store hands over later (the game stopped first) goes through the product
//     registry: the same grant, credited at once (GrantProduct).
//
//   shop::BuyProduct(offers.supplyPacks[level].product, {"TabPacks"},
//                    [](const shop::ProductGrant& g) { shop::ShowProductGrant(g); });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shop/offers/shop_offers.h"
#include "shop/packs/buy_pack_dialog.h"

namespace engine {
class Engine;
}

namespace shell {
class BaseDialog;
}

namespace shop {

enum class ProductKind {
  None,
  GemPack,
  SupplyPack,
  ChapterPack,
  StarterPack,
  ComboPage,
  FighterPack,
  RemoveAds,
  RemoveAdsGems,
  RemoveVideoAds,
  PremiumPass
};

/// A product of the catalogue: its kind and its pack, level, chapter or page.
struct ProductRef {
  ProductKind kind = ProductKind::None;
  int index = 0;
};
ProductRef FindProduct(const ShopOffers& offers, const std::string& productId);

/// A purchase written down.
struct ProductGrant {
  std::string productId;
  ProductRef product;
  /// The owed-rewards entry with the whole content; 0 when it has none (the premium pass).
  int owedId = 0;
  /// Unlocked one after another before the pack; piece k of the entry is fighter k.
  std::vector<int> fighters;
  /// What the pack dialog shows after the fighters (its pieces follow theirs); null: no pack.
  std::shared_ptr<BuyPackDialogParams> pack;
  /// The gems of a gem pack or of the video removal (the entry's only piece).
  int gems = 0;
  std::string location;
};

struct GrantOptions {
  GrantOptions() = default;
  GrantOptions(std::string where) : location(std::move(where)) {}  // NOLINT: {"TabPacks"} reads well
  /// The analytics location of the content; empty: the product's usual seller.
  std::string location;
  /// A gem pack's doubling as noted when its purchase started; none: the flag as it is now.
  std::optional<bool> gemPackDoubled;
};

/// "packgemx2" + pack: 1 while gem pack `pack` is doubled.
std::string GemPackFlag(int pack);

/// What the product gives now, without writing anything (the offers show it); none for a product
/// the shop does not sell.
std::optional<ProductGrant> ProductContent(engine::Engine& engine, const std::string& productId,
                                           const GrantOptions& options = {});

/// Writes the grant (see above). None, with a log line, for a product the shop does not sell or
/// while the saved game is not loaded.
std::optional<ProductGrant> OpenProductGrant(engine::Engine& engine, const std::string& productId,
                                             const GrantOptions& options = {});

/// The registry's grant: OpenProductGrant, then everything credited at once.
bool GrantProduct(const std::string& productId);

/// Shows a written grant: each fighter is unlocked (its piece credited) and celebrated in the
/// unlock popup, one after another, then the pack dialog or, for gems, the item-received dialog.
/// `done` runs once the last of them has closed (at once when there was nothing to show).
/// Whatever cannot be shown is credited at once.
void ShowProductGrant(const ProductGrant& grant, std::function<void()> done = {});

/// Whether the shop sells the product: in the catalogue and in the product registry.
bool SellsProduct(engine::Engine& engine, const std::string& productId);

/// Buys a product the shop sells through the purchase facade. On its verified answer the grant is
/// written and handed to `onGranted`; a failed or cancelled purchase runs `onFailed`. False (and
/// nothing bought) for a product the shop does not sell.
bool BuyProduct(const std::string& productId, GrantOptions options,
                std::function<void(const ProductGrant&)> onGranted, std::function<void()> onFailed = {});

/// Runs `next` after `dialog` has closed and the close is complete (its onClose is combined, and
/// the step runs as the framework's hide action); at once when dialog is null.
void AfterClose(shell::BaseDialog* dialog, std::function<void()> next);

/// Registers every product of the catalogue with the product registry.
void registerShopProducts(engine::Engine& engine);

}  // namespace shop
