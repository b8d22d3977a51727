// The talents dialog on the shipped talent table: the price of each upgrade, the three ways the
// upgrade button answers, the roulette landing on the talent it drew (never one at its maximum),
// the free tutorial upgrade, the texts of the tooltips and the result panel, and a stop while the
// roulette turns paying the talent at the next start, once.
#include "heroes/talents/popup_talent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tables/config_data_manager.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "heroes/talents/talent_texts.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

using core::ETalent;
using testing_support::CampaignRun;

constexpr double kWholeRoulette = 14;  // the longest roulette lands in under 13 s, then rests 1 s

// Each test starts its own game on an in-memory disk. A test sets slots and coins through
// giveSlots, opens the dialog, presses OnUpgrade and then runs the game clock until the roulette
// has landed.
class TalentsTest : public ::testing::Test {
 protected:
  // Has to stay declared above run: members are initialised in declaration order, and run's
  // initialiser passes this disk on.
  std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>();
  // Held by pointer so that a test can end one game with reset() and start another in its place.
  std::unique_ptr<CampaignRun> run = std::make_unique<CampaignRun>(testing_support::onDisk(disk));
  // Looked up through run on each call, so it follows a replaced game. A reference kept from
  // before run.reset() would dangle.
  core::DataManager& data() { return *run->data; }

  // Coins are given as the difference to the current balance, so the player ends up with exactly
  // the amount asked for. With 500 held and 999 wanted, 499 are added; with more held than wanted,
  // the difference is negative.
  void giveSlots(int slots, int coins) {
    data().talentData.upgradeSlot = slots;
    data().SaveTalentData();
    data().AddZeni(coins - data().zeni(), "cheat");
  }
  // The cast gives null when the shown dialog is not the talents dialog, so callers assert on the
  // result before using it.
  PopupTalent* open() {
    return dynamic_cast<PopupTalent*>(shell::DialogManager::Show(core::DialogIndex::popupTalent));
  }
  // A talent not owned yet is stored as level -1 and the first level as 0. Adding one to each
  // makes a fresh player count 0 and a single landed upgrade count 1.
  int levels() {
    int sum = 0;
    for (int t = 0; t < core::kTalentCount; ++t) sum += data().GetTalentLevel(t) + 1;
    return sum;
  }
  int evolveSteps() { return data().GetAchievement(PopupTalent::kQuestEvolve)->number; }
};

TEST_F(TalentsTest, ThePriceGrowsWithUpgradesBoughtAndTheSlotsAreBoundedByTheTable) {
  const core::ConfigTalentData& table = *core::ConfigDataManager::configTalentData;
  EXPECT_EQ(table.MaxTalentsUpgrade(), 85);
  // The price rises by a fixed 150 for each upgrade bought and does not compound: ten bought gives
  // 1000 + 10 * 150 = 2500. UpgradeCoin takes no argument, so the count has to be set in the
  // talent data first.
  for (auto [bought, price] : std::vector<std::pair<int, int>>{{0, 1000}, {1, 1150}, {2, 1300}, {10, 2500}}) {
    data().talentData.upgradeCount = bought;
    EXPECT_EQ(table.UpgradeCoin(), price) << bought << " bought";
  }
  // A copy, so the changed rate does not leak into the shared table. At 0.1 each upgrade adds 100,
  // a tenth of the first price.
  core::ConfigTalentData tenPercent = table;
  tenPercent.upCoinRate = 0.1f;
  for (auto [bought, price] : std::vector<std::pair<int, int>>{{0, 1000}, {1, 1100}, {2, 1200}}) {
    data().talentData.upgradeCount = bought;
    EXPECT_EQ(tenPercent.UpgradeCoin(), price) << bought << " bought";
  }
}

TEST_F(TalentsTest, TheUpgradeButtonPaysOpensTheCoinShopOrTellsWhatToClear) {
  auto& shop = run->standInDialog<testing_support::ShopStandIn>(core::DialogIndex::PopupIAP);
  // Level and map are stored from zero and shown from one: level 6 on map 0 goes with the tip
  // "Completed level 7 Chapter 1" in the last case.
  data().setLevelCurrent(6);
  data().setMapCurrent(0);
  struct Case {
    const char* what;
    int slots, coins;
    int coinsAfter, levelsAfter, evolveSteps;
    bool shopOpens;
    std::string tip;
  };
  // The first upgrade costs 1000, so 1500 leaves 500 and 999 is one coin short. The evolve quest
  // also counts the press that only opens the shop, but not the one without a slot, where even
  // 5000 coins do not help.
  const Case cases[] = {
      {"a free slot and the coins", 1, 1500, 500, 1, 1, false, ""},
      {"a free slot and too few coins", 1, 999, 999, 0, 1, true, ""},
      {"no free slot", 0, 5000, 5000, 0, 0, false, "Completed level 7 Chapter 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the levels and the upgrade count of the previous case, which would otherwise raise
    // the price to 1150. It must come before giveSlots, which writes the slots into the same data.
    data().talentData = core::TalentData{};
    giveSlots(c.slots, c.coins);
    // The quest counter is not part of the talent data, so the reset above does not touch it.
    data().GetAchievement(PopupTalent::kQuestEvolve)->number = 0;
    shop.opened = 0;
    PopupTalent* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->OnUpgrade();
    run->run(kWholeRoulette);
    EXPECT_EQ(data().zeni(), c.coinsAfter);
    EXPECT_EQ(levels(), c.levelsAfter);
    EXPECT_EQ(data().GetTalentUpgradeCount(), c.levelsAfter) << "only a roulette uses a slot";
    EXPECT_EQ(evolveSteps(), c.evolveSteps);
    EXPECT_EQ(shop.opened, c.shopOpens ? 1 : 0);
    if (c.shopOpens) {
      EXPECT_EQ(shop.panel, 2) << "the coin panel";
    }
    const auto [title, text] = testing_support::toolTipShown();
    EXPECT_EQ(title, c.tip.empty() ? "" : "TO CONTINUE");
    EXPECT_EQ(text, c.tip);
    if (shell::DialogManager::Existing()->IsCloseToolTip()) run->run(0.1);
    // More than one dialog can be open here, such as the shop over the talents, so they are hidden
    // one by one until none is showing. Otherwise the next case would start beneath a leftover
    // dialog.
    while (shell::DialogManager::CurrentDialog() && shell::DialogManager::CurrentDialog()->isShow) {
      shell::DialogManager::Hide();
      run->run(0.1);
    }
  }
}

TEST_F(TalentsTest, TheRouletteLandsOnTheDrawnTalentAndCannotBeClosedWhileItTurns) {
  giveSlots(1, 1000);
  PopupTalent* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnUpgrade();
  ASSERT_TRUE(dialog->isSpin);
  // The draw is settled as soon as the upgrade is pressed, so the target can be noted now and
  // compared with the node the roulette stops on.
  const int drawn = dialog->_targetId;
  // Three seconds is well inside the turn, so both ways of closing are tried while isSpin still
  // holds.
  run->run(3);
  dialog->Close();
  shell::DialogManager::Hide();
  run->run(0.1);
  EXPECT_TRUE(dialog->isShow) << "neither the close button nor the back key closes it";
  EXPECT_EQ(levels(), 0) << "the talent lands with the roulette";
  run->run(kWholeRoulette);
  EXPECT_FALSE(dialog->isSpin);
  EXPECT_EQ(dialog->RouletteNode(), drawn);
  EXPECT_EQ(data().GetTalentLevel(drawn), 0);
  EXPECT_TRUE(dialog->objTalentUpgrade->activeSelf());
  // The labels show the stored level plus one: the talent has just reached level 0 and reads "1".
  EXPECT_EQ(dialog->txtLevelTalentUpgrade->text(), "1");
  EXPECT_EQ(dialog->talentNodes[static_cast<size_t>(drawn)]->txtLevel->text(), "1");
  dialog->Close();
  run->run(0.1);
  EXPECT_FALSE(dialog->isShow);
}

TEST_F(TalentsTest, ATalentAtItsMaximumIsNeverDrawn) {
  const core::ConfigTalentData& table = *core::ConfigDataManager::configTalentData;
  // Talent 4 is the only one left below its maximum, so any other id among the thirty draws means
  // that a full talent was not left out.
  for (int t = 0; t < core::kTalentCount; ++t)
    data().talentData.talents[static_cast<size_t>(t)].level =
        t == 4 ? -1 : table.GetTalentMaxLevel(static_cast<ETalent>(t));
  for (int i = 0; i < 30; ++i) EXPECT_EQ(run->game->RandomTalentID(), 4);
}

TEST_F(TalentsTest, TheTutorialUpgradeIsFreeAndRaisesTheNextPrice) {
  // With a slot but no coins, the upgrade can only go through if it is really free.
  giveSlots(1, 0);
  run->engine.prefs().setInt(PopupTalent::kTutorialKey, 1);
  PopupTalent* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->TutorialRunning());
  EXPECT_EQ(dialog->txtCoinUpgrade->text(), shell::localizationOf(run->engine).localize("Menu.Free"));
  EXPECT_FALSE(dialog->objCoin->activeSelf());
  dialog->OnUpgrade();
  run->run(kWholeRoulette);
  EXPECT_EQ(data().zeni(), 0);
  EXPECT_EQ(levels(), 1);
  // The free upgrade still counts as one bought, so the next one costs 1150 instead of 1000.
  EXPECT_EQ(core::ConfigDataManager::configTalentData->UpgradeCoin(), 1150);
  EXPECT_FALSE(data().CanUpgradeTalent()) << "the one slot is used";
}

TEST_F(TalentsTest, AStopWhileTheRouletteTurnsPaysTheTalentAtTheNextStartOnce) {
  giveSlots(2, 1000);
  PopupTalent* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnUpgrade();
  // Copied now, because the dialog belongs to the game that is ended below.
  const int drawn = dialog->_targetId;
  run->run(4);
  // Taken while the roulette is still turning and before the orderly teardown of run, so the next
  // start sees what a sudden stop leaves behind.
  auto afterKill = testing_support::killedAt(*disk);
  run.reset();

  run = std::make_unique<CampaignRun>(testing_support::onDisk(afterKill));
  EXPECT_EQ(data().zeni(), 0) << "the coins were paid";
  EXPECT_EQ(levels(), 0);
  // The owed talent is paid when the scene loads, not when the game is built; the levels are still
  // 0 just before this. The second load further down shows that the debt was cleared with the
  // payment.
  run->sceneLoaded();
  EXPECT_EQ(data().GetTalentLevel(drawn), 0);
  EXPECT_EQ(data().GetTalentUpgradeCount(), 1);
  run->sceneLoaded();
  EXPECT_EQ(levels(), 1) << "paid once";
}

// Values as the tooltip and the result panel show them; the cooldown talents show the seconds
// they take off in both places.
TEST(TalentTexts, EachTalentShowsItsValueTheSameWayInTheTooltipAndTheResult) {
  engine::LogCapture quiet;  // a table without texts names the item keys it lacks
  engine::Localization texts;
  struct Case {
    ETalent talent;
    float v, before;
    std::string tooltipValue;  // the argument that carries the value
    std::string shownNew, shownOld;
  };
  // Recover, damage and HP show their base with the talent's share added: 0.05 on 30% reads 35%,
  // 0.02 on 20% reads 22% and 0.14 on 30% reads 44%. Patrol earnings and power show the bare
  // percentage. The cooldown talents carry the "s" only in the result panel.
  const Case cases[] = {
      {ETalent::STRENGTH, 160, 100, "160", "160", "100"},
      {ETalent::RECOVER, 0.05f, 0, "35%", "35%", "30%"},
      {ETalent::PATROL_EARNINGS, 0.15f, 0.1f, "15%", "15%", "10%"},
      {ETalent::DMG_BOOSTER, 0.02f, 0, "22%", "22%", "20%"},
      {ETalent::HP_BOOSTER, 0.14f, 0.12f, "44%", "44%", "42%"},
      {ETalent::ENERGY, 25, 20, "25", "25", "20"},
      {ETalent::SKILL_SPECIAL, 0.6f, 0.4f, "0.6", "0.6s", "0.4s"},
      {ETalent::SKILL_ULTIMATE, 0.25f, 0.2f, "0.25", "0.25s", "0.2s"},
      {ETalent::POWER, 0.2f, 0.18f, "20%", "20%", "18%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(core::EnumNames<ETalent>::names[static_cast<size_t>(c.talent)]);
    const std::vector<std::string> args = talents::TooltipArguments(c.talent, c.v, texts);
    // An assert, because back() on an empty vector is undefined. The value is the last argument,
    // whatever comes before it.
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(args.back(), c.tooltipValue);
    const talents::ResultTexts shown = talents::ResultOf(c.talent, c.v, c.before);
    EXPECT_EQ(shown.newValue, c.shownNew);
    EXPECT_EQ(shown.oldValue, c.shownOld);
    EXPECT_FALSE(talents::KeysOf(c.talent).title.empty());
  }
}

}  // namespace
}  // namespace heroes
