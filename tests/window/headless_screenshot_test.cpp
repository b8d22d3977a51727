// Screenshots without a display: the executable draws offscreen for --headless runs and scripts.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/paths.h"
#include "window/window_support.h"

namespace {

// The arguments go through the shell unquoted, so a path with a space in it would be split in two.
// The program's own output is thrown away; the exit code is what comes back, or -1 when the
// process did not exit normally, such as when a signal ended it.
int run(const std::string& args) {
  std::string cmd = test::executablePath() + " " + args + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(HeadlessScreenshot, ScriptCommandAndEndOfRunWritePngsOfTheScreenSize) {
  std::string dir = window_test::outputPath("headless");
  std::filesystem::create_directories(dir);
  std::string script = dir + "/shots.txt", first = dir + "/first.png", last = dir + "/last.png";
  // Pictures left by an earlier run would let the checks below pass without anything being drawn.
  std::filesystem::remove(first);
  std::filesystem::remove(last);
  std::ofstream(script) << "frames 2\nscreenshot " << first << "\nframes 2\n";
  EXPECT_EQ(run("--script " + script + " --screenshot " + last + " --data-dir " + dir), 0);
  for (const auto& path : {first, last}) {
    window_test::Png png;
    ASSERT_TRUE(window_test::readPng(path, png)) << path;
    EXPECT_EQ(png.width, 1920);
    EXPECT_EQ(png.height, 1080);
  }

  // A bad file name is caught before the script runs.
  std::ofstream(script) << "frames 1\nscreenshot " << dir << "/shot.bmp\n";
  EXPECT_EQ(run("--script " + script + " --data-dir " + dir), 2);
  // The file name is acceptable here but its folder does not exist, so the run ends with 1, not
  // the 2 of a refused script.
  EXPECT_EQ(run("--headless --frames 1 --screenshot " + dir + "/no-such-folder/x.png --data-dir " + dir), 1);
}

}  // namespace
