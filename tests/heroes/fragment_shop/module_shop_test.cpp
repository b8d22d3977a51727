// The daily fragment shop's panel built alone from its template (the shop dialog hosts it): how
// each tile is paid, each offer taken once, the early redraw, the dot that follows offer 0, and a
// stored set that does not fit the hero table drawn anew.
#include "heroes/fragment_shop/module_shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/field_json.h"
#include "engine/templates/templates.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

using testing_support::CampaignRun;

// Builds the fragment shop's panel on a fixed set of six offers and claims, buys and redraws
// through its tiles. An offer's position links everything: tile i shows entry i of the saved list,
// and taking it marks that entry's isBuy. The tests compare that list with the wallet and with
// what the tiles show. The last test needs no panel: it starts runs on prepared saves and looks at
// the list they load.
class FragmentShopTest : public ::testing::Test {
 protected:
  CampaignRun run;
  ModuleShop* panel = nullptr;
  core::DataManager& data() { return *run.data; }

  void SetUp() override {
    // Fighters 0, 2, 4, 10, 1 and 3: ranks e, D, C, A, e, D.
    data().FragmentDataShop().listFragment = {{0, false},  {2, false}, {4, false},
                                              {10, false}, {1, false}, {3, false}};
    // The fixed set is stored before the panel is built, so that the tiles show these fighters and
    // not a drawn set.
    data().SaveFragmentData();
    engine::SceneObject* o =
        engine::Templates::of(run.engine)
            .instantiate(ModuleShop::kTemplate, shell::DialogManager::Existing()
                                                    ? &shell::DialogManager::Existing()->object()
                                                    : nullptr);
    ASSERT_NE(o, nullptr);
    panel = o->getComponent<ModuleShop>();
    ASSERT_NE(panel, nullptr);
    // The panel gets a moment to run before its tiles are counted; tile() indexes this list
    // without a check of its own.
    run.run(0.1);
    ASSERT_EQ(panel->shopItems.size(), 6u);
  }
  iconShop& tile(int i) { return *panel->shopItems[static_cast<size_t>(i)].get(); }
  void gems(int n) { data().AddDiamond(n - data().diamond(), "cheat"); }
  void closeDialogs() {
    while (shell::DialogManager::CurrentDialog() && shell::DialogManager::CurrentDialog()->isShow) {
      shell::DialogManager::Hide();
      run.run(0.1);
    }
  }
};

TEST_F(FragmentShopTest, FourTilesForAVideoTwoForTheFightersRankInGemsEachTakenOnce) {
  testing_support::videosAlwaysPay(run);
  struct Case {
    int tile, fighter, payment, gemPrice;
    std::string price;
  };
  // The position decides how a tile is paid, and the fighter's rank only sets the gem price.
  // Fighters 2 and 3 are both rank D, yet tile 1 costs 25 gems and tile 5 a video. Rank C on tile
  // 2 costs 50.
  const Case cases[] = {{0, 0, iconShop::kVideo, 0, "Free"}, {1, 2, iconShop::kGems, 25, "25"},
                        {2, 4, iconShop::kGems, 50, "50"},   {3, 10, iconShop::kVideo, 0, "Free"},
                        {4, 1, iconShop::kVideo, 0, "Free"}, {5, 3, iconShop::kVideo, 0, "Free"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tile " + std::to_string(c.tile));
    iconShop& t = tile(c.tile);
    EXPECT_EQ(t.setcell, c.payment);
    EXPECT_EQ(t.txtPrice->text(), c.price);
    // Exactly the price, which is 0 for video tiles, so the wallet must be empty after either kind
    // of claim.
    gems(c.gemPrice);
    const int before = data().GetFragment(c.fighter);
    t.OnClaim();
    auto* reward = run.topDialog<shop::BuyZeniDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->typeItem, shop::BuyZeniDialog::TypeItem::HERO);
    EXPECT_EQ(reward->location, "PopupConvert");
    EXPECT_TRUE(reward->offersVideo());
    EXPECT_EQ(data().GetFragment(c.fighter), before + 1);
    EXPECT_EQ(data().diamond(), 0);
    EXPECT_TRUE(data().FragmentDataShop().listFragment[static_cast<size_t>(c.tile)].isBuy);
    closeDialogs();
    EXPECT_FALSE(t.BtnBuy->interactable);
    EXPECT_TRUE(t.soudOut->activeSelf());
    // Called on the tile itself, past the disabled button, while videos still pay: the offer's
    // taken state has to stop it.
    t.OnClaim();
    EXPECT_EQ(data().GetFragment(c.fighter), before + 1) << "taken once";
  }
}

TEST_F(FragmentShopTest, AFailedVideoOrTooFewGemsLeavesTheOfferOpen) {
  // Takes the place of the real shop dialog and records how often it was opened and on which
  // panel.
  auto& shop = run.standInDialog<testing_support::ShopStandIn>(core::DialogIndex::PopupIAP);
  tile(0).OnClaim();  // no video is loaded
  // One gem less than the 25 that tile 1 costs.
  gems(24);
  tile(1).OnClaim();
  // Counted after both claims, so the single opening belongs to the gem shortage and the failed
  // video opened nothing.
  EXPECT_EQ(shop.opened, 1);
  EXPECT_EQ(shop.panel, 1) << "the gem panel";
  EXPECT_EQ(data().diamond(), 24);
  for (int i : {0, 1}) EXPECT_FALSE(data().FragmentDataShop().listFragment[static_cast<size_t>(i)].isBuy);
}

TEST_F(FragmentShopTest, TheDotFollowsOfferZeroAndTheRedrawCostsItsPrice) {
  EXPECT_TRUE(panel->checkNote());
  // Offers 3 and 0 are both video offers, so taking 3 first separates a dot tied to offer 0 from
  // one tied to any free video.
  panel->OnBuy(3);
  EXPECT_TRUE(panel->checkNote()) << "another video offer taken: the dot stays";
  panel->OnBuy(0);
  EXPECT_FALSE(panel->checkNote());
  gems(panel->priceReset);
  panel->OnResetShop();
  EXPECT_EQ(data().diamond(), 0);
  EXPECT_EQ(data().FragmentDataShop().CoutLst(), 6);
  EXPECT_TRUE(panel->checkNote()) << "a new set";
  // Tiles 0 and 3 were taken before the redraw, so they too must be open again.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(tile(i).BtnBuy->interactable);
}

// The saved set's ids index the hero table: one that does not fit is drawn anew and kept aside.
TEST(FragmentShopRecord, AStoredSetThatDoesNotFitIsDrawnAnewAndKeptAside) {
  // The first offer is stored as taken. A newly drawn set has it open, so offers[0].isBuy later
  // tells whether the stored set survived.
  const std::string six =
      R"({"listFragment":[{"heroId":1,"isBuy":true},{"heroId":2,"isBuy":false},)"
      R"({"heroId":3,"isBuy":false},{"heroId":4,"isBuy":false},{"heroId":5,"isBuy":false},)"
      R"({"heroId":6,"isBuy":false}],"isBuy":false})";
  struct Case {
    const char* what;
    std::string stored;
    bool kept;
  };
  std::string badId = six;
  // Ids run from 0 to 14, so 15 is the first one outside the table. The 10 characters replaced are
  // the quoted key, the colon and the digit.
  badId.replace(badId.find("\"heroId\":6"), 10, "\"heroId\":15");
  std::string negative = six;
  negative.replace(negative.find("\"heroId\":2"), 10, "\"heroId\":-1");
  std::string five = six;
  // Cuts the last offer together with the comma before it, so the text stays valid JSON and only
  // the number of offers is wrong.
  five.erase(five.find(",{\"heroId\":6"), std::string(",{\"heroId\":6,\"isBuy\":false}").size());
  const Case cases[] = {{"six offers of the table", six, false},
                        {"a fighter beyond the table", badId, true},
                        {"a negative fighter", negative, true},
                        {"five offers", five, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto disk = std::make_shared<engine::MemoryPrefsBackend>();
    // Must be on the disk before the run is created, because the run loads its data from there.
    disk->stored[core::DataManager::strKeyData] = c.stored;
    CampaignRun run(testing_support::onDisk(disk));
    const auto& offers = run.data->FragmentDataShop().listFragment;
    ASSERT_EQ(offers.size(), 6u);
    for (const auto& o : offers) EXPECT_TRUE(o.heroId >= 0 && o.heroId < 15);
    EXPECT_EQ(offers[0].isBuy, !c.kept) << (c.kept ? "drawn anew" : "the stored set stands");
    // The rejected text is kept under the same key with ".unreadable" added; a set that fits must
    // leave no such entry.
    EXPECT_EQ(run.engine.prefs().has(std::string(core::DataManager::strKeyData) + ".unreadable"), c.kept);
  }
}

}  // namespace
}  // namespace heroes
