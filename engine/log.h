#pragma once
// Plain, warning, error and exception logs. By default warnings and worse reach stderr; every
// line also goes to the log file once one is open. A capture, while installed, takes every line
// instead (tests).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// In rising seriousness: a console level lets through its own kind and the ones after it.
enum class LogKind { Info, Warning, Error, Exception };

struct LogLine {
  LogKind kind;
  std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void exception(std::string_view text);
void write(LogKind kind, std::string_view text);
/// The least serious kind that reaches stderr: Warning by default, Info shows every line.
void setConsoleLevel(LogKind least);
LogKind consoleLevel();
/// Quiet: only warnings and worse on stderr (the default); not quiet: every line.
void setQuiet(bool quiet);
/// From now on every line, whatever its kind, is also appended to this file; the file of the run
/// before is kept beside it as path + ".1". False (and nothing written) when it cannot be opened.
/// An empty path closes the file.
bool openFile(const std::string& path);
/// The open log file's path, empty when none.
std::string filePath();
}  // namespace log

/// Collects every log line while it lives; nests (the innermost capture sees the lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  bool contains(LogKind kind, std::string_view fragment) const;
  size_t count(LogKind kind) const;
  void clear() { lines_.clear(); }

 private:
  friend void log::write(LogKind, std::string_view);
  std::vector<LogLine> lines_;
  LogCapture* previous_;
  bool echo_ = false;
};

}  // namespace engine
