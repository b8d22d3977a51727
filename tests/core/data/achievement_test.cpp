#include <gtest/gtest.h>

#include "core/data/achievement_data.h"
#include "core/data/data_manager.h"
#include "tests/support/data_manager_fixture.h"
#include "tests/support/small_tables.h"

namespace core {
namespace {

using testing_support::DataManagerFixture;
using testing_support::SmallTables;

const std::vector<AchievementRowInfo> kTable = {{"USINGMONNEY", 3}, {"USINGDIAMO", 4}, {"PLAY_MODE_PVP", 2}};

TEST(AchievementData, NewRecordHasOneFreshEntryPerRow) {
  AchievementData a(kTable);
  ASSERT_EQ(a.achievementDataNotes.size(), 3u);
  EXPECT_EQ(a.achievementDataNotes[1].achivementId, "USINGDIAMO");
  EXPECT_EQ(a.achievementDataNotes[1].isClaimeds, std::vector<bool>(4, false));
  EXPECT_EQ(a.achievementDataNotes[1].number, 0);
  EXPECT_FALSE(a.achievementDataNotes[1].isMaxTarget());
}

TEST(AchievementData, CheckConfigFollowsTheTableCount) {
  AchievementData more(kTable);
  more.achievementDataNotes.insert(more.achievementDataNotes.begin() + 1, AchievementDataNote("RETIRED", 2));
  more.achievementDataNotes[0].number = 77;
  more.CheckConfig(kTable);
  ASSERT_EQ(more.achievementDataNotes.size(), 3u);
  EXPECT_EQ(more.achievementDataNotes[0].number, 77);
  EXPECT_EQ(more.achievementDataNotes[1].achivementId, "USINGDIAMO");

  AchievementData fewer(kTable);
  fewer.achievementDataNotes.erase(fewer.achievementDataNotes.begin());
  fewer.CheckConfig(kTable);
  ASSERT_EQ(fewer.achievementDataNotes.size(), 3u);
  EXPECT_EQ(fewer.achievementDataNotes.back().achivementId, "USINGMONNEY");

  AchievementData sameCount(kTable);
  sameCount.achievementDataNotes[2].achivementId = "OTHER";
  sameCount.CheckConfig(kTable);
  EXPECT_EQ(sameCount.achievementDataNotes[2].achivementId, "OTHER");  // counts only
}

TEST(AchievementData, StoredForm) {
  AchievementData a({{"USINGMONNEY", 2}});
  a.achievementDataNotes[0].number = 12;
  EXPECT_EQ(fieldjson::toText(a),
            R"({"canClaim_":0,"achievementDataNotes":[{"achivementId":"USINGMONNEY","currentTarget":0,)"
            R"("isClaimeds":[false,false],"number":12}]})");
}

TEST(DataManagerAchievement, LookupMatchesByNameAndWritesTheRecord) {
  SmallTables tables;
  DataManagerFixture f;
  auto& d = f.start();
  ASSERT_EQ(d.achievementData.achievementDataNotes.size(), 3u);
  auto* note = d.GetAchievement(16);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->achivementId, "USINGMONNEY");
  EXPECT_TRUE(f.prefs().has(d.achievementKey));
  EXPECT_EQ(d.GetAchievement(5), nullptr);
  EXPECT_EQ(d.GetAchievement(99), nullptr);
}

TEST(DataManagerAchievement, SpendProgressIsStoredWithTheCharge) {
  SmallTables tables;
  DataManagerFixture f;
  auto& d = f.start();
  d.SpendZeni(500, "Upgrade");
  d.SpendDiamond(40, "Shop");
  // Read back as a restart would: the progress is in the store, not only in memory.
  AchievementData stored;
  fieldjson::read(engine::parseJson(f.prefs().getString(d.achievementKey)), stored);
  ASSERT_EQ(stored.achievementDataNotes.size(), 3u);
  EXPECT_EQ(stored.achievementDataNotes[0].number, 500);
  EXPECT_EQ(stored.achievementDataNotes[1].number, 40);
  EXPECT_FALSE(f.prefs().dirty());

  d.AddAchievementProgress(20, 1);
  DataManagerFixture restart;
  restart.prefs().setString(d.achievementKey, f.prefs().getString(d.achievementKey));
  EXPECT_EQ(restart.start().GetAchievement(20)->number, 1);
}

// Reconciling with a table that lacks an entry never drops its progress: the entry waits aside
// and comes back, progress and claims intact, when the table has its row again. Entries without
// progress are simply dropped.
TEST(AchievementData, EntriesWithProgressTheTableLacksAreKeptAsideAndReturn) {
  AchievementData a(kTable);
  a.achievementDataNotes[0].number = 500;          // USINGMONNEY: a count
  a.achievementDataNotes[1].isClaimeds[0] = true;  // USINGDIAMO: a claimed stage
  const std::vector<AchievementRowInfo> shorter = {{"PLAY_MODE_PVP", 2}};
  a.CheckConfig(shorter);
  ASSERT_EQ(a.achievementDataNotes.size(), 1u);
  ASSERT_EQ(a.setAside.size(), 2u);

  a.CheckConfig({});  // an empty table: the last entry has no progress and goes
  EXPECT_TRUE(a.achievementDataNotes.empty());
  EXPECT_EQ(a.setAside.size(), 2u);

  a.CheckConfig(kTable);
  ASSERT_EQ(a.achievementDataNotes.size(), 3u);
  EXPECT_TRUE(a.setAside.empty());
  EXPECT_EQ(a.find("USINGMONNEY")->number, 500);
  EXPECT_TRUE(a.find("USINGDIAMO")->isClaimeds[0]);
  EXPECT_EQ(a.find("PLAY_MODE_PVP")->number, 0);
}

// The fault this guards against: with no achievement rows, the next coin spend reconciled every
// stored entry away and wrote the empty record over the player's progress.
TEST(DataManagerAchievement, ASpendWithoutTheTableKeepsTheStoredProgress) {
  std::string stored;
  {
    SmallTables tables;
    DataManagerFixture f;
    auto& d = f.start();
    d.SpendZeni(500, "Upgrade");
    stored = f.prefs().getString(d.achievementKey);
  }
  DataManagerFixture f;  // no tables at all
  f.prefs().setString("com.marvundo.achivement", stored);
  auto& d = f.start();
  d.AddZeni(1000, "test");
  d.SpendZeni(100, "Upgrade");
  ASSERT_TRUE(f.prefs().has(d.achievementSetAsideKey));

  SmallTables tables;
  DataManagerFixture restart;
  restart.prefs().setString(d.achievementKey, f.prefs().getString(d.achievementKey));
  restart.prefs().setString(d.achievementSetAsideKey, f.prefs().getString(d.achievementSetAsideKey));
  auto& back = restart.start();
  EXPECT_EQ(back.GetAchievement(16)->number, 500);
  EXPECT_FALSE(restart.prefs().has(back.achievementSetAsideKey));
}

}  // namespace
}  // namespace core
