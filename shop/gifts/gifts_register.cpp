/*
 * Binds the gift components and dialogs to the strings that templates use for their types,
 * properties and button methods. Plain components go through engine::registerComponentType and
 * dialogs through shell::registerDialogType, while calendar entries are parsed by a Reader
 * specialization defined ahead of the registration. The strings are the contract with the template
 * data: a C++ member can be renamed freely as long as its string stays, but a changed string needs
 * the templates changed with it.
 */
#include "shop/gifts/gifts_register.h"

#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/ui_register.h"
#include "shop/common/template_records.h"
#include "shop/gifts/daily_gift.h"
#include "shop/gifts/free_gifts.h"
#include "shop/gifts/online_and_free_dialog.h"
#include "shop/gifts/online_gifts.h"

namespace {
// The array holds names without values, so a name's position is all that can tie it to an
// enumerator of `typeItem`. Keep the order in step with that enum, and raise the array size when
// adding a name.
constexpr std::array<std::string_view, 7> kTypeItemNames{"COIN",   "GEM",         "COMMON_KEY", "EPIC_KEY",
                                                         "HERO_0", "RANDOM_HERO", "STONE"};
}  // namespace

namespace engine::template_values {

/// A calendar entry: {"typeItem": "COIN", "value": 100, "itemLevel": 0}.
template <>
struct Reader<shop::gifts::PopupDailyGift::DailyItem> {
  // The checks run left to right and stop at the first failure, so unexpected members are looked
  // for before anything is read. On a false return `out` may already be partly filled and should
  // not be used. The specialization has to stand before registerGifts, because a use ahead of it
  // would instantiate the general Reader instead.
  static bool read(const Json& j, shop::gifts::PopupDailyGift::DailyItem& out) {
    return shop::records::onlyMembers(j, std::array<std::string_view, 3>{"typeItem", "value", "itemLevel"}) &&
           shop::records::enumMember(j, "typeItem", out.typeItem, kTypeItemNames) &&
           shop::records::member(j, "value", out.value) &&
           shop::records::member(j, "itemLevel", out.itemLevel);
  }
  static constexpr const char* kind = "a calendar entry {typeItem, value, itemLevel}";
};

}  // namespace engine::template_values

namespace shop::gifts {

namespace {

// Pairs each currency name with the enumerator whose value equals its index. This holds only while
// the names table follows the enum's order from 0 without gaps; a name inserted in the wrong place
// would shift the currencies after it.
std::vector<std::pair<std::string, core::CurrencyType>> currencyNames() {
  std::vector<std::pair<std::string, core::CurrencyType>> out;
  const auto& names = core::EnumNames<core::CurrencyType>::names;
  for (size_t i = 0; i < names.size(); ++i)
    out.emplace_back(std::string(names[i]), static_cast<core::CurrencyType>(i));
  return out;
}

}  // namespace

// Takes the engine only for its signature; the parameter is unnamed and nothing here reads it.
void registerGifts(engine::Engine& /*engine*/) {
  // NoelGiftDialog::Setup overwrites "ID" and "isVideo" from the gift's list and its place there,
  // so template values for them last only until then. "spritesBG" is indexed by the ItemState
  // value: COLLECTED first, then TIMER_COUNTDOWN, WAIT_COLLECT and WAIT_COUNTDOWN. A button bound
  // straight to "OnCollect" has to pass the gift's index, since that number is stored as the
  // online counter.
  engine::registerComponentType<ItemOnlineReward>("ItemOnlineReward")
      .property("currencyType", &ItemOnlineReward::currencyType, currencyNames())
      .property("baseValue", &ItemOnlineReward::baseValue)
      .property("isVideo", &ItemOnlineReward::isVideo)
      .property("ID", &ItemOnlineReward::ID)
      .property("imageBG", &ItemOnlineReward::imageBG)
      .property("spritesBG", &ItemOnlineReward::spritesBG)
      .property("imgArrow", &ItemOnlineReward::imgArrow)
      .property("sprite1", &ItemOnlineReward::sprite1)
      .property("sprite2", &ItemOnlineReward::sprite2)
      .property("objCollect", &ItemOnlineReward::objCollect)
      .property("objTimer", &ItemOnlineReward::objTimer)
      .property("txtTimer", &ItemOnlineReward::txtTimer)
      .property("txtValue", &ItemOnlineReward::txtValue)
      .property("objAnim", &ItemOnlineReward::objAnim)
      .method("OnTap", &ItemOnlineReward::OnTap)
      .method("OnCollect", &ItemOnlineReward::OnCollect)
      .method("OnCollectVideo", &ItemOnlineReward::OnCollectVideo);
  // The order of both lists matters: a gift's position is its place in the chain, and video gift j
  // is matched with online gift j.
  shell::registerDialogType<NoelGiftDialog>("NoelGiftDialog")
      .property("itemOnlineRewards", &NoelGiftDialog::itemOnlineRewards)
      .property("itemOnlineRewardsVideo", &NoelGiftDialog::itemOnlineRewardsVideo)
      .property("txtTimer", &NoelGiftDialog::txtTimer)
      .property("tfContent", &NoelGiftDialog::tfContent)
      .method("OnShowGems", &NoelGiftDialog::OnShowGems)
      .method("OnShowCoins", &NoelGiftDialog::OnShowCoins)
      .method("OnBack", &NoelGiftDialog::OnBack);
  // "max_value_daily", "cost" and "isSaveValue" together form the gift's FreeGiftRule. The parent
  // dialog also reads the "keyDaily" preference for the FREE dot, so each gift needs a key of its
  // own. Only the start of the video is offered to buttons; the answer and the payment are reached
  // from code.
  engine::registerComponentType<FreeGiftItem>("FreeGiftItem")
      .property("currencyItem", &FreeGiftItem::currencyItem, currencyNames())
      .property("_Value", &FreeGiftItem::_Value)
      .property("key", &FreeGiftItem::key)
      .property("keyDaily", &FreeGiftItem::keyDaily)
      .property("max_value_daily", &FreeGiftItem::max_value_daily)
      .property("cost", &FreeGiftItem::cost)
      .property("isSaveValue", &FreeGiftItem::isSaveValue)
      .property("txtValue", &FreeGiftItem::txtValue)
      .property("txtRemaining", &FreeGiftItem::txtRemaining)
      .property("costProgress", &FreeGiftItem::costProgress)
      .property("imgBG", &FreeGiftItem::imgBG)
      .property("sprite_enable", &FreeGiftItem::sprite_enable)
      .property("sprite_black", &FreeGiftItem::sprite_black)
      .property("objAnim", &FreeGiftItem::objAnim)
      .method("OnShowReward", &FreeGiftItem::OnShowReward);
  shell::registerDialogType<AchievementDialog>("AchievementDialog")
      .property("freeGifts", &AchievementDialog::freeGifts)
      .property("txtTimer", &AchievementDialog::txtTimer)
      .method("OnBack", &AchievementDialog::OnBack);
  engine::registerComponentType<DailyItemUI>("DailyItemUI")
      .property("btnGet", &DailyItemUI::btnGet)
      .property("imgIcon", &DailyItemUI::imgIcon)
      .property("txtValue", &DailyItemUI::txtValue)
      .property("objHero0", &DailyItemUI::objHero0)
      .property("txtHeroName", &DailyItemUI::txtHeroName)
      .property("objTarget", &DailyItemUI::objTarget)
      .property("objDone", &DailyItemUI::objDone)
      .property("objAds", &DailyItemUI::objAds)
      .property("txtTimer", &DailyItemUI::txtTimer);
  // Registered as a component and not as a dialog type: OnlineAndFreeDialog drives it through Show
  // and Back, not through Setup and WalkIn as it does the other two tabs.
  engine::registerComponentType<PopupDailyGift>("PopupDailyGift")
      .property("dailyItems", &PopupDailyGift::dailyItems)
      .property("dailyItemUIs", &PopupDailyGift::dailyItemUIs)
      .property("spriteItem", &PopupDailyGift::spriteItem)
      .property("heroPortrait", &PopupDailyGift::heroPortrait)
      .method("OnClaim", &PopupDailyGift::OnClaim)
      .method("OnShowCoinPacks", &PopupDailyGift::OnShowCoinPacks)
      .method("OnShowGemPacks", &PopupDailyGift::OnShowGemPacks);
  // Added by type name, so keep it after the registration above. The cast is unchecked and relies
  // on that name: the accessor must only be attached to PopupDailyGift.
  engine::ComponentRegistry::global().addProperty(
      "PopupDailyGift",
      shell::localizeMonosProperty([](engine::Component& c) -> std::vector<shell::LocalizeMono>& {
        return static_cast<PopupDailyGift&>(c).localizeMonos;
      }));
  // The index of a toggle is cast to an OnlineTab, so "toggles" must list them in the enum's
  // order.
  shell::registerDialogType<OnlineAndFreeDialog>("OnlineAndFreeDialog")
      .property("noelGiftDialog", &OnlineAndFreeDialog::noelGiftDialog)
      .property("achievementDialog", &OnlineAndFreeDialog::achievementDialog)
      .property("popupDaily", &OnlineAndFreeDialog::popupDaily)
      .property("toggles", &OnlineAndFreeDialog::toggles)
      .property("objNotiOnline", &OnlineAndFreeDialog::objNotiOnline)
      .property("objNotiFree", &OnlineAndFreeDialog::objNotiFree)
      .property("objNotiDaily", &OnlineAndFreeDialog::objNotiDaily)
      .property("tfContent", &OnlineAndFreeDialog::tfContent)
      .method("OnClose", &OnlineAndFreeDialog::OnClose);
  shell::registerDialogType<DailyLoginDialog>("DailyLoginDialog")
      .property("reward_daily", &DailyLoginDialog::reward_daily)
      .property("btnExit", &DailyLoginDialog::btnExit)
      .property("btnVideo", &DailyLoginDialog::btnVideo)
      .property("txtReward", &DailyLoginDialog::txtReward)
      .method("OnOK", &DailyLoginDialog::OnOK)
      .method("OnX2Rward", &DailyLoginDialog::OnX2Rward);
}

}  // namespace shop::gifts
