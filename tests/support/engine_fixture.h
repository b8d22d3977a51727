#pragma once
// A fresh engine with an in-memory store and a fixed 1/60 s step, for tests.
#include <gtest/gtest.h>

#include "engine/driver.h"
#include "engine/engine.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  void frames(int n) { driver.runFrames(n); }
  void seconds(double s) { driver.runSeconds(s); }
};

}  // namespace testsupport
