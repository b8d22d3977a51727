#pragma once
// The durable record of rewards the player has paid for (with a purchase, a spend or a watched
// video) but that are not credited yet: the reward dialogs credit them piece by piece while the
// player watches, and a stop in between must neither lose nor repeat any of them.
//
// The rules, the same as those of the rewards in flight (shell/fx/claims_in_flight.h):
//  - Open() writes the entry but does not flush: call it just before the payment's own save (the
//    spend, the video counter, the purchase grant), which then makes both durable together.
//  - Each credit takes its piece off the record just before the wallet credit, whose own save
//    makes both durable together; a piece handed to the fly-in goes onto the flight record in
//    that record's save.
//  - A reward view closed early credits what is left of its entry (CreditRest).
//  - At the next start (every scene load) what an earlier run left is credited, once.
//
//   shell::OwedRewards owed(engine);
//   const int id = owed.Open("PiggyBank", {{shell::OwedRewards::Kind::Gem, 2500}});
//   data.SaveGameData();               // the payment's save: the entry is durable with it
//   owed.Credit(id, 0);                // credited, and off the record, in one save
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace shell {

class OwedRewards {
 public:
  static constexpr const char* kKey = "rewards.owed";
  /// Where an unreadable record is kept instead of being overwritten.
  static constexpr const char* kUnreadableKey = "rewards.owed.unreadable";

  /// FreeRevival: revivals for the fight; Fighter: unlocks the fighter `id` (amount 1); Talent:
  /// one level of the talent `id`, with one upgrade counted as bought (a paid roulette).
  enum class Kind {
    Coin,
    Gem,
    TicketSpin,
    CommonKey,
    EpicKey,
    Stone,
    Fragment,
    Life,
    FreeRevival,
    Fighter,
    Talent
  };
  /// "coin", "gem", "ticket_spin", "common_key", "epic_key", "stone", "fragment", "life",
  /// "free_revival", "fighter", "talent".
  static const char* KindName(Kind kind);

  struct Piece {
    Kind kind = Kind::Coin;
    int amount = 0;
    int id = 0;     ///< the stone tier, the fighter (fragments, unlock) or the talent; 0 for the other kinds
    int index = 0;  ///< its place in the entry, set by Open
    bool operator==(const Piece&) const = default;
  };
  struct Entry {
    int id = 0;
    std::string location;       ///< the analytics location of every credit
    std::vector<Piece> pieces;  ///< those still owed
  };

  explicit OwedRewards(engine::Engine& engine);

  /// Records the pieces (those above 0) and answers the entry's id, 0 when nothing is owed.
  /// Not flushed: the payment's save that follows makes it durable.
  int Open(const std::string& location, std::vector<Piece> pieces);
  std::optional<Entry> Find(int id) const;
  std::vector<Entry> Entries() const;

  /// Takes a piece off the record without crediting it, for a caller that hands it on (to the
  /// fly-in, whose own record's save makes both changes durable). Not flushed. None when it is
  /// not owed (any more).
  std::optional<Piece> Take(int id, int index);
  /// Credits one piece through the wallet or the profile; false when it is not owed or its owner
  /// is not up (it then stays on record).
  bool Credit(int id, int index);
  /// Credits every piece left of the entry (a reward view closed early); answers how many.
  int CreditRest(int id);

  /// Whether the owner of that kind is up: a loaded saved game, a profile for lives, the hero
  /// table for a fighter.
  static bool CanCredit(engine::Engine& engine, Kind kind);
  /// Credits the amount to its owner with the location (lives carry none).
  static void CreditPiece(engine::Engine& engine, const Piece& piece, const std::string& location);

  /// Credits every entry an earlier run left (this run's entries belong to their views), as far
  /// as their owners are up; answers how many pieces. The shell calls it at every scene load.
  static int CreditLeftOver(engine::Engine& engine);

 private:
  struct ThisRun {
    std::set<int> ids;
  };
  bool read(std::vector<Entry>& out) const;
  void write(const std::vector<Entry>& entries);
  /// The record, or false after keeping an unreadable one aside.
  bool readOrKeepAside(std::vector<Entry>& out);

  engine::Engine& engine_;
  engine::Preferences& prefs_;
  ThisRun& run_;
};

}  // namespace shell
