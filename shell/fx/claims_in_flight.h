#pragma once
// The durable record of rewards still flying to their counters.
//
// A claim is written (and made durable) when its icons take off; each landing takes its piece off
// the record just before the wallet credit, whose own save makes both changes durable together.
// So when the app stops mid-flight, what had not landed is still on record, and the next start
// credits it once: nothing granted is lost and nothing is credited twice.
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace shell {

enum class ClaimCurrency { Coin, Diamond, TicketSpin, Dogtag };

/// "coin", "diamond", "ticket_spin", "dogtag": the names the record stores.
const char* ClaimCurrencyName(ClaimCurrency currency);

class ClaimsInFlight {
 public:
  static constexpr const char* kKey = "fx.claims.inflight";
  /// Where an unreadable record is kept instead of being overwritten: this key, then the same
  /// key numbered (".1", ".2", …), so a later damage never replaces an earlier copy.
  static constexpr const char* kUnreadableKey = "fx.claims.inflight.unreadable";

  struct Claim {
    int id = 0;
    ClaimCurrency currency = ClaimCurrency::Coin;
    std::string location;
    int left = 0;  ///< amount not landed yet
  };

  explicit ClaimsInFlight(engine::Engine& engine);

  /// Records a claim about to fly and makes it durable; answers its id.
  int Open(ClaimCurrency currency, const std::string& location, int amount);
  /// Takes a landed piece off a claim (dropping it at 0). Not flushed: the credit that follows is.
  void Land(int id, int amount);
  std::vector<Claim> Claims() const;

  /// Credits what is left of every claim recorded by an earlier run (this run's claims are still
  /// flying and credit themselves): coins, gems and spin tickets through the wallet with the
  /// claim's location, lives through the current profile. Claims whose owner is not up yet (no
  /// loaded saved game, no profile) stay on record. Answers how many were credited. Safe to call
  /// at any time; the shell calls it at every scene load.
  static int CreditLeftInFlight(engine::Engine& engine);

 private:
  /// Ids of the claims this engine opened.
  struct ThisRun {
    std::set<int> ids;
  };
  bool read(std::vector<Claim>& out) const;
  void write(const std::vector<Claim>& claims);
  /// Keeps the unreadable record aside (not flushed) and logs where.
  void keepUnreadable();
  engine::Preferences& prefs_;
  ThisRun& run_;
};

}  // namespace shell
