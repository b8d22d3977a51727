/*
 * Turns the shop's JSON catalogue into typed offers and answers lookups on them. `of` looks for a
 * catalogue already stored on the engine, and otherwise loads the asset and hands it to `parse`,
 * which sends every section through one `Reader` so that product ids are compared across the whole
 * catalogue. Problems are collected instead of stopping at the first, so one run reports as many
 * as it can. A single problem makes `of` discard all offers, and the lookups then work on empty
 * lists and empty product ids.
 */
#include "shop/offers/shop_offers.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "services/purchases/in_app_manager.h"

namespace shop {

namespace {

// Holds what one parse shares between sections: the caller's error list, the fighter bound and the
// product ids met so far. Use a new one per parse, or ids left in `seen` would be reported as sold
// twice.
struct Reader {
  std::vector<std::string>& errors;
  int fighters = 0;
  std::set<std::string> seen;

  void fail(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

  // A missing key is a plain 0 without an error, so offers may omit amounts they don't give. A
  // negative one is reported and replaced by 0.
  int amount(const engine::Json& j, const char* key, const std::string& where) {
    int v = 0;
    if (j.contains(key) && !engine::readField(j, key, v))
      fail(where, std::string("\"") + key + "\" is not a number");
    if (v < 0) {
      fail(where, std::string("\"") + key + "\" is negative");
      v = 0;
    }
    return v;
  }
  // A missing key gives an empty list without an error; only a value of the wrong type is
  // reported. The numbers themselves are checked by the callers.
  std::vector<int> list(const engine::Json& j, const char* key, const std::string& where) {
    std::vector<int> v;
    if (j.contains(key) && !engine::readField(j, key, v))
      fail(where, std::string("\"") + key + "\" is not a list of numbers");
    return v;
  }
  // With `fighters` at 15, ids 0 to 14 pass and 15 is reported. With 0 the upper bound is off, but
  // a negative id still fails.
  void fighter(int id, const std::string& where) {
    if (id < 0 || (fighters > 0 && id >= fighters)) fail(where, "no fighter " + std::to_string(id));
  }
  // Returns false only when there is no object to read. Bad texts are reported but still return
  // true, so the caller goes on to check the offer's other fields.
  bool priced(const engine::Json& j, PricedProduct& out, const std::string& where) {
    if (!j.is_object()) {
      fail(where, "missing");
      return false;
    }
    engine::readField(j, "product", out.product);
    engine::readField(j, "price", out.price);
    engine::readField(j, "originPrice", out.originPrice);
    // An empty id is reported on its own and never enters `seen`; otherwise a second empty one
    // would also count as sold twice.
    if (out.product.empty())
      fail(where, "no product id");
    else if (!seen.insert(out.product).second)
      fail(where, "product \"" + out.product + "\" is sold twice");
    if (out.price.empty()) fail(where, "no default price text");
    return true;
  }
  // `T` must derive from `PricedProduct`, because `priced` fills that part of the entry before
  // `read` adds the rest.
  template <typename T, typename F>
  std::vector<T> entries(const engine::Json& json, const char* key, size_t count, F read) {
    std::vector<T> out;
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
      fail(key, "not a list");
      return out;
    }
    // A wrong count is an error but doesn't end the reading, so faults inside the entries are
    // reported too.
    if (it->size() != count)
      fail(key, std::to_string(it->size()) + " entries, expected " + std::to_string(count));
    for (size_t i = 0; i < it->size(); ++i) {
      T entry;
      const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      if (priced((*it)[i], entry, where)) read((*it)[i], entry, where, static_cast<int>(i));
      // An entry that isn't an object is still added, with its defaults, so each position in the
      // result matches its position in the JSON.
      out.push_back(std::move(entry));
    }
    return out;
  }
};

}  // namespace

bool ShopOffers::parse(const engine::Json& json, ShopOffers& out, std::vector<std::string>& errors,
                       int fighters) {
  out = ShopOffers{};
  // `errors` may already hold messages from the caller, so success means that none were added
  // after this point.
  const size_t before = errors.size();
  if (!json.is_object()) {
    errors.push_back("the catalogue is not an object");
    return false;
  }
  Reader r{errors, fighters, {}};
  auto plain = [](const engine::Json&, PricedProduct&, const std::string&, int) {};
  out.gemPacks =
      r.entries<GemPackOffer>(json, "gemPacks", kGemPacks,
                              [&](const engine::Json& j, GemPackOffer& g, const std::string& where, int) {
                                g.gems = r.amount(j, "gems", where);
                                g.gemsX2 = r.amount(j, "gemsX2", where);
                              });
  out.supplyPacks = r.entries<PricedProduct>(json, "supplyPacks", kSupplyLevels, plain);
  out.chapterPacks = r.entries<PricedProduct>(json, "chapterPacks", kChapterPacks, plain);
  // These four have no fields beyond the price ones. A missing key becomes a null value, which
  // `priced` reports as missing, so none of them is optional.
  for (auto [key, field] : {std::pair{"removeAds", &ShopOffers::removeAds},
                            std::pair{"removeAdsGems", &ShopOffers::removeAdsGems},
                            std::pair{"removeVideoAds", &ShopOffers::removeVideoAds},
                            std::pair{"premiumPass", &ShopOffers::premiumPass}})
    r.priced(json.value(key, engine::Json()), out.*field, key);
  const engine::Json starter = json.value("starterPack", engine::Json());
  if (r.priced(starter, out.starterPack, "starterPack")) {
    out.starterPack.fighters = r.list(starter, "fighters", "starterPack");
    for (int f : out.starterPack.fighters) r.fighter(f, "starterPack");
  }
  const engine::Json fighter = json.value("fighterPack", engine::Json());
  if (r.priced(fighter, out.fighterPack, "fighterPack")) {
    // Used when the entry names no fighter. It goes through the same check below, so a table of 14
    // fighters (ids 0 to 13) rejects it.
    out.fighterPack.fighter = 14;
    engine::readField(fighter, "fighter", out.fighterPack.fighter);
    r.fighter(out.fighterPack.fighter, "fighterPack");
  }
  int starterPages = 0;
  out.comboPages = r.entries<ComboPageOffer>(
      json, "comboPages", kComboPages,
      [&](const engine::Json& j, ComboPageOffer& p, const std::string& where, int index) {
        // The field's own default is 0, which would let a first entry without a page number pass
        // as page 0. Starting from -1 makes a missing number fail at every index.
        p.page = -1;
        engine::readField(j, "page", p.page);
        if (p.page != index) r.fail(where, "page " + std::to_string(p.page) + " out of order");
        p.fighters = r.list(j, "fighters", where);
        for (int f : p.fighters) r.fighter(f, where);
        p.coin = r.amount(j, "coin", where);
        p.gem = r.amount(j, "gem", where);
        p.stoneTiers = r.list(j, "stoneTiers", where);
        p.stoneValues = r.list(j, "stoneValues", where);
        // Tier i belongs to amount i, so lists of different length can't be paired.
        if (p.stoneTiers.size() != p.stoneValues.size())
          r.fail(where, "stone tiers and amounts differ in length");
        for (int t : p.stoneTiers)
          if (t < 0 || t >= kStoneTiers) r.fail(where, "no stone tier " + std::to_string(t));
        for (int v : p.stoneValues)
          if (v < 0) r.fail(where, "a negative stone amount");
        engine::readField(j, "starterPack", p.starterPack);
        starterPages += p.starterPack ? 1 : 0;
      });
  // Counted over all pages, so this can only be checked after the list is read; both 0 and 2 are
  // errors.
  if (starterPages != 1)
    errors.push_back("comboPages: " + std::to_string(starterPages) + " starter pages, expected 1");
  return errors.size() == before;
}

const ShopOffers& ShopOffers::of(engine::Engine& engine) {
  struct Loaded {
    ShopOffers offers;
  };
  if (auto* loaded = engine.service<Loaded>()) return loaded->offers;
  // Stored before loading, so a failed load is remembered too: later calls return the same empty
  // offers without reading or logging again.
  auto& loaded = engine.setService(std::make_shared<Loaded>());
  auto json = engine.resources().loadJson(kAsset);
  if (!json) {
    engine::log::error(std::string("[ShopOffers] no catalogue at ") + kAsset + "; the shop sells nothing");
    return loaded.offers;
  }
  // The bound is taken at the first call only. If the hero table isn't there yet, the upper limit
  // on fighter ids goes unchecked for this catalogue.
  const auto& heroes = core::ConfigDataManager::configHeroData;
  std::vector<std::string> errors;
  if (!parse(*json, loaded.offers, errors, heroes ? static_cast<int>(heroes->records.size()) : 0)) {
    for (const auto& e : errors) engine::log::error(std::string("[ShopOffers] ") + kAsset + ": " + e);
    // `parse` leaves whatever it managed to read in its output, so the offers are emptied here to
    // keep a half-valid catalogue from being sold.
    loaded.offers = ShopOffers{};
  }
  return loaded.offers;
}

const PricedProduct* ShopOffers::supplyLevel(int level) const {
  // Must come before the clamp, whose upper limit would be -1 for an empty list. With four packs,
  // level 7 gives entry 3 and level -2 gives entry 0.
  if (supplyPacks.empty()) return nullptr;
  return &supplyPacks[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(supplyPacks.size()) - 1))];
}

std::vector<std::string> ShopOffers::productIds() const {
  std::vector<std::string> ids;
  // Single offers exist even in an empty catalogue, with empty ids; skipping those makes the
  // result empty as well.
  auto add = [&](const PricedProduct& p) {
    if (!p.product.empty()) ids.push_back(p.product);
  };
  for (const auto& p : gemPacks) add(p);
  for (const auto& p : supplyPacks) add(p);
  for (const auto& p : chapterPacks) add(p);
  for (const auto* p : {&removeAds, &removeAdsGems, &removeVideoAds, &premiumPass}) add(*p);
  add(starterPack);
  add(fighterPack);
  for (const auto& p : comboPages) add(p);
  return ids;
}

// Without a purchase manager the catalogue's own text is returned; otherwise that text is passed
// along with the product id.
std::string PriceText(const PricedProduct& product) {
  auto* iap = services::InAppManager::Instance();
  return iap ? iap->GetPrice(product.product, product.price) : product.price;
}

}  // namespace shop
