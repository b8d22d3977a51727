#pragma once
// The free wheel after a lost campaign fight: a panel of the battle HUD (template
// "ui/Popup/PopupFreeSpin", built hidden on the HUD, see shell/hud/hud_panels.h) that the HUD
// activates now and then and waits for until it switches itself off. One spin for a rewarded
// video ("PopupFreeSpin"); eight equally likely slots pay 1000 to 4000 coins plus 5000 per chapter
// of the lost fight, through the item-received dialog (which offers its own x2 video); the panel
// closes 2 s after the prize dialog opens.
//
// The slot is drawn in the video's answer and owed from the save that counts the video, so a
// stop while the wheel turns pays the coins once at the next start.
//
// Template ("PopupFreeSpin"): "RotateObject", "configHero" (the slots' weight rows, 0..14),
// "cardItem" (Popup.ShowReward.CardItem2 faces), "btnClose", "btnVideo", "txtFree", "txtCancel",
// "txtRemaining", "txtRemainingValue", optional "anim" (state "CloseFreeSpin").
#include <optional>
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "engine/anim/animator.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "heroes/reward/popup_show_reward.h"
#include "shell/hud/hud_panels.h"

namespace heroes {

/// One slot of the wheel.
struct RewardConfig {
  static constexpr int kWeights = 15;
  core::CurrencyType currencyType = core::CurrencyType::FRAGMENT;
  int idHero = 0;  ///< picks the slot's weight, 0..14
  int amount = 0;
  int chance = 0;

  /// Fills the slot: k x 1000 + chapter x 5000 coins (k 1..4 drawn), weight 10.
  void OnHero(int chapter);
};

class PopupFreeSpin : public engine::Component {
 public:
  static constexpr const char* kVideoLocation = "PopupFreeSpin";
  static constexpr const char* kLocation = "PopupFreeSpin";
  static constexpr const char* kTemplate = shell::hud::kFreeSpinTemplate;
  static constexpr const char* kVideosTodayKey = shell::hud::kFreeSpinVideosKey;
  static constexpr int kVideosPerDay = shell::hud::kFreeSpinOfferedBelow;
  static constexpr double kPrizeDelay = 0.5;
  static constexpr double kCloseAfterPrize = 2;
  static constexpr double kCloseSeconds = 0.5;

  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::SceneObject> RotateObject;
  std::vector<RewardConfig> configHero;
  std::vector<engine::Handle<Popup::ShowReward::CardItem2>> cardItem;
  engine::Handle<engine::Button> btnClose, btnVideo;
  engine::Handle<engine::Text> txtFree, txtCancel, txtRemaining, txtRemainingValue;
  bool isSpinning = false;

  int GetID_Reward() const;
  void OnVideo();
  void RequestSpin();
  void OnBack();
  void OnClose();

  void onEnabled() override;
  void onDisabled() override;
  std::string typeName() const override { return "PopupFreeSpin"; }

 private:
  void OnVideoAnswer(bool earned);
  engine::Routine CRGetReward(RewardConfig reward, int owedId);
  engine::Routine IEClose();
  /// The chapter of the fight just lost, 0 before any was chosen.
  static int Chapter();

  int slot_ = 0;
  int owedId_ = 0;  ///< the drawn prize while it is owed and not yet handed to its dialog
  bool closing_ = false;
  engine::Tween turn_;
  engine::RoutineHandle reward_, close_;
};

void registerFreeSpin();

}  // namespace heroes
