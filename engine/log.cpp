#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;

const char* prefix(LogKind kind) {
  switch (kind) {
    case LogKind::Info: return "";
    case LogKind::Warning: return "warning: ";
    case LogKind::Error: return "error: ";
    case LogKind::Exception: return "exception: ";
  }
  return "";
}
}  // namespace

namespace log {
void write(LogKind kind, std::string_view text) {
  if (g_capture) {
    g_capture->lines_.push_back({kind, std::string(text)});
    return;
  }
  if (g_quiet && kind == LogKind::Info) return;
  std::fprintf(stderr, "%s%.*s\n", prefix(kind), static_cast<int>(text.size()), text.data());
}
void info(std::string_view text) { write(LogKind::Info, text); }
void warning(std::string_view text) { write(LogKind::Warning, text); }
void error(std::string_view text) { write(LogKind::Error, text); }
void exception(std::string_view text) { write(LogKind::Exception, text); }
void setQuiet(bool quiet) { g_quiet = quiet; }
}  // namespace log

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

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
