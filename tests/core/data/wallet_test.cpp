/*
 * Checks how DataManager turns a stored saved game into balances and how a currency change goes
 * back out. A test puts a value under kSaveKey, start() loads it, and a wallet call then changes
 * the stored data, commits it, raises OnItemChange and reports to the recorder. The store has to
 * be filled before start(), because loading decides there between a first launch, a readable
 * record and one that is kept aside. The last test swaps in a database file and kills a child
 * process to show that a change is stored when the call returns.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "core/data/data_manager.h"
#include "engine/log.h"
#include "support/scratch.h"
#include "tests/support/data_manager_fixture.h"

namespace core {
namespace {

using testing_support::CurrencyReportRecorder;
using testing_support::DataManagerFixture;
using Report = CurrencyReportRecorder::Report;

TEST(DataManagerLoad, FreshStoreIsAFirstLaunchWithTheDefaults) {
  DataManagerFixture f;
  auto& d = f.start();
  EXPECT_TRUE(d.firstLaunch);
  EXPECT_EQ(d.zeni(), 0);
  EXPECT_EQ(d.diamond(), 0);
  EXPECT_EQ(d.get_online_reward_counter(), -1);
  EXPECT_EQ(d.get_online_reward_counter_video(), -1);
  EXPECT_FALSE(f.prefs().has(DataManager::kSaveKey));  // nothing written until the first change
  EXPECT_EQ(d.PvPTicket(), 5);
  EXPECT_EQ(d.BossModeTicket(), 3);
  EXPECT_TRUE(d.isSoundOn());
}

// A short record is a record: before, ten characters or fewer were taken as no save at all, and
// the player's coins were reset without a word.
TEST(DataManagerLoad, AShortSaveIsReadNotTakenAsAbsent) {
  DataManagerFixture f;
  // One member is enough: the presence of the key, not the length or completeness of its text,
  // decides whether this is a first launch.
  f.prefs().setString(DataManager::kSaveKey, R"({"zeni":9})");
  auto& d = f.start();
  EXPECT_FALSE(d.firstLaunch);
  EXPECT_EQ(d.zeni(), 9);
}

// A stored saved game that is there but not what the reader expects is kept aside, whole and
// under a numbered key, with an error line, before defaults stand in; what could be read is used.
struct MisfitSave {
  // Used as the test name suffix, so each row needs a different one made of letters and digits.
  const char* what;
  engine::PrefValue stored;
  int zeni;  ///< the balance the game starts with
  int diamond;
};

// Empty because it only ties the parameter type to the tests; the test body builds its own
// fixture, as the store must be filled before loading.
class DataManagerMisfitSave : public ::testing::TestWithParam<MisfitSave> {};

TEST_P(DataManagerMisfitSave, IsKeptAsideAndLoggedBeforeDefaultsAreUsed) {
  DataManagerFixture f;
  f.prefs().set(DataManager::kSaveKey, GetParam().stored);
  engine::LogCapture log;
  auto& d = f.start();
  EXPECT_FALSE(d.firstLaunch);  // only an absent key is a new player
  EXPECT_EQ(d.zeni(), GetParam().zeni);
  EXPECT_EQ(d.diamond(), GetParam().diamond);
  EXPECT_TRUE(log.contains(engine::LogKind::Error, DataManager::kSaveKey));
  const std::string kept = std::string(DataManager::kSaveKey) + DataManager::kUnreadableSuffix;
  ASSERT_NE(f.prefs().find(kept), nullptr);
  // Compared as a whole value, type included, so 9000 must be kept as an integer and the empty
  // text as an empty text.
  EXPECT_EQ(*f.prefs().find(kept), GetParam().stored);
  // Kept durably at once, before the next write of the saved game replaces the original.
  auto& backend = static_cast<engine::MemoryPrefsBackend&>(f.prefs().backend());
  EXPECT_TRUE(backend.stored.count(kept));
  // The wallet goes on from the balance that was loaded, for example 5 to 6 for BadDate, and this
  // write replaces the record under kSaveKey. That is why the copy had to exist before.
  d.AddZeni(1, "test");
  EXPECT_EQ(d.zeni(), GetParam().zeni + 1);
}

// 1099511627776 and 1e300 lie above the int maximum 2147483647 and -3e9 below the minimum
// -2147483648; zeni falls back to 0 each time, not to a wrapped or clamped number, while diamond
// is still read as 12. A bad date spoils only itself, so 5 survives. The last two rows hold no
// object to read from, so both balances are 0.
INSTANTIATE_TEST_SUITE_P(
    Saves, DataManagerMisfitSave,
    ::testing::Values(
        MisfitSave{"WrongType", std::string(R"({"zeni": "lots", "diamond": 12})"), 0, 12},
        MisfitSave{"BeyondTheIntRange", std::string(R"({"zeni": 1099511627776, "diamond": 12})"), 0, 12},
        MisfitSave{"FarBeyondAsAFloat", std::string(R"({"zeni": 1e300, "diamond": 12})"), 0, 12},
        MisfitSave{"NegativeBeyond", std::string(R"({"zeni": -3e9, "diamond": 12})"), 0, 12},
        MisfitSave{"BadDate", std::string(R"({"zeni": 5, "diamond": 12, "lastLogin": 4})"), 5, 12},
        MisfitSave{"StoredAsAnInteger", engine::PrefValue(9000), 0, 0},
        MisfitSave{"EmptyText", std::string(), 0, 0}),
    [](const ::testing::TestParamInfo<MisfitSave>& info) { return std::string(info.param.what); });

TEST(DataManagerLoad, StoredSaveIsReadAndWrittenBackUnchanged) {
  DataManagerFixture f;
  // Starting from a complete save with a fixed date and changing two members gives a text with its
  // full set of members, so the final comparison shows that loading and saving add, drop or alter
  // nothing.
  const std::string text = GameSaveData(SaveDate::fromCivil(2026, 5, 1)).toJson();
  auto stored = GameSaveData::fromJson(text, SaveDate{});
  stored->zeni = 4321;
  stored->ratingCounter = 1;
  f.prefs().setString(DataManager::kSaveKey, stored->toJson());
  auto& d = f.start();
  EXPECT_FALSE(d.firstLaunch);
  EXPECT_EQ(d.zeni(), 4321);
  d.SaveGameData();
  EXPECT_EQ(f.prefs().getString(DataManager::kSaveKey), stored->toJson());
}

TEST(DataManagerLoad, UnreadableSaveIsKeptAsideNotOverwritten) {
  DataManagerFixture f;
  const std::string broken = R"({"zeni": 9000, "diamond": 12)";  // cut off mid-write
  f.prefs().setString(DataManager::kSaveKey, broken);
  engine::LogCapture log;
  auto& d = f.start();
  EXPECT_TRUE(log.contains(engine::LogKind::Error, "could not be read"));
  EXPECT_FALSE(d.firstLaunch);  // present, so not a new player: a fresh game starts beside the kept copy
  d.AddZeni(10, "test");
  EXPECT_EQ(f.prefs().getString(std::string(DataManager::kSaveKey) + DataManager::kUnreadableSuffix), broken);
  auto& backend = static_cast<engine::MemoryPrefsBackend&>(f.prefs().backend());
  EXPECT_TRUE(backend.stored.count(std::string(DataManager::kSaveKey) + DataManager::kUnreadableSuffix));
}

TEST(DataManagerLoad, SecondDifferentUnreadableSaveGetsItsOwnBackup) {
  DataManagerFixture f;
  // A copy from an earlier failure already occupies this key. It must not be overwritten, so the
  // next one gets .1 appended.
  const std::string backupKey = std::string(DataManager::kSaveKey) + DataManager::kUnreadableSuffix;
  f.prefs().setString(backupKey, "older broken text");
  f.prefs().setString(DataManager::kSaveKey, "newer broken text");
  engine::LogCapture log;
  f.start();
  EXPECT_EQ(f.prefs().getString(backupKey), "older broken text");
  EXPECT_EQ(f.prefs().getString(backupKey + ".1"), "newer broken text");
}

// One row per wallet operation: what it changes, how it is reported, and whether "cheat" hides it.
struct WalletCase {
  const char* name;
  // Takes the location as its argument so the test can run the same operation once as a shop and
  // once as cheat.
  std::function<void(DataManager&, const char*)> op;
  std::function<int(DataManager&)> read;
  int expected;  // from a zero balance
  Report report;
  // True when the location cheat keeps the operation from being reported. The event is raised
  // either way.
  bool hiddenForCheat;
};

class WalletOperation : public ::testing::TestWithParam<WalletCase> {};

TEST_P(WalletOperation, ChangesSavesRaisesAndReports) {
  const auto& c = GetParam();
  DataManagerFixture f;
  auto& d = f.start();
  int raised = 0;
  d.OnItemChange.add([&] { ++raised; });
  c.op(d, "Shop_Tab");
  EXPECT_EQ(c.read(d), c.expected);
  EXPECT_EQ(raised, 1);
  ASSERT_EQ(f.reporter->reports.size(), 1u);
  Report r = c.report;
  r.location = "Shop_Tab";
  EXPECT_EQ(f.reporter->reports[0], r);
  // Durable: the backend already holds the change.
  auto& backend = static_cast<engine::MemoryPrefsBackend&>(f.prefs().backend());
  // A store that is not dirty and a commit count above 0 together rule out both a pending change
  // and one that was never written.
  EXPECT_FALSE(f.prefs().dirty());
  EXPECT_GT(backend.commits, 0);

  f.reporter->reports.clear();
  c.op(d, "cheat");
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(f.reporter->reports.empty(), c.hiddenForCheat);
}

// Balances start at 0 and spending takes them below it, for example to -500: the operations do not
// check for sufficient funds, so callers have to. Amounts are reported as text without a sign and
// the direction is in the first field, which is how AddFragment(3, -10) becomes a spend of 10.
// Zero counts as a spend too. Cheat hides AddFragment even when it spends, but hides neither the
// Spend calls nor AddFreeRevival.
INSTANTIATE_TEST_SUITE_P(
    DataManager, WalletOperation,
    ::testing::Values(WalletCase{"AddZeni",
                                 [](DataManager& d, const char* l) { d.AddZeni(1000, l); },
                                 [](DataManager& d) { return d.zeni(); },
                                 1000,
                                 {true, "coin", "1000", "", ""},
                                 true},
                      WalletCase{"SpendZeni",
                                 [](DataManager& d, const char* l) { d.SpendZeni(500, l); },
                                 [](DataManager& d) { return d.zeni(); },
                                 -500,
                                 {false, "coin", "500", "", ""},
                                 false},
                      WalletCase{"AddDiamond",
                                 [](DataManager& d, const char* l) { d.AddDiamond(30, l); },
                                 [](DataManager& d) { return d.diamond(); },
                                 30,
                                 {true, "gem", "30", "", ""},
                                 true},
                      WalletCase{"SpendDiamond",
                                 [](DataManager& d, const char* l) { d.SpendDiamond(30, l); },
                                 [](DataManager& d) { return d.diamond(); },
                                 -30,
                                 {false, "gem", "30", "", ""},
                                 false},
                      WalletCase{"AddTicketSpin",
                                 [](DataManager& d, const char* l) { d.AddTicketSpin(2, l); },
                                 [](DataManager& d) { return d.ticket_spin(); },
                                 2,
                                 {true, "ticket_spin", "2", "", ""},
                                 true},
                      WalletCase{"SpendTicketSpin",
                                 [](DataManager& d, const char* l) { d.SpendTicketSpin(2, l); },
                                 [](DataManager& d) { return d.ticket_spin(); },
                                 -2,
                                 {false, "ticket_spin", "2", "", ""},
                                 false},
                      WalletCase{"AddEpicKey",
                                 [](DataManager& d, const char* l) { d.AddEpicKey(1, l); },
                                 [](DataManager& d) { return d.epickey(); },
                                 1,
                                 {true, "epic_key", "1", "", ""},
                                 true},
                      WalletCase{"SpendEpicKey",
                                 [](DataManager& d, const char* l) { d.SpendEpicKey(1, l); },
                                 [](DataManager& d) { return d.epickey(); },
                                 -1,
                                 {false, "epic_key", "1", "", ""},
                                 false},
                      WalletCase{"AddCommonKey",
                                 [](DataManager& d, const char* l) { d.AddCommonKey(3, l); },
                                 [](DataManager& d) { return d.commonkey(); },
                                 3,
                                 {true, "common_key", "3", "", ""},
                                 true},
                      WalletCase{"SpendCommonKey",
                                 [](DataManager& d, const char* l) { d.SpendCommonKey(3, l); },
                                 [](DataManager& d) { return d.commonkey(); },
                                 -3,
                                 {false, "common_key", "3", "", ""},
                                 false},
                      WalletCase{"AddFreeRevival",
                                 [](DataManager& d, const char* l) { d.AddFreeRevival(1, l); },
                                 [](DataManager& d) { return d.freeRevival(); },
                                 1,
                                 {true, "freeRevival", "1", "", ""},
                                 false},
                      WalletCase{"SpendFreeRevival",
                                 [](DataManager& d, const char* l) { d.SpendFreeRevival(l); },
                                 [](DataManager& d) { return d.freeRevival(); },
                                 -1,
                                 {false, "freeRevival", "1", "", ""},
                                 false},
                      WalletCase{"EarnStone",
                                 [](DataManager& d, const char* l) { d.EarnStone(6, 5, l); },
                                 [](DataManager& d) { return d.GetStone(6); },
                                 5,
                                 {true, "stone_6", "5", "", ""},
                                 true},
                      WalletCase{"SpendStone",
                                 [](DataManager& d, const char* l) { d.SpendStone(0, 5, l); },
                                 [](DataManager& d) { return d.GetStone(0); },
                                 -5,
                                 {false, "stone_0", "5", "", ""},
                                 false},
                      WalletCase{"AddFragment",
                                 [](DataManager& d, const char* l) { d.AddFragment(3, 12, l); },
                                 [](DataManager& d) { return d.GetFragment(3); },
                                 12,
                                 {true, "hero_3", "12", "", ""},
                                 true},
                      WalletCase{"AddFragmentNegative",
                                 [](DataManager& d, const char* l) { d.AddFragment(3, -10, l); },
                                 [](DataManager& d) { return d.GetFragment(3); },
                                 -10,
                                 {false, "hero_3", "10", "", ""},
                                 true},
                      WalletCase{"AddFragmentZero",
                                 [](DataManager& d, const char* l) { d.AddFragment(3, 0, l); },
                                 [](DataManager& d) { return d.GetFragment(3); },
                                 0,
                                 {false, "hero_3", "0", "", ""},
                                 true}),
    [](const ::testing::TestParamInfo<WalletCase>& info) { return std::string(info.param.name); });

TEST(DataManagerWallet, StoneTierOutsideTheSevenIsRefused) {
  DataManagerFixture f;
  auto& d = f.start();
  int raised = 0;
  d.OnItemChange.add([&] { ++raised; });
  engine::LogCapture log;
  // 7 and -1 are the nearest ids outside 0 to 6. Each refused call logs one error and has no other
  // effect: no event, no report and nothing stored.
  d.EarnStone(7, 5, "Shop");
  d.SpendStone(-1, 5, "Shop");
  EXPECT_EQ(log.count(engine::LogKind::Error), 2u);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(f.reporter->reports.empty());
  EXPECT_FALSE(f.prefs().has(DataManager::kSaveKey));
  EXPECT_EQ(d.GetStone(7), 0);
  EXPECT_EQ(d.GetStone(-1), 0);
}

// Reading is more lenient than writing: an id outside 0 to 6 is answered with tier 0, so 7 and -3
// return 4. The zeros in the test above come from an empty tier 0.
TEST(DataManagerWallet, GetStoneReadsTierZeroForOtherIds) {
  DataManagerFixture f;
  auto& d = f.start();
  d.EarnStone(0, 4, "x");
  d.EarnStone(2, 9, "x");
  EXPECT_EQ(d.GetStone(7), 4);
  EXPECT_EQ(d.GetStone(-3), 4);
  EXPECT_EQ(d.GetStone(2), 9);
}

TEST(DataManagerWallet, ChangeReachesTheStoredSaveAndLockAdsClearsTheFlag) {
  DataManagerFixture f;
  auto& d = f.start();
  // Set in memory without saving; AddDiamond writes the whole saved game, and LockAds must then
  // clear the flag and write again by itself.
  d.saveData->isUnlockAds = true;
  d.AddDiamond(7, "x");
  d.LockAds();
  auto stored = GameSaveData::fromJson(f.prefs().getString(DataManager::kSaveKey), SaveDate{});
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->diamond, 7);
  EXPECT_FALSE(stored->isUnlockAds);
}

// A wallet change must survive the process being killed right after the call returns.
TEST(DataManagerWallet, ChangeIsDurableAcrossSigkill) {
  // Made before the fork so both processes use the same path; the killed child runs no
  // destructors, so it cannot take the folder away before the parent reads it.
  const testsupport::ScratchFolder scratch;
  const auto& dir = scratch.path();
  const std::string path = (dir / "prefs.db").string();

  // Returns 0 in the child, which does the writing, and the child's id in the parent, which waits.
  // The parent opens the database only after the child is dead, so no connection is shared across
  // the fork.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataManagerFixture f(std::make_unique<engine::SqlitePrefsBackend>(path));
    auto& d = f.start();
    d.AddZeni(1234, "Kill_Test");
    // Covers a second kind of storage: fragments have an integer key of their own, hero_5, while
    // zeni is part of the saved game text. SIGKILL cannot be caught, so no destructor or exit
    // handler can flush either of them later.
    d.AddFragment(5, 30, "Kill_Test");
    ::raise(SIGKILL);
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that ended in another way, such as through the _exit above, has not shown what a kill
  // does, so it fails the test here.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  // Opens the same file through new objects, so the values can only come from what the child had
  // committed.
  engine::Preferences reopened(std::make_unique<engine::SqlitePrefsBackend>(path));
  auto save = GameSaveData::fromJson(reopened.getString(DataManager::kSaveKey), SaveDate{});
  ASSERT_TRUE(save);
  EXPECT_EQ(save->zeni, 1234);
  EXPECT_EQ(reopened.getInt("hero_5"), 30);
}

}  // namespace
}  // namespace core
