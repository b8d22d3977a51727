#pragma once
// A reward granted with a visible swarm of icons flying to its counter; the owner (wallet or
// lives) is credited piece by piece as each icon lands, so the counters count up with them.
#include <functional>
#include <string>

#include "engine/math.h"
#include "shell/fx/claim_split.h"
#include "shell/fx/claims_in_flight.h"

namespace engine {
class SceneObject;
}

namespace shell {

/// The record one claim's icons share.
struct ClaimFlight {
  ClaimCurrency currency = ClaimCurrency::Coin;
  int unit = 0;
  int endUnit = 0;
  int count = 0;  ///< icons landed so far
  int lenght = 0;
  std::string location;  ///< analytics location; unused for lives
  std::function<void()> oneDone;
  std::function<void()> allDone;
  int recordId = 0;  ///< the claim's entry in ClaimsInFlight
};

/// Seconds each icon flies, and the stagger between the icons' starts.
constexpr float kClaimFlightSeconds = 1.0f;
constexpr float kClaimStaggerSeconds = 0.05f;

/// Whether the owner of this currency is up (a loaded saved game; for lives, a profile).
bool CanCreditClaim(ClaimCurrency currency);
/// Credits one landed piece: AddZeni / AddDiamond / AddTicketSpin with the location, or AddLife.
void CreditClaim(ClaimCurrency currency, int amount, const std::string& location);

/// Sends the icons of `value` from the world point `from` to `to` (in `parent`'s space), one copy
/// of `iconTemplate` per piece, created under `parent`. A value of 0 or less does nothing.
void LaunchClaim(engine::SceneObject& parent, const std::string& iconTemplate, ClaimCurrency currency,
                 int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                 std::function<void()> oneDone, std::function<void()> allDone);

}  // namespace shell
