#pragma once
// The offers that sell what the player does not hold as currency: the removal of interstitial ads
// ("PopupRemoveAds": alone, or with 1000 gems), the removal of rewarded videos
// ("PopupRemoveVideoAd": every video request then succeeds at once; 1000 gems fly in and the
// dialog closes once they have landed), the premium battle pass ("PopupPremiumPass") and the timed
// super offer ("PopupSUPEROFFER"), which only leads to the shop's gem panel. The ad removals act
// through the preferences the ad facade reads ("OnBuyPackRemoveAds", "PopupRemoveVideoAd").
#include <memory>
#include <string>

#include "shell/ui/base_dialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace shop {

/// Template ("PopupRemoveAds"): "btnPack1", "txtPack1" (ads removed), "btnPack2", "txtPack2" (ads
/// removed and 1000 gems), "btnVideoOffer" (opens the video removal; hidden once it is bought).
class PopupRemoveAds : public shell::BaseDialog {
 public:
  static constexpr const char* kCounterKey = "counter.removeads";
  engine::Button* btnPack1 = nullptr;
  engine::Text* txtPack1 = nullptr;
  engine::Button* btnPack2 = nullptr;
  engine::Text* txtPack2 = nullptr;
  engine::Button* btnVideoOffer = nullptr;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void OnBuyPack1();
  void OnBuyPack2();
  void OnShowRemoveVideoAd();
  void OnBack();

 private:
  void Buy(bool withGems);
};

/// Template ("PopupRemoveVideoAd"): "btnBuy", "btnClose", "txtCost".
class PopupRemoveVideoAd : public shell::BaseDialog {
 public:
  static constexpr int kGems = 1000;
  engine::Button* btnBuy = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Text* txtCost = nullptr;

  void WalkIn() override;
  void OnBuy();
  void OnBack();
};

/// Template ("PopupSuperOffer" on "PopupSUPEROFFER"): "txtTimer".
class PopupSuperOffer : public shell::BaseDialog {
 public:
  static constexpr const char* kCounterKey = "counter.supersale";
  engine::Text* txtTimer = nullptr;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void OnGo();
  void OnBack();
  void onUpdate() override;
};

/// Template ("PopupPremiumPass"): "btnBuy", "txtCost".
class PopupPremiumPass : public shell::BaseDialog {
 public:
  /// Sent to the current screen once the pass is bought (a screen without a handler ignores it).
  static constexpr const char* kBoughtMessage = "OnBuySuccessed";
  engine::Button* btnBuy = nullptr;
  engine::Text* txtCost = nullptr;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void OnBuy();
  void OnBack();
};

void registerAdOffers(engine::Engine& engine);

}  // namespace shop
