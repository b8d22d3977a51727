#pragma once
// Checks of our own invariants: a failure is a programming error, never bad data. Bad data
// (a template, a saved game, a table) still logs and goes on; this is for "cannot happen".
//
//   ENGINE_ASSERT(slot < slots_.size(), "a routine's slot outlived the table");
//
// Debug builds only: with NDEBUG the condition is not evaluated. A failure goes to one
// handler; the default logs the place and aborts. Tests install their own to see the failure.
namespace engine {

/// Called with the failed condition's text, the message, and where it was checked.
using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

/// Installs a handler (null restores the default) and answers the previous one.
AssertHandler setAssertHandler(AssertHandler handler);

namespace detail {
void assertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace detail

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0)     \
               : ::engine::detail::assertFailed(#condition, message, __FILE__, __LINE__))
#endif
