#pragma once
// The reward cards every card-reveal opener builds: one CardData per card, listed in a
// RewardParams in reveal order, with the three chest fillers.
#include <memory>
#include <vector>

#include "shell/rewards/owed_rewards.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Engine;
}

namespace heroes::Popup::ShowReward {

/// Card kinds, as stored in CardData::itemType. Not the item-received dialog's numbering (which
/// swaps the two keys): convert by name, never by number. TICKET_SPIN is the casino's ticket slot
/// drawn among ten results.
enum class ItemType : int {
  COIN = 0,
  GEM = 1,
  HERO = 2,
  EPIC_KEY = 3,
  COMMON_KEY = 4,
  STONE = 5,
  TICKET_SPIN = 6
};

class CardData {
 public:
  /// A fighter card of an equally likely fighter (fighter 0 the very first time, "firtchest"),
  /// worth 2 or 3 fragments.
  CardData();
  /// The same draw, worth value.
  explicit CardData(int value);
  /// That fighter, that amount; no draw.
  CardData(int ID, int Value);

  int ID = 0;     ///< the fighter (HERO) or the stone tier (STONE)
  int value = 0;  ///< the amount granted
  int itemType = static_cast<int>(ItemType::HERO);

  ItemType type() const { return static_cast<ItemType>(itemType); }
  void OnSetCoinValue(int v);
  void OnSetGemValue(int v);
  void OnSetCommonKeyValue(int v);
  void OnSetEpicKeyValue(int v);
  void OnSetStone(int id, int v);
  void OnSetTicketSpinValue(int v);

  /// A card the dialog can grant: a known kind, a fighter of the table, a stone tier 0..6.
  bool valid() const;
  /// What the owed-rewards record keeps of the card.
  shell::OwedRewards::Piece piece() const;
};

/// The first-chest flag: the first default card of an installation is fighter 0.
constexpr const char* kFirstChestKey = "firtchest";

}  // namespace heroes::Popup::ShowReward

namespace heroes {

/// The card-reveal dialog's input.
class RewardParams : public shell::DialogParams {
 public:
  std::vector<Popup::ShowReward::CardData> listData;
  /// Ten chests at once: the extra video card is cut to a tenth.
  bool isX10 = false;
  /// The owed-rewards entry holding the cards, opened by the payer before its payment's save
  /// (OpenOwed); 0 lets the dialog open and flush one itself.
  int owedId = 0;

  void OnGecCommonData();
  void OnGetEpicData();
  void OnGetEpicDatax10();
  /// Leaves out cards that grant nothing known (an unknown kind, fighter or stone tier), with a
  /// log line each; answers how many.
  int DropInvalid();
  /// Writes the cards to the owed-rewards record, unflushed (piece k is card k): call it just
  /// before the payment, whose save makes it durable.
  int OpenOwed(engine::Engine& engine, const std::string& location = "PopupShowReward");
};

}  // namespace heroes
