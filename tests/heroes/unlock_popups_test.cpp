// The unlock celebration (which itself unlocks and selects a granted fighter) and the fighter
// gift popup of a won fight.
#include <gtest/gtest.h>

#include "core/game/tutorial_state.h"
#include "engine/templates/templates.h"
#include "heroes/rank/rank_dialogs.h"
#include "heroes/unlock/popup_unlock.h"
#include "shell/localization/localize_mono.h"
#include "tests/support/hero_fixture.h"

namespace heroes {
namespace {

// Builds on the hero shop fixture. Tests set up the fighters and the team first, then call
// celebrate, because the dialog unlocks and selects while it opens.
class CelebrationTest : public testing_support::HeroShopTest {
 protected:
  // Returns null when the dialog on top after two frames is not the celebration.
  PopupUnlock* celebrate(int id, bool rankup) {
    shell::DialogManager::Show(core::DialogIndex::PopupUnlock,
                               std::make_shared<PopupUnlockParams>(id, rankup));
    frames(2);
    return currentDialog<PopupUnlock>();
  }
  // The slots in order, the lead fighter first; -1 stands for an empty slot.
  std::vector<int> team() { return {gm->player(), gm->player2(), gm->player3()}; }
  engine::Localization& loc() { return shell::localizationOf(engine); }
};

TEST_F(CelebrationTest, AnUnlockUnlocksSavesAndLeadsTheTeamWithoutASecondCopy) {
  gm->setPlayer(0);
  gm->setPlayer2(5);
  gm->setPlayer3(6);
  PopupUnlock* d = celebrate(5, false);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(row(5).getUnlocked());
  // The team was 0, 5, 6. Fighter 5 takes the lead from 0, its old place in slot 2 is emptied so
  // that it does not stand there twice, and slot 3 keeps 6.
  EXPECT_EQ(team(), (std::vector<int>{5, -1, 6})) << "the gift of a fighter in slot 2 leaves slot 2";
  EXPECT_EQ(d->txtName->text(), loc().localize("Other.YouUnlock") + " FIGHTER 5");

  // Back only once the celebration has played to its "end".
  EXPECT_TRUE(d->isSkipDevice);
  EXPECT_FALSE(d->btnBack->object().activeSelf());
  d->OnBack();
  EXPECT_TRUE(d->isShow);
  run(3);
  EXPECT_TRUE(d->btnBack->object().activeSelf());
  EXPECT_FALSE(d->isSkipDevice);
  EXPECT_TRUE(d->txtName->object().activeSelf());
  d->OnBack();
  frames(2);
  EXPECT_FALSE(d->isShow);
}

TEST_F(CelebrationTest, AnAlreadyOwnedFighterIsStillCelebratedAndSelected) {
  // Owned before the celebration, so the unlock itself has nothing left to do while the selection
  // must still happen.
  row(2).setUnlocked();
  gm->setPlayer(0);
  PopupUnlock* d = celebrate(2, false);
  EXPECT_EQ(d->txtName->text(), loc().localize("Other.YouUnlock") + " FIGHTER 2");
  EXPECT_EQ(gm->player(), 2);
}

TEST_F(CelebrationTest, AnEvolveOnlyCelebratesWithTheNewRankAndCap) {
  row(4).setUnlocked();
  // Stores one rank-up directly under the fighter's save key, before the dialog opens. With it the
  // dialog shows rank A and a level cap of 40.
  prefs().setInt(row(4).saveKey + ".rankuped", 1);
  gm->setPlayer(0);
  PopupUnlock* d = celebrate(4, true);
  EXPECT_EQ(d->txtName->text(), loc().localize("Other.EvolveFor") + " FIGHTER 4");
  EXPECT_EQ(d->txtRank->text(), "<color=#00e4fe>Rank</color> <color=#75FA59> A </color>");
  EXPECT_EQ(d->txtLevel->text(), "Level 1/40");
  EXPECT_EQ(gm->player(), 0) << "an evolve changes no team";
}

// The tutorial lends every fighter at its top level; the gift it ends with is shown as owned.
TEST_F(CelebrationTest, TheTutorialsGiftShowsTheFighterAtTheLevelThePlayerOwns) {
  core::TutorialState::isTutorial = true;
  PopupUnlock* d = celebrate(5, false);
  run(3);  // the stats show at the celebration's event
  // The text is copied and the tutorial flag cleared before the first assert. A failing ASSERT
  // leaves the test at once, and the static flag would then stay set for the tests that follow.
  const std::string shown = d ? d->txtLevel->text() : "";
  core::TutorialState::isTutorial = false;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(shown, "Level 1/" + std::to_string(row(5).getMaxLevel_RankCurrent()));
}

TEST_F(CelebrationTest, WithoutParamsOnlyTheCelebrationCloses) {
  // Another dialog has to lie beneath, because a celebration that closed once too often would take
  // that one with it.
  shell::DialogManager::Show(core::DialogIndex::PopupRankup, std::make_shared<PopupRankupParams>(0));
  frames(2);
  auto* beneath = shell::DialogManager::CurrentDialog();
  ASSERT_NE(beneath, nullptr);
  // Two ways of having nothing to celebrate: no parameters at all, and an id that the dialog
  // treats the same way.
  for (auto params : {std::shared_ptr<shell::DialogParams>(),
                      std::shared_ptr<shell::DialogParams>(std::make_shared<PopupUnlockParams>(42, false))}) {
    shell::DialogManager::Show(core::DialogIndex::PopupUnlock, params);
    frames(2);
    EXPECT_TRUE(beneath->isShow) << "the dialog beneath stays open";
    EXPECT_EQ(shell::DialogManager::CurrentDialog(), beneath);
  }
}

// --- the gift popup ---------------------------------------------------------------------------------

class GiftTest : public CelebrationTest {
 protected:
  // A handle and not a raw pointer, because the popup destroys itself. The handle then reads as
  // null, which the tests use to tell that it is gone.
  engine::Handle<PopupUnlockHeroByAds> gift;
  // The popup is created from its template and shown by its own Show, not through the dialog
  // manager. The result is null when the template cannot be instantiated.
  PopupUnlockHeroByAds* show(int id, bool byVideo) {
    engine::SceneObject* root = engine::Templates::of(engine).instantiate(PopupUnlockHeroByAds::kTemplate);
    gift = root ? root->getComponent<PopupUnlockHeroByAds>() : nullptr;
    if (auto* g = gift.get()) g->Show(id, byVideo);
    return gift.get();
  }
  // Also false once the popup is gone, so a false answer alone does not tell a hidden button from
  // a removed popup.
  bool exitShown() { return gift && gift->objExit->activeSelf(); }
  // Waits three seconds because OnBack does nothing before the celebration has ended, then gives
  // the gift popup time to finish. Without a celebration on top, only time passes.
  void closeCelebration() {
    run(3);
    if (auto* d = currentDialog<PopupUnlock>()) d->OnBack();
    run(1.5);
  }
};

TEST_F(GiftTest, TheTutorialsFreeFighterHasNoCloseAndJoinsTheTeam) {
  // The destructor clears the static flag on every way out of the test, a failed ASSERT included.
  struct InTutorial {
    InTutorial() { core::TutorialState::isTutorial = true; }
    ~InTutorial() { core::TutorialState::isTutorial = false; }
  } tutorial;
  PopupUnlockHeroByAds* g = show(5, false);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(prefs().getInt(PopupUnlockHeroByAds::kFirstShownKey, 0), 1);
  EXPECT_FALSE(g->objAds->activeSelf()) << "no video mark in the tutorial";
  EXPECT_FALSE(g->btnUnlock->interactable) << "usable once the opening plays out";
  run(1);
  EXPECT_TRUE(g->btnUnlock->interactable);
  // Six seconds in all, far past the two after which a video gift offers its exit.
  run(5);
  EXPECT_FALSE(exitShown()) << "the player has to take the fighter";
  g->btnUnlock->click();
  closeCelebration();
  EXPECT_FALSE(gift.get()) << "the popup removed itself";
  EXPECT_TRUE(row(5).getUnlocked());
  EXPECT_EQ(gm->player(), 5);
}

TEST_F(GiftTest, AVideoGiftClosesAfterTwoSecondsForNothing) {
  // Marks the first gift as already shown, so this one is handled as a later gift.
  prefs().setInt(PopupUnlockHeroByAds::kFirstShownKey, 1);
  PopupUnlockHeroByAds* g = show(6, true);
  EXPECT_TRUE(g->objAds->activeSelf());
  // Checks both sides of the two-second mark: hidden at 1.5 s, shown at 2.5 s.
  run(1.5);
  EXPECT_FALSE(exitShown());
  run(1);
  EXPECT_TRUE(exitShown());
  g->Off();
  frames(2);
  EXPECT_FALSE(gift.get());
  EXPECT_FALSE(row(6).getUnlocked());
}

TEST_F(GiftTest, AFreeGiftClosedStillGivesTheFighter) {
  prefs().setInt(PopupUnlockHeroByAds::kFirstShownKey, 1);
  // A different leader is set first, so that a wrongly selected gift would show.
  gm->setPlayer(0);
  show(2, false)->Off();
  EXPECT_TRUE(row(2).getUnlocked());
  EXPECT_EQ(gm->player(), 0) << "but it is not made the player's fighter";
}

class GiftVideoTest : public GiftTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, so that the game is already started with ads.
    withAds = true;
    GiftTest::SetUp();
  }
};

TEST_F(GiftVideoTest, AWatchedVideoCelebratesAndUnlocksAnUnwatchedOneLeavesItLocked) {
  prefs().setInt(PopupUnlockHeroByAds::kFirstShownKey, 1);
  PopupUnlockHeroByAds* g = show(6, true);
  g->btnUnlock->click();
  // The placement name ends in the fighter's id.
  EXPECT_EQ(lastVideoPlacement(), "Unlock_Hero_6");
  run(0.5);
  mediation->closeOverlay();  // closed before its end: no reward
  run(2);
  EXPECT_TRUE(gift.get()) << "the popup stays";
  EXPECT_FALSE(row(6).getUnlocked());

  run(3);  // the next video loads
  g->btnUnlock->click();
  // Long enough for the video to play to its end and the celebration to open. The popup stays
  // until that celebration is closed.
  run(7);
  EXPECT_NE(currentDialog<PopupUnlock>(), nullptr);
  closeCelebration();
  EXPECT_TRUE(row(6).getUnlocked());
  EXPECT_FALSE(gift.get());
}

}  // namespace
}  // namespace heroes
