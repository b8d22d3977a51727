#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

class SqlitePrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::scratchPath();
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  engine::Preferences open() {
    return engine::Preferences(std::make_unique<engine::SqlitePrefsBackend>(path));
  }
  // Runs SQL on the file directly, as another writer (or damage) would.
  void sql(const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "") << " in " << text;
    sqlite3_free(err);
    sqlite3_close(db);
  }
  fs::path dir;
  std::string path;
};

TEST_F(SqlitePrefs, SavedSurvivesSigkillUnsavedDoesNot) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Preferences p(std::make_unique<engine::SqlitePrefsBackend>(path));
    p.setInt("coins", 500);
    p.setString("name", "Ryo \"quoted\"; DROP TABLE prefs;--");
    p.save();
    p.setInt("coins", 999);  // never saved
    p.setInt("unsaved", 1);
    ::kill(::getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto p = open();
  EXPECT_EQ(p.getInt("coins"), 500);
  EXPECT_EQ(p.getString("name"), "Ryo \"quoted\"; DROP TABLE prefs;--");
  EXPECT_FALSE(p.has("unsaved"));
}

TEST_F(SqlitePrefs, TypesDeleteAndDeleteAll) {
  {
    auto p = open();
    p.setInt("i", -7);
    p.setFloat("f", 2.5f);
    p.setString("s", "text");
    p.setString("Key", "case matters");
    EXPECT_EQ(p.getInt("f", 42), 42);  // wrong type gives the fallback
    p.save();
    p.remove("s");
    p.save();
  }
  {
    auto p = open();
    EXPECT_EQ(p.getInt("i"), -7);
    EXPECT_FLOAT_EQ(p.getFloat("f"), 2.5f);
    EXPECT_FALSE(p.has("s"));
    EXPECT_FALSE(p.has("key"));
    EXPECT_TRUE(p.has("Key"));
    p.removeAll();
    p.setInt("after", 1);
    p.save();
  }
  auto p = open();
  EXPECT_FALSE(p.has("i"));
  EXPECT_EQ(p.getInt("after"), 1);
}

TEST_F(SqlitePrefs, UnreadableFileIsMovedAsideAndFreshStoreStarts) {
  {
    std::ofstream garbage(path, std::ios::binary);
    garbage << std::string(4096, '\x5a') << "not a database";
  }
  engine::LogCapture logs;
  auto backend = std::make_unique<engine::SqlitePrefsBackend>(path);
  std::string aside = backend->movedAsideTo();
  engine::Preferences p(std::move(backend));
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "started a fresh store"));
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(fs::exists(aside));  // the player's file is kept, never deleted
  std::ifstream kept(aside, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_NE(content.find("not a database"), std::string::npos);
  p.setInt("fresh", 1);
  EXPECT_TRUE(p.save());
  EXPECT_EQ(open().getInt("fresh"), 1);
}

// Rows the store cannot read are skipped, once each and with one warning, and the good rows
// beside them still load; before, a NULL key aborted every start.
TEST_F(SqlitePrefs, UnreadableRowsAreSkippedWithOneWarning) {
  // A table another writer made without the NOT NULL constraints our own table has.
  sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
      "INSERT INTO prefs VALUES ('coins', 0, 500, NULL, NULL);"
      "INSERT INTO prefs VALUES ('name', 2, NULL, NULL, 'Ryo');");
  const char* badRows[] = {
      "INSERT INTO prefs VALUES (NULL, 0, 1, NULL, NULL);",                  // no key
      "INSERT INTO prefs VALUES ('kind9', 9, 1, NULL, NULL);",               // unknown kind
      "INSERT INTO prefs VALUES ('kindtext', 'zero', 1, NULL, NULL);",       // kind of the wrong type
      "INSERT INTO prefs VALUES ('inttext', 0, 'lots', NULL, NULL);",        // an int stored as text
      "INSERT INTO prefs VALUES ('intbig', 0, 1099511627776, NULL, NULL);",  // 2^40: beyond an int
      "INSERT INTO prefs VALUES ('floatbig', 1, NULL, 1e300, NULL);",        // beyond a float
      "INSERT INTO prefs VALUES ('textnull', 2, NULL, NULL, NULL);",         // a text without its text
      "INSERT INTO prefs VALUES (x'6b6579', 0, 1, NULL, NULL);",             // a key stored as a blob
  };
  for (const char* row : badRows) sql(row);

  engine::LogCapture logs;
  auto backend = std::make_unique<engine::SqlitePrefsBackend>(path);
  EXPECT_TRUE(backend->movedAsideTo().empty());
  engine::Preferences p(std::move(backend));
  EXPECT_EQ(p.size(), 2u);
  EXPECT_EQ(p.getInt("coins"), 500);
  EXPECT_EQ(p.getString("name"), "Ryo");
  EXPECT_EQ(logs.count(engine::LogKind::Warning), 1u);
  EXPECT_TRUE(logs.contains(engine::LogKind::Warning, "skipped 8 unreadable row(s)"));
  EXPECT_EQ(logs.count(engine::LogKind::Error), 0u);
  // The store still works, and the skipped rows stay in the file.
  p.setInt("coins", 501);
  EXPECT_TRUE(p.save());
  EXPECT_EQ(open().getInt("coins"), 501);
}

TEST_F(SqlitePrefs, ATableWithoutTheExpectedColumnsIsMovedAside) {
  sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES ('coins', '500');");
  engine::LogCapture logs;
  auto backend = std::make_unique<engine::SqlitePrefsBackend>(path);
  const std::string aside = backend->movedAsideTo();
  engine::Preferences p(std::move(backend));
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_EQ(p.size(), 0u);
  p.setInt("fresh", 1);
  EXPECT_TRUE(p.save());
}

TEST_F(SqlitePrefs, AFolderThatCannotHoldTheStoreSaysSoOnceAndMovesNothing) {
  std::ofstream(dir / "file") << "not a folder";
  engine::LogCapture logs;
  engine::SqlitePrefsBackend backend((dir / "file" / "prefs.db").string());
  EXPECT_FALSE(backend.isOpen());
  EXPECT_FALSE(backend.openError().empty());
  EXPECT_EQ(logs.count(engine::LogKind::Error), 1u);
  EXPECT_FALSE(logs.contains("moved aside"));
  EXPECT_FALSE(logs.contains("No such file or directory"));
  EXPECT_FALSE(backend.commit(false, {{"k", engine::PrefValue(1)}}));
  EXPECT_FALSE(backend.lastError().empty());
}

// Kept copies of one damaged record are numbered, an identical copy is not kept twice, and past
// the cap the last slot takes the newest, so the first and the latest survive.
TEST(KeepAside, NumbersCopiesAndKeepsTheFirstAndTheLatestPastTheCap) {
  engine::Preferences p(std::make_unique<engine::MemoryPrefsBackend>());
  EXPECT_EQ(engine::keepAside(p, "rec.unreadable", std::string("first")), "rec.unreadable");
  EXPECT_EQ(engine::keepAside(p, "rec.unreadable", std::string("first")), "rec.unreadable");
  EXPECT_EQ(engine::keepAside(p, "rec.unreadable", 7), "rec.unreadable.1");
  for (int n = 2; n < engine::kMaxKeptCopies; ++n)
    EXPECT_EQ(engine::keepAside(p, "rec.unreadable", "copy " + std::to_string(n)),
              "rec.unreadable." + std::to_string(n));
  const std::string last = "rec.unreadable." + std::to_string(engine::kMaxKeptCopies - 1);
  engine::LogCapture logs;
  EXPECT_EQ(engine::keepAside(p, "rec.unreadable", std::string("newest")), last);
  EXPECT_TRUE(logs.contains(engine::LogKind::Warning, "copies are already kept"));
  EXPECT_EQ(p.getString("rec.unreadable"), "first");
  EXPECT_EQ(p.getString(last), "newest");
  EXPECT_EQ(p.size(), static_cast<size_t>(engine::kMaxKeptCopies));
}

}  // namespace
