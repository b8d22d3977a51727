#pragma once
// The durable record of reward cards paid for (with a purchase, a spend or a watched video) but
// not credited yet. The card-reveal dialog credits them one by one as their faces show; a stop in
// between must neither lose nor repeat any of them.
//
// This is the collection's own small record, kept under its own preference, until the shared
// record of owed rewards serves the reveal too; its operations are named like that one's.
//
//  - Open() writes the entry without flushing: the payment's own save right after makes both
//    durable together. An opener without a payment of its own calls Flush().
//  - Credit() takes one piece off the record just before crediting it; the wallet's save of the
//    credit makes both durable together. A piece no longer owed is not credited again.
//  - CreditRest() credits what is left of an entry (a reveal closed early).
//  - CreditLeftOver() credits the entries an earlier run left (a kill between two cards), once;
//    the collection runs it at every scene load.
//
//   heroes::OwedCards owed(engine);
//   const int id = owed.Open("PopupShowReward", pieces);
//   data.SpendDiamond(price, "TabChest");   // the payment's save: the entry is durable with it
//   owed.Credit(id, 0);                       // credited, and off the record, in one save
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace heroes {

class OwedCards {
 public:
  static constexpr const char* kKey = "heroes.owed.cards";
  /// Where an unreadable record is kept instead of being overwritten.
  static constexpr const char* kUnreadableKey = "heroes.owed.cards.unreadable";

  enum class Kind { Coin, Gem, CommonKey, EpicKey, Stone, Fragment };
  /// "coin", "gem", "common_key", "epic_key", "stone", "fragment".
  static const char* KindName(Kind kind);

  struct Piece {
    Kind kind = Kind::Coin;
    int amount = 0;
    int id = 0;     ///< the stone tier or the fighter; 0 for the other kinds
    int index = 0;  ///< its place in the entry, set by Open
    bool operator==(const Piece&) const = default;
  };
  struct Entry {
    int id = 0;
    std::string location;       ///< the analytics location of every credit
    std::vector<Piece> pieces;  ///< those still owed
  };

  explicit OwedCards(engine::Engine& engine);

  /// Records the pieces (those above 0) and answers the entry's id, 0 when nothing is owed.
  int Open(const std::string& location, std::vector<Piece> pieces);
  /// Makes what was written durable now.
  bool Flush();
  std::optional<Entry> Find(int id) const;
  std::vector<Entry> Entries() const;
  /// Credits one piece through the wallet; false when it is not owed (any more) or the saved
  /// game is not loaded (it then stays on record).
  bool Credit(int id, int index);
  /// Credits every piece left of the entry; answers how many.
  int CreditRest(int id);

  /// Whether the wallet is up to take credits.
  static bool CanCredit(engine::Engine& engine);
  /// Credits every entry an earlier run left; answers how many pieces.
  static int CreditLeftOver(engine::Engine& engine);
  /// Forgets which entries this run opened (a new run in the same process, in tests).
  static void ForgetThisRun();

 private:
  bool read(std::vector<Entry>& out, int& nextId) const;
  void write(const std::vector<Entry>& entries, int nextId);
  bool readOrKeepAside(std::vector<Entry>& out, int& nextId);
  static void CreditPiece(const Piece& piece, const std::string& location);

  engine::Engine& engine_;
};

}  // namespace heroes
