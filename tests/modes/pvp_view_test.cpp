// The PvP lobby on the real screen framework and its template: the tickets, the fight's price and
// its internet check, the arena level and chapter of a match, the staged search, the fighter
// choice up to the launch, and the profile editor.
#include "modes/pvp/pvp_view.h"

#include <gtest/gtest.h>

#include <map>

#include "core/game/map_selection.h"
#include "engine/input/scripted_input.h"
#include "modes/common/view_helpers.h"
#include "tests/modes/modes_fixture.h"

namespace modes {
namespace {

using core::ViewIndex;
using testing_support::ModesFixture;

// Runs the lobby inside the shared modes fixture. The helpers below read through the lobby
// pointer, which is null until open() has been called and afterwards refers to the lobby opened
// last.
class PvpTest : public ::testing::Test {
 protected:
  ModesFixture f;
  PvpView* lobby = nullptr;

  // Fetches the board before the test body runs, so tests can edit its entries ahead of the first
  // open().
  void SetUp() override { f.board(); }
  // May be called again within a test: changes to tickets or board entries are made first, then
  // the lobby is opened anew to show them.
  PvpView* open() {
    lobby = f.show<PvpView>(ViewIndex::PvpView);
    EXPECT_NE(lobby, nullptr);
    return lobby;
  }
  engine::SceneObject& screen() { return lobby->object(); }
  FLeaderBoardManager& board() { return f.board(); }
  bool searching() { return lobby->popupPvpFind->object().activeSelf(); }
  bool choosing() { return lobby->popupPvpChoseHero->object().activeSelf(); }
  // Queues a single "not ready" answer for the interstitial, which the fight button takes as being
  // offline. Because it is one answer, call it just before the press it is meant for.
  void noInterstitial() { f.mediation->queueReadyAnswers(engine::sdk::AdFormat::Interstitial, {false}); }
};

TEST_F(PvpTest, TheLobbyShowsTheBoardThePlayerAndTheTickets) {
  struct Case {
    int tickets;
    bool label, badge;
    const char* text;
  };
  // The label and the video badge swap at zero tickets. The hidden label still gets its text, so
  // "(0)" is checked as well.
  for (const Case& c :
       {Case{5, true, false, "(5)"}, Case{1, true, false, "(1)"}, Case{0, false, true, "(0)"}}) {
    f.data->setPvPTicket(c.tickets);
    open();
    EXPECT_EQ(ModesFixture::activeAt(screen(), "Main/Side/Fight/Tickets"), c.label) << c.tickets;
    EXPECT_EQ(ModesFixture::activeAt(screen(), "Main/Side/Fight/Video"), c.badge) << c.tickets;
    EXPECT_EQ(ModesFixture::textAt(screen(), "Main/Side/Fight/Tickets"), c.text);
  }
  EXPECT_EQ(ModesFixture::textAt(screen(), "Main/Side/Card/Name"), board().pvpPlayerInfo()->name);
  EXPECT_EQ(ModesFixture::textAt(screen(), "Main/Side/Card/Rank/Value"),
            std::to_string(board().pvpPlayerInfo()->pvpTop));
  // cellCount covers all entries of the full board, while activeCells holds the rows that exist
  // right now, so the second check only asks for some.
  EXPECT_EQ(lobby->listView->cellCount(), 50);
  EXPECT_FALSE(lobby->listView->activeCells().empty());
  const auto* first = lobby->listView->activeCells().front().get()->object().getComponent<FLBItem>();
  ASSERT_NE(first, nullptr);
}

// The table is edited before the lobby opens. Icon 5000 and country "zz" match no picture, so row
// 1 has to hide both image objects rather than show an empty one, and the other rows stay as they
// are.
TEST_F(PvpTest, RowsShowTheirEntryAndNoPictureForAnUnknownId) {
  auto& e = board().flbTable.playerInfos;
  e.resize(3);  // a stored board may hold fewer than fifty
  e[1]->iconId = 5000;
  e[1]->code = "zz";
  open();
  EXPECT_EQ(lobby->listView->cellCount(), 3);
  // Keyed by dataIndex, so the checks don't depend on the order in which the list keeps its active
  // cells.
  std::map<int, FLBItem*> rows;
  for (const auto& c : lobby->listView->activeCells())
    rows[c->dataIndex] = c->object().getComponent<FLBItem>();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->txtName->text(), e[0]->name);
  // Ranks are shown from 1, the data index counts from 0.
  EXPECT_EQ(rows[0]->txtRank->text(), "1");
  EXPECT_TRUE(rows[0]->imgRank->object().activeSelf()) << "a badge for the podium";
  EXPECT_EQ(rows[0]->imgIcon->sprite, FighterPortrait(e[0]->iconId));
  EXPECT_EQ(rows[0]->imgFlag->sprite, CountryFlag(e[0]->code));
  EXPECT_FALSE(rows[1]->imgIcon->object().activeSelf());
  EXPECT_FALSE(rows[1]->imgFlag->object().activeSelf());
  EXPECT_EQ(rows[2]->txtScore->text(), std::to_string(e[2]->score));
}

// --- the fight button ------------------------------------------------------------------------

TEST_F(PvpTest, AFightCostsATicketOrAVideoAndNeedsTheInternet) {
  // Each row sets up one press of Fight and lists what it may cost. With one ticket the count
  // drops to 0 and no video plays; with none a video named "PvP_Play" pays and the count stays at
  // 0. A failed video isn't listed as shown, so its row expects an empty list.
  struct Case {
    const char* name;
    int tickets;
    bool interstitial;
    bool videoOk;
    bool searches;
    int ticketsAfter;
    std::vector<std::string> videos;
    const char* message;
  };
  const Case cases[] = {
      {"a ticket is spent", 1, true, true, true, 0, {}, ""},
      {"no ticket: a video", 0, true, true, true, 0, {"PvP_Play"}, ""},
      {"a failed video starts nothing", 0, true, false, false, 0, {}, ""},
      {"offline: nothing is spent", 3, false, true, false, 3, {}, "Connect to the Internet to continue"},
  };
  for (const Case& c : cases) {
    f.data->setPvPTicket(c.tickets);
    open();
    // The list of shown videos grows over all rows, so only the part behind this mark belongs to
    // the current press.
    const size_t before = f.videosShown().size();
    // Both answers are set after open(), so that opening the lobby can't use them up before Fight
    // asks.
    if (!c.interstitial) noInterstitial();
    if (!c.videoOk) f.nextVideoFails();
    lobby->OnFight();
    // Called in each row, also where no video should play; the comparison below then proves that
    // none did.
    f.watchVideo();
    const auto all = f.videosShown();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.videos)
        << c.name;
    // Either popup counts as a started match.
    EXPECT_EQ(searching() || choosing(), c.searches) << c.name;
    EXPECT_EQ(f.data->PvPTicket(), c.ticketsAfter) << c.name;
    EXPECT_EQ(f.shownMessage(), c.message) << c.name;
    EXPECT_EQ(ModesFixture::activeAt(screen(), "Header/Back"), !c.searches) << c.name;
    if (!std::string(c.message).empty()) shell::DialogManager::Hide();
    f.run(0.2);
  }
}

// The level is the smallest L for which L * (L + 1) / 2 is at least the draw. For 6, level 3 gives
// exactly 6 and is enough; for 7, level 4 with 10 is needed. Likewise 91 still gives 13 and 92
// gives 14.
TEST(PvpArenaLevel, SmallestLevelWhoseTriangleHoldsTheDraw) {
  struct Case {
    int r, level;
  } cases[] = {{0, 0}, {1, 1},   {2, 2},   {3, 2},   {4, 3},   {6, 3},
               {7, 4}, {90, 13}, {91, 13}, {92, 14}, {104, 14}};
  for (const auto& c : cases) EXPECT_EQ(PvpView::ArenaLevelFor(c.r), c.level) << c.r;
  // Runs through each possible draw and counts the levels. Level k covers k draws, so higher
  // levels come more often, and draw 0 alone gives level 0. Level 14 gets 13 draws instead of 14,
  // because the range ends at 104 and not at 105.
  std::map<int, int> counts;
  for (int r = 0; r < PvpView::kLevelDraw; ++r) ++counts[PvpView::ArenaLevelFor(r)];
  EXPECT_EQ(counts.size(), 15u) << "every level 0..14 can come";
  EXPECT_EQ(counts[0], 1);
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(counts[k], k) << k;
  EXPECT_EQ(counts[14], 13);
}

TEST_F(PvpTest, TheMatchIsPreparedInTheLobbysModeLevelAndChapter) {
  for (const int mapCurrent : {0, 4}) {
    f.data->setMapCurrent(mapCurrent);
    f.data->setPvPTicket(5);
    open();
    // With -1 in both, values left by the previous pass can't satisfy the checks below.
    core::MapSelection::LevelSelected = core::MapSelection::MapSelected = -1;  // as on a fresh run
    lobby->OnFight();
    // No time passes between the press and these checks, so mode, level, chapter and opponent have
    // to be set within OnFight itself.
    EXPECT_EQ(f.gm->gameMode, core::GameMode::PVP);
    EXPECT_TRUE(core::MapSelection::LevelSelected >= 0 && core::MapSelection::LevelSelected <= 14);
    EXPECT_EQ(core::MapSelection::MapSelected, mapCurrent);
    ASSERT_NE(board().pvpNPCInfo(), nullptr);
    f.run(12);
  }
}

// --- search and fighter choice --------------------------------------------------------------

TEST_F(PvpTest, TheSearchRevealsTheOpponentASecondBeforeTheChoice) {
  // Repeated because the length of the search varies from run to run.
  for (int run = 0; run < 6; ++run) {
    f.data->setPvPTicket(5);
    open();
    lobby->OnFight();
    auto* find = lobby->popupPvpFind.get();
    const std::string locking = ModesFixture::textAt(screen(), "Find/Panel/Npc/Name");
    EXPECT_EQ(locking, "Locking for");
    std::vector<std::string> dots;
    double shownAt = -1, choiceAt = -1;
    // Advances one frame at a time, so that no text between two steps of 0.3 seconds is missed.
    // The bound of 9.5 seconds ends the loop if the choice never opens.
    for (double t = 0; t < 9.5 && choiceAt < 0; t += 1.0 / 60) {
      f.run(1.0 / 60);
      const std::string name = ModesFixture::textAt(screen(), "Find/Panel/Npc/Name");
      // Position 0 with rfind is a "starts with" test. The first text without this prefix marks
      // the reveal, and must be the opponent's name.
      if (name.rfind("Locking for", 0) == 0) {
        // Stores a text only when it differs from the last one, so many equal frames leave one
        // entry.
        if (dots.empty() || dots.back() != name) dots.push_back(name);
      } else if (shownAt < 0) {
        shownAt = t;
        EXPECT_EQ(name, board().pvpNPCInfo()->name);
      }
      if (choosing()) choiceAt = t;
    }
    // With 10 to 24 steps of 0.3 seconds the name appears after 3.0 to 7.2 seconds, and the choice
    // opens by 8.2 seconds at the latest. Other tests wait 8.5 seconds for that reason.
    const int steps = find->steps();
    EXPECT_TRUE(steps >= 10 && steps <= 24) << steps;
    EXPECT_NEAR(shownAt, steps * 0.3, 0.1);
    EXPECT_NEAR(choiceAt - shownAt, 1.0, 0.1);
    // Entry 0 is the text without dots, so entries 1 to 3 are the dotted ones. The size has to be
    // asserted first, or the range below could run past the end.
    ASSERT_GE(dots.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(dots.begin() + 1, dots.begin() + 4),
              (std::vector<std::string>{"Locking for .", "Locking for ..", "Locking for ..."}));
    // Carries the run past the ten seconds of the choice, so the next pass opens the lobby after
    // this match has launched.
    f.run(11);
  }
}

TEST_F(PvpTest, TheChoiceRevealsTheOpponentAndLaunchesAtTenSeconds) {
  auto& vs = f.standInView(ViewIndex::PrepareFightView);
  f.gm->setPlayer(2);
  f.data->setPvPTicket(5);
  open();
  lobby->OnFight();
  f.run(8.5);  // the longest search
  ASSERT_TRUE(choosing());
  auto* chose = lobby->popupPvpChoseHero.get();
  const int revealAt = chose->timeShowNPC;
  EXPECT_TRUE(revealAt >= 3 && revealAt <= 7);
  // Kept from before the launch, to be compared with the npc the launch hands to the game.
  const int opponent = board().pvpNPCInfo()->heroId;
  // Builds the four expected texts. Without stats only the bare labels remain, which is how the
  // opponent's side looks before the reveal.
  const auto stats = [](const std::optional<FighterStats>& s) {
    return s ? std::vector<std::string>{"DM: " + std::to_string(s->damage), "HP: " + std::to_string(s->hp),
                                        "SP: " + std::to_string(s->speed), "KI: " + std::to_string(s->ki)}
             : std::vector<std::string>{"DM:", "HP:", "SP:", "KI:"};
  };
  // Reads one side's texts in the same order as stats() builds them, so the two lists can be
  // compared directly.
  const auto shown = [&](const char* side) {
    std::vector<std::string> out;
    for (const char* s : {"DM", "HP", "SP", "KI"})
      out.push_back(ModesFixture::textAt(screen(), std::string("Chose/") + side + "/Stats/" + s));
    return out;
  };
  const auto mine = PvpChoseHeroUI::StatsOf(*board().pvpPlayerInfo());
  // Has to stop the test here: the next line dereferences the stats, and without them bare labels
  // would match bare labels below.
  ASSERT_TRUE(mine.has_value()) << "the hero's tuning asset";
  EXPECT_GT(mine->hp, 0);
  EXPECT_EQ(shown("Player"), stats(mine));
  for (int second = 1; second <= 9; ++second) {
    f.run(1.0);
    EXPECT_EQ(chose->isShowNPC, second >= revealAt) << second;
    EXPECT_EQ(shown("Npc"), second >= revealAt ? stats(PvpChoseHeroUI::StatsOf(*board().pvpNPCInfo()))
                                               : stats(std::nullopt))
        << second;
    EXPECT_EQ(f.gm->player(), 2) << "nothing launched before second 10";
  }
  f.run(1.5);
  EXPECT_EQ(vs.setups, 1);
  EXPECT_EQ(f.shownView(), ViewIndex::PrepareFightView);
  // The launch puts the PvP fighter into player() and keeps the earlier pick, 2, in playerCache().
  EXPECT_EQ(f.gm->playerCache(), 2);
  EXPECT_EQ(f.gm->player(), board().pvpPlayerInfo()->heroId);
  EXPECT_EQ(f.gm->npc, opponent);
  EXPECT_EQ(f.gm->npc2, -1);
  EXPECT_EQ(f.gm->npc3, -1);
}

TEST_F(PvpTest, ALaunchGoesToTheVsScreenWithTheTicketSpentAndOneFighterASide) {
  f.gm->setPlayer(2);
  f.data->setPvPTicket(3);
  open();
  lobby->OnFight();
  // The ticket goes at the press. The same count after the launch shows that it isn't charged a
  // second time.
  EXPECT_EQ(f.data->PvPTicket(), 2);
  // 8.5 seconds cover the longest search and 10.5 the choice with its launch at ten seconds.
  f.run(8.5 + 10.5);
  EXPECT_EQ(f.shownView(), ViewIndex::PrepareFightView);
  EXPECT_EQ(f.data->PvPTicket(), 2);
  EXPECT_EQ(f.gm->playerCache(), 2);
  EXPECT_EQ(f.gm->npc2, -1);
  EXPECT_EQ(f.gm->npc3, -1);
  // The choice is over: the grid is closed and a late click changes nothing.
  EXPECT_FALSE(choosing());
  const int launched = f.gm->player();
  // Clicks just the fighters that would have taken a click during the choice; locked or selected
  // ones would refuse anyway and prove nothing.
  for (auto& item : lobby->popupPvpChoseHero->pvpChoseHeroItems)
    if (item && !item->isLocked && !item->isSelected) item->OnButtonClick();
  EXPECT_EQ(board().pvpPlayerInfo()->heroId, launched);
  // The pooled lobby set up again after the battle shows none of the popups from its set-up on.
  lobby->popupPvpChoseHero->object().setActive(true);
  // The choice popup was switched on by hand just before, and no frame runs after Setup, so Setup
  // itself has to switch it off.
  lobby->Setup(nullptr);
  EXPECT_FALSE(choosing());
  EXPECT_FALSE(searching());
}

TEST_F(PvpTest, OnlyOwnedFightersOtherThanThePickedOneTakeAClick) {
  f.gm->setPlayer(0);
  f.data->setPvPTicket(5);
  auto& heroes = core::ConfigDataManager::configHeroData->records;
  heroes[3].setUnlocked();
  // Finds the first owned and the first locked fighter beside fighter 0. The assert that owned is
  // 3 also confirms that fighters 1 and 2 start locked.
  int locked = -1, owned = -1;
  for (int id = 1; id < static_cast<int>(heroes.size()); ++id) {
    if (heroes[static_cast<size_t>(id)].getUnlocked() && owned < 0) owned = id;
    if (!heroes[static_cast<size_t>(id)].getUnlocked() && locked < 0) locked = id;
  }
  ASSERT_GE(locked, 0);
  ASSERT_EQ(owned, 3);
  open();
  lobby->OnFight();
  f.run(8.5);
  auto* chose = lobby->popupPvpChoseHero.get();
  ASSERT_EQ(chose->pvpChoseHeroItems.size(), heroes.size());
  // The grid has one item per fighter, with the fighter's id as its index.
  auto item = [&](int id) -> PvpChoseHeroItem& { return *chose->pvpChoseHeroItems[static_cast<size_t>(id)]; };
  EXPECT_TRUE(item(0).isSelected);
  EXPECT_TRUE(item(locked).isLocked);
  // The two refused clicks come before the accepted one, while the pick is still 0, so an
  // unchanged id means that the click had no effect.
  item(locked).OnButtonClick();
  EXPECT_EQ(board().pvpPlayerInfo()->heroId, 0) << "locked";
  item(0).OnButtonClick();
  EXPECT_EQ(board().pvpPlayerInfo()->heroId, 0) << "already picked";
  item(owned).OnButtonClick();
  EXPECT_EQ(board().pvpPlayerInfo()->heroId, owned);
  EXPECT_TRUE(item(owned).isSelected);
  EXPECT_FALSE(item(0).isSelected);
  EXPECT_EQ(ModesFixture::textAt(screen(), "Chose/Player/Name"), board().pvpPlayerInfo()->name);
}

TEST_F(PvpTest, TheBackKeyWaitsDuringTheSearchAndTheChoice) {
  // Gives the back key a place to go: if it got through, the shown view would change.
  f.standInView(ViewIndex::MenuView);
  f.data->setPvPTicket(5);
  open();
  lobby->OnFight();
  // The first press falls into the search. The second comes 8.7 seconds after Fight, when even the
  // longest search is over and the choice is open.
  for (double wait : {0.5, 8.0}) {
    f.run(wait);
    engine::ScriptedInput::of(f.engine).backKey();
    f.run(0.2);
    EXPECT_EQ(f.shownView(), ViewIndex::PvpView) << wait;
  }
  f.run(12);
}

// --- profile -------------------------------------------------------------------------------

TEST_F(PvpTest, TheProfileStoresThePortraitAtOnceAndANameOnlyWhenTyped) {
  open();
  const std::string oldName = board().pvpPlayerInfo()->name;
  lobby->OnEditProfile();
  auto* profile = lobby->popupPvpEditProfile.get();
  ASSERT_TRUE(profile->object().activeSelf());
  EXPECT_EQ(ModesFixture::textAt(screen(), "Profile/Panel/Name/Placeholder"), oldName + "...");
  ASSERT_EQ(profile->pvpIconItems.size(), core::ConfigDataManager::configFighterNPC->listHeroRank.size());
  PvpIconItem& pick = *profile->pvpIconItems[5];
  pick.OnButtonClick();
  EXPECT_TRUE(pick.isSelected);
  // Parses the saved preference anew on each call, so the checks see what was stored and not just
  // the board's copy in memory.
  const auto stored = [&] {
    return PlayerInfo::fromJson(
        engine::parseJson(f.engine.prefs().getString(FLeaderBoardManager::kPlayerKey)));
  };
  EXPECT_EQ(stored()->iconId, pick.iconID) << "stored before the popup closes";

  // Closing with an empty field must keep the old name instead of storing an empty one.
  profile->OnBack();  // nothing typed
  EXPECT_EQ(board().pvpPlayerInfo()->name, oldName);
  EXPECT_EQ(ModesFixture::textAt(screen(), "Main/Side/Card/Name"), oldName);

  lobby->OnEditProfile();
  profile->inputFieldName->type("  Tiko <3  ");
  engine::ScriptedInput::of(f.engine).backKey();  // the back key closes the popup like its button
  f.run(0.2);
  EXPECT_FALSE(profile->object().activeSelf());
  // The outer spaces are trimmed and "<" is replaced by the single angle quote U+2039. The literal
  // is split because a hex escape takes in all hex digits that follow, so "\xb93" would swallow
  // the 3.
  EXPECT_EQ(board().pvpPlayerInfo()->name,
            "Tiko \xe2\x80\xb9"
            "3");
  EXPECT_EQ(stored()->name,
            "Tiko \xe2\x80\xb9"
            "3");
  EXPECT_EQ(ModesFixture::textAt(screen(), "Main/Side/Card/Name"),
            "Tiko \xe2\x80\xb9"
            "3");
  // The back key closed only the popup; the lobby under it stays.
  EXPECT_EQ(f.shownView(), ViewIndex::PvpView);
}

}  // namespace
}  // namespace modes
