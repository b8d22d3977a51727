#pragma once
// The fighter card dialog (DialogIndex::PopupShowCardHero, template "PopupShowCardHero"): one
// fighter card opens with the card-reveal dialog's animated card and grants its fragments when
// its face shows. Close and the device back key wait for the face; the params may offer a
// rewarded video that grants the fragments once more (the card then reads "x" + twice them).
//
// The fragments stand in the owed-rewards record from the opening on (or from the opener's
// payment, a watched video, when it passes its entry): the face's credit takes them off, a
// dialog hidden before the face credits them, and a stop in between pays them at the next start.
//
// Template ("PopupShowCardHero", with BaseDialog's properties): "cardItem"
// (Popup.ShowReward.CardItem), "btnClose", "btnVideoX2", "objTaptap".
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/selectable.h"
#include "heroes/reward/popup_show_reward.h"
#include "shell/dialogs/card_hero_params.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Engine;
}

namespace heroes {

/// The dialog's record is the shell's (shell/dialogs/card_hero_params.h): any layer opens it.
using PopupShowCardHeroParams = shell::PopupShowCardHeroParams;

class PopupShowCardHero : public shell::BaseDialog {
 public:
  static constexpr const char* kVideoLocation = "PopupShowCardHero";
  static constexpr const char* kLocation = "PopupShowReward";
  static constexpr double kTapHintSeconds = 1;

  engine::Handle<Popup::ShowReward::CardItem> cardItem;
  engine::Handle<engine::Button> btnClose, btnVideoX2;
  engine::Handle<engine::SceneObject> objTaptap;

  std::shared_ptr<PopupShowCardHeroParams> _params;
  bool isReadyClose = false;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;
  void OnShowCard();
  /// The card's face is shown.
  void ItemComplete();
  void OnX2();
  void OnBack();
  std::string typeName() const override { return "PopupShowCardHero"; }

  /// Writes the card's fragments into the owed-rewards record and into its owedId (not flushed:
  /// the payment's save follows).
  static int OweFragments(engine::Engine& engine, PopupShowCardHeroParams& card);

 protected:
  void OnDialogHidden() override;

 private:
  void OnX2Answer(bool success);
  engine::Routine IETapHint();

  int owedId_ = 0;
  engine::RoutineHandle tapHint_;
};

void registerShowCardHero();

}  // namespace heroes
