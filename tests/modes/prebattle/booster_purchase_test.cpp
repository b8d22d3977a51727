// The single pre-battle dialog and the booster purchase on the real dialog framework: the match's
// title and cost by mode, what Fight charges and when it stops, the booster price and its gem and
// video purchases, and that closing the purchase always returns to the team dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modes/prebattle/booster_dialog.h"
#include "modes/prebattle/booster_dialog_3vs3.h"
#include "services/ads/ads_manager.h"
#include "shell/dialogs/common_dialogs.h"
#include "tests/support/campaign_fixture.h"

namespace modes {
namespace {

using core::DialogIndex;
using core::GameMode;
using core::ViewIndex;

// Wraps one campaign run with helpers that open either dialog through the dialog manager and read
// what is on top. Tests that charge lives or gems build a new one per row, so balances, booster
// flags and open dialogs of one row can't reach the next.
struct Booster {
  testing_support::CampaignRun run;

  // Mode and selection are written before Show. The selection counts from 0, so map 1 and level 4
  // read as "Level 2-5" in the title. The result is null when Show yields another dialog, hence
  // the ASSERT in each caller.
  BoosterDialog* openSingle(GameMode mode) {
    run.game->gameMode = mode;
    core::MapSelection::MapSelected = 1;
    core::MapSelection::LevelSelected = 4;
    auto* dialog = dynamic_cast<BoosterDialog*>(shell::DialogManager::Show(DialogIndex::BoosterDialog));
    run.run(0.1);
    return dialog;
  }
  // The booster type travels to the dialog in the shared params object. As in openSingle, a dialog
  // of another class comes back as null.
  BuyBoosterDialog* openPurchase(BoosterType type) {
    auto* dialog = dynamic_cast<BuyBoosterDialog*>(
        shell::DialogManager::Show(DialogIndex::BuyBoosterDialog, std::make_shared<BuyBoosterParams>(type)));
    run.run(0.1);
    return dialog;
  }
  // A current dialog whose isShow is already false counts as None, so one that is closing isn't
  // taken for an open one.
  DialogIndex top() const {
    shell::BaseDialog* d = shell::DialogManager::CurrentDialog();
    return d && d->isShow ? d->dialogID : DialogIndex::None;
  }
  // Adds the difference, so the balance ends at exactly the wanted number whatever it was before.
  // With 100 gems and a target of 90 the amount added is -10.
  void setGems(int gems) { run.data->AddDiamond(gems - run.data->diamond(), "test"); }
};

// The difficulty and the won rounds must be in place before the dialog opens. VERSUS costs 5 lives
// on difficulty 0 and 7 on difficulty 1, while a tournament costs 10 on both.
TEST(BoosterDialog, TitleAndCostFollowTheMode) {
  struct Case {
    GameMode mode;
    int dif;
    int round;  // tournament rounds won
    int lives;
    bool levelTitle;
    const char* title;
  };
  for (const Case c : {Case{GameMode::VERSUS, 0, 0, 5, true, "Level 2-5"},
                       Case{GameMode::VERSUS, 1, 0, 7, true, "Level 2-5"},
                       Case{GameMode::TOURNAMENT, 1, 0, 10, false, "ROUND OF 16"},
                       Case{GameMode::TOURNAMENT, 0, 3, 10, false, "FINAL"}}) {
    SCOPED_TRACE(c.title);
    Booster b;
    b.run.game->setDif(c.dif);
    // Three wins lead from the round of 16 through the rounds of 8 and 4 to the final.
    for (int i = 0; i < c.round; ++i) b.run.data->OnWinTournament();
    BoosterDialog* dialog = b.openSingle(c.mode);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->LifeSpend, c.lives);
    EXPECT_EQ(dialog->txtLifeSpend->text(), std::to_string(c.lives));
    EXPECT_EQ(dialog->txtLevel->object().activeSelf(), c.levelTitle);
    EXPECT_EQ(dialog->txtLevelTournament->object().activeSelf(), !c.levelTitle) << "the title that shows";
    EXPECT_EQ(dialog->objLabelRewardTournament->activeSelf(), !c.levelTitle);
    EXPECT_EQ(dialog->objLayoutReward->activeSelf(), c.levelTitle);
    EXPECT_EQ((c.levelTitle ? dialog->txtLevel : dialog->txtLevelTournament)->text(), c.title);
  }
}

TEST(BoosterDialog, FightChargesTheLivesOrOpensTheLivesDialog) {
  struct Case {
    int lives;
    int after;
    DialogIndex top;
  };
  // The two rows sit on either side of the tournament's cost of 10: with 10 lives the fight starts
  // and leaves 0, with 9 nothing is taken.
  for (const Case c : {Case{10, 0, DialogIndex::None}, Case{9, 9, DialogIndex::PopupLife}}) {
    SCOPED_TRACE(c.lives);
    Booster b;
    b.run.setLives(c.lives);
    BoosterDialog* dialog = b.openSingle(GameMode::TOURNAMENT);
    ASSERT_NE(dialog, nullptr);
    dialog->OnNext();
    b.run.run(0.5);
    EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), c.after);
    if (c.top == DialogIndex::PopupLife) {
      EXPECT_EQ(b.top(), DialogIndex::PopupLife);
      EXPECT_TRUE(dialog->isShow) << "the lives dialog opens above it";
    } else {
      EXPECT_FALSE(dialog->isShow);
    }
  }
}

// Both dialogs follow the same BoostHp flag, which is set before either opens. HP has index 1 in
// the button and tick arrays; for each booster exactly one of the two objects shows.
TEST(BoosterDialog, AnOwnedBoosterShowsItsTickInBothPreBattleDialogs) {
  Booster b;
  b.run.game->BoostHp = true;
  BoosterDialog* single = b.openSingle(GameMode::VERSUS);
  ASSERT_NE(single, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(single->objButtons[static_cast<size_t>(i)]->activeSelf(), i != 1) << i;
    EXPECT_EQ(single->objTicks[static_cast<size_t>(i)]->activeSelf(), i == 1) << i;
  }
  shell::DialogManager::Hide();
  auto* team = dynamic_cast<BoosterDialog3vs3*>(shell::DialogManager::Show(DialogIndex::BoosterDialog3vs3));
  ASSERT_NE(team, nullptr);
  EXPECT_TRUE(team->objTicks[1]->activeSelf());
  EXPECT_FALSE(team->objButtons[1]->activeSelf());
}

// The price is mapCurrent * 10 + 50: 90 gems for chapter value 4 and 140 for 9. The first two rows
// hold exactly the price, which is enough; the third holds 89 and is one short.
TEST(BuyBooster, GemsBuyTheBoosterAtTheChaptersPriceAndClosingReturnsToTheTeamDialog) {
  struct Case {
    BoosterType type;
    int mapCurrent, gems;
    bool bought;
    const char* location;
  };
  for (const Case c : {Case{BoosterType::DMG, 4, 90, true, "BuyBoosterDialog_DMG"},
                       Case{BoosterType::HP, 9, 140, true, "BuyBoosterDialog_HP"},
                       Case{BoosterType::KI, 4, 89, false, "BuyBoosterDialog_KI"}}) {
    SCOPED_TRACE(c.location);
    Booster b;
    b.run.data->setMapCurrent(c.mapCurrent);
    b.setGems(c.gems);
    BuyBoosterDialog* dialog = b.openPurchase(c.type);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtCostGem->text(), std::to_string(c.mapCurrent * 10 + 50));
    // The enum value of the type is the index into the sprites, so the order of both has to match.
    EXPECT_EQ(dialog->imgIcon->sprite, dialog->sprites[static_cast<size_t>(c.type)]);
    dialog->OnGem();
    b.run.run(0.2);
    EXPECT_EQ(*BoosterFlag(c.type), c.bought);
    if (c.bought) {
      EXPECT_EQ(b.run.data->diamond(), c.gems - (c.mapCurrent * 10 + 50));
      // The purchase was opened with no dialog beneath it, so the team dialog seen here was opened
      // by the purchase closing.
      EXPECT_EQ(b.top(), DialogIndex::BoosterDialog3vs3) << "whichever dialog opened it";
    } else {
      EXPECT_EQ(b.run.data->diamond(), c.gems) << "nothing charged";
      EXPECT_EQ(b.top(), DialogIndex::MessageWithOptionDialog);
      auto* message = b.run.topDialog<shell::MessageWithOptionDialog>();
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->msg->text(), "Not enough gems!\nGet more in the shop.");
    }
  }
}

// All three boosters share one run here, so each pass has to close what it opened.
TEST(BuyBooster, TheTextsNameEachBooster) {
  struct Case {
    BoosterType type;
    const char* name;
    const char* name2;
  };
  Booster b;
  for (const Case c : {Case{BoosterType::DMG, "DAMAGE", "% DMG"}, Case{BoosterType::HP, "HEALTH", "% HP"},
                       Case{BoosterType::KI, "ENERGY", "Full energy"}}) {
    BuyBoosterDialog* dialog = b.openPurchase(c.type);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtBoosterName->text(), c.name);
    // Only the fixed part of the text is matched, so the test holds whatever percentage the tuning
    // puts in front of it.
    EXPECT_NE(dialog->txtBoosterName2->text().find(c.name2), std::string::npos)
        << dialog->txtBoosterName2->text();
    EXPECT_FALSE(dialog->txtBoosterDesc->text().empty());
    EXPECT_EQ(dialog->txtBoosterDesc->text().find('{'), std::string::npos) << "the percent is filled in";
    // The first Hide closes the purchase, which brings up the team dialog; the second Hide closes
    // that one. Without it the dialogs would pile up from one booster to the next.
    shell::DialogManager::Hide(dialog);
    b.run.run(0.1);
    shell::DialogManager::Hide();
    b.run.run(0.1);
  }
}

// The failing request comes first and must change neither the flag nor the dialog. In the second
// pass the same press grants KI and closes the dialog.
TEST(BuyBooster, AVideoGrantsTheBoosterOnlyWhenWatched) {
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "fails" : "watched");
    Booster b;
    // No video is loaded here, so a request fails; bought-off videos answer at once.
    if (!fails) b.run.engine.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);
    BuyBoosterDialog* dialog = b.openPurchase(BoosterType::KI);
    ASSERT_NE(dialog, nullptr);
    dialog->OnVideo();
    b.run.run(2);
    EXPECT_EQ(b.run.game->BoostKi, !fails);
    EXPECT_EQ(dialog->isShow, fails) << "a failed video leaves the dialog open";
  }
}

}  // namespace
}  // namespace modes
