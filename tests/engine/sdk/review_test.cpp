#include "engine/sdk/review.h"

#include <gtest/gtest.h>

#include "support/sdk_fixture.h"

namespace {

using namespace engine::sdk;

TEST(ReviewService, RequestThenLaunchOnceAndScriptedErrorsByName) {
  test::SdkFixture f;
  ReviewService review(f.engine);
  TaskPtr<ReviewInfo> info;
  bool outside = false;
  f.call([&] {
    info = review.requestReviewFlow();
    info->then([&](const auto&) { outside = f.onMainThreadOutsideCall(); });
  });
  EXPECT_FALSE(info->done());
  f.step(0.3);
  ASSERT_TRUE(info->completed());
  EXPECT_TRUE(outside);

  auto launch = review.launchReviewFlow(info->result());
  f.step(0.3);
  EXPECT_TRUE(launch->completed());
  EXPECT_EQ(review.launchesShown(), 1);

  auto again = review.launchReviewFlow(info->result());  // the information is spent
  f.step(0.3);
  EXPECT_TRUE(again->faulted());
  EXPECT_EQ(again->error(), "InvalidReviewInfo");

  // The queued error takes the place of the ReviewInfo in the next request.
  review.queueRequest(ReviewError::StoreNotFound);
  auto failed = review.requestReviewFlow();
  f.step(0.3);
  EXPECT_TRUE(failed->faulted());
  EXPECT_EQ(failed->error(), "StoreNotFound");
}

}  // namespace
