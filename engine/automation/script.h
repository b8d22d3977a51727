#pragma once
// A small text script that drives a session (headless or in the window), one command a line:
//   wait SECONDS | frames N | dump [OBJECT PATH] | log TEXT | quit
// Blank lines and lines starting with '#' are ignored. More commands are registered by the
// layers that own what they touch (taps, keys, expectations, screenshots).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Engine;
class StepDriver;

class Script {
 public:
  struct Context {
    Engine& engine;
    StepDriver& driver;   ///< fixed steps headless, paced in the window
    std::string& output;  ///< what the script prints
  };
  /// Checks the arguments; returns an error text, empty when they are fine.
  using Validate = std::function<std::string(const std::vector<std::string>& args)>;
  /// Runs the command; returns an error text, empty on success.
  using Run = std::function<std::string(Context&, const std::vector<std::string>& args)>;

  Script();
  void registerCommand(const std::string& name, Validate validate, Run run);

  /// Parses every line first so a bad line is reported before anything runs.
  bool parse(const std::string& text, const std::string& fileName, std::string& error);
  /// Runs the parsed lines; false with an error naming the line on failure. "quit" stops early.
  bool run(Engine& engine, StepDriver& driver, std::string& output, std::string& error);

  /// Splits on spaces; double quotes group words ("a b"), \" inside quotes is a quote.
  static std::vector<std::string> tokenize(const std::string& line, std::string& error);
  /// Text of the object tree below path (all roots when empty), each text's content included.
  static std::string dump(Engine& engine, const std::string& path);

 private:
  struct Line {
    int number;
    std::string command;
    std::vector<std::string> args;
  };
  struct Command {
    Validate validate;
    Run run;
  };
  std::map<std::string, Command> commands_;
  std::vector<Line> lines_;
  std::string fileName_;
};

/// The longest stretch of game time a run or a script line may ask for: about 31 years, far
/// beyond any real session, and its frame count fits a 64-bit count at any step.
inline constexpr double kMaxRunSeconds = 1e9;

/// Parses a non-negative number of seconds up to kMaxRunSeconds, false when the text is not one.
bool parseSeconds(const std::string& text, double& out);
bool parseCount(const std::string& text, long long& out);

}  // namespace engine
