// The walks of scripts/walks/ through the real executable, at 1280x720 in English: the arena hub
// with a boss fight, the tournament's four matches, the PvP lobby with a won and a lost match (the
// fights played by the bot through the menus' own screens), the star track, and a boss fight
// started by the fight command, each in a folder of its own where its screenshots land. A walk's
// "expect" lines are its checks: a text, a screen or a stored value that differs stops the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/executable_run.h"
#include "support/paths.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

struct WalkCase {
  const char* walk;
  std::vector<const char*> screenshots;
};
void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.walk;
}

class ArenaWalks : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ArenaWalks, RunsToItsEndAndTakesItsScreenshots) {
  const WalkCase& c = GetParam();
  testsupport::ScratchFolder dir;
  const fs::path script =
      fs::path(test::sourceAssets()).parent_path() / "scripts" / "walks" / (std::string(c.walk) + ".txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  // The walks name their screenshots relative to where the game runs.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const test::ExecutableRun run = test::runExecutable(
      "--headless --size 1280x720 --language en --data-dir data --script " + script.string());
  fs::current_path(before);
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* shot : c.screenshots)
    EXPECT_TRUE(fs::exists(dir.path() / shot)) << shot << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ArenaWalks,
    ::testing::Values(WalkCase{"arena",
                               {"arena_story.png", "arena_boss.png", "arena_boss_team.png", "boss_result.png",
                                "arena_boss_after.png"}},
                      WalkCase{
                          "tournament",
                          {"tournament_bracket.png", "tournament_booster.png", "booster_buy.png",
                           "tournament_win_popup.png", "tournament_champion.png", "tournament_lose.png"}},
                      WalkCase{"pvp",
                               {"pvp_lobby.png", "pvp_profile.png", "pvp_choice.png", "pvp_vs.png",
                                "pvp_result.png", "pvp_lobby_after_win.png"}},
                      WalkCase{"star_track", {"star_track.png", "star_track_offer.png"}},
                      WalkCase{"boss_fight", {"boss_fight_won.png"}}),
    [](const auto& info) { return std::string(info.param.walk); });

}  // namespace
