#pragma once
// What the shell does for rewards that outlive a run: at every scene load it credits the rewards
// an earlier run owed (shell/rewards/owed_rewards.h), and once the saved game is loaded it makes
// the product registry (services/purchases/product_registry.h) the purchase facade's grant
// handler, so purchases the store still holds are granted.
namespace engine {
class Engine;
}

namespace shell {
void registerRewards(engine::Engine& engine);
}
