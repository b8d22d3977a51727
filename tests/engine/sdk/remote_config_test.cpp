/*
 * Checks how configuration values move from defaults through a fetch to activation, and what an
 * unsuccessful fetch leaves behind. A value is looked up among the activated remote values, then
 * the defaults, and then falls to a static zero. setDefaults, fetch and activate each return a
 * task that ends on a later frame, so the clock is stepped before their effect is read. Fetch
 * results come from queued outcomes, or from an optional file when nothing is queued.
 */
#include "engine/sdk/remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch.h"
#include "support/sdk_fixture.h"

namespace {

using engine::sdk::FetchFailureReason;
using engine::sdk::FetchOutcome;
using engine::sdk::LastFetchStatus;
using engine::sdk::RemoteConfig;
using engine::sdk::TaskState;
using engine::sdk::ValueSource;

TEST(RemoteConfig, DefaultsThenFetchedValuesOnceActivated) {
  test::SdkFixture f;
  RemoteConfig remote(f.engine);
  auto defaults =
      remote.setDefaults({{"time_show_inter", std::int64_t{60}}, {"app_id", std::string("store-id")}});
  EXPECT_EQ(remote.value("time_show_inter").source(), ValueSource::Static);  // not until the task ends
  f.step();
  ASSERT_TRUE(defaults->completed());
  EXPECT_EQ(remote.value("time_show_inter").asLong(), 60);
  EXPECT_EQ(remote.value("time_show_inter").source(), ValueSource::Default);

  FetchOutcome fetched;
  // Fetched values arrive as text and are converted when read: "45" reads as 45, while "broken"
  // holds text that is no number.
  fetched.values = {{"time_show_inter", "45"}, {"ratio", "0.5"}, {"broken", "abc"}};
  remote.queueFetch(fetched);
  auto fetch = remote.fetch(0);
  f.step(0.2);
  ASSERT_TRUE(fetch->completed());
  EXPECT_EQ(remote.info().status, LastFetchStatus::Success);
  EXPECT_EQ(remote.value("time_show_inter").asLong(), 60);  // fetched, not active yet

  auto activated = remote.activate();
  f.step();
  EXPECT_TRUE(activated->result());
  EXPECT_EQ(remote.value("time_show_inter").asLong(), 45);
  EXPECT_EQ(remote.value("time_show_inter").source(), ValueSource::Remote);
  EXPECT_DOUBLE_EQ(*remote.value("ratio").asDouble(), 0.5);
  // A remote value that does not parse gives an empty optional, not the 0 that an unknown key
  // gives below.
  EXPECT_FALSE(remote.value("broken").asLong().has_value());
  // The fetch carried no app_id, so activation leaves its default in force.
  EXPECT_EQ(remote.value("app_id").asString(), "store-id");
  EXPECT_EQ(remote.value("unknown").source(), ValueSource::Static);
  EXPECT_EQ(remote.value("unknown").asLong(), 0);
}

struct FetchCase {
  const char* name;
  FetchOutcome outcome;
  // Task and fetch status are separate: a fetch that fails still completes its task, and only the
  // faulted and cancelled cases end it otherwise.
  TaskState task;
  LastFetchStatus status;
};

void PrintTo(const FetchCase& c, std::ostream* os) {
  *os << c.name;
}

class RemoteFetch : public ::testing::TestWithParam<FetchCase> {};

TEST_P(RemoteFetch, ReportsTheScriptedOutcomeAndKeepsTheValues) {
  test::SdkFixture f;
  RemoteConfig remote(f.engine);
  remote.setDefaults({{"send_event", std::int64_t{1}}});
  auto outcome = GetParam().outcome;
  // The fetched 0 differs from the default 1, so a value leaking out of an unsuccessful fetch
  // would show after activate.
  outcome.values = {{"send_event", "0"}};
  remote.queueFetch(outcome);
  auto task = remote.fetch(0);
  f.step(0.2);
  EXPECT_EQ(task->state(), GetParam().task);
  EXPECT_EQ(remote.info().status, GetParam().status);
  remote.activate();
  f.step();
  EXPECT_EQ(remote.value("send_event").asLong(), 1);
}

FetchOutcome failed(FetchFailureReason why) {
  FetchOutcome o;
  o.status = LastFetchStatus::Failure;
  o.failureReason = why;
  o.throttleSeconds = 3600;
  return o;
}
FetchOutcome pending() {
  FetchOutcome o;
  o.status = LastFetchStatus::Pending;
  return o;
}
// Status is left at its default; the faulted case then reports Failure and the cancelled one
// Pending.
FetchOutcome ended(TaskState state) {
  FetchOutcome o;
  o.task = state;
  return o;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RemoteFetch,
                         ::testing::Values(FetchCase{"failure", failed(FetchFailureReason::Unknown),
                                                     TaskState::Completed, LastFetchStatus::Failure},
                                           FetchCase{"throttled", failed(FetchFailureReason::Throttled),
                                                     TaskState::Completed, LastFetchStatus::Failure},
                                           FetchCase{"pending", pending(), TaskState::Completed,
                                                     LastFetchStatus::Pending},
                                           FetchCase{"faulted", ended(TaskState::Faulted), TaskState::Faulted,
                                                     LastFetchStatus::Failure},
                                           FetchCase{"cancelled", ended(TaskState::Cancelled),
                                                     TaskState::Cancelled, LastFetchStatus::Pending}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfig, ThrottledFetchesStayThrottledUntilTheEnd) {
  test::SdkFixture f;
  RemoteConfig remote(f.engine);
  remote.queueFetch(failed(FetchFailureReason::Throttled));
  remote.fetch(0);
  f.step(0.2);
  // Of the 3600 s set by failed() about 3599.8 remain after the 0.2 s step; the bound of 3590
  // leaves some slack.
  EXPECT_GT(remote.info().throttledEndUnixMillis - f.clock->nowUnixMillis(), 3590 * 1000);
  remote.fetch(0);  // unscripted: the source is not asked while throttled
  f.step(0.3);
  EXPECT_EQ(remote.info().failureReason, FetchFailureReason::Throttled);
}

TEST(RemoteConfig, RealFetchReadsTheOptionalValuesFile) {
  test::SdkFixture f;
  const testsupport::ScratchFolder dir;
  const std::filesystem::path file = dir.file("remote.json");
  RemoteConfig remote(f.engine, {file.string(), 0.1});

  remote.fetch(0);  // no file: a successful fetch of nothing
  f.step(0.2);
  EXPECT_EQ(remote.info().status, LastFetchStatus::Success);

  // The temporary stream closes at the end of the statement, so the whole text is written before
  // the fetch. Number and boolean stand unquoted here, unlike the strings of a queued outcome.
  std::ofstream(file) << R"({"time_show_inter": 30, "app_id": "x", "flag": true})";
  remote.fetch(0);
  f.step(0.2);
  remote.activate();
  f.step();
  EXPECT_EQ(remote.value("time_show_inter").asLong(), 30);
  EXPECT_EQ(remote.value("flag").asBool(), true);

  // Opening the stream empties the file first, so the valid content is gone and the fetch meets
  // only broken JSON.
  std::ofstream(file) << "{ not json";
  remote.fetch(0);
  f.step(0.2);
  EXPECT_EQ(remote.info().status, LastFetchStatus::Failure);
  EXPECT_TRUE(std::filesystem::exists(file));  // left for the operator to mend
}

}  // namespace
