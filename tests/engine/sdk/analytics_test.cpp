#include "engine/sdk/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json.h"
#include "support/scratch.h"
#include "support/sdk_fixture.h"

namespace {

using engine::sdk::Analytics;
using engine::sdk::DependencyCheckOutcome;
using engine::sdk::DependencyStatus;
using engine::sdk::TaskState;

struct CheckCase {
  DependencyCheckOutcome outcome;
  TaskState expectedState;
};
// The cases have no name generator, so this text is what tells a failing one apart.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << engine::sdk::taskStateName(c.outcome.state) << "/"
      << engine::sdk::dependencyStatusName(c.outcome.status) << (c.outcome.neverEnds ? "/hangs" : "");
}

class AnalyticsCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AnalyticsCheck, EndsAsScriptedOnALaterFrame) {
  test::SdkFixture f;
  Analytics analytics(f.engine);
  analytics.queueDependencyCheck(GetParam().outcome);
  bool continued = false;
  engine::sdk::TaskPtr<DependencyStatus> task;
  f.call([&] {
    task = analytics.checkAndFixDependencies();
    // The continuation is attached before the call ends, and sets continued only if it runs on the
    // main thread after that.
    task->then([&](const auto&) { continued = f.onMainThreadOutsideCall(); });
  });
  EXPECT_FALSE(task->done());
  // Steps 0.05 s past the scripted delay, so 4.9 becomes 4.95.
  f.step(GetParam().outcome.delaySeconds + 0.05);
  EXPECT_EQ(task->state(), GetParam().expectedState);
  EXPECT_EQ(continued, GetParam().expectedState != TaskState::Running);
  // The result is compared for a completed task only; the status in the faulted and cancelled rows
  // is not looked at.
  if (task->completed()) {
    EXPECT_EQ(task->result(), GetParam().outcome.status);
  }
}

// The last row sets neverEnds, which wins over its Completed state: after 6.05 s the task is still
// Running and no continuation has run.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AnalyticsCheck,
    ::testing::Values(
        CheckCase{{TaskState::Completed, DependencyStatus::Available, 4.9}, TaskState::Completed},
        CheckCase{{TaskState::Completed, DependencyStatus::Missing, 0.1}, TaskState::Completed},
        CheckCase{{TaskState::Faulted, DependencyStatus::Available, 0.1}, TaskState::Faulted},
        CheckCase{{TaskState::Cancelled, DependencyStatus::Available, 0.1}, TaskState::Cancelled},
        CheckCase{{TaskState::Completed, DependencyStatus::Available, 6.0, true}, TaskState::Running}));

TEST(Analytics, KeepsTypedParametersInOrderInMemoryAndAsJsonLines) {
  test::SdkFixture f;
  const testsupport::ScratchFolder dir;
  const std::filesystem::path file = dir.file("analytics.jsonl");
  {
    // The inner block destroys analytics before the file is opened for reading.
    Analytics analytics(f.engine, {file.string()});
    // Types are spelled out since a parameter value is a variant and the file records which
    // alternative it holds.
    analytics.logEvent("iapPurchased", {{"item_id", std::string("gems.tier1")},
                                        {"level", std::int64_t{12}},
                                        {"value", 0.25},
                                        {"dayLogin", std::string("3")}});
    analytics.setUserProperty("playDayTotal", "3");
    // Turning collection off drops the next event, but the switch itself is written, so both
    // settings calls add a line.
    analytics.setCollectionEnabled(false);
    analytics.logEvent("dropped");
    analytics.setCollectionEnabled(true);
    analytics.logEvent(Analytics::kLoginEvent);

    auto events = analytics.events("iapPurchased");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0]->parameters.size(), 4u);
    EXPECT_EQ(events[0]->parameters[1].name, "level");
    EXPECT_EQ(std::get<std::int64_t>(events[0]->parameters[1].value), 12);
    EXPECT_TRUE(analytics.events("dropped").empty());
    EXPECT_EQ(analytics.events("login").size(), 1u);
  }
  std::ifstream in(file);
  std::string line;
  std::vector<engine::OrderedJson> lines;
  while (std::getline(in, line)) lines.push_back(engine::parseOrderedJson(line));
  ASSERT_EQ(lines.size(), 5u);  // event, property, two settings, login
  const auto& params = lines[0]["parameters"];
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[0]["name"], "item_id");
  EXPECT_EQ(params[1]["type"], "integer");
  EXPECT_EQ(params[1]["value"], 12);
  EXPECT_EQ(params[2]["type"], "double");
  EXPECT_EQ(lines[1]["kind"], "user_property");
  EXPECT_EQ(lines[4]["name"], "login");
}

}  // namespace
