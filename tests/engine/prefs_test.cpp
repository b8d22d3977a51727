#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/prefs.h"

namespace fs = std::filesystem;

namespace {

class SqlitePrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("auraclash-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  engine::Preferences open() { return engine::Preferences(std::make_unique<engine::SqlitePrefsBackend>(path)); }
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

}  // namespace
