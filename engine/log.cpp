/*
 * Sends each log line to the innermost capture or, without one, to the open file and stderr. The
 * four named functions all end in write(), which holds the lock that also guards the console
 * level, file and capture pointer. That lock is not recursive, so code holding it must not log or
 * call the other locking functions.
 */
#include "engine/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogKind g_console = LogKind::Warning;
std::FILE* g_file = nullptr;
std::string g_filePath;
// Lines may come from worker threads (HTTP answers); each one is written whole.
std::mutex g_writeLock;

const char* prefix(LogKind kind) {
  switch (kind) {
    case LogKind::Info:
      return "";
    case LogKind::Warning:
      return "warning: ";
    case LogKind::Error:
      return "error: ";
    case LogKind::Exception:
      return "exception: ";
  }
  return "";
}

// Relies on LogKind being declared in rising seriousness; reordering it changes what reaches the
// console.
bool atLeast(LogKind kind, LogKind least) {
  return static_cast<int>(kind) >= static_cast<int>(least);
}
}  // namespace

namespace log {
void write(LogKind kind, std::string_view text) {
  std::lock_guard lock(g_writeLock);
  // Captured lines keep their kind and bare text, without prefix, and reach neither the file nor
  // stderr.
  if (g_capture) {
    g_capture->lines_.push_back({kind, std::string(text)});
    return;
  }
  const int size = static_cast<int>(text.size());
  // The precision in %.*s bounds the read, because a string_view need not end in a null character.
  // The file ignores the console level.
  if (g_file) std::fprintf(g_file, "%s%.*s\n", prefix(kind), size, text.data());
  if (atLeast(kind, g_console)) std::fprintf(stderr, "%s%.*s\n", prefix(kind), size, text.data());
}
void info(std::string_view text) {
  write(LogKind::Info, text);
}
void warning(std::string_view text) {
  write(LogKind::Warning, text);
}
void error(std::string_view text) {
  write(LogKind::Error, text);
}
void exception(std::string_view text) {
  write(LogKind::Exception, text);
}

void setConsoleLevel(LogKind least) {
  std::lock_guard lock(g_writeLock);
  g_console = least;
}
LogKind consoleLevel() {
  std::lock_guard lock(g_writeLock);
  return g_console;
}
void setQuiet(bool quiet) {
  // Takes no lock itself, as setConsoleLevel() does.
  setConsoleLevel(quiet ? LogKind::Warning : LogKind::Info);
}

bool openFile(const std::string& path) {
  std::lock_guard lock(g_writeLock);
  // The old file is closed before the rename, since the new path may be the same one.
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_filePath.clear();
  if (path.empty()) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code keeps a failed rename from throwing; opening with "w" then empties the file
  // still in place.
  if (fs::exists(path, ec)) fs::rename(path, path + ".1", ec);
  g_file = std::fopen(path.c_str(), "w");
  if (!g_file) return false;
  // Line by line, so the file is whole up to the last line even when the run ends abruptly.
  std::setvbuf(g_file, nullptr, _IOLBF, 4096);
  g_filePath = path;
  return true;
}
std::string filePath() {
  std::lock_guard lock(g_writeLock);
  return g_filePath;
}
}  // namespace log

LogCapture::LogCapture() : previous_(g_capture) {
  std::lock_guard lock(g_writeLock);
  g_capture = this;
}
LogCapture::~LogCapture() {
  std::lock_guard lock(g_writeLock);
  // Restores the capture it replaced, so nested captures must end in reverse order of their
  // creation.
  g_capture = previous_;
}

// The match is case-sensitive, and an empty fragment matches any captured line.
bool LogCapture::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}
bool LogCapture::contains(LogKind kind, std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.kind == kind && l.text.find(fragment) != std::string::npos) return true;
  return false;
}
size_t LogCapture::count(LogKind kind) const {
  size_t n = 0;
  for (const auto& l : lines_) n += l.kind == kind;
  return n;
}

}  // namespace engine
