// The headless battle without the menus (--fight): one JSON line, the same for the same
// arguments, every seed ending within the limit, bad arguments refused with a message.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/options.h"
#include "support/run_exe.h"

namespace {

std::string field(const std::string& line, const std::string& name) {
  std::smatch m;
  const std::regex pattern("\"" + name + "\":(\"[^\"]*\"|[-0-9.]+)");
  return std::regex_search(line, m, pattern) ? m[1].str() : std::string();
}

TEST(FightRun, TheSameSeedPrintsTheSameLineAndAnotherSeedAnotherFight) {
  const auto first = test::runExe("--headless --fight campaign --seed 11");
  const auto again = test::runExe("--headless --fight campaign --seed 11");
  const auto other = test::runExe("--headless --fight campaign --seed 12");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.output, again.output);
  EXPECT_NE(field(first.output, "hash"), field(other.output, "hash"));
  for (const char* name : {"winner", "route", "fightSeconds", "stars", "frames", "hash"})
    EXPECT_FALSE(field(first.output, name).empty()) << name << " missing in " << first.output;
}

// Every mode ends with a winner and the route its mode takes; twenty campaign seeds all end
// well inside the limit.
TEST(FightRun, EveryModeEndsOnItsRouteAndNoSeedRunsPastTheLimit) {
  struct Case {
    const char* args;
    std::vector<std::string> routes;  ///< the routes a win or a defeat take
  };
  const std::vector<Case> cases = {
      {"--fight campaign --chapter 2 --level 5", {"\"PopupWin\"", "\"PopupLose\""}},
      {"--fight boss --team 0,5 --enemies 15,16,17", {"\"PopupWin3vs3\"", "\"PopupLose\""}},
      {"--fight tournament --team 3 --enemies 18", {"\"PopupWinTournament\"", "\"TournamentView\""}},
      {"--fight pvp --team 2 --enemies 19", {"\"PopupWinPVP\"", "\"PvpView\""}},
  };
  for (const Case& c : cases) {
    const auto r = test::runExe(std::string("--headless ") + c.args + " --seed 3");
    ASSERT_EQ(r.status, 0) << c.args << ": " << r.output;
    const std::string winner = field(r.output, "winner");
    ASSERT_TRUE(winner == "\"player\"" || winner == "\"npc\"") << r.output;
    EXPECT_EQ(field(r.output, "route"), c.routes[winner == "\"player\"" ? 0 : 1]) << c.args;
  }
  for (int seed = 1; seed <= 20; ++seed) {
    const auto r = test::runExe("--headless --fight campaign --seed " + std::to_string(seed));
    ASSERT_EQ(r.status, 0) << "seed " << seed << ": " << r.output;
    EXPECT_LT(std::stod(field(r.output, "fightSeconds")), 300) << "seed " << seed;
  }
}

TEST(FightRun, BadArgumentsStopWithAMessage) {
  app::Options good;
  std::string error;
  ASSERT_TRUE(app::parseOptions(
      {"--fight", "boss", "--team", "3,-1,7", "--enemies", "15", "--chapter", "4", "--level", "14"}, good,
      error))
      << error;
  EXPECT_TRUE(good.headless);
  EXPECT_EQ(good.fight->team, (std::vector<int>{3, -1, 7}));
  EXPECT_EQ(good.fight->chapter, 4);
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--fight", "arcade"},
           {"--fight"},
           {"--fight", "campaign", "--team", "1,2,3,4"},
           {"--fight", "campaign", "--team", "1,,2"},
           {"--fight", "campaign", "--team", "-2"},
           {"--fight", "campaign", "--enemies", "x"},
           {"--fight", "campaign", "--chapter", "10"},
           {"--fight", "campaign", "--level", "15"},
           {"--team", "1"},
           {"--fight", "campaign", "--window"},
       }) {
    app::Options o;
    EXPECT_FALSE(app::parseOptions(bad, o, error)) << ::testing::PrintToString(bad);
    EXPECT_FALSE(error.empty());
  }
  // Ids outside their tables are empty slots; with no hero left the run says so and fails.
  const auto none = test::runExe("--headless --fight campaign --team 999 --seed 1");
  EXPECT_NE(none.status, 0);
  EXPECT_NE(none.output.find("no valid hero"), std::string::npos) << none.output;
}

}  // namespace
