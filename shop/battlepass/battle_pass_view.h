#pragma once
// The battle-pass screen (ViewIndex::BattlePassView, template "BattlePassView"), reached from the
// main menu's battle-pass button: a track of 20 nodes, each with a free and a premium reward,
// opened by the medals of the daily missions. A claim is saved with its reward owed, then
// granted: coins, gems and spin tickets fly to their counters, keys go to the wallet, chests
// open in the card reveal, stones and fragments in the item-received dialog. 200 gems skip 50
// medals; the premium column needs the premium pass, offered on the day's first visit.
#include <memory>
#include <string>
#include <vector>

#include "shell/ui/view.h"
#include "shop/battlepass/battle_pass_rules.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace shop::battlepass {

/// One reward's look: its icon and amount.
struct BattlePassNodeValue {
  std::string icon;
  int value = 0;
};

/// One node (template values): "rtfNode", "objPassLock", "imgStar", "spStarNormal",
/// "spStarHighlight", "imgPassItem", "imgFreeItem", "txtItemPassValue", "txtItemFreeValue",
/// "txtPassClaim", "txtFreeClaim", "btnPassClaim", "btnFreeClaim", "objPassClaimed",
/// "objFreeClaimed", "objNotiPass", "objNotiFree".
class BattlePassNode : public engine::Component {
 public:
  engine::RectTransform* rtfNode = nullptr;
  engine::SceneObject* objPassLock = nullptr;
  engine::Image* imgStar = nullptr;
  std::string spStarNormal, spStarHighlight;
  engine::Image* imgPassItem = nullptr;
  engine::Image* imgFreeItem = nullptr;
  engine::Text* txtItemPassValue = nullptr;
  engine::Text* txtItemFreeValue = nullptr;
  engine::Text* txtPassClaim = nullptr;
  engine::Text* txtFreeClaim = nullptr;
  engine::Button* btnPassClaim = nullptr;
  engine::Button* btnFreeClaim = nullptr;
  engine::SceneObject* objPassClaimed = nullptr;
  engine::SceneObject* objFreeClaimed = nullptr;
  engine::SceneObject* objNotiPass = nullptr;
  engine::SceneObject* objNotiFree = nullptr;

  void Show(int id, const BattlePassNodeValue& freeValue, const BattlePassNodeValue& passValue);
};

/// Template (component "BattlePassView", with View's properties): "giftNodes" (20 entries of
/// {passGift, freeGift}, each {gift, value, step}), "spriteGifts" (an icon per gift type),
/// "battlePassNodes", "txtTargetCurrentNode", "txtCurrentNodeProgress", "rtfCurrenNodeProgress",
/// "rtfProgress", "rtfBGProgress", "tfNextNode", "txtTimer", "scrollbar", "btnBuyPass",
/// "txtPremiumPassCost", "skuPremiumPass", "usdPremiumPass", "objPopupBuySkip",
/// "objPopupGoGetMedal", "objPopupBuySuccessed", "tfBack", "tfTimeLeft", "posBack", "posTimeLeft".
class BattlePassView : public shell::View {
 public:
  std::vector<BattlePassGiftNode> giftNodes;
  std::vector<std::string> spriteGifts;
  std::vector<BattlePassNode*> battlePassNodes;
  engine::Text* txtTargetCurrentNode = nullptr;
  engine::Text* txtCurrentNodeProgress = nullptr;
  engine::RectTransform* rtfCurrenNodeProgress = nullptr;
  engine::RectTransform* rtfProgress = nullptr;
  engine::RectTransform* rtfBGProgress = nullptr;
  engine::SceneObject* tfNextNode = nullptr;
  engine::Text* txtTimer = nullptr;
  engine::ScrollRect* scrollbar = nullptr;
  engine::Button* btnBuyPass = nullptr;
  engine::Text* txtPremiumPassCost = nullptr;
  std::string skuPremiumPass = "auraclash.premiumpass";
  std::string usdPremiumPass = "$4.99";
  engine::SceneObject* objPopupBuySkip = nullptr;
  engine::SceneObject* objPopupGoGetMedal = nullptr;
  engine::SceneObject* objPopupBuySuccessed = nullptr;
  engine::RectTransform* tfBack = nullptr;
  engine::RectTransform* tfTimeLeft = nullptr;
  engine::Vec2 posBack{}, posTimeLeft{};
  /// Days left in the pass (10 − the record's day) and the clock minute last drawn.
  int _day = 0;
  int _cacheMinute = -1;

  void Setup(std::shared_ptr<core::ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnBack() override;

  void OnShow();
  void ShowBattlePassNode(int id);
  void ShowEndTime();
  BattlePassNodeValue GetSpriteGift(int id, bool isPass) const;
  void OnClaimGift(int id, bool isPass);

  // Buttons.
  void OnBuyPass();
  void ShowBuySkip();
  void OnBuySkipPass();
  void HideBuySkip();
  void ShowGoGetMedal();
  void OnGoGetMedal(bool ok);
  void OnShowBuyPass();
  void OnBuySuccessed();
  void HideBuySuccessed();

  void onCreated() override;
  void onUpdate() override;

 private:
  const BattlePassGift* GiftOf(int id, bool isPass) const;
};

/// Registers the screen and its nodes.
void registerBattlePass(engine::Engine& engine);

}  // namespace shop::battlepass
