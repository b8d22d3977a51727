// The side records: stored forms, the tournament bracket, star tracks, the win cache, talents,
// the battle pass, the piggy bank and the fragment-shop offers.
#include <gtest/gtest.h>

#include <set>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "engine/log.h"
#include "engine/random.h"
#include "tests/support/data_manager_fixture.h"
#include "tests/support/small_tables.h"

namespace core {
namespace {

using testing_support::DataManagerFixture;
using testing_support::SmallTables;

// Members initialise in declaration order, so the tables exist before start() loads the records
// and d can bind to its result. The seed is set in the constructor body, after that load, so the
// bracket drawn at start does not come from seed 7 and tests can only check which teams are
// possible.
struct Records {
  SmallTables tables;
  DataManagerFixture f;
  DataManager& d;
  Records() : d(f.start()) { engine::seedRandomStreams(7); }
  engine::Preferences& prefs() { return f.prefs(); }
};

// ------------------------------------------------------------------------- stored forms

TEST(SideRecords, StoredFormsAreExact) {
  // The texts are compared whole because stored records carry these exact member names, odd
  // spellings included; renaming or reordering one changes the stored form.
  RewardStarData star;
  star.isUnlockPorvil = true;
  star.lstCell.emplace_back(0, 3);
  EXPECT_EQ(
      fieldjson::toText(star),
      R"({"IdMap":0,"isUnlockPorvil":true,"lstCell":[{"noteId":0,"IdMap":3,"isUnlock":false,"isclaim":false,)"
      R"("isCollect":false,"isLastTrans":false}]})");
  WinCache win{4, 2, 1, true, {true, false, true}};
  EXPECT_EQ(fieldjson::toText(win),
            R"({"level":4,"map":2,"dif":1,"isWin":true,"isStars":[true,false,true]})");
  PiggyBankData piggy;
  EXPECT_EQ(
      fieldjson::toText(piggy),
      R"({"isLevelUnlock":false,"isOnBuy":false,"iRank":0,"isCurrenScore":0,"isScoreFull":0,"Xvalue":0,"isScore":0})");
  ShopFragmentData shop;
  shop.listFragment.emplace_back(7, true);
  EXPECT_EQ(fieldjson::toText(shop), R"({"listFragment":[{"heroId":7,"isBuy":true}],"isBuy":false})");
  TalentData talents;
  EXPECT_TRUE(fieldjson::toText(talents).starts_with(
      R"({"upgradeCount":0,"upgradeSlot":0,"talents":[{"talent":0,"level":-1},)"));
  EXPECT_TRUE(fieldjson::toText(talents).ends_with(R"({"talent":8,"level":-1}]})"));
  TournamentData t = TournamentData::skeleton();
  EXPECT_TRUE(fieldjson::toText(t).starts_with(
      R"({"playerWin":false,"roundCurrent":0,"rounds":[{"unlock":false,"nodes":[{"CharId":-1,"CharId2":-1,"CharId3":-1,"isWin":false,"isUser":false},)"));
  BattlePassData pass;
  const std::string passText = fieldjson::toText(pass);
  EXPECT_TRUE(passText.starts_with(
      R"({"isUnlock":false,"isBuyPass":false,"day":0,"progress":50,"dailyProgress":0,"tasksInDay":[],"isPassClaims":[false,)"));
  EXPECT_TRUE(passText.ends_with(R"(false],"isFirstView":true})"));
}

TEST(SideRecords, StoredTextsReadBackEqual) {
  // Values such as progress 420 and isFirstView false differ from the defaults 50 and true, so a
  // member that the reader skipped would show up when the text is written again.
  const char* texts[] = {
      R"({"isUnlock":false,"isBuyPass":true,"day":3,"progress":420,"dailyProgress":80,"tasksInDay":[2,5],)"
      R"("isPassClaims":[true,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false],)"
      R"("isFreeClaims":[true,true,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false],"isFirstView":false})",
  };
  BattlePassData pass;
  fieldjson::read(engine::parseJson(texts[0]), pass);
  EXPECT_EQ(fieldjson::toText(pass), texts[0]);
}

// --------------------------------------------------------------------------- tournament

TEST(Tournament, NewBracketDrawsSixteenTeamsFromTheStartList) {
  Records r;
  const auto& t = r.d.tournamentData;
  // A team is three consecutive ids and is named by its first, so 21 stands for 21, 22 and 23. The
  // list steps by 3 except from 48 to 53.
  const std::set<int> starts = {21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 53, 56, 59, 62, 65, 68};
  ASSERT_TRUE(t.hasBracketShape());
  EXPECT_EQ(t.roundCurrent, 0);
  EXPECT_TRUE(t.rounds[0].unlock);
  EXPECT_FALSE(t.rounds[1].unlock);
  for (const auto& n : t.rounds[0].nodes) {
    EXPECT_TRUE(starts.count(n.CharId)) << n.CharId;
    EXPECT_EQ(n.CharId2, n.CharId + 1);
    EXPECT_EQ(n.CharId3, n.CharId + 2);
  }
  // Slot 0 of each later round is reserved for the player from the beginning, but its team stays
  // -1 until a win carries it there.
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(t.rounds[i].nodes[0].CharId, -1);
    EXPECT_TRUE(t.rounds[i].nodes[0].isUser);
  }
}

TEST(Tournament, WinsMoveThePlayerOnAndTheFinalCompletes) {
  Records r;
  auto& t = r.d.tournamentData;
  const int playerTeam = t.rounds[0].nodes[0].CharId;
  r.d.OnWinTournament();
  EXPECT_EQ(t.roundCurrent, 1);
  EXPECT_TRUE(t.rounds[1].unlock);
  EXPECT_EQ(t.rounds[1].nodes[0].CharId, playerTeam);
  int filled = 0;
  // Each comparison adds 0 or 1. Sixteen teams in pairs give eight winners, so the other matches
  // of the round are decided along with the player's.
  for (const auto& n : t.rounds[1].nodes) filled += n.CharId != -1;
  EXPECT_EQ(filled, 8);
  const auto roundZero = fieldjson::toText(t.rounds[0]);
  r.d.OnWinTournament();
  r.d.OnWinTournament();
  r.d.OnWinTournament();
  EXPECT_EQ(t.ERoundCurrent(), ETounamentRound::Completed);
  EXPECT_EQ(fieldjson::toText(t.rounds[0]), roundZero);
}

TEST(Tournament, LossPlaysTheRestOutWithFirstIdsOnly) {
  Records r;
  auto& t = r.d.tournamentData;
  r.d.OnWinTournament();
  r.d.OnLoseTournament();
  EXPECT_EQ(t.ERoundCurrent(), ETounamentRound::Lose);
  EXPECT_TRUE(t.rounds[1].nodes[0].isUser);
  EXPECT_FALSE(t.rounds[2].nodes[0].isUser);
  EXPECT_FALSE(t.rounds[3].nodes[0].isUser);
  // The rest is played out at once so the bracket is complete. Winners carried on this way have no
  // second id, so code reading these rounds after a loss must expect CharId2 to be -1.
  for (size_t i = 2; i < 4; ++i)
    for (const auto& n : t.rounds[i].nodes) {
      EXPECT_NE(n.CharId, -1);
      EXPECT_EQ(n.CharId2, -1);
    }
  r.d.OnLoseTournament();
  EXPECT_EQ(t.roundCurrent, 5);
}

TEST(Tournament, SavedBracketIsReloadedAndClearDrawsANewOne) {
  Records r;
  r.d.OnWinTournament();
  r.d.SaveTournamentData();
  const std::string saved = r.prefs().getString(DataManager::kTournamentKey);
  r.d.tournamentData = TournamentData::skeleton();
  r.d.LoadTournamentData();
  EXPECT_EQ(fieldjson::toText(r.d.tournamentData), saved);
  r.d.OnClearTour();
  r.d.LoadTournamentData();
  EXPECT_EQ(r.d.tournamentData.roundCurrent, 0);
}

// A side record that is there but not what its reader expects is kept aside, numbered, with a
// log line, and what fits is used; before, a wrong type was dropped silently, a number beyond
// the int range wrapped or was cast, and a record stored as an integer was taken as absent.
TEST(SideRecords, MisfitRecordsAreKeptAsideAndWhatFitsIsUsed) {
  // The rows cover a float and an integer above the int maximum 2147483647 (1099511627776 is 2 to
  // the power 40), text in place of a number, one bad element in a list, an integer where text is
  // expected, and an array in place of an object.
  const struct {
    const char* key;
    engine::PrefValue stored;
  } cases[] = {
      {"kelvora.battlepass.data", std::string(R"({"progress": 1e300, "day": 4})")},
      {"kelvora.battlepass.data", std::string(R"({"progress": 1099511627776, "day": 4})")},
      {"kelvora.battlepass.data", std::string(R"({"progress": "lots", "day": 4})")},
      {"kelvora.battlepass.data", std::string(R"({"isPassClaims": [true, 5], "day": 4})")},
      {"com.piggybank.data", engine::PrefValue(2500)},
      {"com.marvundo.achivement", std::string("[]")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    SmallTables tables;
    DataManagerFixture f;
    f.prefs().set(c.key, c.stored);
    engine::LogCapture log;
    auto& d = f.start();
    EXPECT_TRUE(log.contains(engine::LogKind::Error, std::string("\"") + c.key + "\""));
    const std::string kept = std::string(c.key) + DataManager::kUnreadableSuffix;
    ASSERT_NE(f.prefs().find(kept), nullptr);
    // The copy keeps the stored type as well: 2500 stays an integer and is not turned into text.
    EXPECT_EQ(*f.prefs().find(kept), c.stored);
    if (std::string(c.key) == "kelvora.battlepass.data") {
      EXPECT_EQ(d.BattlePassDay(), 4);           // the member that fit is read
      EXPECT_EQ(d.GetBattlePassProgress(), 50);  // the one that did not keeps its default
    }
  }
}

// A match's outcome is durable as soon as the bracket takes it: the app may stop before the
// bracket screen is shown again.
TEST(Tournament, EachMatchOutcomeIsStoredDurablyAtOnce) {
  for (const bool win : {true, false}) {
    Records r;
    // Looking into the backend itself shows what was committed; reading through prefs could also
    // return a value still waiting to be flushed.
    auto& backend = static_cast<engine::MemoryPrefsBackend&>(r.prefs().backend());
    if (win)
      r.d.OnWinTournament();
    else
      r.d.OnLoseTournament();
    const auto stored = backend.stored.find(DataManager::kTournamentKey);
    ASSERT_NE(stored, backend.stored.end()) << (win ? "win" : "loss");
    TournamentData reread;
    fieldjson::read(engine::parseJson(std::get<std::string>(stored->second)), reread);
    EXPECT_EQ(reread.roundCurrent, win ? 1 : static_cast<int>(ETounamentRound::Lose));
  }
}

TEST(Tournament, ChampionClaimIsFalseInOlderRecordsAndANewBracketClearsIt) {
  Records r;
  std::string text = fieldjson::toText(r.d.tournamentData);
  const std::string member = R"(,"championClaimed":false)";
  ASSERT_NE(text.find(member), std::string::npos);
  text.erase(text.find(member), member.size());  // a record stored before the flag existed
  r.prefs().setString(DataManager::kTournamentKey, text);
  // Set to true first so that the false below can only come from the load, which must not leave
  // the old value in place when the member is absent.
  r.d.tournamentData.championClaimed = true;
  r.d.LoadTournamentData();
  EXPECT_FALSE(r.d.tournamentData.championClaimed);

  r.d.tournamentData.championClaimed = true;
  r.d.SaveTournamentData();
  r.d.LoadTournamentData();
  EXPECT_TRUE(r.d.tournamentData.championClaimed) << "the claim is kept with the bracket";
  r.d.OnClearTour();
  r.d.LoadTournamentData();
  EXPECT_FALSE(r.d.tournamentData.championClaimed);
}

TEST(Tournament, MalformedStoredBracketIsKeptAsideAndRedrawn) {
  SmallTables tables;
  DataManagerFixture f;
  // This is valid JSON with the wrong shape: one round without nodes, while roundCurrent points at
  // round 2. Parsing alone does not catch it, so the shape has to be checked before the bracket is
  // used.
  f.prefs().setString(DataManager::kTournamentKey,
                      R"({"roundCurrent":2,"rounds":[{"unlock":true,"nodes":[]}]})");
  engine::LogCapture log;
  auto& d = f.start();
  EXPECT_TRUE(d.tournamentData.hasBracketShape());
  EXPECT_EQ(d.tournamentData.roundCurrent, 0);
  EXPECT_TRUE(f.prefs().has(std::string(DataManager::kTournamentKey) + DataManager::kUnreadableSuffix));
  d.OnWinTournament();  // no out-of-range slot access
}

// --------------------------------------------------------------------------- star tracks

TEST(StarTracks, FreshTracksFollowTheTable) {
  Records r;
  ASSERT_EQ(r.d.rewardStar.size(), 10u);
  EXPECT_EQ(r.d.rewardStar[3].lstCell.size(), 6u);
  EXPECT_EQ(r.d.rewardStar[3].lstCell[5].IdMap, 3);
  EXPECT_EQ(r.d.rewardStar[3].lstCell[5].noteId, 5);
  EXPECT_TRUE(r.prefs().has("com.rewardstar.data_9"));
}

TEST(StarTracks, TableGainingCellsKeepsClaimsAndThePremiumTrack) {
  std::string stored;
  {
    // The first run uses four cells per track. The block closes its tables and engine before the
    // six-cell ones are built, so only the saved text passes from one run to the other.
    SmallTables four(std::vector<int>(10, 4));
    DataManagerFixture f;
    auto& d = f.start();
    d.rewardStar[2].isUnlockPorvil = true;
    d.rewardStar[2].lstCell[1].isclaim = true;
    d.SaveRewardStar();
    stored = f.prefs().getString("com.rewardstar.data_2");
  }
  SmallTables six;
  DataManagerFixture f;
  f.prefs().setString("com.rewardstar.data_2", stored);
  auto& d = f.start();
  const auto& track = d.rewardStar[2];
  ASSERT_EQ(track.lstCell.size(), 6u);
  EXPECT_TRUE(track.isUnlockPorvil);
  EXPECT_TRUE(track.lstCell[1].isclaim);
  EXPECT_EQ(track.lstCell[4].noteId, 4);
  EXPECT_FALSE(track.lstCell[5].isclaim);
  EXPECT_NE(f.prefs().getString("com.rewardstar.data_2"), stored);  // the extended track was written
}

TEST(StarTracks, SaveWithoutTracksWarns) {
  DataManagerFixture f;
  f.engine.createObject("DataManager").addComponent<DataManager>();
  auto* d = f.engine.findFirst<DataManager>();
  engine::LogCapture log;
  d->SaveRewardStar();
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "No RewardStarData to save."));
}

// ------------------------------------------------------------------------------ win cache

TEST(WinCacheRecord, CacheReadAndClear) {
  Records r;
  EXPECT_FALSE(r.d.GetCacheLevelWin().isWin);
  EXPECT_EQ(r.d.GetCacheLevelWin().isStars, (std::array<bool, 3>{}));
  r.d.CacheLevelWin({7, 1, 0, true, {true, true, false}});
  EXPECT_FALSE(r.prefs().dirty());
  auto w = r.d.GetCacheLevelWin();
  EXPECT_EQ(w.level, 7);
  EXPECT_TRUE(w.isStars[1]);
  r.d.ClearCacheLevelWin();
  EXPECT_FALSE(r.d.GetCacheLevelWin().isWin);
  // Clearing stores an empty text and does not remove the key: a removed key would return the
  // fallback x.
  EXPECT_EQ(r.prefs().getString(DataManager::kWinCacheKey, "x"), "");
}

// -------------------------------------------------------------------------------- talents

TEST(Talents, MigrationCountsCompletedNormalLevelsOnce) {
  SmallTables tables;
  DataManagerFixture f;
  // A temporary manager writes the completion keys in their real format. It is destroyed, with the
  // pending destroy flushed, before start(), so that the migration runs in a manager of its own
  // over finished data.
  auto& boot = f.engine.createObject("Probe").addComponent<DataManager>();
  for (int l = 0; l <= 6; ++l) boot.SetCompletedLevel(l, 0, 0);
  // Levels 0 to 6 on map 0 plus this one make eight normal completions below level 14; with the
  // test tables they lead to 4 slots.
  boot.SetCompletedLevel(0, 0, 1);
  boot.SetCompletedLevel(14, 0, 2);  // level 14 never counts
  boot.SetCompletedLevel(5, 1, 3);   // hard never counts
  f.engine.destroy(&boot.object());
  f.engine.flushDestroys();
  auto& d = f.start();
  EXPECT_EQ(d.talentData.upgradeSlot, 4);
  EXPECT_EQ(f.prefs().getInt(DataManager::kTalentFirstKey), 1);
  EXPECT_TRUE(f.prefs().has(d.talentDataKey));
}

TEST(Talents, UpgradesSlotsAndTheTableHook) {
  Records r;
  auto& d = r.d;
  EXPECT_EQ(d.GetTalentLevel(8), -1);
  EXPECT_EQ(d.GetTalentLevel(9), -1);
  EXPECT_EQ(d.GetTalentLevel(-1), -1);
  EXPECT_FALSE(d.CanUpgradeTalent());
  for (int i = 0; i < 7; ++i) d.AddSlotTalentUpgrade();
  EXPECT_EQ(d.talentData.upgradeSlot, 5);  // the table allows 5 upgrades
  // The first upgrade takes talent 0 from -1 to 0, the second to 1. The call with 42 still adds to
  // the count, hence 3 below.
  d.UpgradeTalent(0);
  d.UpgradeTalent(0);
  d.UpgradeTalent(42);  // counted, changes no talent
  EXPECT_EQ(d.GetTalentLevel(0), 1);
  EXPECT_EQ(d.GetTalentUpgradeCount(), 3);
  // The table's value follows the current talent level: 20 at level 1, and 0 for a talent that was
  // never upgraded.
  EXPECT_FLOAT_EQ(ConfigDataManager::configTalentData->GetTalentValue(ETalent::STRENGTH), 20);
  EXPECT_FLOAT_EQ(ConfigDataManager::configTalentData->GetTalentValue(ETalent::POWER), 0);
  TalentData stored;
  fieldjson::read(engine::parseJson(r.prefs().getString(d.talentDataKey)), stored);
  EXPECT_EQ(stored.talents[0].level, 1);
  EXPECT_EQ(stored.upgradeCount, 3);
}

// ---------------------------------------------------------------------------- battle pass

TEST(BattlePass, ProgressCapsClaimsAndFirstView) {
  Records r;
  auto& d = r.d;
  auto& b = d.battlePassData;
  // 990 + 30 stops at 1000 and 190 + 30 at 200, each cap applied by itself. Below, the daily count
  // is already full and progress still goes from 500 to 530.
  b.progress = 990;
  b.dailyProgress = 190;
  d.AddBattlePassDailyProgress(30);
  EXPECT_EQ(b.progress, 1000);
  EXPECT_EQ(b.dailyProgress, 200);
  b.progress = 500;
  d.AddBattlePassDailyProgress(30);
  EXPECT_EQ(b.progress, 530);
  const std::string before = r.prefs().getString(d.battlePassKey);
  d.AddBattlePassDailyProgress(0);
  EXPECT_EQ(r.prefs().getString(d.battlePassKey), before);
  b.progress = 49;
  EXPECT_FALSE(d.CanClaimBattlePass(0));
  d.AddBattlePassProgress(1);
  EXPECT_TRUE(d.CanClaimBattlePass(0));
  EXPECT_FALSE(d.CanClaimBattlePass(19));
  // The claim call does not look at progress: tier 19 is marked at 50 points, although
  // CanClaimBattlePass has just refused that tier. Asking first is up to the caller.
  d.ClaimBattleFree(19);
  EXPECT_TRUE(d.isClaimedBattleFree(19));
  EXPECT_FALSE(d.isClaimedBattleFree(20));
  engine::LogCapture log;
  d.ClaimBattlePass(20);  // refused, nothing written past the list
  EXPECT_EQ(b.isPassClaims.size(), 20u);
  // Asking has a side effect: the first call answers true and clears the flag, so a caller must
  // ask once and keep the answer.
  EXPECT_TRUE(d.IsFirstViewBattlePass());
  EXPECT_FALSE(d.IsFirstViewBattlePass());
}

TEST(BattlePass, NewDayAdvancesAndDayElevenStartsOver) {
  Records r;
  auto& b = r.d.battlePassData;
  // A pass runs from day 0 to day 10. Going from 9 to 10 clears the daily count and keeps the
  // purchase; the step after 10 starts a new pass, with progress 50 and the purchase gone.
  b.day = 9;
  b.dailyProgress = 80;
  b.isBuyPass = true;
  r.d.OnNewDayBattlePass();
  EXPECT_EQ(b.day, 10);
  EXPECT_EQ(b.dailyProgress, 0);
  EXPECT_TRUE(b.isBuyPass);
  r.d.OnNewDayBattlePass();
  EXPECT_EQ(b.day, 0);
  EXPECT_EQ(b.progress, 50);
  EXPECT_FALSE(b.isBuyPass);
}

TEST(BattlePass, ShortClaimListsAreGrownOnLoadAndWritten) {
  SmallTables tables;
  DataManagerFixture f;
  f.prefs().setString("kelvora.battlepass.data",
                      R"({"isBuyPass":true,"isPassClaims":[true],"isFreeClaims":[]})");
  auto& d = f.start();
  EXPECT_EQ(d.battlePassData.isPassClaims.size(), 20u);
  EXPECT_TRUE(d.battlePassData.isPassClaims[0]);
  EXPECT_TRUE(d.battlePassData.isBuyPass);
  EXPECT_NE(f.prefs().getString("kelvora.battlepass.data").find("\"isFreeClaims\":[false,"),
            std::string::npos);
}

// ----------------------------------------------------------------------------- piggy bank

TEST(PiggyBank, RanksAndDailyStep) {
  Records r;
  auto& p = r.d.piggyBankData;
  EXPECT_EQ(p.iRank, 0);
  EXPECT_EQ(p.isScore, 500);
  EXPECT_EQ(p.isScoreFull, 2500);
  // ResetPiggyBank fills the amounts from the row of the current rank: at rank 1 the start is
  // 1300, and times 4 gives the full 5200. At rank 0 the two were 500 and 2500.
  p.iRank = 1;
  r.d.ResetPiggyBank();
  EXPECT_EQ(p.isCurrenScore, 1300);
  EXPECT_EQ(p.isScoreFull, 5200);
  EXPECT_EQ(p.Xvalue, 4);
  // The daily step depends on the bought flag. Without it rank 3 stays; with it the rank goes from
  // 3 back to 0 and the flag is cleared, so one purchase causes one step.
  p.iRank = 3;
  r.d.LoadDalyPiggyBank();  // not bought today: only written
  EXPECT_EQ(p.iRank, 3);
  r.d.setIsBuyPiggy(true);
  r.d.LoadDalyPiggyBank();
  EXPECT_EQ(p.iRank, 0);
  EXPECT_FALSE(r.d.isBuyPiggy());
  r.d.LoadPiggyBankData();
  EXPECT_EQ(p.iRank, 0);
}

// -------------------------------------------------------------------------- fragment shop

TEST(FragmentShop, SixOffersWithHighRankDrawsInTheMiddle) {
  Records r;
  r.f.engine.createObject("GameManager").addComponent<GameManager>();  // owns the weighted draws
  // Draws are counted by hero, with offers 1 and 2 apart from the other four, because the two
  // groups use different weights. 300 rounds give 600 middle draws; heroes 2 and 3 hold 60 of the
  // 62 weight points there, so about 581 are expected and the limit of 500 leaves room for chance.
  std::map<int, int> middle, rest;
  for (int i = 0; i < 300; ++i) {
    r.d.OnNewDataShopFragment();
    const auto& list = r.d.fragmentData.listFragment;
    ASSERT_EQ(list.size(), 6u);
    for (size_t k = 0; k < list.size(); ++k) {
      EXPECT_FALSE(list[k].isBuy);
      (k == 1 || k == 2 ? middle : rest)[list[k].heroId]++;
    }
  }
  // Heroes 2 and 3 are rank A and SSS: 50 and 10 against 1 and 1 for offers 1 and 2.
  EXPECT_GT(middle[2] + middle[3], 500);
  EXPECT_GT(rest[0] + rest[1], rest[2] + rest[3]);
  const std::string stored = r.prefs().getString(DataManager::strKeyData);
  r.d.LoadDataShopFragment();
  EXPECT_EQ(fieldjson::toText(r.d.fragmentData), stored);
}

}  // namespace
}  // namespace core
