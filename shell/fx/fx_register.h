#pragma once
// The reward fly effects' component types. Icon templates: "ui/Fx/FxClaimCoin",
// "ui/Fx/FxClaimDiamond", "ui/Fx/FxClaimTicketSpin", "ui/Fx/FxClaimDogtag".
namespace engine {
class Engine;
}

namespace shell {
/// Also credits, at every scene load, the rewards an earlier run left in flight.
void registerFx(engine::Engine& engine);
}  // namespace shell
