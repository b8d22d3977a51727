/*
 * Bridges the game's review client to the platform's review service. A request stores the review
 * information in a shared slot, and a launch takes it out again. Both answer at once with a Result
 * that is filled in later, its done flag set last.
 */
#include "shell/dialogs/review_client.h"

#include "engine/engine.h"

namespace shell {

namespace {

// The result is already done on return, so a caller waiting on done needs no special path.
std::shared_ptr<core::ReviewClient::Result> unavailable() {
  auto result = std::make_shared<core::ReviewClient::Result>();
  result->done = true;
  result->error = "Unavailable";
  return result;
}

}  // namespace

std::shared_ptr<core::ReviewClient::Result> PlatformReviewClient::RequestReviewFlow() {
  // Cleared before anything can fail, so a failed request never leaves older information for the
  // next launch.
  info_->reset();
  auto* service = engine_.service<engine::sdk::ReviewService>();
  if (!service) return unavailable();
  auto result = std::make_shared<Result>();
  service->requestReviewFlow()->then(
      [info = info_, result](const engine::sdk::Task<engine::sdk::ReviewInfo>& task) {
        if (task.completed()) {
          *info = task.result();
        } else {
          // An empty platform message is replaced, because an empty error would read as success.
          result->error = task.error().empty() ? "Internal" : task.error();
        }
        result->done = true;
      });
  return result;
}

std::shared_ptr<core::ReviewClient::Result> PlatformReviewClient::LaunchReviewFlow() {
  engine::sdk::ReviewInfo info = info_->value_or(engine::sdk::ReviewInfo{});
  info_->reset();  // good for one launch
  // The information is spent by now, even if the service turns out to be missing.
  auto* service = engine_.service<engine::sdk::ReviewService>();
  if (!service) return unavailable();
  auto result = std::make_shared<Result>();
  service->launchReviewFlow(info)->then([result](const engine::sdk::Task<>& task) {
    if (!task.completed()) result->error = task.error().empty() ? "Internal" : task.error();
    result->done = true;
  });
  return result;
}

std::shared_ptr<core::ReviewClient> makePlatformReviewClient() {
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  // The client keeps a reference to this engine and must not be used after it is gone.
  return std::make_shared<PlatformReviewClient>(*e);
}

}  // namespace shell
