#include "shell/dialogs/review_client.h"

#include "engine/engine.h"

namespace shell {

std::shared_ptr<core::ReviewClient::Result> PlatformReviewClient::RequestReviewFlow() {
  auto result = std::make_shared<Result>();
  info_->reset();
  service_.requestReviewFlow()->then([info = info_, result](const engine::sdk::Task<engine::sdk::ReviewInfo>& task) {
    if (task.completed()) {
      *info = task.result();
    } else {
      result->error = task.error().empty() ? "Internal" : task.error();
    }
    result->done = true;
  });
  return result;
}

std::shared_ptr<core::ReviewClient::Result> PlatformReviewClient::LaunchReviewFlow() {
  auto result = std::make_shared<Result>();
  engine::sdk::ReviewInfo info = info_->value_or(engine::sdk::ReviewInfo{});
  info_->reset();  // good for one launch
  service_.launchReviewFlow(info)->then([result](const engine::sdk::Task<>& task) {
    if (!task.completed()) result->error = task.error().empty() ? "Internal" : task.error();
    result->done = true;
  });
  return result;
}

std::shared_ptr<core::ReviewClient> makePlatformReviewClient() {
  engine::Engine* e = engine::Engine::current();
  auto* service = e ? e->service<engine::sdk::ReviewService>() : nullptr;
  if (!service) return nullptr;
  return std::make_shared<PlatformReviewClient>(*service);
}

}  // namespace shell
