// The soul-stone panel inside the conversion dialog: what merging and splitting cost by tier and
// what they give, the refusals (top tier, bottom tier, too few stones, too few gems, nothing
// chosen) and the choice that stays after the reward dialog closes.
#include "heroes/convert/merge_split_stone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "heroes/convert/popup_convert.h"
#include "shell/dialogs/common_dialogs.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

// Exercises the stone panel held by a shown PopupConvert, with a new campaign run behind each
// test. A test first fixes the stone and gem balances, then calls OnShow to pick merging or
// splitting, OnSelectStone to choose a tier, and OnMerge or OnSplit to act. Results are read back
// from the data manager and from the dialog on top, so a reward or message has to be closed before
// the next one can be checked.
class StonesTest : public ::testing::Test {
 protected:
  testing_support::CampaignRun run;
  core::DataManager& data() { return *run.data; }
  MergeSplitStone* panel = nullptr;

  void SetUp() override {
    // Stored before Show, because the dialog would otherwise open on its first-visit tutorial; 2
    // marks it as seen.
    run.engine.prefs().setInt("tutorial_convert", 2);
    auto* dialog = dynamic_cast<PopupConvert*>(shell::DialogManager::Show(core::DialogIndex::PopupConvert));
    ASSERT_NE(dialog, nullptr);
    panel = dialog->stonePanel.get();
    ASSERT_NE(panel, nullptr);
  }
  // EarnStone takes a difference, so the wanted count is turned into one: with 5 held and n = 3 it
  // earns -2.
  void stones(int tier, int n) { data().EarnStone(tier, n - data().GetStone(tier), "cheat"); }
  void gems(int n) { data().AddDiamond(n - data().diamond(), "cheat"); }
  // Gives "" when the top dialog is of another type, so comparing with "" also proves that no
  // message was shown.
  std::string message() {
    auto* m = run.topDialog<shell::MessageDialog>();
    return m && m->msg ? m->msg->text() : "";
  }
  std::string text(const char* key) { return shell::localizationOf(run.engine).localize(key); }
  void closeTop() {
    shell::DialogManager::Hide();
    run.run(0.1);
  }
};

TEST_F(StonesTest, EachTierCostsThirtyGemsAndTenPerTierGivenUp) {
  struct Case {
    bool merge;
    int tier, price, tierGot, got;
  };
  // The price is 30 plus 10 for each tier number of the stone given up: tier 3 costs 30 + 30 = 60,
  // tier 6 costs 90.
  const Case cases[] = {{true, 0, 30, 1, 1},  {true, 3, 60, 4, 1},  {true, 5, 80, 6, 1},
                        {false, 1, 40, 0, 2}, {false, 4, 70, 3, 2}, {false, 6, 90, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.merge ? "merge tier " : "split tier ") + std::to_string(c.tier));
    // Every tier is emptied first. Otherwise the tier 3 stone left over from the second case would
    // make the split of tier 4 end with 3 stones there instead of 2.
    for (int t = 0; t <= 6; ++t) stones(t, 0);
    stones(c.tier, 3);
    // Exactly the price, so a balance of 0 afterwards proves both that it suffices and that all of
    // it was charged.
    gems(c.price);
    const int mission = c.merge ? MergeSplitStone::kMergeMission : MergeSplitStone::kSplitMission;
    const int counted = data().GetDailyMission(mission).number;
    panel->OnShow(c.merge);
    panel->OnSelectStone(c.tier);
    EXPECT_EQ((c.merge ? panel->txtGemMerge : panel->txtGemSplit)->text(), std::to_string(c.price));
    c.merge ? panel->OnMerge() : panel->OnSplit();
    auto* reward = run.topDialog<shop::BuyZeniDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->typeItem, shop::BuyZeniDialog::TypeItem::STONE);
    EXPECT_FALSE(reward->offersVideo());
    EXPECT_EQ(data().diamond(), 0);
    // A merge uses two stones for one of the next tier; a split uses one for two of the tier
    // below. From 3 held, that leaves 1 or 2.
    EXPECT_EQ(data().GetStone(c.tier), 3 - (c.merge ? 2 : 1));
    EXPECT_EQ(data().GetStone(c.tierGot), c.got);
    EXPECT_EQ(data().GetDailyMission(mission).number, counted + 1);
    closeTop();
  }
}

TEST_F(StonesTest, WhatCannotBeMergedOrSplitIsRefusedWithItsMessage) {
  struct Case {
    const char* what;
    bool merge;
    int tier, held, gems;
    const char* choosing;  // the message the choice itself shows, or null
    const char* acting;    // the message the action button then shows
  };
  // Each row breaks one condition only: 500 gems cover any price here, while tier 2 costs 50, so
  // 49 is one gem short.
  const Case cases[] = {
      {"merge the top tier", true, 6, 5, 500, "Other.WarningSoulMaximum", "Other.ChooseSoul"},
      {"split the bottom tier", false, 0, 5, 500, "Other.WarningSoulMinimum", "Other.ChooseSoul"},
      {"merge one stone", true, 2, 1, 500, nullptr, "Other.NotEnoughSoul"},
      {"split no stone", false, 2, 0, 500, nullptr, "Other.NotEnoughSoul"},
      {"merge without the gems", true, 2, 2, 49, nullptr, "Other.NotEnoughGem"},
      {"split without the gems", false, 2, 1, 49, nullptr, "Other.NotEnoughGem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stones(c.tier, c.held);
    gems(c.gems);
    panel->OnShow(c.merge);
    panel->OnSelectStone(c.tier);
    EXPECT_EQ(message(), c.choosing ? text(c.choosing) : "");
    // The refused choice leaves nothing chosen, and its message must go before the button's own
    // message can be read from the top.
    if (c.choosing) closeTop();
    c.merge ? panel->OnMerge() : panel->OnSplit();
    EXPECT_EQ(message(), text(c.acting));
    closeTop();
    EXPECT_EQ(data().GetStone(c.tier), c.held);
    EXPECT_EQ(data().diamond(), c.gems);
  }
}

TEST_F(StonesTest, OneStoneShowsOneOfTwoAndTheChoiceStaysWhileAnotherMergeCanFollow) {
  stones(1, 1);
  panel->OnShow(true);
  panel->OnSelectStone(1);
  EXPECT_EQ(panel->mergeItems[0]->txtValue->text(), "1");
  EXPECT_EQ(panel->mergeItems[1]->txtValue->text(), "0");
  // Merging from 4 leaves 2, enough for another merge, so tier 1 stays chosen. Merging from 3
  // leaves 1, and the slot's ID falls back to -1.
  for (auto [held, chosenAfter] : std::vector<std::pair<int, int>>{{4, 1}, {3, -1}}) {
    SCOPED_TRACE(std::to_string(held) + " stones before the merge");
    stones(1, held);
    gems(40);
    panel->OnSelectStone(1);
    panel->OnMerge();
    closeTop();
    EXPECT_EQ(panel->mergeItems[0]->ID, chosenAfter) << "chosen again only while two are left";
  }
}

}  // namespace
}  // namespace heroes
