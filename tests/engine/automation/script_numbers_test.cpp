// Numbers in script lines and in --seconds: a stretch of time whose frame count would overflow
// (wait 1e300 was cast to a frame count, undefined) is refused at parsing with the usage line.
#include <gtest/gtest.h>

#include "engine/automation/script.h"

namespace {

TEST(ScriptNumbers, SecondsBeyondTheLongestRunAreRefused) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"0", true},      {"0.5", true},  {"1e9", true},  {"1000000001", false}, {"1e300", false},
      {"1e400", false}, {"inf", false}, {"nan", false}, {"-1", false},         {"", false},
  };
  for (const auto& c : cases) {
    double seconds = -1;
    EXPECT_EQ(engine::parseSeconds(c.text, seconds), c.accepted) << c.text;

    engine::Script script;
    std::string error;
    EXPECT_EQ(script.parse(std::string("wait ") + c.text + "\n", "s.txt", error), c.accepted) << c.text;
    if (!c.accepted) {
      EXPECT_EQ(error, "s.txt:1: usage: wait SECONDS") << c.text;
    }
  }
}

}  // namespace
