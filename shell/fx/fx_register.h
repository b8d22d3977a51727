#pragma once
// The reward fly effects' component types. Icon templates: "ui/Fx/FxClaimCoin",
// "ui/Fx/FxClaimDiamond", "ui/Fx/FxClaimTicketSpin", "ui/Fx/FxClaimDogtag".
namespace engine {
class Engine;
}

namespace shell {
void registerFx(engine::Engine& engine);
}
