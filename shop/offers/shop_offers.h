#pragma once
// The shop's catalogue (assets/shop/ShopOffers.json): every store product the shop sells, with its
// default price text and what it gives beyond the fixed pack contents (buy_pack_dialog.h): the gem
// packs' amounts, the starter pack's fighters, each combo page's fighters, coins, gems or stones,
// and the fighter offer's fighter. The offers show and buy from it, and a product's grant reads
// it by the product id alone (shop_products.h), so what a purchase gives never depends on the
// screen that sold it.
//
//   const shop::ShopOffers& offers = shop::ShopOffers::of(engine);
//   const std::string& id = offers.gemPacks[2].product;
#include <string>
#include <vector>

#include "engine/json.h"

namespace engine {
class Engine;
}

namespace shop {

/// One store product and the price text shown while the store gives none.
struct PricedProduct {
  std::string product;
  std::string price;
  /// The crossed-out reference price some offers show beside it (text only); may be empty.
  std::string originPrice;
};

struct GemPackOffer : PricedProduct {
  int gems = 0;
  int gemsX2 = 0;  ///< while the pack's "packgemx2" flag is set
};

/// A page of the combo offer. Page 10 always gives the tenth page's fixed pack; the starter
/// page the starter contents; a page with stones those; any other its fighters, then its coins
/// and gems.
struct ComboPageOffer : PricedProduct {
  int page = 0;
  std::vector<int> fighters;
  int coin = 0;
  int gem = 0;
  std::vector<int> stoneTiers;
  std::vector<int> stoneValues;
  bool starterPack = false;
};

struct StarterOffer : PricedProduct {
  std::vector<int> fighters;  ///< unlocked one after another
};

struct FighterOffer : PricedProduct {
  int fighter = 14;
};

struct ShopOffers {
  static constexpr const char* kAsset = "shop/ShopOffers";
  static constexpr int kGemPacks = 5;
  static constexpr int kSupplyLevels = 4;
  static constexpr int kChapterPacks = 10;
  static constexpr int kComboPages = 11;
  static constexpr int kStoneTiers = 7;

  std::vector<GemPackOffer> gemPacks;
  std::vector<PricedProduct> supplyPacks;   ///< by supply level 0..3
  std::vector<PricedProduct> chapterPacks;  ///< by chapter 0..9
  PricedProduct removeAds, removeAdsGems, removeVideoAds, premiumPass;
  StarterOffer starterPack;
  FighterOffer fighterPack;
  std::vector<ComboPageOffer> comboPages;  ///< page ids 0..10, in order

  /// Reads the catalogue; false with the reasons when it is unusable (counts, empty or repeated
  /// products, negative amounts, stone tiers outside 0..6, pages out of order, not exactly one
  /// starter page). `fighters` bounds the fighter ids (0: unchecked).
  static bool parse(const engine::Json& json, ShopOffers& out, std::vector<std::string>& errors,
                    int fighters = 0);
  /// The engine's catalogue, read once from kAsset; an unusable one is logged and left empty, so
  /// nothing is sold.
  static const ShopOffers& of(engine::Engine& engine);

  /// The supply level's product, the level clamped to the list (null when it is empty).
  const PricedProduct* supplyLevel(int level) const;
  /// Every product id, in the catalogue's order.
  std::vector<std::string> productIds() const;
  /// The entry of a list, or null outside it.
  template <typename T>
  static const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
  }
};

/// The store's price text for a product, else its default text.
std::string PriceText(const PricedProduct& product);

}  // namespace shop
