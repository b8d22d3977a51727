// Names of the screen and dialog indexes, and their templates in the two pools.
#include <array>
#include <utility>

#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"

namespace shell {

namespace {

using core::DialogIndex;
using core::ViewIndex;

// Ties a screen index to its printable name and its pool template. The strings are literals, so
// rows can be constexpr and the pointers stay valid for the whole run.
struct ViewRow {
  ViewIndex index;
  const char* name;
  const char* templateName;  // empty: no template
};

// Lookups scan by index, so row order matters only to allViewIndexes, which returns it unchanged
// with None first. A new ViewIndex needs a row here, or its name falls back to a number and its
// template to empty. UnlockFighterView has a name but no template. The pool matches by substring:
// "ShopView" is also contained in "IAPShopView", and it is the pool's own list order, not this
// table's, that decides between them.
constexpr ViewRow kViews[] = {
    {ViewIndex::None, "None", ""},
    {ViewIndex::EmptyView, "EmptyView", "EmptyView"},
    {ViewIndex::MenuView, "MenuView", "MenuView"},
    {ViewIndex::ArcadeView, "ArcadeView", "ArcadeView"},
    {ViewIndex::VersusView, "VersusView", "VersusView"},
    {ViewIndex::PrepareFightView, "PrepareFightView", "PrepareFightView"},
    {ViewIndex::UnlockFighterView, "UnlockFighterView", ""},
    {ViewIndex::SettingView, "SettingView", "SettingView"},
    {ViewIndex::CreditView, "CreditView", "CreditView"},
    {ViewIndex::PauseView, "PauseView", "PauseView"},
    {ViewIndex::HelpView, "HelpView", "HelpView"},
    {ViewIndex::SelectModeView, "SelectModeView", "SelectModeView"},
    {ViewIndex::ShopView, "ShopView", "ShopView"},
    {ViewIndex::RewardView, "RewardView", "RewardView"},
    {ViewIndex::IAPShopView, "IAPShopView", "IAPShopView"},
    {ViewIndex::TutorialView, "TutorialView", "TutorialView"},
    {ViewIndex::CasinoView, "CasinoView", "CasinoView"},
    {ViewIndex::SelectLevelView, "SelectLevelView", "SelectLevelView"},
    {ViewIndex::StoryModeView, "StoryModeView", "StoryModeView"},
    {ViewIndex::SelectMapView, "SelectMapView", "SelectMapView"},
    {ViewIndex::TournamentView, "TournamentView", "TournamentView"},
    {ViewIndex::ArenaView, "ArenaView", "ArenaView"},
    {ViewIndex::BattlePassView, "BattlePassView", "BattlePassView"},
    {ViewIndex::PvpView, "PvpView", "PvpView"},
};

// The name and the template are separate columns because they differ for some dialogs, so one
// can't stand in for the other.
struct DialogRow {
  DialogIndex index;
  const char* name;
  const char* templateName;
};

// Most rows repeat the name as the template, but several do not: PopupBuyPacks uses BuyPackDialog,
// PopupInforRank uses InforRankDialog and DialogBigBank uses PiggyBankDialog. Case counts as well,
// as popupTalent maps to PopupTalent. Some templates are contained in others, such as
// "StarterPack" in "BuyStarterPackDialog" and "BoosterDialog" in "BuyBoosterDialog", so the
// shorter one has to come first in the pool's list, whatever the order here.
constexpr DialogRow kDialogs[] = {
    {DialogIndex::None, "None", ""},
    {DialogIndex::MessageDialog, "MessageDialog", "MessageDialog"},
    {DialogIndex::ExitGameDialog, "ExitGameDialog", "ExitGameDialog"},
    {DialogIndex::BuyZeniDialog, "BuyZeniDialog", "BuyZeniDialog"},
    {DialogIndex::MessageWithOptionDialog, "MessageWithOptionDialog", "MessageWithOptionDialog"},
    {DialogIndex::BuyDiamondDialog, "BuyDiamondDialog", "BuyDiamondDialog"},
    {DialogIndex::BuyStarterPackDialog, "BuyStarterPackDialog", "BuyStarterPackDialog"},
    {DialogIndex::YesNoDialog, "YesNoDialog", "YesNoDialog"},
    {DialogIndex::BoosterDialog, "BoosterDialog", "BoosterDialog"},
    {DialogIndex::AchievementDialog, "AchievementDialog", "AchievementDialog"},
    {DialogIndex::RatingDialog, "RatingDialog", "RatingDialog"},
    {DialogIndex::NoelPackDialog, "NoelPackDialog", "NoelPackDialog"},
    {DialogIndex::NoelGiftDialog, "NoelGiftDialog", "NoelGiftDialog"},
    {DialogIndex::PopupShowReward, "PopupShowReward", "PopupShowReward"},
    {DialogIndex::PopupIAP, "PopupIAP", "PopupIAP"},
    {DialogIndex::PopupBuyPacks, "PopupBuyPacks", "BuyPackDialog"},
    {DialogIndex::PopupConvert, "PopupConvert", "PopupConvert"},
    {DialogIndex::PopupRemoveAds, "PopupRemoveAds", "PopupRemoveAds"},
    {DialogIndex::PopupPackMoney, "PopupPackMoney", "PopupPackMoney"},
    {DialogIndex::PopupCardHeroSale, "PopupCardHeroSale", "PopupCardHeroSale"},
    {DialogIndex::PopupPackChap1, "PopupPackChap1", "PopupPackChap1"},
    {DialogIndex::PopupUnlock, "PopupUnlock", "PopupUnlock"},
    {DialogIndex::PopupInforRank, "PopupInforRank", "InforRankDialog"},
    {DialogIndex::PopupSuperSale, "PopupSuperSale", "PopupSUPEROFFER"},
    {DialogIndex::PopupHeroSale, "PopupHeroSale", "PopupHeroSale"},
    {DialogIndex::PopupShowCardHero, "PopupShowCardHero", "PopupShowCardHero"},
    {DialogIndex::MessageShopViewDialog, "MessageShopViewDialog", "MessageShopViewDialog"},
    {DialogIndex::BuyBoosterDialog, "BuyBoosterDialog", "BuyBoosterDialog"},
    {DialogIndex::SettingView, "SettingView", "SettingView"},
    {DialogIndex::PackCombo, "PackCombo", "PackCombo"},
    {DialogIndex::PopupRankup, "PopupRankup", "PopupRankup"},
    {DialogIndex::PopupLife, "PopupLife", "PopupLife"},
    {DialogIndex::PopupTicketSpin, "PopupTicketSpin", "PopupTicketSpin"},
    {DialogIndex::popupTalent, "popupTalent", "PopupTalent"},
    {DialogIndex::OnlineAndFreeDialog, "OnlineAndFreeDialog", "OnlineAndFreeDialog"},
    {DialogIndex::BoosterDialog3vs3, "BoosterDialog3vs3", "BoosterDialog3vs3"},
    {DialogIndex::PopupPremiumPass, "PopupPremiumPass", "PopupPremiumPass"},
    {DialogIndex::PopupBragoG5, "PopupBragoG5", "PackBragoG5"},
    {DialogIndex::StarterPack, "StarterPack", "StarterPack"},
    {DialogIndex::DialogBigBank, "DialogBigBank", "PiggyBankDialog"},
    {DialogIndex::PopupRemoveVideoAd, "PopupRemoveVideoAd", "PopupRemoveVideoAd"},
    {DialogIndex::PopupWin3vs3, "PopupWin3vs3", "PopupWin3vs3"},
    {DialogIndex::PopupWinTournament, "PopupWinTournament", "PopupWinTournament"},
    {DialogIndex::PopupWinPVP, "PopupWinPVP", "PopupWinPVP"},
};

}  // namespace

std::string viewIndexName(ViewIndex index) {
  for (const auto& row : kViews)
    if (row.index == index) return row.name;
  // An index without a row still gives printable text: a value of 99 with no row comes back as
  // "99".
  return std::to_string(static_cast<int>(index));
}

// Empty means either that the index has no row or that its row has no template, as with None and
// UnlockFighterView; the caller can't tell these apart.
std::string viewTemplateName(ViewIndex index) {
  for (const auto& row : kViews)
    if (row.index == index) return row.templateName;
  return {};
}

// Builds a fresh list on each call, in table order, and includes the indexes that have no
// template.
std::vector<ViewIndex> allViewIndexes() {
  std::vector<ViewIndex> out;
  for (const auto& row : kViews) out.push_back(row.index);
  return out;
}

// Returns the index's own name, not the template's: PopupSuperSale gives "PopupSuperSale" here but
// "PopupSUPEROFFER" from dialogTemplateName.
std::string dialogIndexName(DialogIndex index) {
  for (const auto& row : kDialogs)
    if (row.index == index) return row.name;
  return std::to_string(static_cast<int>(index));
}

// Test the result for empty before using it as a pool name: UIPooling::Find looks for a substring,
// and an empty string is found in any name, so it would select the first entry.
std::string dialogTemplateName(DialogIndex index) {
  for (const auto& row : kDialogs)
    if (row.index == index) return row.templateName;
  return {};
}

// None is part of the list, so a caller that walks it to reach templates has to skip the empty
// name.
std::vector<DialogIndex> allDialogIndexes() {
  std::vector<DialogIndex> out;
  for (const auto& row : kDialogs) out.push_back(row.index);
  return out;
}

}  // namespace shell
