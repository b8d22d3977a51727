#pragma once
// In-app review stand-in: request the review information, then launch the flow with it. Both
// answer asynchronously; a failure faults the task with the error's name. There is no store to
// rate in here, so a real run only logs that the flow would show.
#include <deque>
#include <string>

#include "engine/main_thread.h"
#include "engine/sdk/task.h"

namespace engine {
class Engine;
}

namespace engine::sdk {

enum class ReviewError { NoError, StoreNotFound, InvalidRequest, InvalidReviewInfo, Internal };
const char* reviewErrorName(ReviewError error);

/// Good for one launch.
struct ReviewInfo {
  std::string token;
};

class ReviewService {
 public:
  explicit ReviewService(Engine& engine, double answerSeconds = 0.2);

  TaskPtr<ReviewInfo> requestReviewFlow();
  TaskPtr<> launchReviewFlow(const ReviewInfo& info);

  // --- scripting ---------------------------------------------------------------------------
  void queueRequest(ReviewError outcome) { requests_.push_back(outcome); }
  void queueLaunch(ReviewError outcome) { launches_.push_back(outcome); }
  int launchesShown() const { return shown_; }

 private:
  PostScope post_;
  double answerSeconds_;
  int nextToken_ = 0;
  std::string usable_;  // the token of the info not launched yet
  int shown_ = 0;
  std::deque<ReviewError> requests_, launches_;
};

}  // namespace engine::sdk
