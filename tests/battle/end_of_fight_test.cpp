// The end of a battle as the menus launch it: who won, the popup each mode routes to with the
// fight's result, the revive offer, and a pause that leaves the fight exactly as it was.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "battle/pause/pause_view.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "heroes/unlock/popup_unlock.h"
#include "shell/ui/view_manager.h"
#include "support/battle_scene.h"

namespace {

using core::DialogIndex;
using core::GameMode;

class EndOfFight : public testsupport::BattleScene {
 public:
  /// Records every result popup opened, in order, with what it was told.
  void recordPopups() {
    for (DialogIndex popup : {DialogIndex::PopupWin, DialogIndex::PopupLose, DialogIndex::PopupWin3vs3,
                              DialogIndex::PopupWinTournament, DialogIndex::PopupWinPVP})
      battle::ResultPopups::install(popup, [this, popup](std::shared_ptr<battle::FightResult> r) {
        opened.push_back(popup);
        results.push_back(std::move(r));
        return true;
      });
  }
  /// The route is taken; the end-of-fight overlays are closed untouched as they come up.
  bool ended() {
    if (battle::InGameGUI* h = hud()) h->CloseEndOverlays();
    return hud() && !hud()->endRoute().empty();
  }
  battle::PopupRevive* revivePopup() const {
    auto* views = shell::ViewManager::Existing();
    return views && views->_PopupRevive ? views->_PopupRevive->getComponent<battle::PopupRevive>() : nullptr;
  }

  std::vector<DialogIndex> opened;
  std::vector<std::shared_ptr<battle::FightResult>> results;
};

struct EndCase {
  GameMode mode;
  bool playerWins;
  const char* route;
  bool popup;  ///< a result popup opens (tournament and PvP defeats leave without one)
};
std::ostream& operator<<(std::ostream& out, const EndCase& c) {
  return out << c.route << (c.playerWins ? " won" : " lost");
}

class EachModesEnd : public EndOfFight, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EachModesEnd, RoutesItsWinOrDefeatOnceWithTheFightsResult) {
  const EndCase& c = GetParam();
  recordPopups();
  battle::InGameManager::sMaxReborn = 0;  // no revive offer here
  start({.mode = c.mode, .chapter = 1, .level = 2});
  battle::InGameManager::sMaxReborn = 1;
  seconds(0.5);
  knockOut(c.playerWins ? *npc() : static_cast<battle::BaseCharacter&>(*player()));
  ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
  EXPECT_EQ(hud()->endRoute(), c.route);
  EXPECT_EQ(battle()->playerWon(), c.playerWins);
  // Whoever calls the end again later changes nothing.
  battle()->BattleEnd(!c.playerWins);
  hud()->ActEndFight(!c.playerWins);
  seconds(8);
  ASSERT_EQ(opened.size(), c.popup ? 1u : 0u);
  if (c.popup) {
    EXPECT_EQ(hud()->endRoute(), c.route);
    EXPECT_EQ(results[0]->mode, c.mode);
    EXPECT_EQ(results[0]->playerWon, c.playerWins);
    EXPECT_EQ(results[0]->npc, 15);
    EXPECT_EQ(results[0]->level, 2);
    EXPECT_GT(results[0]->fightTime, 0);
    EXPECT_TRUE(results[0]->leaveBattle);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, EachModesEnd,
                         ::testing::Values(EndCase{GameMode::VERSUS, true, "PopupWin", true},
                                           EndCase{GameMode::MODE_3VS3, true, "PopupWin3vs3", true},
                                           EndCase{GameMode::MODE_3VS3, false, "PopupLose", true},
                                           EndCase{GameMode::TOURNAMENT, true, "PopupWinTournament", true},
                                           EndCase{GameMode::TOURNAMENT, false, "TournamentView", false},
                                           EndCase{GameMode::PVP, true, "PopupWinPVP", true},
                                           EndCase{GameMode::PVP, false, "PvpView", false}));

TEST_F(EndOfFight, ACampaignVictoryCarriesItsStarsAndNoPopupBuiltMeansBackToTheMenus) {
  recordPopups();
  start({.mode = GameMode::VERSUS, .chapter = 1, .level = 2});
  knockOut(*npc());
  ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
  ASSERT_EQ(opened, std::vector<DialogIndex>{DialogIndex::PopupWin});
  EXPECT_TRUE(results[0]->stars[0]);
  EXPECT_TRUE(results[0]->stars[1]) << "a fight under 180 s";
  EXPECT_EQ(results[0]->stars[2], player()->HP() > player()->maxHP / 2);

  // Without an opener or a dialog the stand-in leaves for the menus.
  battle::ResultPopups::clear();
  start({.mode = GameMode::MODE_3VS3, .chapter = 1, .level = 2});
  knockOut(*npc());
  ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
  EXPECT_EQ(hud()->endRoute(), "PopupWin3vs3");
  EXPECT_EQ(gm->defaultViewIndex, core::ViewIndex::MenuView);
}

// A first clear holds the win popup back while the lucky cards are open.
TEST_F(EndOfFight, AFirstClearsLuckyCardsComeBeforeTheWinPopup) {
  recordPopups();
  start({.mode = GameMode::VERSUS, .chapter = 1, .level = 2});
  if (HasFatalFailure()) return;
  engine::SceneObject* lucky = hud()->objLuckyCard;
  ASSERT_NE(lucky, nullptr) << "the HUD builds the panel";
  EXPECT_FALSE(lucky->activeSelf()) << "hidden until its moment";
  knockOut(*npc());
  ASSERT_TRUE(runUntil([lucky] { return lucky->activeSelf(); }, 30));
  seconds(2);
  EXPECT_TRUE(opened.empty()) << "the win popup waits for the panel";
  lucky->setActive(false);
  // The very first clear (total level 0) offers fighter 10 for a video before the popup.
  ASSERT_TRUE(runUntil([this] { return static_cast<bool>(hud()->unlockGift); }, 5));
  auto* gift = hud()->unlockGift->getComponent<heroes::PopupUnlockHeroByAds>();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->idHero, 10);
  EXPECT_TRUE(gift->isUnlockAds);
  seconds(2.5);
  EXPECT_TRUE(opened.empty()) << "the win popup waits for the gift";
  gift->Off();
  ASSERT_TRUE(runUntil([this] { return !opened.empty(); }, 5));
  EXPECT_EQ(opened, std::vector<DialogIndex>{DialogIndex::PopupWin});
}

TEST_F(EndOfFight, ACampaignWinsThirdStarAboveHalfHpAndItsSecondUnder180Seconds) {
  struct Case {
    float fightTime;
    int hp, maxHP;
    std::array<bool, 3> stars;
  };
  for (const Case& c :
       {Case{179.9f, 51, 100, {true, true, true}}, Case{179.9f, 50, 100, {true, true, false}},
        Case{179.9f, 50, 101, {true, true, false}}, Case{180.0f, 51, 100, {true, false, true}}}) {
    SCOPED_TRACE(std::to_string(c.fightTime) + " s, HP " + std::to_string(c.hp) + "/" +
                 std::to_string(c.maxHP));
    opened.clear();
    results.clear();
    recordPopups();
    start({.mode = GameMode::VERSUS, .chapter = 1, .level = 2});
    if (HasFatalFailure()) return;
    player()->maxHP = c.maxHP;
    player()->setHP(c.hp);
    battle()->fightTime = c.fightTime;
    knockOut(*npc());
    ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->stars, c.stars);
  }
}

// The PvP fighter is only lent: a defeat puts the player's own back, and the battle's closing
// does not write the lent one over it.
TEST_F(EndOfFight, APvpDefeatGivesThePlayerBackTheFighterChosenBefore) {
  gm->setPlayerCache(4);
  start({.mode = GameMode::PVP, .team = {2, -1, -1}, .enemies = {19, -1, -1}});
  if (HasFatalFailure()) return;
  seconds(0.5);
  knockOut(*player());
  ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
  EXPECT_EQ(gm->player(), 4);
  EXPECT_EQ(gm->playerCache(), -1);
  ASSERT_TRUE(runUntil([this] { return battle() == nullptr; }, 30)) << "the battle scene closes";
  EXPECT_EQ(gm->player(), 4);
}

// A trial fight, won or lost, goes back to the fighter shop with the player's own fighter.
TEST_F(EndOfFight, ATrialWonOrLostReturnsToTheShopWithThePlayersOwnFighter) {
  for (const bool playerWins : {true, false}) {
    SCOPED_TRACE(playerWins ? "won" : "lost");
    gm->setPlayerCache(4);
    battle::InGameManager::sMaxReborn = 0;
    start({.mode = GameMode::TRANING, .team = {7, -1, -1}, .enemies = {20, -1, -1}});
    battle::InGameManager::sMaxReborn = 1;
    if (HasFatalFailure()) return;
    seconds(0.5);
    knockOut(playerWins ? *npc() : static_cast<battle::BaseCharacter&>(*player()));
    ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
    EXPECT_EQ(hud()->endRoute(), "ShopView");
    EXPECT_EQ(gm->player(), 4);
    EXPECT_EQ(gm->playerCache(), -1);
    ASSERT_TRUE(runUntil([this] { return battle() == nullptr; }, 30)) << "the battle scene closes";
    EXPECT_EQ(gm->player(), 4);
  }
}

TEST_F(EndOfFight, TheReviveOfferBringsEveryMemberBackOnceAndExpiresIntoADefeat) {
  recordPopups();
  start({.mode = GameMode::VERSUS, .chapter = 1, .level = 2});
  knockOut(*player());
  ASSERT_TRUE(runUntil([this] { return revivePopup() && revivePopup()->object().activeSelf(); }, 10));
  const float fought = battle()->fightTime;
  revivePopup()->OnReviveFree();
  const float share =
      core::ConfigDataManager::configTalentData->GetTalentValue(core::ETalent::RECOVER) + 0.3f;
  for (size_t i = 0; i < player()->baseCharInfos.size(); ++i)
    if (static_cast<int>(i) != player()->currentChar) {
      EXPECT_EQ(player()->baseCharInfos[i].hp,
                static_cast<int>(share * static_cast<float>(player()->baseCharInfos[i].maxHP)));
    }
  EXPECT_EQ(player()->HP(), static_cast<int>(share * static_cast<float>(player()->maxHP)));
  ASSERT_TRUE(runUntil([this] { return battle()->isFighting; }, 15)) << "the intro runs again";
  EXPECT_GE(battle()->fightTime, fought) << "the clock keeps its count";

  // The second knock-out has no offer left.
  knockOut(*player());
  ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
  EXPECT_FALSE(revivePopup()->object().activeSelf());
  EXPECT_EQ(opened, std::vector<DialogIndex>{DialogIndex::PopupLose});

  // A fresh battle: the offer not taken runs out after 10 s into the defeat.
  opened.clear();
  start({.mode = GameMode::VERSUS, .chapter = 1, .level = 2});
  knockOut(*player());
  ASSERT_TRUE(runUntil([this] { return revivePopup() && revivePopup()->object().activeSelf(); }, 10));
  seconds(battle::PopupRevive::kOfferSeconds - 1);
  EXPECT_TRUE(opened.empty()) << "still offered";
  ASSERT_TRUE(runUntil([this] { return ended(); }, 30));
  EXPECT_EQ(opened, std::vector<DialogIndex>{DialogIndex::PopupLose});
}

TEST_F(EndOfFight, APauseFreezesBothFightersSoTheFightResumesExactlyWhereItStood) {
  controls = std::make_shared<battle::RecordedInput>();
  start({.mode = GameMode::VERSUS, .chapter = 1, .level = 2});
  seconds(1);
  const auto before = battle()->StateHash();
  const float clock = battle()->fightTime;
  hud()->OnPause();  // the pause button
  for (int i = 0; i < 120; ++i) {
    controls->press(battle::controls::kAtk);  // pressed while paused: never read
    frames(1);
  }
  EXPECT_EQ(battle()->fightTime, clock);
  auto* view = engine.findFirst<battle::PauseView>();
  ASSERT_NE(view, nullptr);
  view->OnResume();
  EXPECT_EQ(battle()->StateHash(), before);
}

}  // namespace
