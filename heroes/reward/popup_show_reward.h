#pragma once
// The card-by-card reward dialog (DialogIndex::PopupShowReward, template "PopupShowReward"): each
// card of a RewardParams list opens with its animation and is credited when its face shows; after
// the last one an extra card is offered for a rewarded video (a copy of a random card, a tenth of
// it for ten chests); a summary of every card ends it.
//
// Every card is paid for before the dialog opens, so none may be lost: the cards stand in the
// owed-rewards record (shell/rewards/owed_rewards.h) from the payment on, each leaves it in the save of its
// credit, a close before the last card credits the rest, and a stop in between is credited at
// the next start.
//
// Templates: "Popup.ShowReward.CardItem" on the animated card ("skeleton", "skinsRank", "anims"
// by AnimationName, "txtName", "txtAddValue", "imgIcon", "imgCoin", "spriteCoin", "spriteGem",
// "spriteEpicKey", "spriteCommonKey", "spriteTicketSpin", "imgProgress", "txtPogress", "spritesProgress",
// "objProgress", "objArrow", "objCoin", "objHero", "open_card"); "Popup.ShowReward.CardItem2" on
// each summary card ("txtName", "imgIcon", "txtValue", "imgBackground", "imgIconFrag",
// "imgMoney", the five item sprites); "Popup.ShowReward.PopupShowReward" on the dialog
// ("btnVideoAds", "btnNextCard", "cardItem", "btnClose", "objAllReward", "cardsItem2",
// "txtNoThanks", "btnNoThanks", "txtTapTap", "txtItemsRemaining", "objItemsRemaining",
// "sprite_NotVideo", "sprite_HasVideo", "imgButtonVideo").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "engine/anim/skeleton.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "heroes/reward/card_data.h"
#include "shell/ui/base_dialog.h"

namespace heroes::Popup::ShowReward {

class CardItem : public engine::Component {
 public:
  using ItemType = ShowReward::ItemType;
  enum class AnimationName : int {
    IDLE = 0,
    OPEN = 1,
    OPEN_COIN = 2,
    OPEN_END = 3,
    OPEN_SL = 4,
    OPEN_SHOW = 5,
    OPEN_SHOW_COIN = 6
  };

  engine::Handle<engine::UiSkeleton> skeleton;
  std::vector<std::string> skinsRank;
  std::vector<std::string> anims;
  engine::Handle<engine::Text> txtName, txtAddValue, txtPogress;
  engine::Handle<engine::Image> imgIcon, imgCoin, imgProgress;
  std::string spriteCoin, spriteGem, spriteEpicKey, spriteCommonKey, spriteTicketSpin;
  std::vector<std::string> spritesProgress;
  engine::Handle<engine::SceneObject> objProgress, objArrow, objCoin, objHero;
  std::string open_card = "footstep";

  /// Run when the face is shown; cleared by every OnShow.
  std::function<void()> OnShowComplete;
  /// True from OnShow until the card's first animation event.
  bool isShow = false;
  int itemType = 0;
  int IDHero = 0;
  int addValue = 0;
  int oldValue = 0;

  /// Opens a card. `grant` credits it when its face shows; without one the card credits the
  /// wallet itself.
  void OnShow(int itemType, int idHero, int addValue, std::function<void()> grant = {});
  void HandleEvent(const engine::SkeletonEventData& event);
  void OnShowContent(bool on);
  void OnShowMoneyUI(int itemType, const std::string& sprite, int AddValue, const std::string& name_item);
  void OnShowStoneUI(int AddValue, int ID);
  void OnShowHeroProfile(int IDHero, int AddValue);
  /// The second grant of a doubled card: shows twice the amount, grants the amount.
  void OnShowHeroProfile2(int IDHero, int AddValue);

  void onCreated() override;
  std::string typeName() const override { return "Popup.ShowReward.CardItem"; }

 private:
  void Subscribe();
  void Grant(int kind, int id, int amount);
  void ShowHero(int id, int shownAmount, int amount);
  std::string anim(AnimationName name) const;

  std::function<void()> grant_;
  engine::ListenerId eventListener_ = 0;
  const engine::AnimationState* listenedState_ = nullptr;
};

class CardItem2 : public engine::Component {
 public:
  engine::Handle<engine::Text> txtName, txtValue;
  engine::Handle<engine::Image> imgIcon, imgBackground, imgIconFrag, imgMoney;
  std::string spriteCoin, spriteGem, spriteEpicKey, spriteCommonKey, spriteTicketSpin;

  /// By card kind.
  void OnShow(int itemType, int id, int value);
  /// By currency (the free wheel's prizes); no name is written.
  void OnShowItem(core::CurrencyType currency, int id, int value);
  std::string typeName() const override { return "Popup.ShowReward.CardItem2"; }

 private:
  void ShowMoney(const std::string& sprite, int background);
  void ShowHero(int id);
};

class PopupShowReward : public shell::BaseDialog {
 public:
  static constexpr const char* kVideoLocation = "PopupShowReward";

  engine::Handle<engine::Button> btnVideoAds, btnNextCard, btnClose, btnNoThanks;
  engine::Handle<CardItem> cardItem;
  engine::Handle<engine::SceneObject> objAllReward, objItemsRemaining;
  std::vector<engine::Handle<CardItem2>> cardsItem2;
  engine::Handle<engine::Text> txtNoThanks, txtTapTap, txtItemsRemaining;
  std::string sprite_NotVideo, sprite_HasVideo;
  engine::Handle<engine::Image> imgButtonVideo;

  std::vector<CardData> listCardData;
  int numberCardCurrent = 0;
  bool isShowVideoAds = false;
  bool isX10 = false;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;
  void OnShowCard(int number);
  void OnShowTextItemRemaining();
  void OpenAllReward();
  void OnClose();
  std::string typeName() const override { return "Popup.ShowReward.PopupShowReward"; }

  /// The advance handler (a tap on the card).
  void OnNextCard();
  void OnVideo();
  void OnNoThanks();

 protected:
  void OnDialogHidden() override;

 private:
  /// Where a card stands in the owed-rewards record.
  struct Owed {
    int entry = 0;
    int index = 0;
  };
  void StopSteps();
  void StartTapHint();
  engine::Routine IETapHint();
  engine::Routine IEVideoOffer();
  engine::Routine IEVideoReady();
  /// Credits whatever this dialog's cards still owe (a close before the end).
  void CreditRest();
  void Wire(const engine::Handle<engine::Button>& button, void (PopupShowReward::*fn)());

  std::vector<Owed> owed_;
  engine::RoutineHandle tapHint_, videoOffer_, videoReady_;
};

/// Registers the card views and the dialog.
void registerRewardCards();

}  // namespace heroes::Popup::ShowReward
