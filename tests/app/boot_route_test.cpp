#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/paths.h"

namespace fs = std::filesystem;

namespace {

struct ExeRun {
  int status;
  std::string output;
};

ExeRun runScript(const fs::path& dataDir, const fs::path& script, const std::string& body) {
  std::ofstream(script) << body;
  const std::string cmd = test::executablePath() + " --headless --language en --data-dir " + dataDir.string() +
                          " --script " + script.string() + " 2>&1";
  ExeRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Two runs of the game on one data folder: the first launch goes to the tutorial fight; once
// that is won, the next launch goes to the menus.
TEST(HeadlessBoot, FreshDataRoutesToTheTutorialAndTheNextRunToTheMainScene) {
  const fs::path dir = fs::temp_directory_path() / ("auraclash-boot-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);

  const ExeRun first = runScript(dir, dir / "first.txt",
                              "wait 8\n"
                              "expect-scene Tutorial\n"
                              "# the tutorial's win popup marks the first launch as done\n"
                              "set-pref vask.first 1\n");
  EXPECT_EQ(first.status, 0) << first.output;

  const ExeRun second = runScript(dir, dir / "second.txt",
                               "wait 8\n"
                               "expect-scene MainScene\n"
                               "expect-view MenuView\n");
  EXPECT_EQ(second.status, 0) << second.output;
  fs::remove_all(dir);
}

// A player's first look around the menus: settings open and close, a new language reaches the
// menu's own labels at once, and the lives counter opens the lives dialog.
TEST(HeadlessBoot, TheMenuOpensTheSettingsTakesANewLanguageAndOpensTheLivesDialog) {
  const fs::path dir = fs::temp_directory_path() / ("auraclash-menu-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(runScript(dir, dir / "first.txt", "set-pref vask.first 1\n").status, 0);

  const std::string menu = "UIRoot/ViewManager/MenuView/";
  const std::string settings = "UIRoot/DialogManager/SettingView/Content/";
  const ExeRun walk = runScript(dir, dir / "walk.txt",
                                "wait 8\n"
                                "expect-view MenuView\n"
                                "expect " + menu + "Bottom/Setting/Label Settings\n"
                                "tap " + menu + "Bottom/Setting\n"
                                "wait 1\n"
                                "expect " + settings + "LanguageRow/Current English\n"
                                "tap " + settings + "LanguageRow/Change\n"
                                "wait 1\n"
                                "tap UIRoot/DialogManager/PopupLanguage/Content/Spanish\n"
                                "wait 1\n"
                                "tap " + settings + "BackButton\n"
                                "wait 1\n"
                                "expect " + menu + "Bottom/Setting/Label Ajustes\n"
                                "tap " + menu + "TopUIMenu/Lives\n"
                                "wait 1\n"
                                "expect UIRoot/DialogManager/PopupLife/Content/BtnFree/Remaining 0/3\n");
  EXPECT_EQ(walk.status, 0) << walk.output;
  fs::remove_all(dir);
}

}  // namespace
