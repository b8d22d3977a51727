// The shop's products: the catalogue that names them, what each one gives (decided from its id
// alone, as the product registry grants a purchase the game stopped before granting), and a
// purchase that survives a kill at either side of its answer, granted exactly once.
#include "shop/products/shop_products.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/tables/config_data_manager.h"
#include "engine/resources.h"
#include "heroes/casino/popup_ticket_spin.h"
#include "heroes/shop/shop_view.h"
#include "services/ads/ads_manager.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shop/iap/tab_packs.h"
#include "shop/packs/buy_pack_dialog.h"
#include "shop/piggy/piggy_bank.h"
#include "tests/shop/shop_fixture.h"

namespace shop {
namespace {

using testing_support::ShopRun;
using testing_support::TestFolder;
using testing_support::Wallet;

// A catalogue that cannot be loaded comes back as an empty document, so nothing dereferences a
// missing result here.
engine::Json shippedCatalogue() {
  engine::Resources resources(test::sourceAssets());
  auto json = resources.loadJson(ShopOffers::kAsset);
  return json ? *json : engine::Json();
}

// Checks both directions: whatever the catalogue sells must be configured with the store and have
// a grant, and whatever is configured must lead to some content. A product added on one side only
// fails here.
TEST(ShopCatalogue, TheShippedCatalogueIsWholeAndEveryProductIsSoldAndRegistered) {
  TestFolder folder;
  ShopRun shop(folder);
  ShopOffers offers;
  std::vector<std::string> errors;
  // The parser is told how many fighters the table really has, so a fighter id in the catalogue is
  // checked against the shipped roster.
  const int fighters = static_cast<int>(core::ConfigDataManager::configHeroData->records.size());
  EXPECT_TRUE(ShopOffers::parse(shippedCatalogue(), offers, errors, fighters))
      << ::testing::PrintToString(errors);

  engine::Resources resources(test::sourceAssets());
  std::vector<std::string> listErrors;
  const auto listed =
      services::InAppManager::parseProductList(*resources.loadJson("services/InAppProducts"), listErrors);
  // The set serves the lookups by id; the list itself is walked again below for the opposite
  // direction.
  const std::set<std::string> configured(listed.begin(), listed.end());
  for (const std::string& id : offers.productIds()) {
    EXPECT_TRUE(configured.count(id)) << id << " is not configured with the store";
    EXPECT_TRUE(services::ProductRegistry::global().Has(id)) << id << " has no grant";
  }
  // Each configured product names one content: a shop product, a piggy-bank rank, a fighter of
  // the table that the collection's fighter shop sells and grants, the casino's spin tickets, or
  // a chapter's premium star track, which the world map's panel grants.
  for (const std::string& id : listed)
    EXPECT_TRUE(FindProduct(offers, id).kind != ProductKind::None || PiggyRankOfProduct(id) >= 0 ||
                heroes::ParseUnlockProduct(id) >= 0 || id == heroes::PopupTicketSpin::kProduct ||
                (id.rfind("auraclash.startrack", 0) == 0 && services::ProductRegistry::global().Has(id)))
        << id << " is sold but gives nothing";
}

// Each case damages one spot of the shipped catalogue and expects both a refusal and a message
// that names that damage. A refusal for some other reason does not pass.
TEST(ShopCatalogue, AnUnusableCatalogueIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::function<void(engine::Json&)> spoil;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a gem pack short", [](engine::Json& j) { j["gemPacks"].erase(4); },
       "gemPacks: 4 entries, expected 5"},
      {"a product sold twice",
       [](engine::Json& j) { j["chapterPacks"][1]["product"] = j["chapterPacks"][0]["product"]; },
       "is sold twice"},
      {"a negative amount", [](engine::Json& j) { j["comboPages"][0]["coin"] = -5; }, "\"coin\" is negative"},
      {"a stone tier out of range", [](engine::Json& j) { j["comboPages"][2]["stoneTiers"][0] = 7; },
       "no stone tier 7"},
      {"no starter page", [](engine::Json& j) { j["comboPages"][5]["starterPack"] = false; },
       "0 starter pages"},
      {"pages out of order", [](engine::Json& j) { j["comboPages"][3]["page"] = 4; }, "out of order"},
      {"an unknown fighter", [](engine::Json& j) { j["starterPack"]["fighters"].push_back(99); },
       "no fighter 99"},
      {"no default price", [](engine::Json& j) { j["premiumPass"].erase("price"); }, "no default price text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded anew for each case, so the damage of one does not carry over to the next.
    engine::Json json = shippedCatalogue();
    c.spoil(json);
    ShopOffers offers;
    std::vector<std::string> errors;
    // With 15 fighters the valid ids are 0 to 14, which makes the added 99 unknown.
    EXPECT_FALSE(ShopOffers::parse(json, offers, errors, 15));
    // One fault may bring several messages, so they are joined and the expected text may stand in
    // any of them.
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.reason), std::string::npos) << all;
  }
}

// What each product gives, granted from its id alone (the registry's path: everything at once).
TEST(ShopProducts, EachProductGivesItsContentAndSetsItsFlags) {
  struct Case {
    const char* product;
    // Sets the state that the content depends on, such as a flag or an unlocked fighter. Null
    // means a fresh game.
    std::function<void(ShopRun&)> before;
    // Trailing fields left out are 0, so {0, 1200} means no coins and 1200 gems, and an empty list
    // means the wallet does not change.
    Wallet gives;
    // Product names count from 1 while the keys count from 0: chapter1 sets buy_pack_chap0 and
    // combo page11 sets combo.pack10.
    std::vector<std::pair<std::string, int>> prefs = {};  // after
    std::vector<int> unlocked = {};                       // fighters unlocked
    std::vector<std::pair<int, int>> fragments = {};      // fighter, fragments added
    std::vector<std::pair<int, int>> stones = {};         // tier, stones added
  };
  // Only the pointer to the key is captured, which holds because the keys passed in are string
  // literals and live as long as the program.
  auto flag = [](const char* key, int v) { return [key, v](ShopRun& s) { s.prefs().setInt(key, v); }; };
  // Where a product appears twice, its content depends on saved state. The third gem tier gives
  // 1200, or 2400 while its flag is 1, and the flag then drops to 0. The fighter pack unlocks
  // fighter 14 and adds 1000 gems; if he is already unlocked it gives 50000 coins and 10 fragments
  // instead. The supply counter rises to the level bought but does not fall: level 4 bought at 7
  // leaves 7.
  const std::vector<Case> cases = {
      {"auraclash.gems.tier3",
       flag("packgemx2"
            "2",
            0),
       {0, 1200},
       {{"packgemx22", 0}}},
      {"auraclash.gems.tier3",
       flag("packgemx2"
            "2",
            1),
       {0, 2400},
       {{"packgemx22", 0}, {"packgemx24", 1}}},
      {"auraclash.supply.level1", nullptr, {40000, 1350}, {{"OnBuyPackGem", 1}}},
      {"auraclash.supply.level2", flag("OnBuyPackGem", 1), {90000, 3000}, {{"OnBuyPackGem", 2}}},
      {"auraclash.supply.level3", flag("OnBuyPackGem", 2), {195000, 6500}, {{"OnBuyPackGem", 3}}},
      {"auraclash.supply.level4", flag("OnBuyPackGem", 3), {525000, 17500}, {{"OnBuyPackGem", 4}}},
      {"auraclash.supply.level4", flag("OnBuyPackGem", 7), {525000, 17500}, {{"OnBuyPackGem", 7}}},
      {"auraclash.chapterkeys.chapter1", nullptr, {10000, 500, 0, 0, 2, 5}, {{"buy_pack_chap0", 1}}},
      {"auraclash.chapterkeys.chapter2", nullptr, {20000, 1000, 0, 0, 5, 10}, {{"buy_pack_chap1", 1}}},
      {"auraclash.chapterkeys.chapter3", nullptr, {30000, 1500, 0, 0, 5, 10}, {{"buy_pack_chap2", 1}}},
      {"auraclash.chapterkeys.chapter4", nullptr, {100000, 5000, 0, 0, 20, 10}, {{"buy_pack_chap3", 1}}},
      {"auraclash.chapterkeys.chapter5", nullptr, {400000, 20000, 0, 0, 50, 50}, {{"buy_pack_chap4", 1}}},
      {"auraclash.chapterkeys.chapter10", nullptr, {400000, 20000, 0, 0, 50, 50}, {{"buy_pack_chap9", 1}}},
      {"auraclash.starterpack", nullptr, {20000, 1000}, {{"StarterPack", 1}}, {2, 7}},
      {"auraclash.combo.page1", nullptr, {20000, 300}, {{"combo.pack0", 1}}, {3}},
      {"auraclash.combo.page3", nullptr, {}, {{"combo.pack2", 1}}, {}, {}, {{0, 30}, {1, 20}, {2, 10}}},
      {"auraclash.combo.page4", nullptr, {0, 800}, {{"combo.pack3", 1}}, {6}},
      {"auraclash.combo.page6",
       nullptr,
       {30000, 500, 0, 1},
       {{"combo.pack5", 1}},
       {},
       {{0, 10}, {5, 10}, {10, 10}}},
      {"auraclash.combo.page11", nullptr, {0, 8000, 10}, {{"combo.pack10", 1}}, {}, {}, {{5, 100}}},
      {"auraclash.fighterpack", nullptr, {0, 1000}, {{"PopupComboBragoG5", 0}}, {14}},
      {"auraclash.fighterpack",
       [](ShopRun&) { core::ConfigDataManager::configHeroData->records[14].setUnlocked(); },
       {50000, 0},
       {{"PopupComboBragoG5", 1}},
       {},
       {{14, 10}}},
      {"auraclash.removeads", nullptr, {}, {{"OnBuyPackRemoveAds", 1}}},
      {"auraclash.removeads.gems", nullptr, {0, 1000}, {{"OnBuyPackRemoveAds", 1}}},
      {"auraclash.removevideoads", nullptr, {0, 1000}, {{"PopupRemoveVideoAd", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // A new folder and run per case, so flags and unlocks from one product cannot change what the
    // next one gives.
    TestFolder folder;
    ShopRun shop(folder);
    if (c.before) c.before(shop);
    // Sets another tier's double flag. The second gem case expects it still at 1, which shows that
    // a purchase uses up its own tier's flag alone.
    shop.prefs().setInt("packgemx24", 1);
    // Read after the preparation, so whatever that step changed is not counted as part of the
    // product.
    const Wallet before = Wallet::of(shop.data());
    // Filled in the order of the case's own lists, since the checks below match the readings by
    // index.
    std::vector<int> fragments, stones;
    for (const auto& [id, n] : c.fragments) fragments.push_back(shop.data().GetFragment(id));
    for (const auto& [tier, n] : c.stones) stones.push_back(shop.data().GetStone(tier));

    ASSERT_TRUE(GrantProduct(c.product));
    // No frame runs between the grant and this check, so amounts that only arrived with flying
    // pieces would be missing.
    EXPECT_EQ(Wallet::of(shop.data()) - before, c.gives);
    for (const auto& [key, value] : c.prefs) EXPECT_EQ(shop.pref(key), value) << key;
    for (int f : c.unlocked)
      EXPECT_TRUE(core::ConfigDataManager::configHeroData->records[static_cast<size_t>(f)].getUnlocked())
          << "fighter " << f;
    for (size_t i = 0; i < c.fragments.size(); ++i)
      EXPECT_EQ(shop.data().GetFragment(c.fragments[i].first) - fragments[i], c.fragments[i].second);
    for (size_t i = 0; i < c.stones.size(); ++i)
      EXPECT_EQ(shop.data().GetStone(c.stones[i].first) - stones[i], c.stones[i].second);
    EXPECT_TRUE(shop.owed().empty()) << "everything credited";
  }
}

TEST(ShopProducts, ThePremiumPassIsMarkedBoughtAndWhatTheShopDoesNotSellIsRefused) {
  TestFolder folder;
  ShopRun shop(folder);
  ASSERT_TRUE(GrantProduct("auraclash.premiumpass"));
  EXPECT_TRUE(shop.data().IsBuyBattlePass());

  // Has to exist before the refused calls, or their messages would not be captured for the check
  // at the end.
  engine::LogCapture logs;
  // The jar is a registered product, but its grant belongs to the piggy bank, so the shop's own
  // lookup must still turn it down.
  EXPECT_FALSE(OpenProductGrant(shop.run.engine, "auraclash.piggybank.rank1")) << "not one of the shop's";
  EXPECT_FALSE(OpenProductGrant(shop.run.engine, "auraclash.unknown"));
  EXPECT_FALSE(BuyProduct("auraclash.unknown", {}, [](const ProductGrant&) {}));
  // Leaves time for a purchase started by mistake to show up as pending.
  shop.run.run(1);
  EXPECT_TRUE(shop.run.store->pendingPurchases().empty()) << "nothing was bought";
  EXPECT_TRUE(logs.contains("is not a product of the shop"));
}

// The two moments a kill can take a purchase: before the store's answer reaches the game (the
// purchase waits with the store, the registry grants it at the next start) and after it, before
// the pack dialog's grant (the owed-rewards record holds it, the next start credits it). The
// first run is a child process killed on the spot, over a real preferences file.
TEST(ShopProducts, ASupplyPackKilledBeforeItsGrantIsGrantedOnceAtTheNextStart) {
  struct Case {
    const char* what;
    bool answered;  // the store's answer reached the game before the kill
  };
  for (const Case c : {Case{"before the answer", false}, Case{"before the pack dialog's grant", true}}) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    testing_support::ShopRunOptions options;
    // The state has to pass from one process to another. Preferences held in memory would vanish
    // with the child.
    options.prefsFile = folder.file("prefs.db");
    Wallet start;
    {
      // Creates the saved game and reads the starting wallet. The inner scope ends this run before
      // the fork, so the child does not inherit a live one.
      ShopRun first(folder, options);
      start = Wallet::of(first.data());
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // An assertion that failed in the child would be recorded only in the child's copy of the test
    // state, so it reports through its exit code: 2 for no packs tab, 3 for stopping at the wrong
    // moment, 4 for a reward already paid.
    if (child == 0) {
      ShopRun first(folder, options);
      auto* shop = first.openShop(shell::PopupIapParams::TypePopup::PACKS);
      auto* packs = shop ? shop->panels[0]->getComponent<TabPacks>() : nullptr;
      if (!packs) _exit(2);
      // Taking the focus away holds the answer back, so the purchase stays with the store.
      if (!c.answered) first.run.engine.setFocus(false);  // the store's screen is in front
      first.answer(testing_support::kBought);
      packs->OnBuyPackGem();
      // In the answered case the run ends between two events: 0.4 s lets the answer arrive and
      // open the pack dialog, and half the grant delay on top stays short of the grant. With a
      // delay of half a second that makes 0.4 + 0.25 = 0.65 s.
      first.run.run(c.answered ? 0.4 + BuyPackDialog::kGrantDelaySeconds / 2 : 1);
      // The pack dialog on top is the sign that the answer reached the game. The null check comes
      // first because there may be no current dialog.
      const bool packShown =
          shell::DialogManager::CurrentDialog() &&
          shell::DialogManager::CurrentDialog()->dialogID == core::DialogIndex::PopupBuyPacks;
      if (c.answered != packShown) _exit(3);
      // The kill must come before any payment, or the second run's total could not show which run
      // granted the pack.
      if (Wallet::of(first.data()) - start != Wallet{}) _exit(4);
      // Unlike a return or exit(), _exit runs no destructors and no exit handlers, so what the
      // next start finds is what had been written by then.
      _exit(0);  // killed: no walk-out, no save
    }
    int status = 0;
    // Waits for the child to end before the second run opens the same preferences file.
    waitpid(child, &status, 0);
    // False if a signal ended the child, in which case the exit code below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the first run did not stop where it should";

    ShopRun second(folder, options);
    second.run.sceneLoaded();
    second.run.run(0.5);
    // Measured from the wallet before the child ran. Both cases must end with the same first
    // supply pack, although one is paid through the registry and the other from the owed rewards.
    EXPECT_EQ(Wallet::of(second.data()) - start, (Wallet{40000, 1350}));
    // One step up from a fresh game: a pack counted both at the answer and at the later credit
    // would not read 1 if the counter moved twice.
    EXPECT_EQ(second.pref("OnBuyPackGem"), 1);
    EXPECT_TRUE(second.run.store->pendingPurchases().empty());
    EXPECT_TRUE(second.owed().empty());
    // Sets off the start-up grants again; with the purchase settled and the record empty, the
    // wallet must stay as it is.
    second.run.sceneLoaded();
    EXPECT_EQ(Wallet::of(second.data()) - start, (Wallet{40000, 1350})) << "once";
  }
}

}  // namespace
}  // namespace shop
