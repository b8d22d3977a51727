#pragma once
// Plain, warning, error and exception logs. They go to stderr unless a capture is installed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
/// Quiets stderr for Info lines (warnings and errors still print). Used by benchmarks.
void setQuiet(bool quiet);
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
