/*
 * Turns the contents of a product into the icons and amounts drawn on an offer. Show first builds
 * a list of lines from a grant, then pours it into the row widgets laid out by the template, so
 * the number of lines and the number of rows are independent. ShowSupplyCard takes a shorter path
 * for the supply pack, filling loose text labels from the pack of one level.
 */
#include "shop/offers/offer_contents.h"

#include <algorithm>

#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "shell/localization/localize_mono.h"
#include "shop/offers/shop_offers.h"
#include "shop/products/shop_products.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

using T = BuyPackDialog::TypeItem;

// An id outside the hero table, or a table that is not there, gives an empty name rather than a
// read out of bounds.
std::string fighterName(int id) {
  const auto& heroes = core::ConfigDataManager::configHeroData;
  return heroes && id >= 0 && static_cast<size_t>(id) < heroes->records.size()
             ? heroes->records[static_cast<size_t>(id)].name
             : std::string();
}

/// Tier 0 is "C", tier 6 "SSS".
const char* stoneRank(int tier) {
  static constexpr const char* kRanks[] = {"C", "B", "A", "AA", "S", "SS", "SSS"};
  return tier >= 0 && tier < 7 ? kRanks[tier] : "";
}

}  // namespace

// Lines come in a fixed order: fighters, pack items, then loose gems. With four rows, two fighters
// and three pack items make five lines, so the fifth is dropped and the answer is 4.
int OfferContents::Show(const ProductGrant& grant) {
  struct Row {
    std::string icon, text;
  };
  std::vector<Row> list;
  engine::Localization& l = shell::localizationOf(engine());
  auto icon = [this](T kind) {
    return static_cast<size_t>(kind) < icons.size() ? icons[static_cast<size_t>(kind)] : "";
  };
  for (int fighter : grant.fighters) list.push_back({iconFighter, fighterName(fighter)});
  if (grant.pack)
    for (const auto& d : grant.pack->listData) {
      const T kind = static_cast<T>(d.item);
      if (kind == T::REMOVE_ADS)
        list.push_back({icon(kind), l.localize("Shop.NoAds")});
      else if (kind == T::HERO)
        list.push_back({icon(kind), fighterName(d.id) + " x" + ui::GroupedNumber(d.value)});
      else if (kind == T::STONE)
        list.push_back({icon(kind), l.localize("Shop.SoulStone") + " " + stoneRank(d.id) + " x" +
                                        ui::GroupedNumber(d.value)});
      else
        list.push_back({icon(kind), "x" + ui::GroupedNumber(d.value)});
    }
  // These gems are counted apart from the pack's listData, so a grant holding both gets two gem
  // lines, not a sum.
  if (grant.gems > 0) list.push_back({icon(T::GEM), "x" + ui::GroupedNumber(grant.gems)});
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows past the end of the list are switched off, which clears lines left by an earlier,
    // longer grant.
    const bool used = i < list.size();
    if (rows[i]) rows[i]->setActive(used);
    if (!used) continue;
    if (i < rowIcons.size() && rowIcons[i]) rowIcons[i]->sprite = list[i].icon;
    if (i < rowTexts.size() && rowTexts[i]) rowTexts[i]->setText(list[i].text);
  }
  return static_cast<int>(std::min(list.size(), rows.size()));
}

BuyPackDialogParams ShowSupplyCard(engine::Engine& e, int level, const std::string& location,
                                   engine::Text* title, engine::Text* price, engine::Text* gems,
                                   engine::Text* coins, const std::string& prefix) {
  BuyPackDialogParams pack;
  pack.OnGetPackGem(location, level);
  engine::Localization& l = shell::localizationOf(e);
  // The shown number is the level plus one, held to 1..4: level 0 reads 1, level 6 reads 4.
  if (title)
    title->setText(l.localize("Pack.SupplyPack") + " " + std::to_string(std::clamp(level + 1, 1, 4)));
  if (const PricedProduct* product = ShopOffers::of(e).supplyLevel(level); product && price)
    price->setText(PriceText(*product));
  // Takes the first entry of the kind; without one the text is empty, so the label is blanked
  // instead of keeping its old amount.
  auto amount = [&](T kind) {
    for (const auto& d : pack.listData)
      if (d.item == static_cast<int>(kind)) return prefix + ui::GroupedNumber(d.value);
    return std::string();
  };
  if (gems) gems->setText(amount(T::GEM));
  if (coins) coins->setText(amount(T::COIN));
  return pack;
}

void registerOfferContents(engine::Engine& /*engine*/) {
  engine::registerComponentType<OfferContents>("OfferContents")
      .property("rows", &OfferContents::rows)
      .property("rowIcons", &OfferContents::rowIcons)
      .property("rowTexts", &OfferContents::rowTexts)
      .property("icons", &OfferContents::icons)
      .property("iconFighter", &OfferContents::iconFighter);
}

}  // namespace shop
