// DialogManager's reward fly-in: the icon swarms of shell/fx, launched under the manager.
#include "shell/fx/claim_flight.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

// The manager's own object, a template path from its component properties and a currency tag go to
// LaunchClaim together. Both callbacks are moved on, so neither may be used here after the call.
void DialogManager::OnClaimCoin(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                                std::function<void()> oneDone, std::function<void()> allDone) {
  LaunchClaim(object(), fxClaimCoin, ClaimCurrency::Coin, value, location, from, to, std::move(oneDone),
              std::move(allDone));
}

void DialogManager::OnClaimDiamond(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                                   std::function<void()> oneDone, std::function<void()> allDone) {
  // The path and the currency tag must name the same reward. The paths are all plain strings, so a
  // mixed-up pair would still compile and fly one icon under another currency.
  LaunchClaim(object(), fxClaimDiamond, ClaimCurrency::Diamond, value, location, from, to, std::move(oneDone),
              std::move(allDone));
}

void DialogManager::OnClaimTicketSpin(int value, const std::string& location, engine::Vec3 from,
                                      engine::Vec3 to, std::function<void()> oneDone,
                                      std::function<void()> allDone) {
  LaunchClaim(object(), fxClaimTicketSpin, ClaimCurrency::TicketSpin, value, location, from, to,
              std::move(oneDone), std::move(allDone));
}

void DialogManager::OnClaimDogtag(int value, engine::Vec3 from, engine::Vec3 to,
                                  std::function<void()> oneDone, std::function<void()> allDone) {
  // OnClaimDogtag takes no location, so an empty one fills that argument and keeps the later ones
  // in place.
  LaunchClaim(object(), fxClaimDogtag, ClaimCurrency::Dogtag, value, {}, from, to, std::move(oneDone),
              std::move(allDone));
}

}  // namespace shell
