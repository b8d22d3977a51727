/*
 * Runs the built game through runExe and checks what it leaves behind: exit status, captured
 * output, and the preferences and log files in its data folder. The fixture's dir is passed as
 * --data-dir to every run, so two runs inside one test share that folder and the second sees what
 * the first wrote. The option parser is tested apart from this, by calling app::parseOptions
 * directly with argument lists.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"
#include "support/paths.h"
#include "support/run_exe.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

using test::runExe;

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder must exist before a test body starts, since std::ofstream creates a file but not
    // its missing parent folders.
    dir = testsupport::scratchPath();
    fs::create_directories(dir);
  }
  // GoogleTest calls this even after a failed ASSERT has ended the test body early, so the folder
  // goes in that case too.
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(Executable, HeadlessFramesExitZeroAndKeepPreferences) {
  auto r = runExe("--headless --frames 120 --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("120 frames"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(dir / "prefs.db"));
}

TEST_F(Executable, ScriptRunsAndABadLineNamesItsNumber) {
  // The last line sits after quit, so finding "never" in the output would mean the script ran on
  // past it.
  std::ofstream(dir / "good.txt")
      << "# a comment\nlog hello there\nframes 3\nwait 0.5\ndump\nquit\nlog never\n";
  auto good = runExe("--headless --data-dir " + dir.string() + " --script " + (dir / "good.txt").string());
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_NE(good.output.find("hello there"), std::string::npos);
  EXPECT_EQ(good.output.find("never"), std::string::npos);

  // The blank second line counts: "wait soon" is the third line of the file, hence bad.txt:3
  // below.
  std::ofstream(dir / "bad.txt") << "frames 2\n\nwait soon\n";
  auto bad = runExe("--headless --data-dir " + dir.string() + " --script " + (dir / "bad.txt").string());
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.output.find("bad.txt:3"), std::string::npos) << bad.output;
}

// The console carries warnings and errors only; the log file in the data folder has every line,
// and --verbose puts every line on the console too.
TEST_F(Executable, InfoLinesGoToTheLogFileAndToTheConsoleOnlyWhenVerbose) {
  const std::string infoLine = "AdsManager init";  // logged on every boot
  // Reads the file anew on each call, so the result depends on which run came last.
  auto fileText = [this] {
    std::ifstream in(dir / "auraclash.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto quiet = runExe("--headless --frames 30 --data-dir " + dir.string());
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find(infoLine), std::string::npos) << quiet.output;
  // Taken before the verbose run, which starts a new auraclash.log; the copy is later compared
  // whole with auraclash.log.1.
  const std::string firstLog = fileText();
  EXPECT_NE(firstLog.find(infoLine), std::string::npos) << firstLog;

  auto verbose = runExe("--headless --verbose --frames 30 --data-dir " + dir.string());
  ASSERT_EQ(verbose.status, 0) << verbose.output;
  EXPECT_NE(verbose.output.find(infoLine), std::string::npos) << verbose.output;
  EXPECT_NE(fileText().find(infoLine), std::string::npos);
  // The run before is kept beside the new file.
  std::ifstream previous(dir / "auraclash.log.1");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), firstLog);
}

TEST(Options, ParsesAndRefuses) {
  app::Options o;
  std::string err;
  // A fatal assertion, because frames and size are dereferenced below and hold values only if
  // parsing succeeded.
  ASSERT_TRUE(app::parseOptions(
      {"--headless", "--frames", "10", "--seed", "7", "--language", "vi", "--size", "900x700", "--verbose"},
      o, err));
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(*o.frames, 10);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.size->width, 900);
  EXPECT_EQ(o.size->height, 700);
  // Rows range from a missing value, through out-of-range or non-finite numbers and an unknown
  // flag, to conflicting modes and malformed sizes. 100x100 is well formed but still refused,
  // whereas 900x700 above is accepted.
  for (auto bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                        {"--frames", "-3"},
                                                        {"--seconds", "nan"},
                                                        {"--seconds", "1e300"},
                                                        {"--bogus"},
                                                        {"--headless", "--window"},
                                                        {"--size", "900"},
                                                        {"--size", "900x"},
                                                        {"--size", "100x100"},
                                                        {"--size", "900x-700"}}) {
    app::Options x;
    EXPECT_FALSE(app::parseOptions(bad, x, err)) << bad[0];
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
