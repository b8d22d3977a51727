#pragma once
// The game's review client over the platform's in-app review service.
#include <memory>
#include <optional>

#include "core/game/game_manager.h"
#include "engine/sdk/review.h"

namespace engine {
class Engine;
}

namespace shell {

/// Requests the review information, keeps it, and launches the flow with it. The service is
/// looked up on each call, so a replaced service is never reached through a stale reference.
class PlatformReviewClient : public core::ReviewClient {
 public:
  explicit PlatformReviewClient(engine::Engine& engine) : engine_(engine) {}
  std::shared_ptr<Result> RequestReviewFlow() override;
  /// Without information from a successful request the launch fails with "InvalidReviewInfo".
  std::shared_ptr<Result> LaunchReviewFlow() override;

 private:
  engine::Engine& engine_;
  // Shared with the pending answer, which may arrive after this client is gone.
  std::shared_ptr<std::optional<engine::sdk::ReviewInfo>> info_ =
      std::make_shared<std::optional<engine::sdk::ReviewInfo>>();
};

/// A client over the running engine's review service; null when no engine runs.
std::shared_ptr<core::ReviewClient> makePlatformReviewClient();

}  // namespace shell
