/*
 * Hands out one-launch review tokens and checks them when a launch is asked for. A request stores
 * its new token in usable_, and a launch must present that same token, so requesting comes first.
 * Scripted outcomes replace the normal answer of either step, and both answer through the
 * main-thread queue after answerSeconds_.
 */
#include "engine/sdk/review.h"

#include "engine/log.h"

namespace engine::sdk {

const char* reviewErrorName(ReviewError error) {
  switch (error) {
    case ReviewError::NoError:
      return "NoError";
    case ReviewError::StoreNotFound:
      return "StoreNotFound";
    case ReviewError::InvalidRequest:
      return "InvalidRequest";
    case ReviewError::InvalidReviewInfo:
      return "InvalidReviewInfo";
    case ReviewError::Internal:
      return "Internal";
  }
  return "Internal";
}

ReviewService::ReviewService(Engine& engine, double answerSeconds)
    : post_(MainThreadQueue::of(engine)), answerSeconds_(answerSeconds) {}

TaskPtr<ReviewInfo> ReviewService::requestReviewFlow() {
  auto task = Task<ReviewInfo>::create(post_.queue());
  ReviewError outcome = ReviewError::NoError;
  if (!requests_.empty()) {
    outcome = requests_.front();
    requests_.pop_front();
  }
  post_.postAfter(answerSeconds_, [this, task, outcome] {
    if (outcome != ReviewError::NoError) return task->fault(reviewErrorName(outcome));
    // The token is made only when the answer arrives, the first being review-1. It displaces the
    // previous one, so an older ReviewInfo stops working.
    usable_ = "review-" + std::to_string(++nextToken_);
    task->complete({usable_});
  });
  return task;
}

TaskPtr<> ReviewService::launchReviewFlow(const ReviewInfo& info) {
  auto task = Task<>::create(post_.queue());
  ReviewError outcome = ReviewError::NoError;
  if (!launches_.empty()) {
    outcome = launches_.front();
    launches_.pop_front();
  } else if (info.token.empty() || info.token != usable_) {
    outcome = ReviewError::InvalidReviewInfo;  // never requested, or already launched once
  }
  std::string token = info.token;
  post_.postAfter(answerSeconds_, [this, task, outcome, token] {
    if (outcome != ReviewError::NoError) return task->fault(reviewErrorName(outcome));
    // A newer request may have been answered during the delay; its token must stay usable.
    if (token == usable_) usable_.clear();
    ++shown_;
    log::info("review: the rating flow would show here");
    task->complete({});
  });
  return task;
}

}  // namespace engine::sdk
