/*
 * Installs a recording handler to see what a failed assert reports, then checks in a child process
 * that the default handler prints the place and ends the program. Handlers are global, so each
 * test puts the previous one back.
 */
#include "engine/assert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Failure {
  std::string condition, message, file;
  int line;
};
// Global because the handler is a plain function pointer and cannot capture anything.
std::vector<Failure> g_failures;

void record(const char* condition, const char* message, const char* file, int line) {
  g_failures.push_back({condition, message, file, line});
}

#ifdef NDEBUG
// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body.
#define SKIP_IN_OPTIMISED_BUILDS() GTEST_SKIP() << "asserts are compiled out of optimised builds"
#else
#define SKIP_IN_OPTIMISED_BUILDS() static_cast<void>(0)
#endif

TEST(Assert, ABrokenInvariantReachesTheInstalledHandlerWithItsPlace) {
  SKIP_IN_OPTIMISED_BUILDS();
  g_failures.clear();
  const engine::AssertHandler previous = engine::setAssertHandler(record);
  int evaluated = 0;
  ENGINE_ASSERT(++evaluated == 1, "holds");
  // Must stay directly above the assert whose line it predicts.
  const int line = __LINE__ + 1;
  ENGINE_ASSERT(evaluated == 2, "the count is off");
  EXPECT_EQ(engine::setAssertHandler(previous), &record);
  EXPECT_EQ(evaluated, 1);  // evaluated once, and only once
  ASSERT_EQ(g_failures.size(), 1u);
  EXPECT_EQ(g_failures[0].condition, "evaluated == 2");
  EXPECT_EQ(g_failures[0].message, "the count is off");
  EXPECT_TRUE(g_failures[0].file.ends_with("assert_test.cpp"));
  EXPECT_EQ(g_failures[0].line, line);
}

TEST(AssertDeathTest, TheDefaultHandlerSaysWhereAndStops) {
  SKIP_IN_OPTIMISED_BUILDS();
  const engine::AssertHandler previous = engine::setAssertHandler(record);
  EXPECT_EQ(engine::setAssertHandler(nullptr), &record);  // null puts the default back
  EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "arithmetic broke"),
               "assert_test.cpp:[0-9]+: 1 \\+ 1 == 3 \\(arithmetic broke\\)");
  engine::setAssertHandler(previous);
}

}  // namespace
