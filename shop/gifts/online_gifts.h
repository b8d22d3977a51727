#pragma once
// The ONLINE tab of the gifts dialog (NoelGiftDialog, also DialogIndex::NoelGiftDialog, which no
// code opens) and its gifts (ItemOnlineReward): a chain of gifts that each open after 240
// seconds of play, counted across restarts, and a twin chain taken by rewarded video, each twin
// only after its predecessor. Both chains start over at the daily reset.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "shell/ui/base_dialog.h"
#include "shop/gifts/gift_rules.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace core {
class DataManager;
}

namespace shop::gifts {

/// One gift (template values): "currencyType" (by name), "baseValue", "isVideo", "imageBG",
/// "spritesBG" (by state), "imgArrow", "sprite1", "sprite2", "objCollect", "objTimer",
/// "txtTimer", "txtValue", "objAnim" (pulsed while it counts down), "ID".
class ItemOnlineReward : public engine::Component {
 public:
  core::CurrencyType currencyType = core::CurrencyType::ZENIE;
  int baseValue = 0;
  bool isVideo = false;
  int ID = 0;
  ItemState itemState = ItemState::WAIT_COUNTDOWN;
  engine::Image* imageBG = nullptr;
  std::vector<std::string> spritesBG;
  engine::Image* imgArrow = nullptr;
  std::string sprite1, sprite2;
  engine::SceneObject* objCollect = nullptr;
  engine::SceneObject* objTimer = nullptr;
  engine::Text* txtTimer = nullptr;
  engine::Text* txtValue = nullptr;
  engine::SceneObject* objAnim = nullptr;

  /// Its look in a state.
  void OnShow(ItemState state);
  /// The per-frame timer; a countdown that ends makes the gift ready.
  void OnUpdate();
  /// The gift's amount today.
  int Value() const;
  /// The online gift's button.
  void OnCollect(int id);
  /// The video gift's button.
  void OnCollectVideo(int id);
  /// The rewarded video's answer for the video gift.
  void OnVideoAnswer(bool earned);
  /// The button of the template: OnCollect or OnCollectVideo with the gift's ID.
  void OnTap();

 private:
  /// Pays the gift through the item-received dialog: `afterSave` marks it taken, then one save.
  void Pay(bool videoBonus, const std::function<void()>& markTaken);
  void Refresh();
};

/// Template (component "NoelGiftDialog"): "itemOnlineRewards", "itemOnlineRewardsVideo" (the two
/// chains, in order), "txtTimer", "tfContent". Button methods "OnShowGems", "OnShowCoins", "OnBack".
class NoelGiftDialog : public shell::BaseDialog {
 public:
  std::vector<ItemOnlineReward*> itemOnlineRewards;
  std::vector<ItemOnlineReward*> itemOnlineRewardsVideo;
  engine::Text* txtTimer = nullptr;
  engine::SceneObject* tfContent = nullptr;
  bool isInit = false;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;
  /// Recomputes every gift's state from the counters and the seconds played.
  void ItemRefresh();
  void OnShowGems();
  void OnShowCoins();
  void OnBack();
  void onUpdate() override;
  void onDestroyed() override;

  /// The tab's gifts dialog when the content sits in one; else the content itself.
  static NoelGiftDialog* Of(const engine::Component& gift);

 private:
  void Unsubscribe();
  engine::Handle<core::DataManager> source_;
  engine::ListenerId itemListener_ = 0;
};

/// Seconds played since the last online gift (TrueTime's counter; 0 without a clock).
int OnlineSeconds();

}  // namespace shop::gifts
