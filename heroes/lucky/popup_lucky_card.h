#pragma once
// The lucky cards after a first campaign clear: a panel of the battle HUD (template
// "ui/Popup/PopupLuckyCard", built hidden on the HUD, see shell/hud/hud_panels.h) that the HUD
// activates and waits for until it switches itself off. One card opens free (2 fragments of a
// fighter favouring low ranks); the others then cost a rewarded video each ("Lucky_Card"), one of
// them, drawn among those still free, holding a fighter favouring high ranks. Each opened card
// is granted through the fighter card dialog; closing reveals the rest for a moment.
//
// A video card's fragments go into the owed-rewards record in the save of the video's answer,
// so a stop before its face shows pays them at the next start, once.
//
// Templates: "Popup.LuckyCard.PopupLuckyCard" ("cardItems", "txtNote", "btnClose", "txtBest",
// "txtOpen", optional "skeleton" with "animStart", "animOpen", "animEnd"); on each card
// "Popup.LuckyCard.CardItem" ("imgBackground", "spriteBG" [closed, opened], "btnVideoAds",
// "btnFree", "typeReward" [currency face, fragment face], "objLock", "objTick", "state": FREE,
// LOCKED_VIDEO, UNLOCKED or UNLOCKED_2); on each face "Popup.LuckyCard.CardItemCurrency"
// ("txtValue", "imgIcon").
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "engine/anim/skeleton.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/hud/hud_panels.h"

namespace heroes::Popup::LuckyCard {

class PopupLuckyCard;

/// One face of a card.
class CardItemCurrency : public engine::Component {
 public:
  engine::Handle<engine::Text> txtValue;
  engine::Handle<engine::Image> imgIcon;

  void OnShow(int value, core::CurrencyType currency, int IDHero);
  std::string typeName() const override { return "Popup.LuckyCard.CardItemCurrency"; }
};

class CardItem : public engine::Component {
 public:
  enum class STATE : int { FREE = 0, LOCKED_VIDEO = 1, UNLOCKED = 2, UNLOCKED_2 = 3 };
  static constexpr const char* kVideoLocation = "Lucky_Card";
  static constexpr const char* kLocation = "PopupShowReward";

  engine::Handle<engine::Image> imgBackground;
  std::vector<std::string> spriteBG;
  engine::Handle<engine::Button> btnVideoAds, btnFree;
  std::vector<engine::Handle<CardItemCurrency>> typeReward;
  engine::Handle<engine::SceneObject> objLock, objTick;
  STATE state = STATE::FREE;

  engine::Handle<PopupLuckyCard> popupParent;
  int ID = 0;
  int value = 0;
  int IDHero = 0;
  core::CurrencyType currency = core::CurrencyType::FRAGMENT;

  void OnOpenCard();
  /// Opens the fighter card dialog; `owedId` is the entry a watched video wrote, 0 for the free card.
  void OpenCard(int owedId = 0);
  void OnRefreshUI(int value, core::CurrencyType currency, int IDHero);
  void OnRefreshUI();
  /// A video or a fighter card dialog of this card is under way.
  bool busy() const { return busy_; }

  void onCreated() override;
  std::string typeName() const override { return "Popup.LuckyCard.CardItem"; }

  static const char* StateName(STATE s);
  /// FREE by default.
  static STATE StateFromName(const std::string& name);

 private:
  void OnVideoAnswer(bool success);
  /// The card was opened and its dialog closed (or could not show).
  void Opened();
  bool busy_ = false;
};

class PopupLuckyCard : public engine::Component {
 public:
  static constexpr const char* kTemplate = shell::hud::kLuckyCardTemplate;
  static constexpr double kRevealSeconds = 1.5;
  static constexpr double kNothingToRevealSeconds = 0.1;

  std::vector<engine::Handle<CardItem>> cardItems;
  engine::Handle<engine::Text> txtNote, txtBest;
  engine::Handle<engine::Button> btnClose;
  std::vector<engine::Handle<engine::Text>> txtOpen;
  engine::Handle<engine::UiSkeleton> skeleton;
  std::string animStart, animOpen, animEnd;

  void OnShow();
  /// Run after each card's fighter card dialog closed.
  void OnOpenCardEvent();
  void OpenChest();
  /// The close button: reveals what was left and switches the panel off after a moment.
  void OnClose();
  bool closing() const { return closing_; }

  void onEnabled() override;
  void onDisabled() override;
  std::string typeName() const override { return "Popup.LuckyCard.PopupLuckyCard"; }

 private:
  engine::Routine IEClose(double wait);
  bool subscribed_ = false;
  bool closing_ = false;
  engine::RoutineHandle close_;
};

void registerLuckyCards();

}  // namespace heroes::Popup::LuckyCard
