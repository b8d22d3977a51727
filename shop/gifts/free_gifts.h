#pragma once
// The FREE tab of the gifts dialog, also the dialog of its own DialogIndex::AchievementDialog (the
// free-gift list; the achievements are the quests panel's tab): four gifts paid for by watching
// rewarded videos, each with a daily cap and a number of videos per gift.
#include <string>
#include <vector>

#include "shell/ui/base_dialog.h"
#include "shop/gifts/gift_rules.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shop::gifts {

inline constexpr const char* kFreeLocation = "FreeGiftItem";

/// One gift (template values): "currencyItem" (by name), "_Value", "key" (videos toward the
/// gift), "keyDaily" (videos today), "max_value_daily", "cost", "isSaveValue", "txtValue",
/// "txtRemaining", "costProgress", "imgBG", "sprite_enable", "sprite_black", "objAnim".
class FreeGiftItem : public engine::Component {
 public:
  core::CurrencyType currencyItem = core::CurrencyType::ZENIE;
  int _Value = 0;
  std::string key;
  std::string keyDaily;
  int max_value_daily = 1;
  int cost = 1;
  bool isSaveValue = false;
  engine::Text* txtValue = nullptr;
  engine::Text* txtRemaining = nullptr;
  engine::Text* costProgress = nullptr;
  engine::Image* imgBG = nullptr;
  std::string sprite_enable, sprite_black;
  engine::SceneObject* objAnim = nullptr;

  void OnShow() { ShowRemaining(); }
  /// Its look: black once exhausted, its amount, its videos toward the gift and today's.
  void ShowRemaining();
  int Value() const;
  FreeGiftRule Rule() const { return {max_value_daily, cost, isSaveValue}; }
  bool Exhausted() const;
  /// The gift's button: a rewarded video "FreeGiftItem_" + the currency's name.
  void OnShowReward();
  /// The video's answer.
  void OnVideoAnswer(bool earned);
  /// Pays when this video completes the gift's cost (`total` read before it is counted).
  void OnCollectReward(int total);
  /// "FreeGiftItem_" + the currency's name ("FreeGiftItem_ZENIE" for coins).
  std::string VideoLocation() const;
};

/// Template (component "AchievementDialog"): "freeGifts", "txtTimer"; button method "OnBack".
class AchievementDialog : public shell::BaseDialog {
 public:
  std::vector<FreeGiftItem*> freeGifts;
  engine::Text* txtTimer = nullptr;

  void WalkIn() override;
  void WalkOut() override;
  void OnBack();
  void onUpdate() override;
};

}  // namespace shop::gifts
