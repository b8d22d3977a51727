/*
 * Turns script text into a checked list of commands and plays it against an engine. parse splits
 * each line into words and has the command's validator check them, so a command must be registered
 * before a script that uses it is parsed. run looks the stored names up in the same table and
 * stops at the first error text or once the game has asked to quit. The built-in wait and frames
 * let time pass only through the step driver, and printed text is appended to the caller's output
 * string.
 */
#include "engine/automation/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

bool parseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it can't use, so "1.5s" leaves *end at 's' and is refused.
  // It also accepts "inf" and "nan", which isfinite rejects. out stays unchanged on failure.
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxRunSeconds) return false;
  out = v;
  return true;
}

bool parseCount(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < 0) return false;
  out = v;
  return true;
}

namespace {
std::string wantArgs(const std::vector<std::string>& args, size_t min, size_t max, const char* usage) {
  if (args.size() < min || args.size() > max) return std::string("usage: ") + usage;
  return {};
}

void dumpObject(std::ostringstream& out, const SceneObject& o, int depth) {
  // Recursion ends here, so an inactive object hides its whole subtree.
  if (!o.activeInHierarchy()) return;
  for (int i = 0; i < depth; ++i) out << "  ";
  out << o.name();
  std::string types;
  std::string text;
  for (const auto& c : o.components()) {
    if (!types.empty()) types += ", ";
    types += c->typeName();
    if (text.empty()) text = c->debugText();
  }
  if (!types.empty()) out << " [" << types << "]";
  if (!text.empty()) out << " \"" << text << "\"";
  out << "\n";
  for (auto* c : o.children()) dumpObject(out, *c, depth + 1);
}
}  // namespace

Script::Script() {
  registerCommand(
      "wait",
      [](const auto& a) {
        double s;
        if (a.size() != 1 || !parseSeconds(a[0], s)) return std::string("usage: wait SECONDS");
        return std::string();
      },
      [](Context& c, const auto& a) {
        double s = 0;
        // The validator has already accepted this text, so the result needs no check.
        parseSeconds(a[0], s);
        // A partial step rounds up: with steps of 1/60 s, 0.5 runs 30 steps and 0.51 (30.6) runs
        // 31.
        c.driver.runSeconds(s);
        return std::string();
      });
  registerCommand(
      "frames",
      [](const auto& a) {
        long long n;
        if (a.size() != 1 || !parseCount(a[0], n)) return std::string("usage: frames N");
        return std::string();
      },
      [](Context& c, const auto& a) {
        long long n = 0;
        parseCount(a[0], n);
        c.driver.runFrames(n);
        return std::string();
      });
  registerCommand(
      "dump", [](const auto& a) { return wantArgs(a, 0, 1, "dump [OBJECT PATH]"); },
      [](Context& c, const auto& a) {
        std::string path = a.empty() ? "" : a[0];
        // The path can only be checked while running: the validator gets no engine, and earlier
        // lines may change the tree.
        if (!path.empty() && !c.engine.findByPath(path)) return "no object at '" + path + "'";
        c.output += dump(c.engine, path);
        return std::string();
      });
  registerCommand(
      "log", [](const auto&) { return std::string(); },
      [](Context& c, const auto& a) {
        std::string text;
        for (const auto& w : a) text += (text.empty() ? "" : " ") + w;
        c.output += text + "\n";
        return std::string();
      });
  registerCommand(
      "quit", [](const auto& a) { return wantArgs(a, 0, 0, "quit"); },
      [](Context& c, const auto&) {
        c.engine.quit();
        return std::string();
      });
}

void Script::registerCommand(const std::string& name, Validate validate, Run run) {
  // Registering a name again replaces the earlier command.
  commands_[name] = {std::move(validate), std::move(run)};
}

std::vector<std::string> Script::tokenize(const std::string& line, std::string& error) {
  std::vector<std::string> out;
  std::string cur;
  bool inQuotes = false, have = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char ch = line[i];
    if (inQuotes) {
      if (ch == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        cur += line[++i];
      } else if (ch == '"') {
        inQuotes = false;
      } else {
        cur += ch;
      }
    } else if (ch == '"') {
      inQuotes = true;
      // Marks a word as begun even if nothing follows, so "" gives an empty argument instead of
      // vanishing.
      have = true;
    } else if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (have) out.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += ch;
      have = true;
    }
  }
  if (inQuotes) error = "unterminated quote";
  if (have) out.push_back(cur);
  return out;
}

bool Script::parse(const std::string& text, const std::string& fileName, std::string& error) {
  fileName_ = fileName;
  // A new parse discards the previous script. Lines accepted before a bad one stay in the list, so
  // call run only after parse has returned true.
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string tokError;
    auto tokens = tokenize(raw, tokError);
    auto where = fileName + ":" + std::to_string(number) + ": ";
    if (!tokError.empty()) {
      error = where + tokError;
      return false;
    }
    // A quoted empty first word is safe to index, since an empty string yields '\0' at 0; it goes
    // on to the unknown command error.
    if (tokens.empty() || tokens[0][0] == '#') continue;
    auto it = commands_.find(tokens[0]);
    if (it == commands_.end()) {
      error = where + "unknown command '" + tokens[0] + "'";
      return false;
    }
    std::vector<std::string> args(tokens.begin() + 1, tokens.end());
    if (auto bad = it->second.validate(args); !bad.empty()) {
      error = where + bad;
      return false;
    }
    lines_.push_back({number, tokens[0], std::move(args)});
  }
  return true;
}

bool Script::run(Engine& engine, StepDriver& driver, std::string& output, std::string& error) {
  Context ctx{engine, driver, output};
  for (const auto& line : lines_) {
    // Checked before each line, so a quit from the game or the script skips the rest and still
    // counts as success.
    if (engine.quitRequested()) break;
    std::string bad;
    try {
      bad = commands_.at(line.command).run(ctx, line.args);
    } catch (const std::exception& e) {
      bad = std::string("failed: ") + e.what();
    }
    if (!bad.empty()) {
      error = fileName_ + ":" + std::to_string(line.number) + ": " + line.command + ": " + bad;
      return false;
    }
  }
  return true;
}

std::string Script::dump(Engine& engine, const std::string& path) {
  std::ostringstream out;
  if (path.empty()) {
    for (auto* r : engine.rootObjects()) dumpObject(out, *r, 0);
  } else if (auto* o = engine.findByPath(path)) {
    dumpObject(out, *o, 0);
  }
  return out.str();
}

}  // namespace engine
