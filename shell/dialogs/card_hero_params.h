#pragma once
// Parameter record of the fighter card dialog (DialogIndex::PopupShowCardHero, built by the
// fighter collection): one fighter's card, whose fragments are granted when its face shows.
// Declared here, in the shell, so that any layer can open the dialog by its index.
//
//   auto card = std::make_shared<shell::PopupShowCardHeroParams>(heroId, 10);
//   card->owedId = owed.Open("PopupDailyGift", {{shell::OwedRewards::Kind::Fragment, 10, heroId}});
//   prefs.save();  // the claim's save: the fragments are owed from here on
//   shell::DialogManager::Show(core::DialogIndex::PopupShowCardHero, card);
#include "shell/ui/base_dialog.h"

namespace shell {

class PopupShowCardHeroParams : public DialogParams {
 public:
  PopupShowCardHeroParams() = default;
  PopupShowCardHeroParams(int id, int value, bool isX2 = false) : ID(id), value(value), isX2(isX2) {}
  /// The fighter (row of the hero table).
  int ID = 0;
  /// Fragments granted when the card opens.
  int value = 0;
  /// Offer a rewarded video that grants the fragments once more.
  bool isX2 = false;
  /// The owed-rewards entry holding the fragments, written in the opener's claim save; the card
  /// credits that entry when its face shows. 0: nothing was recorded.
  int owedId = 0;
};

}  // namespace shell
