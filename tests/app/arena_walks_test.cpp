// The walks of scripts/walks/ through the real executable, at 1280x720 in English: the arena hub,
// the tournament and the PvP lobby, each in a folder of its own where its screenshots land.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/paths.h"

namespace fs = std::filesystem;

namespace {

struct WalkCase {
  const char* walk;
  std::vector<const char*> screenshots;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.walk; }

class ArenaWalks : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ArenaWalks, RunsToItsEndAndTakesItsScreenshots) {
  const WalkCase& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("auraclash-walk-" + std::to_string(getpid()) + "-" + c.walk);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = fs::path(test::sourceAssets()).parent_path() / "scripts" / "walks" / (std::string(c.walk) + ".txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  const std::string cmd = "cd " + dir.string() + " && " + test::executablePath() +
                          " --headless --size 1280x720 --language en --data-dir data --script " + script.string() + " 2>&1";
  std::string output;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) output += buf.data();
  const int st = pclose(p);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << output;
  for (const char* shot : c.screenshots) EXPECT_TRUE(fs::exists(dir / shot)) << shot << "\n" << output;
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ArenaWalks,
    ::testing::Values(WalkCase{"arena", {"arena_story.png", "arena_boss.png", "arena_boss_team.png"}},
                      WalkCase{"tournament", {"tournament_bracket.png", "tournament_champion.png", "tournament_lose.png"}},
                      WalkCase{"pvp", {"pvp_lobby.png", "pvp_profile.png", "pvp_choice.png"}}),
    [](const auto& info) { return std::string(info.param.walk); });

}  // namespace
