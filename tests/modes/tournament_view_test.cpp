// The tournament bracket on the real screen framework and its template: drawing the saved
// bracket, the ended states, the champion's gems paid once per bracket, and what a match hands
// the single pre-battle dialog.
#include "modes/tournament/tournament_view.h"

#include <gtest/gtest.h>

#include "core/data/field_json.h"
#include "core/tables/config_tables.h"
#include "engine/input/scripted_input.h"
#include "modes/common/view_helpers.h"
#include "services/ads/ads_manager.h"
#include "tests/modes/modes_fixture.h"

namespace modes {
namespace {

using core::DialogIndex;
using core::ETounamentRound;
using core::ViewIndex;
using testing_support::ModesFixture;

// The view pointer stays null until open() runs, and screen() and slot() read through it, so
// open() comes before those calls. The bracket itself lives in f.data and can be arranged before
// the view exists.
class TournamentTest : public ::testing::Test {
 protected:
  ModesFixture f;
  TounamentView* view = nullptr;

  // Marks the first visit as done, so that the help panel stays out of the way. The help test
  // takes this key away again before it opens the screen.
  void SetUp() override { f.engine.prefs().setInt(TounamentView::kFirstVisitKey, 1); }
  // Replaces view with whatever the framework now shows, so a test can open the screen a second
  // time. The null check is an EXPECT, which records a failure but lets the test run on, because
  // ASSERT needs a function that returns void.
  TounamentView* open() {
    view = f.show<TounamentView>(ViewIndex::TournamentView);
    EXPECT_NE(view, nullptr);
    return view;
  }
  engine::SceneObject& screen() { return view->object(); }
  core::TournamentData& bracket() { return f.data->tournamentData; }
  // Four wins take a new bracket through rounds 0 to 3, after which the view reports Completed.
  void winAll() {
    for (int i = 0; i < 4; ++i) f.data->OnWinTournament();
  }
  /// Lets the icons land.
  void landIcons() { f.run(2.5); }
  // Both indexes count from 0: slot(0, 5) is the sixth fighter of the round of 16, and slot(3, 1)
  // the second finalist.
  TounamentNode* slot(int round, int k) {
    return view->tounaments[static_cast<size_t>(round)]->nodes[static_cast<size_t>(k)].get();
  }
};

TEST_F(TournamentTest, DrawsTheBracketAsFarAsItIsReached) {
  f.gm->setPlayer(3);
  f.data->OnWinTournament();                   // into the quarter-finals
  // Set before open(), because the icons checked below are drawn from the bracket while the view
  // opens.
  bracket().rounds[0].nodes[5].CharId = 9999;  // a stored id outside the fighter table
  open();
  EXPECT_EQ(view->eRound, ETounamentRound::Round_1_8);
  EXPECT_EQ(ModesFixture::textAt(screen(), "Bottom/Round"), "Quarter-final");
  EXPECT_EQ(slot(0, 0)->imgIcon->sprite, HeroPortrait(3)) << "the player's slot shows the player";
  EXPECT_EQ(slot(0, 2)->imgIcon->sprite,
            core::ConfigFighter::GetSpriteNPC(bracket().rounds[0].nodes[2].CharId));
  EXPECT_FALSE(slot(0, 5)->imgIcon->object().activeSelf()) << "no picture for an unknown id";
  EXPECT_TRUE(slot(0, 0)->imgLine->object().activeSelf()) << "the player won round 1";
  EXPECT_FALSE(slot(0, 1)->imgLine->object().activeSelf());
  EXPECT_TRUE(slot(1, 0)->imgIcon->object().activeSelf());
  EXPECT_EQ(slot(1, 0)->imgBg->sprite, slot(1, 0)->spriteBgs[1]);
  for (int r : {2, 3}) {
    EXPECT_FALSE(slot(r, 0)->imgIcon->object().activeSelf()) << r;
    EXPECT_EQ(slot(r, 0)->imgBg->sprite, view->icon_default[static_cast<size_t>(r)]) << r;
  }
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Bottom/Play"));
  EXPECT_FALSE(ModesFixture::activeAt(screen(), "Bottom/Restart"));
  EXPECT_FALSE(ModesFixture::activeAt(screen(), "Content/Bracket/Cover"));
}

TEST_F(TournamentTest, ALossShowsTheFinalsSecondSlotAsChampion) {
  f.data->OnWinTournament();
  f.data->OnLoseTournament();  // out in the quarter-final
  open();
  ASSERT_EQ(view->eRound, ETounamentRound::Lose);
  EXPECT_EQ(ModesFixture::textAt(screen(), "Bottom/Round"), "YOU LOSE");
  EXPECT_TRUE(view->iconWiner->object().activeSelf());
  // Round index 3 is the final. The player's side is slot 0, so slot 1 holds the fighter who takes
  // the title once the player is out.
  EXPECT_EQ(view->iconWiner->sprite, core::ConfigFighter::GetSpriteNPC(bracket().rounds[3].nodes[1].CharId));
  EXPECT_FALSE(ModesFixture::activeAt(screen(), "Bottom/Play"));
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Bottom/Restart"));
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Content/Bracket/Cover"));
  EXPECT_FALSE(ModesFixture::activeAt(screen(), "Win"));
}

// The champion's gems are paid once per bracket, whichever button takes them; coming back to a
// completed bracket shows no panel, and a new bracket can pay again.
TEST_F(TournamentTest, ChampionPanelPaysOncePerBracket) {
  struct Case {
    const char* name;
    bool video;
    int gems;
    const char* amount;
  };
  for (const Case& c :
       {Case{"no thanks by the back key", false, 200, "x200"}, Case{"video", true, 400, "x400"}}) {
    // Both passes share one data object. Clearing and loading again gives the second pass a
    // bracket that is unclaimed and has no wins, without which its video could not pay 400.
    f.data->OnClearTour();
    f.data->LoadTournamentData();
    winAll();
    const int before = f.data->diamond();
    open();
    ASSERT_EQ(view->eRound, ETounamentRound::Completed) << c.name;
    EXPECT_TRUE(ModesFixture::activeAt(screen(), "Win")) << c.name;
    EXPECT_EQ(ModesFixture::textAt(screen(), "Win/Panel/Amount"), "x200");
    EXPECT_FALSE(ModesFixture::activeAt(screen(), "Win/Panel/NoThanks")) << "not in the first two seconds";
    f.run(2.1);
    EXPECT_TRUE(ModesFixture::activeAt(screen(), "Win/Panel/NoThanks"));
    if (c.video) {
      view->OnX2Reward();
      f.watchVideo();
      EXPECT_EQ(ModesFixture::textAt(screen(), "Win/Panel/Amount"), c.amount);
      EXPECT_EQ(f.videosShown().back(), "TournamentView");
    } else {
      engine::ScriptedInput::of(f.engine).backKey();
      f.run(0.1);
    }
    landIcons();
    EXPECT_EQ(f.data->diamond() - before, c.gems) << c.name;
    EXPECT_FALSE(ModesFixture::activeAt(screen(), "Win")) << c.name;
    EXPECT_TRUE(bracket().championClaimed);

    f.standInView(ViewIndex::ArenaView);
    open();  // back again while still the champion
    EXPECT_FALSE(ModesFixture::activeAt(screen(), "Win")) << c.name;
    // The handler is called directly, past the hidden panel. The balance is still compared with
    // the one before the first opening, so a second payment of 200 would give 400 instead of 200,
    // or 600 instead of 400.
    view->OnNoThank();  // a stray No thanks pays nothing more
    landIcons();
    EXPECT_EQ(f.data->diamond() - before, c.gems) << "paid once: " << c.name;
    EXPECT_EQ(view->iconWiner->sprite, HeroPortrait(f.gm->player()));
  }
}

TEST_F(TournamentTest, AFailedVideoChangesNothingOnThePanel) {
  winAll();
  open();
  f.run(2.1);
  // The failure is arranged before the request, and the panel must then keep its offer: button
  // live, amount undoubled, bracket unclaimed, so the player can try again or decline.
  f.nextVideoFails();
  view->OnX2Reward();
  f.run(0.5);
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Win/Panel/X2"));
  EXPECT_TRUE(view->btnX2Reward->interactable);
  EXPECT_EQ(ModesFixture::textAt(screen(), "Win/Panel/Amount"), "x200");
  EXPECT_FALSE(bracket().championClaimed);
}

TEST_F(TournamentTest, RestartDrawsANewBracketThatCanPayAgain) {
  winAll();
  // Set by hand so that the reset by OnRestart() can be seen; winning alone leaves the flag unset.
  bracket().championClaimed = true;
  open();
  view->OnRestart();
  EXPECT_EQ(bracket().roundCurrent, 0);
  EXPECT_FALSE(bracket().championClaimed);
  EXPECT_EQ(ModesFixture::textAt(screen(), "Bottom/Round"), "Round of 16");
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Bottom/Play"));
  EXPECT_FALSE(view->iconWiner->object().activeSelf());
  // Reads the bracket back from the prefs, since a reset held just in memory would be lost at the
  // next start.
  core::TournamentData stored;
  core::fieldjson::read(engine::parseJson(f.engine.prefs().getString(core::DataManager::kTournamentKey)),
                        stored);
  EXPECT_EQ(stored.roundCurrent, 0);
  EXPECT_FALSE(stored.championClaimed);
}

// --- a match ------------------------------------------------------------------------------

TEST_F(TournamentTest, PlayOpensTheSinglePreBattleDialogAgainstTheNextOpponent) {
  struct Case {
    const char* name;
    int tickets;
    bool videoOk;
    bool opens;
    std::vector<std::string> videos;
  };
  auto& dialog = f.standInDialog(DialogIndex::BoosterDialog);
  for (const Case& c : {Case{"a ticket plays at once", 3, true, true, {}},
                        Case{"no ticket asks a video first", 0, true, true, {"TournamentView_Play"}},
                        Case{"a failed video starts nothing", 0, false, false, {}}}) {
    f.data->OnClearTour();
    f.data->LoadTournamentData();
    f.data->OnWinTournament();
    f.data->OnWinTournament();  // the semi-final is the latest open round
    f.data->setTournamentTicket(c.tickets);
    // -9 is a marker that shows whether OnPlay() wrote the three fighters, and in the failed case
    // that it left the first one alone.
    f.gm->npc = f.gm->npc2 = f.gm->npc3 = -9;
    // The list of videos grows over all cases, so each case remembers its length here and compares
    // the part added after it. With one video from before, the slice starts at index 1.
    const size_t videosBefore = f.videosShown().size();
    const int opensBefore = dialog.opened;
    open();
    if (!c.videoOk) f.nextVideoFails();
    view->OnPlay();
    f.watchVideo();
    EXPECT_EQ(dialog.opened - opensBefore, c.opens ? 1 : 0) << c.name;
    const std::vector<std::string> all = f.videosShown();
    const std::vector<std::string> videos(all.begin() + static_cast<long>(videosBefore), all.end());
    EXPECT_EQ(videos, c.videos) << c.name;
    EXPECT_EQ(f.data->TournamentTicket(), c.tickets) << "the bracket spends no ticket: " << c.name;
    if (c.opens) {
      // Two wins lead to round index 2, where slot 0 is the player and slot 1 the opponent.
      const auto& enemy = bracket().rounds[2].nodes[1];
      EXPECT_EQ((std::vector<int>{f.gm->npc, f.gm->npc2, f.gm->npc3}),
                (std::vector<int>{enemy.CharId, enemy.CharId2, enemy.CharId3}))
          << c.name;
      EXPECT_EQ(f.gm->gameMode, core::GameMode::TOURNAMENT);
      EXPECT_EQ(dialog.params, nullptr);
      shell::DialogManager::Hide();
    } else {
      EXPECT_EQ(f.gm->npc, -9) << c.name;
    }
    f.run(0.3);
  }
}

TEST_F(TournamentTest, FirstVisitShowsTheHelpOnceAndBackGoesToTheArena) {
  f.engine.prefs().remove(TounamentView::kFirstVisitKey);
  f.standInView(ViewIndex::ArenaView);
  // Starts in TOURNAMENT so that the switch to VERSUS made by OnBack() is visible.
  f.gm->gameMode = core::GameMode::TOURNAMENT;
  open();
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Help"));
  view->OnCloseHelp();
  open();
  EXPECT_FALSE(ModesFixture::activeAt(screen(), "Help"));
  view->OnBack();
  f.run(1.5);
  EXPECT_EQ(f.shownView(), ViewIndex::ArenaView);
  EXPECT_EQ(f.gm->gameMode, core::GameMode::VERSUS);
}

}  // namespace
}  // namespace modes
