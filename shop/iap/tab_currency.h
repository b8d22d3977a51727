#pragma once
// The coin and gem panels of the shop. TabCoins (panel COINS 2) sells coin packs for gems,
// exchanges one casino spin ticket for coins and gives free coins for a rewarded video; TabGems
// (panel GEMS 1) sells the gem packs of the catalogue for real money (doubled while their
// "packgemx2" flag is set) and gives free gems for a rewarded video. Coin amounts grow with the
// campaign chapter reached (MapCurrent). Every grant goes through the item-received dialog, from
// an owed-rewards entry written in the save of its payment (the gem or ticket spend, the video's
// counter, the purchase).
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace core {
class DataManager;
}

namespace shop {

class PopupIAP;

/// The free-video button shared by both panels.
struct FreeVideoButton {
  engine::Button* button = nullptr;
  std::string sprite_bg_normal, sprite_bg_hightlight;
  engine::Image* img_bg_btnFreeVideo = nullptr;
  engine::Text* txt_btnFreeVideo = nullptr;
  engine::SceneObject* objDongHo2 = nullptr;  ///< the clock icon
  engine::SceneObject* objNoteFree = nullptr;
};

/// Template ("TabCoins"): "btnFreeCoinVideo", "sprite_bg_normal", "sprite_bg_hightlight",
/// "img_bg_btnFreeVideo", "txt_btnFreeVideo", "txtFreeCoinVideo", "objDongHo2", "objNoteFree",
/// "txtPackCoins", "txtCostPacks" (the gem prices), "txtTicketCoins", "popup", "coinsPack", "costGem".
class TabCoins : public engine::Component {
 public:
  static constexpr const char* kRemainingKey = "remaining.coinpack";
  static constexpr int kDailyVideos = 5;
  static constexpr const char* kVideoLocation = "IAPCoin";
  /// The spin ticket buys the coins of this pack.
  static constexpr int kTicketPack = 4;

  FreeVideoButton free;
  engine::Text* txtFreeCoinVideo = nullptr;
  std::vector<engine::Text*> txtPackCoins;
  std::vector<engine::Text*> txtCostPacks;
  /// The coins one spin ticket buys.
  engine::Text* txtTicketCoins = nullptr;
  PopupIAP* popup = nullptr;
  std::vector<int> coinsPack;
  std::vector<int> costGem;
  int coin_rewardvideo = 0;

  /// coinsPack[id] x (MapCurrent + 1); 0 for a pack outside the list.
  int GetCoinPack(int id) const;
  void OnBuyCoin(int idPack);
  void ExchangeTicket();
  void OnFreeCoinVideo();
  /// The free button's state.
  void OnReset();

  void onStarted() override;
  void onEnabled() override;
  void onUpdate() override;
  std::string typeName() const override { return "TabCoins"; }

 private:
  void OnVideoAnswer(bool earned, int counterRead);
};

/// Template ("TabGems"): "btnFreeGemVideo", "txtFreeGemVideo", "btnGemPacks" (five), "txtCostGemPack",
/// "txtValueGem", the free button's art as TabCoins', "tfGem", "imgButton", "txtValueBonus",
/// "ValueBonus_Default", "ValueBonus_X2", "txtSaleInfor", "strSaleDefault", "strSaleX2" (caption
/// keys, empty for none), "sprite_button_normal", "sprite_button_hightlight", "objSale0",
/// "objgirl_default", "objgirl_x2", "txtTimerX2". The products, amounts and default prices are
/// the catalogue's.
class TabGems : public engine::Component {
 public:
  static constexpr const char* kRemainingKey = "remaining.gempack";
  static constexpr int kDailyVideos = 5;
  static constexpr int kVideoGems = 50;
  static constexpr const char* kVideoLocation = "IAPGem";

  FreeVideoButton free;
  engine::Text* txtFreeGemVideo = nullptr;
  std::vector<engine::Button*> btnGemPacks;
  std::vector<engine::Text*> txtCostGemPack;
  std::vector<engine::Text*> txtValueGem;
  engine::SceneObject* tfGem = nullptr;
  std::vector<engine::Image*> imgButton;
  std::string sprite_button_normal, sprite_button_hightlight;
  std::vector<engine::Text*> txtValueBonus;
  std::vector<int> ValueBonus_Default;
  std::vector<int> ValueBonus_X2;
  std::vector<engine::Text*> txtSaleInfor;
  std::vector<std::string> strSaleDefault;
  std::vector<std::string> strSaleX2;
  engine::SceneObject* objSale0 = nullptr;
  engine::SceneObject* objgirl_default = nullptr;
  engine::SceneObject* objgirl_x2 = nullptr;
  engine::Text* txtTimerX2 = nullptr;

  /// Buys gem pack idpack (0..4; another number buys nothing).
  void GemPack(int idpack);
  void OnFreeGemVideo();
  void OnRefeshUI();
  void OnReset();

  void onStarted() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;
  void onUpdate() override;
  std::string typeName() const override { return "TabGems"; }

 private:
  void OnVideoAnswer(bool earned, int counterRead);
  void Unsubscribe();
  engine::Handle<core::DataManager> itemSource_;
  engine::ListenerId itemListener_ = 0;
};

void registerCurrencyTabs(engine::Engine& engine);

}  // namespace shop
