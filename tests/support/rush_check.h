#pragma once
// The strong rush is one body for both sides: its cases and its checks, run on either fighter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "battle/states/basic_state.h"
#include "core/fighter/character_info.h"

namespace testsupport {

struct RushCase {
  const char* name;
  float friction;
  double connectAfter;  ///< seconds into the rush; < 0: it never connects
};

inline void PrintTo(const RushCase& c, std::ostream* os) {
  *os << c.name;
}

inline std::string rushCaseName(const testing::TestParamInfo<RushCase>& info) {
  return info.param.name;
}

/// Runs a rush the fighter has just entered, frame by frame (`frame` steps one), connecting it
/// `connectAfter` seconds in, and checks its speed, its reach and how long it lasts.
template <class Fighter, class Rush>
void checkRush(Fighter& fighter, Rush& rush, const RushCase& c, const core::SuperMoveData& d,
               const std::function<void()>& frame) {
  using battle::StateID;
  const float fromX = fighter.transform().position().x;
  double t = 0, connectedAt = -1;
  float speedAtMoveTime = -1;
  for (; t < 3 && fighter.stateID() == StateID::SuperMoveStateID; t += 1 / 60.0) {
    if (c.connectAfter >= 0 && connectedAt < 0 && t >= c.connectAfter) {
      rush.ReloadState(nullptr);
      connectedAt = t;
    }
    if (speedAtMoveTime < 0 && t + 1 / 60.0 > d.moveTime) speedAtMoveTime = rush.pushSpeed();
    frame();
  }
  const double left = t;
  if (c.friction == 0) {
    EXPECT_FLOAT_EQ(speedAtMoveTime, d.spdMax) << "no decay";
    EXPECT_NEAR(std::fabs(fighter.transform().position().x - fromX), d.spdMax * d.moveTime,
                d.spdMax / 60 + 0.01);
  } else {
    EXPECT_LT(speedAtMoveTime, d.spdMax);
    EXPECT_GE(speedAtMoveTime, 0) << "never turned round";
  }
  EXPECT_EQ(fighter.stateID(), StateID::IdleStateID);
  if (c.connectAfter < 0) {
    EXPECT_NEAR(left, d.endMoveTime, 1.5 / 60);
  } else {
    EXPECT_NEAR(left - connectedAt, d.endAtkTime, 1.5 / 60)
        << "the strike lasts endAtkTime from the connection";
  }
}

}  // namespace testsupport
