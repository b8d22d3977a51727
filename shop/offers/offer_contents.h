#pragma once
// What an offer gives, drawn as rows of an icon and a text: the fighters it unlocks (by name),
// then each pack item with its amount. The offers fill it from ProductContent (shop_products.h),
// so what they show is what the product grants.
#include <string>
#include <vector>

#include "engine/object.h"
#include "shop/packs/buy_pack_dialog.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shop {

struct ProductGrant;

/// Template ("OfferContents"): "rows" (row roots), "rowIcons", "rowTexts" (one per row), "icons"
/// (sprites by BuyPackDialog::TypeItem: coin, gem, common key, epic key, no ads, revival, stone,
/// fragments, spin ticket), "iconFighter" (a fighter who joins).
class OfferContents : public engine::Component {
 public:
  std::vector<engine::SceneObject*> rows;
  std::vector<engine::Image*> rowIcons;
  std::vector<engine::Text*> rowTexts;
  std::vector<std::string> icons;
  std::string iconFighter;

  /// One row per fighter and item, the rest hidden; answers the rows used.
  int Show(const ProductGrant& grant);
  std::string typeName() const override { return "OfferContents"; }
};

/// A supply level's card: the title "Pack.SupplyPack" and the level number (1..4), the price, and
/// the gems and coins it gives (after `prefix`). Answers its pack.
BuyPackDialogParams ShowSupplyCard(engine::Engine& engine, int level, const std::string& location,
                                   engine::Text* title, engine::Text* price, engine::Text* gems,
                                   engine::Text* coins, const std::string& prefix = {});

void registerOfferContents(engine::Engine& engine);

}  // namespace shop
