#pragma once
// Command-line options of the auraclash executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenSize {
  int width = 0, height = 0;  ///< pixels
};

/// A battle run without the menus (--fight): the mode, both teams and the campaign position.
struct FightOptions {
  std::string mode;          ///< as given: campaign, boss, tournament, pvp, training, survival
  std::vector<int> team;     ///< hero ids; empty: the saved team's defaults
  std::vector<int> enemies;  ///< fighter ids; empty: the campaign level's enemies
  int chapter = 0;           ///< 0-9
  int level = 0;             ///< 0-14
};

struct Options {
  bool headless = false;
  bool window = false;  ///< the window even with a script (the session is watched in real time)
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::uint64_t seed = 1;
  std::optional<ScreenSize> size;  ///< the window's size, or the headless screen's
  std::string dataDir;             ///< empty: the default data folder
  std::string assets;              ///< empty: found next to the executable or in the source tree
  std::string language;            ///< empty: from the environment
  std::string script;
  std::string screenshot;
  bool verbose = false;  ///< every log line on the console, not only warnings and errors
  std::optional<FightOptions> fight;
  bool help = false;
};

/// "900x700": false unless both sides are whole pixels within the window's limits.
bool parseScreenSize(const std::string& text, ScreenSize& out);
/// "3,7,-1": whole numbers separated by commas, at most three, each from -1 up; false otherwise.
bool parseIdList(const std::string& text, std::vector<int>& out);
/// Parses argv; false with a message on a bad option.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* usageText();

}  // namespace app
