// The rank-up dialog (gems and fragments at once, or a series of videos over days) and the rank
// information pages.
#include "heroes/rank/rank_dialogs.h"

#include <gtest/gtest.h>

#include "heroes/preview/message_shop_view_dialog.h"
#include "heroes/unlock/popup_unlock.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/localization/localize_mono.h"
#include "tests/support/hero_fixture.h"

namespace heroes {
namespace {

class RankUpTest : public testing_support::HeroShopTest {
 protected:
  void SetUp() override {
    HeroShopTest::SetUp();
    // Only owned fighters are ranked up here. The two ranks cover the lowest one, whose costs are
    // a special case, and an ordinary one.
    for (int id : {0, 4}) row(id).setUnlocked();  // 0 is rank e, 4 rank B
  }
  PopupRankup* open(int id) {
    shell::DialogManager::Show(core::DialogIndex::PopupRankup, std::make_shared<PopupRankupParams>(id));
    frames(2);
    return currentDialog<PopupRankup>();
  }
  int steps(int id) { return row(id).getRank_Upped(); }
  // Refills the day's allowance by writing the saved count directly, so a test can go through
  // several days without moving the clock.
  void newDay(int id) { prefs().setInt(RemainingVideosKey(id), kVideosPerDay); }
};

TEST_F(RankUpTest, ARankBFighterCosts1200GemsAndItsFragmentsOr25Videos) {
  // This key holds the fragments of fighter 4. Fourteen are more than the ten needed, so the owned
  // number is drawn in white and the up mark is on.
  prefs().setInt("hero_4", 14);
  PopupRankup* d = open(4);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->txtGemRequire->text(), "1200");
  EXPECT_EQ(d->txtVideoCount->text(), "25");
  EXPECT_EQ(d->txtStoneRequire->text(), "<color=white>14</color>/10");
  EXPECT_TRUE(d->objUP->activeSelf());
  EXPECT_EQ(d->heroNext->txtLevel->text(), shell::localizationOf(engine).localize("Heroes.Level") + " 1/40");
}

TEST_F(RankUpTest, GemsAreCheckedBeforeFragmentsAndBothBeforeEitherIsTaken) {
  struct Case {
    const char* what;
    int gems, fragments;
    bool gemMessage, fragmentDialog, rankedUp;
  };
  // The prices are 1200 gems and 10 fragments, so 1199 and 9 each miss by one. When both are short
  // the gem message alone may appear, which fixes the order of the checks.
  for (Case c : {Case{"both short: only the gem message", 1199, 9, true, false, false},
                 Case{"gems there, fragments short", 1200, 9, false, true, false},
                 Case{"exactly enough of both", 1200, 10, false, false, true}}) {
    SCOPED_TRACE(c.what);
    // Puts the fighter back on its first step, so that a case does not depend on whether the one
    // before it ranked up.
    prefs().setInt(row(4).saveKey + ".rankuped", 0);
    setGems(c.gems);
    prefs().setInt("hero_4", c.fragments);
    PopupRankup* d = open(4);
    ASSERT_NE(d, nullptr);
    d->OnRankup();
    frames(2);
    EXPECT_EQ(steps(4), c.rankedUp ? 1 : 0);
    // Either both prices are taken or neither is. In the second case the gems suffice, yet all
    // 1200 must still be there because the fragments fell short.
    EXPECT_EQ(data->diamond(), c.rankedUp ? 0 : c.gems);
    EXPECT_EQ(data->GetFragment(4), c.rankedUp ? 0 : c.fragments);
    EXPECT_EQ(currentDialog<shell::MessageWithOptionDialog>() != nullptr, c.gemMessage);
    EXPECT_EQ(currentDialog<MessageShopViewDialog>() != nullptr, c.fragmentDialog);
    // The pointer is only declared here; the branch is decided by whether the case ranks up, so a
    // missing celebration fails the assertion instead of skipping the checks.
    if (auto* celebration = currentDialog<PopupUnlock>(); c.rankedUp) {
      ASSERT_NE(celebration, nullptr);
      EXPECT_TRUE(celebration->isRankup);
      EXPECT_EQ(celebration->ID, 4);
    }
    // Hides whatever this case left showing, one dialog a frame. Otherwise the next case could
    // find this case's message or celebration and take it for its own.
    while (shell::DialogManager::CurrentDialog() && shell::DialogManager::CurrentDialog()->isShow) {
      auto* top = shell::DialogManager::CurrentDialog();
      top->isSkipDevice = false;
      shell::DialogManager::Hide(top);
      frames(1);
    }
  }
}

TEST_F(RankUpTest, ARankEFighterRanksUpWithOneVideoInsteadOfNever) {
  prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);  // every video answers at once
  engine.createObject("AdsManager").addComponent<services::AdsManager>();
  PopupRankup* d = open(0);
  // Rank e is the lowest, where the growing target would fall below one. It is held at 1, so a
  // single click below completes the step.
  EXPECT_EQ(d->totalVideoRankUp, 1);
  d->btnRankUpVideo->click();
  frames(2);
  EXPECT_EQ(steps(0), 1);
  EXPECT_NE(currentDialog<PopupUnlock>(), nullptr);
}

TEST_F(RankUpTest, TenVideosADayCountTowardsTheStepAcrossDaysUntilThe25thRanksUp) {
  prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);
  engine.createObject("AdsManager").addComponent<services::AdsManager>();
  // Progress is saved under the fighter's key followed by the rank it is leaving, here B. The next
  // step therefore counts under A, which is still 0 at the end.
  const std::string progress = row(4).saveKey + "B";
  int watched = 0;
  // 25 videos at ten a day take 10 + 10 + 5, three days. The bound also ends the loop if the
  // rank-up never comes.
  for (int day = 0; day < 3 && steps(4) == 0; ++day) {
    newDay(4);
    PopupRankup* d = open(4);
    ASSERT_NE(d, nullptr);
    // Each day opens the dialog again, so the count has to come from the save: 25, then 15, then 5
    // still to watch.
    EXPECT_EQ(d->txtVideoCount->text(), std::to_string(25 - watched));
    for (int i = 0; i < kVideosPerDay && steps(4) == 0; ++i) {
      d->btnRankUpVideo->click();
      ++watched;
      EXPECT_EQ(prefs().getInt(progress, 0), watched);
    }
    // Runs on the first two days only; on the third the rank-up comes after five videos, before
    // the allowance is used up.
    if (steps(4) == 0) {
      EXPECT_EQ(d->txtVideoRemaining->text(), "0");
      d->btnRankUpVideo->click();  // used up: the countdown message, nothing counted
      EXPECT_EQ(prefs().getInt(progress, 0), watched);
      auto* msg = currentDialog<shell::MessageDialog>();
      ASSERT_NE(msg, nullptr);
      EXPECT_NE(msg->msg->text().find("The video ads will refresh tomorrow."), std::string::npos);
      // The message lies above the rank-up dialog and has to go first, so that the dialog beneath
      // can then be closed for the day.
      shell::DialogManager::Hide(msg);
      frames(1);
      d->OnBack();
      frames(2);
    }
  }
  EXPECT_EQ(watched, 25);
  EXPECT_EQ(steps(4), 1);
  EXPECT_EQ(data->diamond(), 0) << "a video rank-up costs no gems";
  EXPECT_EQ(prefs().getInt(row(4).saveKey + "A", 0), 0) << "the next step counts afresh";
}

TEST_F(RankUpTest, WithoutParamsTheDialogKeepsWhatItShowed) {
  PopupRankup* d = open(4);
  d->OnBack();
  frames(2);
  shell::DialogManager::Show(core::DialogIndex::PopupRankup);
  frames(2);
  // The pointer from the first opening is still the one examined: the dialog is reused, and
  // showing it without parameters must not reset its fighter or prices.
  EXPECT_EQ(d->IDHero, 4);
  EXPECT_EQ(d->txtGemRequire->text(), "1200");
}

// --- the rank pages -------------------------------------------------------------------------------

class RankInfoTest : public testing_support::HeroShopTest {
 protected:
  InforRankDialog* open(int id) {
    shell::DialogManager::Show(core::DialogIndex::PopupInforRank, std::make_shared<InforRankParams>(id));
    // Enough frames for the slide to the starting page to end, so that the position read
    // afterwards is the final one.
    frames(40);
    return currentDialog<InforRankDialog>();
  }
  // Reads only the pages in use. The dialog holds more page objects than this fighter has steps,
  // and the spare ones say nothing about locks.
  std::vector<bool> locks(InforRankDialog& d) {
    std::vector<bool> out;
    for (int j = 0; j < d.totalRank; ++j)
      out.push_back(d.heroes[static_cast<size_t>(j)]->imgLock->activeSelf());
    return out;
  }
  bool pageShown(InforRankDialog& d, int j) { return d.heroes[static_cast<size_t>(j)]->objMe->activeSelf(); }
};

TEST_F(RankInfoTest, AnOwnedFighterOpensOnItsStepWithOnePagePerStep) {
  row(4).setUnlocked();
  // Two rank-ups put the fighter on the last of its three steps, so every page is unlocked and
  // there is no next one.
  prefs().setInt(row(4).saveKey + ".rankuped", 2);
  InforRankDialog* d = open(4);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->totalRank, 3);
  EXPECT_EQ(d->index_start, 2);
  EXPECT_EQ(locks(*d), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(pageShown(*d, 2));
  // This page object exists but lies beyond the fighter's three steps, so it has to be switched
  // off.
  EXPECT_FALSE(pageShown(*d, 3));
  EXPECT_EQ(d->txtName->text(), "FIGHTER 4");
  EXPECT_FALSE(d->btnNext->object().activeSelf());
  EXPECT_TRUE(d->btnPrev->object().activeSelf());
  // Pages are 420 wide and the strip moves left by one width for each: page 2 stands at -840 and
  // page 1, after OnPrev, at -420.
  EXPECT_FLOAT_EQ(d->rectTf->anchoredPosition().x, -840);
  d->OnNext();  // already on the last page
  EXPECT_EQ(d->index_start, 2);
  d->OnPrev();
  frames(40);
  EXPECT_EQ(d->index_start, 1);
  EXPECT_FLOAT_EQ(d->rectTf->anchoredPosition().x, -420);
}

TEST_F(RankInfoTest, ALockedFighterHasEveryPageLocked) {
  // Nothing unlocks this fighter, so even the page of its first step is locked. The dialog opens
  // on that page, which is why there is no way back.
  InforRankDialog* d = open(2);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(locks(*d), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(d->btnPrev->object().activeSelf());
}

TEST_F(RankInfoTest, AnOwnedFighterMarksOnlyTheStepsAheadLocked) {
  row(0).setUnlocked();
  InforRankDialog* d = open(0);
  // The step the fighter stands on counts as reached; only steps 1 and 2 lie ahead.
  EXPECT_EQ(locks(*d), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(d->index_start, 0);
}

}  // namespace
}  // namespace heroes
