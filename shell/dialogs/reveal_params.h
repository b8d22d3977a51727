#pragma once
// Parameter records of the card-reveal dialog (DialogIndex::PopupShowReward) and of the unlock
// celebration (DialogIndex::PopupUnlock), both built by the fighter collection. They are declared
// here, in the shell, so that the shop can open those dialogs by their index with their record
// until the collection's own records take over; a dialog reads only its own record, so the two
// declarations never meet.
//
//   auto cards = std::make_shared<shell::RewardParams>();
//   cards->OnGetEpicData();
//   cards->OpenOwed(engine, "TabChestEpic");  // then the payment's save (the key or gem spend)
//   shell::DialogManager::Show(core::DialogIndex::PopupShowReward, cards);
#include <string>
#include <vector>

#include "shell/rewards/owed_rewards.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Engine;
}

namespace shell {

/// One reward card. Card kinds are the reveal's own numbering, not a pack item's nor the
/// item-received dialog's: convert by name.
class CardData {
 public:
  enum class ItemType : int { COIN = 0, GEM = 1, HERO = 2, EPIC_KEY = 3, COMMON_KEY = 4, STONE = 5 };
  /// The first default card of an installation is fighter 0 ("firtchest" then becomes 1).
  static constexpr const char* kFirstChestKey = "firtchest";

  /// A fighter card of an equally likely fighter, worth 2 or 3 fragments.
  CardData();
  /// The same draw, worth value.
  explicit CardData(int value);
  /// That fighter, that amount; no draw.
  CardData(int ID, int Value) : ID(ID), value(Value) {}

  int ID = 0;     ///< the fighter (HERO) or the stone tier (STONE)
  int value = 0;  ///< the amount granted
  int itemType = static_cast<int>(ItemType::HERO);

  void OnSetCoinValue(int v);
  /// What the owed-rewards record keeps of the card.
  OwedRewards::Piece piece() const;
};

class RewardParams : public DialogParams {
 public:
  std::vector<CardData> listData;
  /// Ten chests at once.
  bool isX10 = false;
  /// The owed-rewards entry holding the cards (piece k is card k); 0: nothing was recorded.
  int owedId = 0;

  /// Two low-rank fighter cards of 1 fragment, then 1000..4999 coins.
  void OnGecCommonData();
  /// Two low-rank and two high-rank fighter cards of 1 fragment, then 3000..9999 coins.
  void OnGetEpicData();
  /// One low-rank and one high-rank card of 10 fragments, then ten times 3000..9999 coins.
  void OnGetEpicDatax10();
  /// Writes the cards to the owed-rewards record, unflushed: call it just before the payment,
  /// whose save makes it durable. Answers the entry's id.
  int OpenOwed(engine::Engine& engine, const std::string& location);
};

/// The unlock celebration's record: it unlocks fighter ID (or, with isRankup, celebrates its evolve).
class PopupUnlockParams : public DialogParams {
 public:
  PopupUnlockParams() = default;
  PopupUnlockParams(int id, bool rankup) : ID(id), isRankup(rankup) {}
  int ID = 0;
  bool isRankup = false;
};

}  // namespace shell
