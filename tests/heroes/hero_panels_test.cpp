// The shop's display pieces: the roster card, the information panel, the level-feature panel,
// the fighter preview and the fragment-shortage dialog.
#include <gtest/gtest.h>

#include "core/fighter/character_info.h"
#include "core/profile/current_user.h"
#include "core/time/schedules.h"
#include "engine/automation/script.h"
#include "engine/templates/templates.h"
#include "heroes/common/fighter_stats.h"
#include "heroes/common/hero_rows.h"
#include "heroes/preview/hero_ui_manager.h"
#include "heroes/preview/message_shop_view_dialog.h"
#include "heroes/preview/unlock_stats.h"
#include "heroes/shop/shop_item.h"
#include "heroes/shop/shop_view.h"
#include "shell/localization/localize_mono.h"
#include "tests/support/data_manager_fixture.h"
#include "tests/support/hero_fixture.h"

namespace heroes {
namespace {

/// Stats that grow by a fixed step a level: HP 100 + 10 L, damage 20 + 2 L, speed 5 + L.
class LinearStats : public FighterStats {
 public:
  // The level passed in is the saved one, counted from 0: a save of 4 gives 100 + 40 = 140 HP,
  // while the panel labels that fighter level 5.
  int getMaxHP(int level) const override { return 100 + 10 * level; }
  int totalDamage(int level) const override { return 20 + 2 * level; }
  int totalMoveSpeed(int level) const override { return 5 + level; }
  float getMaxKI() const override { return 160; }
  // The next rank adds 50 HP and 5 damage where one level adds 10 and 2, so a next-rank figure
  // shown in place of a next-level gain would fail the comparison.
  int getMaxHP_NextRank(int level) const override { return getMaxHP(level) + 50; }
  int totalDamage_NextRank(int level) const override { return totalDamage(level) + 5; }
};

// Runs each test against an open shop view whose stats come from LinearStats, so the expected
// texts can be worked out by hand from the saved level.
class PanelTest : public testing_support::HeroShopTest {
 protected:
  void SetUp() override {
    HeroShopTest::SetUp();
    prefs().setInt("ShopView", 2);
    // Installed before the view is shown, so its first drawing already uses these stats. The
    // fighter's id is ignored: every fighter gets the same formulas.
    SetFighterStatsLoader([](int) { return std::make_shared<LinearStats>(); });
    shell::ViewManager::SwitchView(core::ViewIndex::ShopView);
    frames(8);
    shop = shownView<ShopView>();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the shop
    // pointer without checking it again.
    ASSERT_NE(shop, nullptr);
  }
  // The loader is set through a free function and outlives the fixture. Without this reset, later
  // tests in the program, such as FighterStatsTest below, would read LinearStats instead of the
  // real tuning assets.
  void TearDown() override { SetFighterStatsLoader(nullptr); }
  // Scrolls the roster to the fighter, then refreshes explicitly, so a test can change a save,
  // select the same fighter again and read the new figures.
  void select(int id) {
    shop->magnetic->scrollToIndex(id, false);
    shop->Refresh();
  }
  InforHero& info() { return *shop->inforHero; }
  engine::Localization& loc() { return shell::localizationOf(engine); }
  ShopView* shop = nullptr;
};

TEST_F(PanelTest, AnOwnedFightersPanelShowsItsStatsWithTheNextLevelsGain) {
  // A save of 4 gives HP 100 + 40 = 140, damage 20 + 8 = 28 and speed 5 + 4 = 9. Each gain is the
  // difference to level 5, for HP 150 - 140 = 10.
  prefs().setInt(row(0).saveKey + "level", 4);
  select(0);
  EXPECT_EQ(info().txtHpTitle->text(), "HP");
  EXPECT_EQ(info().txtHp->text(), StatText(140, "+10"));
  EXPECT_EQ(info().txtAttack->text(), StatText(28, "+2"));
  EXPECT_EQ(info().txtSpeed->text(), StatText(9, "+1"));
  EXPECT_EQ(info().txtKI->text(), "160");
  EXPECT_EQ(info().txtLevel->text(), loc().localize("Heroes.Level") + " 5/30");
  EXPECT_EQ(info().txtSkill_1->text(), "Beam 0");
  EXPECT_TRUE(info().objEffect.front()->activeSelf());

  prefs().setInt(row(0).saveKey + "level", 50);  // at MaxLevel: no more gains
  select(0);
  // 100 + 10 * 50 = 600. At the last level the gain is an empty text rather than "+0", and the
  // effect object that was on at level 5 goes off.
  EXPECT_EQ(info().txtHp->text(), StatText(600, ""));
  EXPECT_FALSE(info().objEffect.front()->activeSelf());
}

TEST_F(PanelTest, ALockedFightersPanelShowsTheMaximaOfItsFirstStep) {
  // This fighter has not been unlocked, so the panel swaps the titles for the maximum ones and
  // takes the stats at level 50, 100 + 500 = 600, while the level label still starts at 1.
  select(4);  // ranks B, A, AA
  EXPECT_EQ(info().txtHpTitle->text(), loc().localize("Heroes.MaxHP"));
  EXPECT_EQ(info().txtAttackTitle->text(), loc().localize("Heroes.MaxDamage"));
  EXPECT_EQ(info().txtHp->text(), StatText(600, "")) << "stats at level 50, no gains";
  // LinearStats returns 160 for every fighter, so a locked fighter's KI is not simply that figure
  // passed through.
  EXPECT_EQ(info().txtKI->text(), "150");
  EXPECT_EQ(info().txtLevel->text(), loc().localize("Heroes.Level") + " 1/50");
  EXPECT_NE(info().txtRank->text().find(loc().localize("Heroes.MaxRank")), std::string::npos);
  // The closing bracket before the name and the tag after it pin the whole rank: a text that ended
  // in the plain rank A would not match.
  EXPECT_NE(info().txtRank->text().find(">AA</color>"), std::string::npos) << "the highest rank";
}

TEST_F(PanelTest, WithoutATuningAssetTheStatsReadDashesAndTheRestStillShows) {
  // SetUp has already opened the shop with LinearStats. Taking the loader away now makes the next
  // selection meet a fighter without stats in a panel that is still filled from the one before.
  SetFighterStatsLoader(nullptr);
  select(2);
  EXPECT_EQ(info().txtHp->text(), "-");
  // The skill names do not depend on the stats, so they must be filled in even when the stats are
  // missing. An early return there would leave the previous fighter's names standing.
  EXPECT_EQ(info().txtSkill_2->text(), "Ultimate 2") << "not the fighter shown before";
}

TEST_F(PanelTest, ACardShowsItsFighterLockAndRankUpProgress) {
  // Ten fragments are exactly what the next rank-up asks for, which is the boundary where the
  // progress reads 10/10 and the bar takes its full sprite.
  data->AddFragment(0, 10, "test");
  ShopItem& owned = *shop->shopItems[0];
  ShopItem& locked = *shop->shopItems[4];
  shop->Refresh();
  EXPECT_EQ(owned.txt_progress->text(), "10/10");
  EXPECT_EQ(owned.img_progressFragment->sprite, owned.sprite_progress[0]) << "the full bar";
  EXPECT_TRUE(owned.objArrowUpgrade->activeSelf()) << "below the highest rank";
  EXPECT_FALSE(owned.objLock->activeSelf());
  EXPECT_TRUE(locked.objLock->activeSelf());
  EXPECT_EQ(locked.imgRank->sprite, "heroes/rank_B");
  prefs().setInt(row(0).saveKey + ".rankuped", 2);  // the highest rank: no arrow
  // No Refresh follows: the card has to redraw itself when fragments are added. The new step is
  // saved first, so that this redraw already finds it and drops the arrow.
  data->AddFragment(0, 20, "test");
  EXPECT_FALSE(owned.objArrowUpgrade->activeSelf());
  // One id below the roster and one beyond it. Both must leave the card on fighter 0 instead of
  // reaching outside the hero table.
  owned.OnShow(-1);
  owned.OnShow(99);
  EXPECT_EQ(owned.fighterIndex(), 0) << "an unknown fighter is ignored";
}

// --- the level-feature panel ------------------------------------------------------------------------

TEST_F(PanelTest, FeatureRowsReadTheirLevelUntilReachedThenTheirBonus) {
  UnlockStats& stats = *shop->stats;
  struct Case {
    int level;  // saved, from 0
    int steps;
    std::vector<std::string> rows;
  };
  const std::string lv10 = "Lv10", pct = FeaturePercentText(0.125f);
  // A save of 8 is level 9, one short of the first row's 10, and a save of 9 reaches it. A save of
  // 29 is level 30, which passes the rows for 10, 20 and 28 by itself; those for 36 and 45 open
  // only because the fighter stands at the cap.
  const Case cases[] = {
      {8, 0, {"", lv10, "Lv20", "Lv28", "Lv36", "Lv45"}},
      {9, 0, {"", pct, "Lv20", "Lv28", "Lv36", "Lv45"}},
      {29,
       0,
       {"", pct, FeaturePercentText(0.1f), FeaturePercentText(0.05f), FeaturePercentText(0.1f),
        FeaturePercentText(0.02f)}},  // held at the step's cap 30: every row reached
  };
  for (const auto& c : cases) {
    prefs().setInt(row(0).saveKey + "level", c.level);
    stats.OnShow(0);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(stats.levelStats[k]->txtDesc->text(), c.rows[k]) << "level " << c.level << " row " << k;
      // rfind with position 0 can match only at the start, so this asks whether the expected text
      // begins with "Lv". A row that shows a level must show its lock, and a row with a bonus, or
      // the empty first one, must not.
      EXPECT_EQ(stats.levelStats[k]->objLock->activeSelf(), c.rows[k].rfind("Lv", 0) == 0);
    }
  }
  // Read after the loop, so it belongs to the last case: the save of 29 is shown counted from 1,
  // as 30.
  EXPECT_EQ(stats.txtProgress->text(), "30/51");
}

TEST_F(PanelTest, ARowsTooltipAgreesWithTheRow) {
  prefs().setInt(row(0).saveKey + "level", 29);
  shop->stats->OnShow(0);
  // Row 4 is the one for level 36 and the fighter is at level 30, so a tooltip that compared only
  // the levels would still ask for an upgrade while the row itself shows its bonus.
  shop->stats->OnBtnFeature(4);
  engine::SceneObject* tip =
      shell::DialogManager::Existing()->FindSingleWindow(shell::DialogManager::kToolTipPath);
  ASSERT_NE(tip, nullptr);
  // The whole tooltip is dumped as text, so the checks hold whichever of its labels carries the
  // words.
  const std::string dump = engine::Script::dump(engine, tip->path());
  EXPECT_EQ(dump.find("upgrade to level"), std::string::npos) << "a row held at its cap is reached: " << dump;
  EXPECT_NE(dump.find("+10%"), std::string::npos) << dump;
}

// --- the preview --------------------------------------------------------------------------------------

TEST_F(PanelTest, ThePreviewShowsTheStepsSkinAndHidesForAnUnknownFighter) {
  // Without a fighter's own skeleton the default one stands in; its skins serve this roster.
  row(1).skin_name = {"blue", "red", "gold"};
  HeroUIManager& preview = *shop->heroUI;
  preview.OnShowRank(1, 0);
  EXPECT_EQ(preview.skeleton->skin(), "blue");
  preview.OnShowRank(1, 2);
  EXPECT_EQ(preview.skeleton->skin(), "gold");
  preview.OnShowRank(1, 9);  // clamped to the last step
  EXPECT_EQ(preview.skeleton->skin(), "gold");
  // The next step is counted from the fighter's own step and not from the one previewed last:
  // fighter 1 is still on step 0, so index 1, red, is shown although gold was on screen.
  preview.OnShowNextRank(1);
  EXPECT_EQ(preview.skeleton->skin(), "red");
  preview.OnShowRank(0, 0);  // a skin the skeleton lacks: its default, logged once
  EXPECT_EQ(preview.skeleton->skin(), preview.skeleton->skeletonData()->defaultSkin);
  EXPECT_EQ(preview.skeleton->animationName(0), "idle_3_1");
  // An unknown id switches the whole preview off instead of leaving the previous fighter visible.
  // The next known id has to switch it on again, which the lines below check.
  preview.OnShow(99, true);
  EXPECT_FALSE(preview.object().activeSelf());
  preview.OnShow(1, true);
  EXPECT_TRUE(preview.object().activeSelf());
}

// --- the fragment-shortage dialog -----------------------------------------------------------------------

TEST_F(PanelTest, TheShortageDialogShowsTheProgressAndAChestDotForAKey) {
  core::CurrentUser::main()->_CommonChestSchedule->OnResetTimer();  // the free chest counts down
  shell::DialogManager::Show(core::DialogIndex::MessageShopViewDialog,
                             std::make_shared<MessageShopViewDialogParams>(3, 10, "short"));
  frames(2);
  auto* d = currentDialog<MessageShopViewDialog>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->txtValue->text(), "3/10");
  EXPECT_FLOAT_EQ(d->imgProgress->fillAmount, 0.3f);
  EXPECT_EQ(d->msg->text(), "short");
  EXPECT_FALSE(d->objChestNote->activeSelf());
  // The first dialog is closed before the key is added, so the dot is checked on a dialog that was
  // opened with the key already there.
  d->OnBack();
  frames(2);
  // The free chest is still counting down, so the single key is the one thing that can light the
  // dot.
  data->AddCommonKey(1, "test");
  shell::DialogManager::Show(core::DialogIndex::MessageShopViewDialog,
                             std::make_shared<MessageShopViewDialogParams>(3, 10, "short"));
  frames(2);
  EXPECT_TRUE(currentDialog<MessageShopViewDialog>()->objChestNote->activeSelf());
}

}  // namespace
}  // namespace heroes

namespace heroes {
namespace {

TEST(FighterStatsTest, StatsComeFromTheFightersTuningAssetForItsStep) {
  testing_support::DataManagerFixture f;
  core::ConfigDataManager::RegisterLoaders(f.engine.resources());
  // Every table has to be loaded before the fixture starts and before heroRow looks a fighter up.
  // A table that fails to load ends the test here, ahead of less clear failures.
  for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
    ASSERT_TRUE(core::ConfigDataManager::LoadTable(f.engine.resources(), i));
  f.start();
  const core::HeroDataRecord* vey = heroRow(0);
  ASSERT_NE(vey, nullptr);
  // The expected values take their own way to the asset, through the path made from the row's
  // level data, so a wrong step or path inside GetCharacterInfor would show as differing stats.
  auto asset = core::CharacterInfo::LoadCopy(f.engine.resources(),
                                             core::CharacterInfo::HeroAssetPath(vey->getLevelData()));
  ASSERT_NE(asset, nullptr);
  const auto stats = GetCharacterInfor(0);
  ASSERT_NE(stats, nullptr);
  // Saved levels count from 0, so these are the levels shown as 1, 10 and 30.
  for (int level : {0, 9, 29}) {
    EXPECT_EQ(stats->getMaxHP(level), asset->getMaxHP(level));
    EXPECT_EQ(stats->totalDamage(level), asset->totalDamage(level));
    EXPECT_EQ(stats->totalMoveSpeed(level), asset->totalMoveSpeed(level));
  }
  // The tables are static and would otherwise stay loaded for the tests that run after this one.
  core::ConfigDataManager::Clear();
}

}  // namespace
}  // namespace heroes
