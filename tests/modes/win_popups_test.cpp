// The victory popups of the boss, PvP and tournament fights, opened by their DialogIndex on the
// real dialog framework and their templates: what each pays and when, the video offers, where
// their buttons lead, and that a reward is owed from the moment the popup opens until it lands.
#include "modes/results/win_popups.h"

#include <gtest/gtest.h>

#include "core/game/map_selection.h"
#include "modes/arena/arena_view.h"
#include "modes/prebattle/booster_params.h"
#include "modes/tournament/tournament_view.h"
#include "shell/dialogs/result_params.h"
#include "tests/modes/modes_fixture.h"

namespace modes {
namespace {

using core::DialogIndex;
using core::ViewIndex;
using testing_support::ModesFixture;

// bossWin() and pvpWin() fill the params a finished fight would hand over and open the popup
// through the dialog manager. The leaves field counts the calls of the leaveBattle callback, which
// is how a popup gives up the fight.
class WinPopupsTest : public ::testing::Test {
 protected:
  ModesFixture f;
  int leaves = 0;

  void SetUp() override { f.board(); }
  template <typename P>
  std::shared_ptr<P> record() {
    auto p = std::make_shared<P>();
    p->leaveBattle = [this] { ++leaves; };
    return p;
  }
  template <typename D>
  D* open(DialogIndex index, std::shared_ptr<shell::DialogParams> params) {
    // A dialog of another type under this index makes the cast null, and the check reports it. The
    // short run lets the popup start while the delays and icon flights that the tests check are
    // still ahead.
    auto* dialog = dynamic_cast<D*>(shell::DialogManager::Show(index, std::move(params)));
    EXPECT_NE(dialog, nullptr);
    f.run(0.05);
    return dialog;
  }
  // The chapter and difficulty travel through shared state, not through the params. MapSelected
  // belongs to no instance, so it keeps its value for later popups until it is set again.
  PopupWin3vs3* bossWin(int chapter, int dif) {
    core::MapSelection::MapSelected = chapter;
    f.gm->setDif(dif);
    auto p = record<shell::PopupWin3vs3Params>();
    p->npc = 31;
    p->npc2 = 32;
    p->npc3 = 33;
    return open<PopupWin3vs3>(DialogIndex::PopupWin3vs3, p);
  }
  // The chapter is not set here: a test that checks chapter rewards sets MapSelected first.
  PopupWinPVP* pvpWin(float seconds, float hp, float maxHp) {
    auto p = record<shell::PopupWinPvpParams>();
    p->fight = {seconds, hp, maxHp};
    return open<PopupWinPVP>(DialogIndex::PopupWinPVP, p);
  }
  static bool shown(const engine::Handle<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
  void landIcons() { f.run(2.5); }
  std::string lastVideo() const {
    const std::vector<std::string> shown = f.videosShown();
    return shown.empty() ? "<none>" : shown.back();
  }
  // Builds a new OwedRewards from the engine on each call, so the sum shows what is recorded at
  // that moment. Pieces of other kinds are skipped.
  int owedGems() {
    int sum = 0;
    for (const auto& entry : shell::OwedRewards(f.engine).Entries())
      for (const auto& piece : entry.pieces)
        if (piece.kind == shell::OwedRewards::Kind::Gem) sum += piece.amount;
    return sum;
  }
};

TEST_F(WinPopupsTest, FirstBossWinPaysOneTicketAndMarksOnlyThatDifficulty) {
  const int tickets = f.data->ticket_spin();
  const int gems = f.data->diamond();
  // Chapter 2 offers 2000 x (2 + 1) = 6000 coins. The first win at this chapter and difficulty
  // gives the ticket in place of gems.
  PopupWin3vs3* popup = bossWin(2, 0);
  EXPECT_TRUE(shown(popup->objTicket));
  EXPECT_FALSE(shown(popup->objGem));
  EXPECT_FALSE(shown(popup->objCoin)) << "coins only by the video";
  EXPECT_EQ(popup->txtGetCoin->text(), "x6000");
  EXPECT_TRUE(f.data->GetCompletedMap3vs3(2, 0));
  EXPECT_FALSE(f.data->GetCompletedMap3vs3(2, 1)) << "Hard still pays its own first ticket";
  EXPECT_FALSE(shown(popup->objNothank));
  f.run(1.1);
  EXPECT_TRUE(shown(popup->objNothank));
  landIcons();
  EXPECT_EQ(f.data->ticket_spin() - tickets, 1);
  EXPECT_EQ(f.data->diamond(), gems);
}

TEST_F(WinPopupsTest, RepeatBossWinsPayGemsAtMostThreeTimes) {
  // The first win takes the ticket and is closed before the balances are read, so the loop below
  // sees repeat wins alone.
  bossWin(4, 1);
  shell::DialogManager::Hide();
  landIcons();
  const int tickets = f.data->ticket_spin();
  const int gems = f.data->diamond();
  int paidWins = 0;
  // Forty wins run well past the cap. Three of them pay 250 each, 750 in all, and the stored count
  // for this chapter and difficulty stops at 3.
  for (int win = 0; win < 40; ++win) {
    PopupWin3vs3* popup = bossWin(4, 1);
    EXPECT_FALSE(shown(popup->objTicket)) << win;
    if (shown(popup->objGem)) {
      ++paidWins;
      EXPECT_EQ(popup->_gem, 250) << "50 x (chapter + 1)";
    }
    landIcons();
    shell::DialogManager::Hide();
  }
  EXPECT_EQ(paidWins, 3);
  EXPECT_EQ(f.data->Get3vs3RewardCount(4, 1), 3);
  EXPECT_EQ(f.data->diamond() - gems, 750);
  EXPECT_EQ(f.data->ticket_spin(), tickets);
}

TEST_F(WinPopupsTest, CoinVideoPaysOnceAndAFailedOneChangesNothing) {
  // The failed video runs first, and each pass opens the popup anew. Its balance must not move,
  // while the good video at chapter 0 pays 2000 x (0 + 1).
  for (const bool fails : {true, false}) {
    const int coins = f.data->zeni();
    PopupWin3vs3* popup = bossWin(0, 0);
    if (fails) f.nextVideoFails();
    popup->OnGetCoin();
    f.watchVideo();
    if (!fails) {
      EXPECT_EQ(lastVideo(), WinRewardPopup::kCoinVideo);
    }
    EXPECT_EQ(shown(popup->objGetCoin), fails) << fails;
    EXPECT_EQ(shown(popup->objNothank), fails) << "after its delay: " << fails;
    EXPECT_EQ(shown(popup->objGroupButton), !fails) << fails;
    if (!fails) {
      popup->OnGetCoin();  // a second tap finds nothing more to pay
      f.watchVideo();
    }
    landIcons();
    EXPECT_EQ(f.data->zeni() - coins, fails ? 0 : 2000) << fails;
    shell::DialogManager::Hide();
  }
}

TEST_F(WinPopupsTest, BossHomeReturnsToTheBossTabAndReplayCarriesTheBossLevel) {
  auto& team = f.standInDialog(DialogIndex::BoosterDialog3vs3);
  PopupWin3vs3* popup = bossWin(6, 0);
  popup->OnReplay();
  auto replay = std::dynamic_pointer_cast<BoosterDialog3vs3Params>(team.params);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->eType, BoosterDialogParams::EType::REPLAY);
  // 31 to 33 are the fighters set by bossWin(), and PrevMap is the chapter it selected, so the
  // replay meets the same boss team.
  EXPECT_EQ((std::array<int, 5>{replay->npc, replay->npc2, replay->npc3, replay->PrevLevel, replay->PrevMap}),
            (std::array<int, 5>{31, 32, 33, PopupWin3vs3::kBossLevel, 6}));
  shell::DialogManager::Hide();
  f.run(0.1);

  popup->OnHome();
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(f.gm->defaultViewIndex, ViewIndex::ArenaView);
  auto arena = std::dynamic_pointer_cast<ArenaParams>(f.gm->viewParams);
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->state, ArenaParams::Boss);
}

TEST_F(WinPopupsTest, PvpWinPointsGemsAndCoinsFollowTheFightAndChapter) {
  struct Case {
    float seconds, hp, maxHp;
    int chapter, points, gems;
    const char* coins;
  };
  // Gems are 20 x (chapter + 1) and coins 1000 x (chapter + 1): chapter 9 gives 200 and 10000. The
  // points come from the fight instead: a 50-second win at full health earns 50, a 300-second win
  // with 50 of 1000 left earns 2.
  for (const Case& c : {Case{50, 1000, 1000, 0, 50, 20, "x1000"}, Case{300, 50, 1000, 9, 2, 200, "x10000"},
                        Case{420, 10, 1000, 3, 2, 80, "x4000"}, Case{60, 50, 50, 1, 26, 40, "x2000"}}) {
    core::MapSelection::MapSelected = c.chapter;
    // The score is compared right after opening but the gems after landIcons(): the points are
    // booked by the popup at once, the gems are counted when their icons are in.
    const int score = f.board().pvpPlayerInfo()->score;
    const int gems = f.data->diamond();
    PopupWinPVP* popup = pvpWin(c.seconds, c.hp, c.maxHp);
    EXPECT_EQ(popup->pvpWinScore, c.points) << c.seconds;
    EXPECT_EQ(popup->txtPVPPoin->text(), "Point: +<color=yellow>" + std::to_string(c.points) + "</color>");
    EXPECT_EQ(f.board().pvpPlayerInfo()->score - score, c.points);
    EXPECT_FALSE(shown(popup->objTicket)) << "a PvP win lists no ticket";
    EXPECT_EQ(popup->txtGetCoin->text(), c.coins);
    landIcons();
    EXPECT_EQ(f.data->diamond() - gems, c.gems) << c.chapter;
    shell::DialogManager::Hide();
  }
}

TEST_F(WinPopupsTest, PvpWinSelectsTheFighterChosenBeforeTheMatchOnceAndHomeGoesToTheLobby) {
  f.gm->setPlayer(12);  // the fighter of the match
  // The cached fighter 4 returns as the selection when the popup opens, and -1 then marks the
  // cache empty, so the second popup cannot overwrite the selection.
  f.gm->setPlayerCache(4);
  PopupWinPVP* popup = pvpWin(90, 500, 1000);
  EXPECT_EQ(f.gm->player(), 4);
  EXPECT_EQ(f.gm->playerCache(), -1);
  shell::DialogManager::Hide();
  pvpWin(90, 500, 1000);  // shown again: nothing cached, the selection stays
  EXPECT_EQ(f.gm->player(), 4);
  popup->OnHome();
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(f.gm->defaultViewIndex, ViewIndex::PvpView);
  EXPECT_EQ(f.gm->viewParams, nullptr);
}

TEST_F(WinPopupsTest, RewardsAreOwedFromTheOpeningAndLeavingEarlyCreditsThemOnce) {
  core::MapSelection::MapSelected = 1;
  const int gems = f.data->diamond();
  pvpWin(100, 800, 1000);
  EXPECT_EQ(owedGems(), 40) << "on record before any icon flies";
  EXPECT_FALSE(f.engine.prefs().dirty()) << "and durable";
  // Hiding comes before the icons start. The record must still be settled exactly once: the
  // balance rises by 40, not 0 or 80, and nothing stays owed.
  shell::DialogManager::Hide();  // gone before the gems took off
  landIcons();
  EXPECT_EQ(owedGems(), 0);
  EXPECT_EQ(f.data->diamond() - gems, 40);
}

TEST_F(WinPopupsTest, OpenedWithoutAFightThePopupsPayNothingAndLeadOn) {
  const int gems = f.data->diamond();
  for (DialogIndex index : {DialogIndex::PopupWin3vs3, DialogIndex::PopupWinPVP}) {
    // With null params there is no fight to reward, so the popup shows its group of buttons at
    // once and makes no coin offer.
    auto* popup = open<WinRewardPopup>(index, nullptr);
    EXPECT_TRUE(shown(popup->objGroupButton));
    EXPECT_FALSE(shown(popup->objGetCoin));
    shell::DialogManager::Hide();
  }
  auto* tournament = open<PopupWinTournament>(DialogIndex::PopupWinTournament, nullptr);
  EXPECT_EQ(tournament->coinReward, 0);
  f.run(2.1);
  EXPECT_TRUE(shown(tournament->objNOThank));
  landIcons();
  EXPECT_EQ(f.data->diamond(), gems);
  EXPECT_FALSE(f.data->GetCompletedMap3vs3(0, 0));
}

TEST_F(WinPopupsTest, TournamentWinPaysTheRoundsGemsDoubledByVideo) {
  struct Case {
    int roundsWon;
    bool video;
    int gems;
  };
  for (const Case& c : {Case{1, false, 20}, Case{1, true, 40}, Case{2, false, 40}, Case{3, true, 120},
                        Case{4, false, 80}, Case{4, true, 160}}) {
    // A cleared bracket lets roundsWon count from zero; without it the wins of earlier cases would
    // add up.
    f.data->OnClearTour();
    f.data->LoadTournamentData();
    for (int i = 0; i < c.roundsWon; ++i) f.data->OnWinTournament();
    const int gems = f.data->diamond();
    // The amount follows the saved bracket, 20 x rounds won: three rounds give 60 on the label,
    // and 120 after the video.
    shell::DialogManager::I()->ShowPopupWinTournament();
    f.run(0.05);
    auto* popup = dynamic_cast<PopupWinTournament*>(shell::DialogManager::CurrentDialog());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtCoinReward->text(), std::to_string(c.gems / (c.video ? 2 : 1)));
    EXPECT_FALSE(shown(popup->objNOThank)) << "not in the first two seconds";
    if (c.video) {
      popup->OnX2();
      f.watchVideo();
      EXPECT_EQ(lastVideo(), PopupWinTournament::kVideo);
      EXPECT_EQ(popup->txtCoinReward->text(), std::to_string(c.gems));
      EXPECT_TRUE(shown(popup->objNext));
      EXPECT_FALSE(shown(popup->objX2));
    }
    f.run(2.1);
    EXPECT_EQ(shown(popup->objNOThank), !c.video) << "a video cancels No thanks";
    landIcons();
    EXPECT_EQ(f.data->diamond() - gems, c.gems) << c.roundsWon << " " << c.video;
    popup->OnNext();
    EXPECT_EQ(f.gm->defaultViewIndex, ViewIndex::TournamentView);
    auto next = std::dynamic_pointer_cast<TournamentViewParams>(f.gm->viewParams);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isWin);
    f.run(1.5);  // the interstitial on the way out
  }
}

TEST_F(WinPopupsTest, AFailedTournamentVideoKeepsTheOfferAndNoThanks) {
  f.data->OnWinTournament();
  const int gems = f.data->diamond();
  shell::DialogManager::I()->ShowPopupWinTournament();
  f.run(0.05);
  auto* popup = dynamic_cast<PopupWinTournament*>(shell::DialogManager::CurrentDialog());
  ASSERT_NE(popup, nullptr);
  f.nextVideoFails();
  popup->OnX2();
  // 2.5 seconds cover both the delay of No thanks and the flight of the gems. The single win pays
  // its 20 without a button being pressed.
  f.run(2.5);
  EXPECT_TRUE(shown(popup->objX2));
  EXPECT_TRUE(shown(popup->objNOThank));
  EXPECT_EQ(popup->coinReward, 20);
  EXPECT_EQ(f.data->diamond() - gems, 20);
}

}  // namespace
}  // namespace modes
