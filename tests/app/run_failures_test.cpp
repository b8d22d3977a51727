// Runs that cannot work stop with a non-zero exit and one line saying why; a language the game
// has no texts for is the one exception: it warns and plays in English.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/executable_run.h"
#include "support/paths.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

using test::runExecutable;

struct FailingRun {
  const char* what;
  /// Prepares the folder and answers the options after "--headless --data-dir DIR/data".
  std::function<std::string(const fs::path& dir)> setUp;
  const char* says;  ///< a fragment of the one line that explains it
};

class RunFailures : public ::testing::TestWithParam<FailingRun> {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '-';
    dir = fs::temp_directory_path() / ("auraclash-runfail-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// A copy of the shipped assets with one file replaced.
std::string assetsWith(const fs::path& dir, const std::string& file, const std::string& text) {
  const fs::path copy = dir / "assets";
  fs::copy(test::sourceAssets(), copy, fs::copy_options::recursive);
  std::ofstream(copy / file, std::ios::trunc) << text;
  return "--assets " + copy.string();
}

TEST_P(RunFailures, ExitsNonZeroWithOneClearLine) {
  const std::string options = GetParam().setUp(dir);
  const test::ExecutableRun r =
      runExecutable("--headless --language en --data-dir " + (dir / "data").string() + " " + options);
  EXPECT_NE(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
  // Nothing misleading before it: no talk of moving a file aside that was never there.
  EXPECT_EQ(r.output.find("moved aside"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunFailures,
    ::testing::Values(
        FailingRun{"AssetsFolderMissing",
                   [](const fs::path& d) { return "--frames 5 --assets " + (d / "nowhere").string(); },
                   "the folder does not exist"},
        FailingRun{"AssetsIsAFile",
                   [](const fs::path& d) {
                     std::ofstream(d / "file.txt") << "x";
                     return "--frames 5 --assets " + (d / "file.txt").string();
                   },
                   "the folder is not a folder"},
        FailingRun{"AssetsFolderEmpty",
                   [](const fs::path& d) {
                     fs::create_directories(d / "empty");
                     return "--frames 5 --assets " + (d / "empty").string();
                   },
                   "the folder is empty"},
        FailingRun{"BrokenDataTable",
                   [](const fs::path& d) {
                     return "--frames 30 " + assetsWith(d, "DataTable/ConfigAI.json", "{\"records\": [");
                   },
                   "start-up stopped: the data table 'DataTable/ConfigAI'"},
        FailingRun{"DataTableWithoutRows",
                   [](const fs::path& d) {
                     return "--frames 30 " + assetsWith(d, "DataTable/ConfigAchivement.json",
                                                        R"({"primaryKeyName":"idMission","records":{}})");
                   },
                   "start-up stopped: the data table 'DataTable/ConfigAchivement'"},
        FailingRun{"UnwritableDataFolder",
                   [](const fs::path& d) {
                     // A folder inside a plain file cannot be made, whoever runs the test.
                     std::ofstream(d / "data") << "not a folder";
                     return std::string("--frames 5");
                   },
                   "cannot keep the player's data there"},
        FailingRun{"ScriptIsAFolder",
                   [](const fs::path& d) {
                     fs::create_directories(d / "scripts");
                     return "--script " + (d / "scripts").string();
                   },
                   "it is a folder"},
        FailingRun{"MenuTemplateBroken",
                   [](const fs::path& d) {
                     const std::string assets = assetsWith(d, "ui/Views/MenuView.json", "{ broken");
                     // A first run marks the tutorial as done, so the next one boots to the menus.
                     std::ofstream(d / "first.txt") << "set-pref vask.first 1\nquit\n";
                     runExecutable("--headless --data-dir " + (d / "data").string() + " " + assets +
                                   " --script " + (d / "first.txt").string());
                     std::ofstream(d / "menu.txt")
                         << "wait 8\nexpect-scene MainScene\nexpect-view MenuView\n";
                     return assets + " --script " + (d / "menu.txt").string();
                   },
                   // The framework refuses a screen it cannot build, so the menu never becomes current.
                   "expect-view: expected screen MenuView, current is EmptyView"}),
    [](const ::testing::TestParamInfo<FailingRun>& info) { return std::string(info.param.what); });

TEST(RunLanguage, AnUnknownLanguageWarnsAndPlaysInEnglish) {
  const testsupport::ScratchFolder data;
  const fs::path dir = data.path() / "data";
  const test::ExecutableRun r =
      runExecutable("--headless --frames 5 --language fr --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("--language fr: the game has no texts in that language; English is used"),
            std::string::npos)
      << r.output;
}

}  // namespace
