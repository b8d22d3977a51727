// The campaign's result popups from their templates: the win popup's events, rating request,
// coach marks and upgrade badge; the lose popup's badges, upgrade coach mark and its events; and
// the rule behind both Upgrade badges.
#include <gtest/gtest.h>

#include "core/tables/config_data_manager.h"
#include "modes/results/popup_lose.h"
#include "modes/results/popup_win.h"
#include "modes/results/progress_hints.h"
#include "shell/help/coach_marks.h"
#include "tests/modes/modes_fixture.h"

namespace modes::results {
namespace {

using core::DialogIndex;
using testing_support::ModesFixture;

// A missing parameter, or one that isn't a string, gives a text with its name instead of a crash,
// so the failed comparison tells which one was absent.
std::string param(const engine::sdk::AnalyticsRecord* e, const std::string& name) {
  for (const auto& p : e->parameters)
    if (p.name == name)
      if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
  return "<no " + name + ">";
}

// Holds the helpers that bring wallet, fragments and progress to chosen values and then open a
// popup from its template. The popups read this state, so it has to be set before open() or win().
class ResultPopups : public ::testing::Test {
 protected:
  ModesFixture f;

  engine::sdk::Analytics& analytics() { return *f.engine.service<engine::sdk::Analytics>(); }
  size_t events(const std::string& name) { return analytics().events(name).size(); }

  // Goes through the normal add and spend calls, up or down to exactly n; an equal balance
  // triggers neither.
  void setCoins(int n) {
    const int now = f.data->zeni();
    if (n > now) f.data->AddZeni(n - now, "test");
    if (n < now) f.data->SpendZeni(now - n, "test");
  }
  // Can only raise the count. A target below the present number leaves it unchanged.
  void setFragments(int hero, int n) {
    if (n > f.data->GetFragment(hero)) f.data->AddFragment(hero, n - f.data->GetFragment(hero), "test");
  }
  // Returns the live configuration record by reference, so tests compare against the prices the
  // game itself uses instead of fixed numbers.
  static core::ConfigUpgradeHeroRecord& prices() {
    return core::ConfigDataManager::configHeroUpgrade->records.front();
  }
  static int firstFightersPrice() { return prices().GetCostUpgrade(0).cost.front().value; }
  /// Every fighter unlocked but `except` (a locked fighter of the first rank costs no gems).
  static void unlockAllBut(int except) {
    // Passing -1 matches no id and so unlocks everyone.
    auto& heroes = core::ConfigDataManager::configHeroData->records;
    for (size_t id = 0; id < heroes.size(); ++id)
      if (static_cast<int>(id) != except && !heroes[id].getUnlocked()) heroes[id].setUnlocked();
  }

  /// The saved Easy progress, so that the total level reads `total`.
  void progress(int total) {
    // A chapter has 15 levels: a total of 17 is stored as chapter 1, level 2.
    f.data->setMapCurrent(total / 15);
    f.data->setLevelCurrent(total % 15);
  }
  // A plain result with all three stars. Tests that need a boss mode or the tutorial flag set it
  // on the returned object before opening the popup.
  std::shared_ptr<battle::FightResult> fight(int level, int map, int dif, bool won) {
    auto r = std::make_shared<battle::FightResult>();
    r->playerWon = won;
    r->level = level;
    r->map = map;
    r->dif = dif;
    r->stars = {true, true, true};
    return r;
  }
  // Works for both popups, since each names its own template in kTemplate. If the template or the
  // component is missing, the expectation fails and null is returned.
  template <typename Popup>
  Popup* open(std::shared_ptr<battle::FightResult> r) {
    engine::SceneObject* o = engine::Templates::of(f.engine).instantiate(Popup::kTemplate, f.root);
    Popup* popup = o ? o->getComponent<Popup>() : nullptr;
    EXPECT_NE(popup, nullptr);
    if (popup) popup->Show(std::move(r));
    f.run(0.1);
    return popup;
  }
  /// A won level: No thanks, the coins land, the claim and the end buttons.
  PopupWin* win(int level, int map, int dif = 0) {
    PopupWin* popup = open<PopupWin>(fight(level, map, dif, true));
    popup->OnNoThank();
    f.run(4.5);
    return popup;
  }
  // A mark that doesn't exist counts as not running.
  static bool running(const shell::TutorialView1* mark) { return mark && mark->isTutorialRunning; }
};

// --- win popup -----------------------------------------------------------------------------------

TEST_F(ResultPopups, AWinReportsItsOverallLevelAndTheTeamsFirstFighter) {
  progress(17);
  win(3, 1);
  const auto rates = analytics().events("winrate");
  ASSERT_EQ(rates.size(), 1u);
  // The reported level is map * 15 + level of the fight, here 15 + 3.
  EXPECT_EQ(param(rates[0], "level"), "18");
  EXPECT_EQ(param(rates[0], "status"), "win");
  const auto heroes = analytics().events("hero_profile");
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(param(heroes[0], "level"), "18");
}

// The fighter offer's entry shows until that offer was bought, and opens it.
TEST_F(ResultPopups, TheFighterOfferEntryShowsUntilTheOfferWasBought) {
  for (int bought : {0, 1}) {
    SCOPED_TRACE(bought);
    f.engine.prefs().setInt("PopupComboBragoG5", bought);
    PopupWin* popup = open<PopupWin>(fight(3, 1, 0, true));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->objBragoG5, nullptr) << "the template names the entry";
    EXPECT_EQ(popup->objBragoG5->activeSelf(), bought == 0);
  }
  // The loop leaves the key at 1, so it is set back to 0 before the press and the offer opens as
  // one not yet bought.
  PopupWin* popup = open<PopupWin>(fight(3, 1, 0, true));
  f.engine.prefs().setInt("PopupComboBragoG5", 0);
  popup->OnBragoG5();
  f.run(0.5);
  shell::BaseDialog* offer = shell::DialogManager::CurrentDialog();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->typeName(), "PopupComboBragoG5");
}

// The level counts from 0, so level 4 is the fifth. A row with an empty event expects none of the
// three milestone events.
struct MilestoneCase {
  const char* name;
  int level, map, dif;
  bool repeat;
  const char* event;  ///< "" for none
  bool talents;       ///< the talents' coach mark and the menu's key
};

// Combines the popup helpers with one row of the table per test, so each row starts from a new
// fixture.
class WinMilestones : public ResultPopups, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(WinMilestones, AFirstWinAtAMilestoneLevelLogsItAndTheFifthOpensTheTalents) {
  const MilestoneCase& c = GetParam();
  // The progress the win itself leaves (a Hard win leaves the Easy progress as it is).
  progress(c.level + 1 + 15 * c.map);
  // Marks the level as won before, which makes the coming win a repeat. The order here is level,
  // dif, map, while win() and fight() take map before dif.
  if (c.repeat) f.data->SetCompletedLevel(c.level, c.dif, c.map);
  PopupWin* popup = win(c.level, c.map, c.dif);
  // Checks all three names, so a milestone that logs a neighbour's event as well is also caught.
  for (const char* name : {"Level_Reach_5", "Level_Reach_10", "Level_Reach_15"})
    EXPECT_EQ(events(name), std::string(c.event) == name ? 1u : 0u) << name;
  EXPECT_EQ(running(popup->tutorialTalent), c.talents);
  EXPECT_EQ(f.engine.prefs().getInt("MenuGoTalent", 0), c.talents ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Win, WinMilestones,
                         ::testing::Values(MilestoneCase{"Fifth", 4, 0, 0, false, "Level_Reach_5", true},
                                           MilestoneCase{"FifthOnHard", 4, 0, 1, false, "", false},
                                           MilestoneCase{"FifthAgain", 4, 0, 0, true, "", false},
                                           MilestoneCase{"Tenth", 9, 0, 0, false, "Level_Reach_10", false},
                                           MilestoneCase{"Fifteenth", 14, 0, 0, false, "Level_Reach_15",
                                                         false},
                                           MilestoneCase{"Sixth", 5, 0, 0, false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPopups, TheThirdLevelAsksForTheRatingOnceInsteadOfASale) {
  auto& rating = f.standInDialog(DialogIndex::RatingDialog);
  // Enough claimed wins for a sale: the rating request takes its place.
  f.engine.prefs().setInt(PopupWin::kCounterKey, 9);
  progress(3);
  win(2, 0);
  EXPECT_EQ(rating.opened, 1);
  // The counter goes from 9 to 10 and isn't reset, so the sale is put off and not lost. On the
  // second win it reads 0, because the sale had its turn.
  EXPECT_EQ(f.engine.prefs().getInt(PopupWin::kCounterKey, 0), 10) << "no sale offer this time";
  EXPECT_EQ(events("tutorial_complete"), 1u);

  // Asked before: the same win no longer asks, and the tutorial event is not sent again.
  f.data->saveData->ratingCounter = 1;
  // Closes the rating dialog, so that the second win doesn't start with it still open.
  shell::DialogManager::Hide();
  win(2, 0);
  EXPECT_EQ(rating.opened, 1);
  EXPECT_EQ(f.engine.prefs().getInt(PopupWin::kCounterKey, 0), 0) << "the sale offer's turn";
  EXPECT_EQ(events("tutorial_complete"), 1u);
}

TEST_F(ResultPopups, TheFirstLaunchWinPointsAtHomeUntilHomeIsPressed) {
  // Goes through the steps of win() by hand, because the tutorial flag has to be on the result
  // before the popup shows.
  auto r = fight(0, 0, 0, true);
  r->tutorial = true;
  PopupWin* popup = open<PopupWin>(r);
  popup->OnNoThank();
  f.run(4.5);
  ASSERT_TRUE(running(popup->tutorialGamePlay));
  EXPECT_FALSE(running(popup->tutorialTalent));
  popup->OnHome();
  EXPECT_EQ(f.engine.prefs().getInt("TutorialGamePlay", 0), shell::TutorialView1::kSeen);
  // The parent is checked because pressing Home has to end the mark and leave the button under
  // "End", where the layout expects it.
  EXPECT_EQ(popup->object().find("Content/End/BtnHome")->parent()->name(), "End") << "Home back in its row";
}

TEST_F(ResultPopups, TheUpgradeBadgeShowsOnceTheCoinsPayForAFightersNextLevel) {
  unlockAllBut(-1);
  const int cost = firstFightersPrice();
  // The fighter's next level asks for 10 fragments and the badge wants more than that, so 11 is
  // the smallest number that works.
  setFragments(0, 11);
  progress(21);
  // A repeat win pays a tenth of the level's coins: the wallet ends just above the price.
  f.data->SetCompletedLevel(5, 0, 1);
  // The reward is asked for after the level was marked as completed, so it is the repeat amount.
  // The wallet starts short by that amount and reaches cost + 1 once the coins are paid. At
  // exactly the price the badge would stay off.
  setCoins(cost + 1 - f.gm->GetCoinReward(5, 1));
  PopupWin* popup = open<PopupWin>(fight(5, 1, 0, true));
  EXPECT_FALSE(f.activeAt(popup->object(), "Content/End/BtnUpgrade/Note"));
  popup->OnNoThank();
  f.run(4.5);
  EXPECT_EQ(f.data->zeni(), cost + 1);
  EXPECT_TRUE(f.activeAt(popup->object(), "Content/End/BtnUpgrade/Note"));
}

// --- lose popup ----------------------------------------------------------------------------------

TEST_F(ResultPopups, ADefeatReportsItsLevelAndABossDefeatItsChapterToo) {
  // The saved progress differs from both fights on purpose: the reported levels, 15 + 2 = 17 and
  // 45 + 14 = 59, come from the fight and not from the save.
  progress(4);
  open<PopupLose>(fight(2, 1, 0, false));
  auto boss = fight(14, 3, 0, false);
  boss->mode = core::GameMode::MODE_3VS3;
  open<PopupLose>(boss);
  const auto rates = analytics().events("winrate");
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(param(rates[0], "level"), "17");
  EXPECT_EQ(param(rates[0], "status"), "lose");
  EXPECT_EQ(param(rates[1], "level"), "59");
  const auto bosses = analytics().events("winrate_3v3");
  ASSERT_EQ(bosses.size(), 1u);
  // The boss event carries the chapter as the fight stores it, counted from 0.
  EXPECT_EQ(param(bosses[0], "level"), "3");
}

TEST_F(ResultPopups, TheFreeSpinBadgeShowsWhileNoSpinCoolDownRuns) {
  progress(4);
  PopupLose* popup = open<PopupLose>(fight(2, 0, 0, false));
  EXPECT_TRUE(f.activeAt(popup->object(), "Content/Help/BtnSpin/Note"));
  // Starts the cool-down. A new popup is opened afterwards, since the badge is checked on one that
  // was shown with the timer running.
  core::CurrentUser::main()->_FreeSpinVideoSchedule->OnResetTimer();
  popup = open<PopupLose>(fight(2, 0, 0, false));
  EXPECT_FALSE(f.activeAt(popup->object(), "Content/Help/BtnSpin/Note"));
}

// One defeat with the state that decides about the mark. The rows that differ from "FirstTime" in
// a single value show which condition stops it.
struct CoachCase {
  const char* name;
  int total;
  int fragments;  ///< of the team's first fighter
  bool affords;   ///< the wallet covers its next level
  int keyBefore;  ///< the coach mark's key
  bool runs;
};

class LoseCoachMark : public ResultPopups, public ::testing::WithParamInterface<CoachCase> {};

TEST_P(LoseCoachMark, PointsAtUpgradeWhenTheFirstFighterCanLevelUp) {
  const CoachCase& c = GetParam();
  progress(c.total);
  f.gm->setPlayer(0);
  setFragments(0, c.fragments);
  // Here the exact price and exactly 10 fragments are enough, and one less of either is not. The
  // Upgrade badge is stricter and asks for more than both.
  setCoins(c.affords ? firstFightersPrice() : firstFightersPrice() - 1);
  f.engine.prefs().setInt("PopupLose", c.keyBefore);
  // The fourth defeat in a row would bring a sale, which waits while the mark runs.
  f.engine.prefs().setInt(PopupLose::kCounterKey, 3);
  PopupLose* popup = open<PopupLose>(fight(1, 0, 0, false));
  EXPECT_EQ(running(popup->tutorialView), c.runs);
  // When the mark runs, the counter moves from 3 to 4 and the sale waits. Otherwise the sale takes
  // its turn and the counter returns to 0.
  EXPECT_EQ(f.engine.prefs().getInt(PopupLose::kCounterKey, 0), c.runs ? 4 : 0);
  if (!c.runs) return;
  // Taken before the press, so that any new call to the ads, shown or merely asked for, changes
  // the count.
  const size_t interstitials = f.mediation->calls().size();
  popup->OnUpgrade();
  EXPECT_EQ(f.engine.prefs().getInt("PopupLose", 0), shell::TutorialView1::kSeen);
  // Upgrade leads to the shop by way of the default view, so that is where the target is read.
  EXPECT_EQ(f.gm->defaultViewIndex, core::ViewIndex::ShopView);
  EXPECT_EQ(f.mediation->calls().size(), interstitials) << "no interstitial between the mark and the shop";
}

// A key of 2 stops the mark at a total level of 3 but not at 1. At a total of 0 it doesn't run
// even when it was never seen.
INSTANTIATE_TEST_SUITE_P(Lose, LoseCoachMark,
                         ::testing::Values(CoachCase{"FirstTime", 3, 10, true, 0, true},
                                           CoachCase{"SeenBefore", 3, 10, true, 2, false},
                                           CoachCase{"SeenButStillANewPlayer", 1, 10, true, 2, true},
                                           CoachCase{"FragmentsShort", 3, 9, true, 0, false},
                                           CoachCase{"CoinsShort", 3, 10, false, 0, false},
                                           CoachCase{"NoProgressYet", 0, 10, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the badges' rule ----------------------------------------------------------------------------

struct ProgressCase {
  const char* name;
  int coinsAbovePrice;  ///< the wallet against fighter 0's next level
  int fragments;        ///< fighter 0's
  bool expected;
};

// Each row gets its own fixture, which matters because setFragments can't lower a count left by
// another row.
class BadgeRule : public ResultPopups, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(BadgeRule, AnUnlockedFighterNeedsMoreCoinsAndFragmentsThanItsNextLevelAsks) {
  const ProgressCase& c = GetParam();
  // With everyone unlocked, no locked fighter can light the badge through gems or fragments, so
  // the result depends on the upgrade rule alone.
  unlockAllBut(-1);
  setCoins(firstFightersPrice() + c.coinsAbovePrice);
  setFragments(0, c.fragments);
  EXPECT_EQ(AnyFighterCanProgress(*f.data, 0), c.expected);
}

// The passing row is one above both limits; each failing row puts one value exactly on its limit.
INSTANTIATE_TEST_SUITE_P(Hints, BadgeRule,
                         ::testing::Values(ProgressCase{"Both", 1, 11, true},
                                           ProgressCase{"CoinsExactlyThePrice", 0, 11, false},
                                           ProgressCase{"FragmentsExactlyTheNeed", 1, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPopups, ALockedFighterCountsByItsGemPriceOrByFragmentsAtItsLevel) {
  auto& row = prices();
  const auto& heroes = core::ConfigDataManager::configHeroData->records;
  // The last locked fighter with a gem price.
  int locked = -1;
  for (int id = 0; id < static_cast<int>(heroes.size()); ++id)
    if (!heroes[static_cast<size_t>(id)].getUnlocked() && row.GetGemUnlock(id).value > 0) locked = id;
  ASSERT_GE(locked, 0);
  // Leaves one fighter locked, so a true result below can only come from that one. The check that
  // follows confirms that no unlocked fighter qualifies yet.
  unlockAllBut(locked);
  EXPECT_FALSE(AnyFighterCanProgress(*f.data, 0));
  const int gems = row.GetGemUnlock(locked).value;
  // Stops one gem below the price and then adds the last one. Unlike coins for an upgrade, the
  // exact gem price is enough.
  f.data->AddDiamond(gems - 1, "test");
  EXPECT_FALSE(AnyFighterCanProgress(*f.data, 0));
  f.data->AddDiamond(1, "test");
  EXPECT_TRUE(AnyFighterCanProgress(*f.data, 0));
  // Takes the gems away again, so that the fragments have to carry the next result by themselves.
  f.data->SpendDiamond(gems, "test");

  const core::Cost byFragments = row.GetFragmentUnlock(locked);
  setFragments(locked, byFragments.value);
  // Exactly the needed fragments at exactly the required level are enough; one level lower they
  // don't count.
  EXPECT_TRUE(AnyFighterCanProgress(*f.data, byFragments.LevelRequire));
  // A requirement of 0 has no level below it to try, so the negative check is left out then.
  if (byFragments.LevelRequire > 0) {
    EXPECT_FALSE(AnyFighterCanProgress(*f.data, byFragments.LevelRequire - 1));
  }
}

}  // namespace
}  // namespace modes::results
