// The optimised form of the assert, whatever this build is.
#include <gtest/gtest.h>

#ifndef NDEBUG
#define NDEBUG
#endif
#include "engine/assert.h"

namespace {

TEST(Assert, OptimisedBuildsNeitherEvaluateNorReport) {
  int evaluated = 0;
  const auto look = [&] { return ++evaluated; };
  ENGINE_ASSERT(look() == 5, "never looked at");
  EXPECT_EQ(evaluated, 0);
}

}  // namespace
