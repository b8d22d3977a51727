// Registration of the battle-pass screen and its nodes, with the readers of the nodes' rewards.
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "shell/ui/ui_register.h"
#include "shop/battlepass/battle_pass_view.h"
#include "shop/common/template_records.h"

namespace {
// The names stand in the order of EBattlePassGift, from COIN at 0 to FRAGMENT at 8. A new gift
// type goes at the same position in both lists, and in the template's spriteGifts, which
// GetSpriteGift indexes by the same number.
constexpr std::array<std::string_view, 9> kGiftNames{
    "COIN", "GEM", "COMMON_KEY", "EPIC_KEY", "COMMON_CHEST", "EPIC_CHEST", "TICKET", "STONE", "FRAGMENT"};
}  // namespace

namespace engine::template_values {

/// A node's reward: {"gift": "COIN", "value": 500, "step": 0}.
template <>
struct Reader<shop::battlepass::BattlePassGift> {
  // The checks are chained with &&, so the first failure ends the read and leaves the later fields
  // of out as they were; a caller must not use out after false. The list given to onlyMembers and
  // the reads after it name the same three fields, and a new field has to be added to both. For
  // example {"gift": "STONE", "value": 2, "step": -1} gives two stones of a random common tier.
  static bool read(const Json& j, shop::battlepass::BattlePassGift& out) {
    return shop::records::onlyMembers(j, std::array<std::string_view, 3>{"gift", "value", "step"}) &&
           shop::records::enumMember(j, "gift", out.gift, kGiftNames) &&
           shop::records::member(j, "value", out.value) && shop::records::member(j, "step", out.step);
  }
  // Describes the expected shape in words; keep it in step with the names read above.
  static constexpr const char* kind = "a reward {gift, value, step}";
};

/// A node: {"freeGift": {…}, "passGift": {…}}.
template <>
struct Reader<shop::battlepass::BattlePassGiftNode> {
  // Both rewards have the type handled by the reader above, which therefore has to be declared
  // before this one. Either reward failing makes the whole node fail, and passGift is read first,
  // so a bad freeGift can leave passGift already filled.
  static bool read(const Json& j, shop::battlepass::BattlePassGiftNode& out) {
    return shop::records::onlyMembers(j, std::array<std::string_view, 2>{"passGift", "freeGift"}) &&
           shop::records::member(j, "passGift", out.passGift) &&
           shop::records::member(j, "freeGift", out.freeGift);
  }
  static constexpr const char* kind = "a node {passGift, freeGift}";
};

}  // namespace engine::template_values

namespace shop::battlepass {

// The readers above must come before this function, since registering giftNodes needs them for its
// element type.
void registerBattlePass(engine::Engine& /*engine*/) {
  // Show is not exposed, because the view calls it with the node's index and rewards. The two
  // claim buttons get their listeners in BattlePassView::OnShow, so a template need not wire them.
  engine::registerComponentType<BattlePassNode>("BattlePassNode")
      .property("rtfNode", &BattlePassNode::rtfNode)
      .property("objPassLock", &BattlePassNode::objPassLock)
      .property("imgStar", &BattlePassNode::imgStar)
      .property("spStarNormal", &BattlePassNode::spStarNormal)
      .property("spStarHighlight", &BattlePassNode::spStarHighlight)
      .property("imgPassItem", &BattlePassNode::imgPassItem)
      .property("imgFreeItem", &BattlePassNode::imgFreeItem)
      .property("txtItemPassValue", &BattlePassNode::txtItemPassValue)
      .property("txtItemFreeValue", &BattlePassNode::txtItemFreeValue)
      .property("txtPassClaim", &BattlePassNode::txtPassClaim)
      .property("txtFreeClaim", &BattlePassNode::txtFreeClaim)
      .property("btnPassClaim", &BattlePassNode::btnPassClaim)
      .property("btnFreeClaim", &BattlePassNode::btnFreeClaim)
      .property("objPassClaimed", &BattlePassNode::objPassClaimed)
      .property("objFreeClaimed", &BattlePassNode::objFreeClaimed)
      .property("objNotiPass", &BattlePassNode::objNotiPass)
      .property("objNotiFree", &BattlePassNode::objNotiFree);
  // Registered as a view rather than a plain component. OnClaimGift is absent because OnShow binds
  // it in code with each node's index, and OnBuySuccessed because it arrives as a message set up
  // in onCreated. _day and _cacheMinute are running state, not template values. The last two
  // methods are bound to the base class's own members.
  shell::registerViewType<BattlePassView>("BattlePassView")
      .property("giftNodes", &BattlePassView::giftNodes)
      .property("spriteGifts", &BattlePassView::spriteGifts)
      .property("battlePassNodes", &BattlePassView::battlePassNodes)
      .property("txtTargetCurrentNode", &BattlePassView::txtTargetCurrentNode)
      .property("txtCurrentNodeProgress", &BattlePassView::txtCurrentNodeProgress)
      .property("rtfCurrenNodeProgress", &BattlePassView::rtfCurrenNodeProgress)
      .property("rtfProgress", &BattlePassView::rtfProgress)
      .property("rtfBGProgress", &BattlePassView::rtfBGProgress)
      .property("tfNextNode", &BattlePassView::tfNextNode)
      .property("txtTimer", &BattlePassView::txtTimer)
      .property("scrollbar", &BattlePassView::scrollbar)
      .property("btnBuyPass", &BattlePassView::btnBuyPass)
      .property("txtPremiumPassCost", &BattlePassView::txtPremiumPassCost)
      .property("skuPremiumPass", &BattlePassView::skuPremiumPass)
      .property("usdPremiumPass", &BattlePassView::usdPremiumPass)
      .property("objPopupBuySkip", &BattlePassView::objPopupBuySkip)
      .property("objPopupGoGetMedal", &BattlePassView::objPopupGoGetMedal)
      .property("objPopupBuySuccessed", &BattlePassView::objPopupBuySuccessed)
      .property("tfBack", &BattlePassView::tfBack)
      .property("tfTimeLeft", &BattlePassView::tfTimeLeft)
      .property("posBack", &BattlePassView::posBack)
      .property("posTimeLeft", &BattlePassView::posTimeLeft)
      .method("OnBack", &BattlePassView::OnBack)
      .method("OnBuyPass", &BattlePassView::OnBuyPass)
      .method("ShowBuySkip", &BattlePassView::ShowBuySkip)
      .method("HideBuySkip", &BattlePassView::HideBuySkip)
      .method("OnBuySkipPass", &BattlePassView::OnBuySkipPass)
      .method("ShowGoGetMedal", &BattlePassView::ShowGoGetMedal)
      .method("OnGoGetMedal", &BattlePassView::OnGoGetMedal)
      .method("HideBuySuccessed", &BattlePassView::HideBuySuccessed)
      .method("OnShowGemPacks", &shell::View::OnShowGemPacks)
      .method("OnShowCoinPacks", &shell::View::OnShowCoinPacks);
}

}  // namespace shop::battlepass
