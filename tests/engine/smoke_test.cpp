/*
 * Steps a fresh engine once and expects one counted frame.
 */
#include <gtest/gtest.h>
#include "engine/engine.h"
TEST(Smoke, Builds) { engine::Engine e; e.step(1.0/60); EXPECT_EQ(e.time().frameCount, 1); }
