#include "engine/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void logAndAbort(const char* condition, const char* message, const char* file, int line) {
  // Straight to stderr: a log capture installed by a test would swallow the line before the abort.
  std::fprintf(stderr, "assertion failed at %s:%d: %s (%s)\n", file, line, condition, message);
  std::abort();
}

AssertHandler g_handler = logAndAbort;

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
  AssertHandler previous = g_handler;
  g_handler = handler ? handler : logAndAbort;
  return previous;
}

namespace detail {
void assertFailed(const char* condition, const char* message, const char* file, int line) {
  g_handler(condition, message, file, line);
}
}  // namespace detail

}  // namespace engine
