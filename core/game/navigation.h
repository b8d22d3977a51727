#pragma once
// The screen and dialog indexes, and what core asks of the screen and dialog frameworks. Those
// frameworks live in the shell, above core; the shell installs its navigator at start-up.
#include <functional>
#include <memory>

namespace core {

/// The screens, by their index in the screen pool.
enum class ViewIndex : int {
  None = -1,
  EmptyView = 0,
  MenuView = 1,
  ArcadeView = 2,
  VersusView = 3,
  PrepareFightView = 4,
  UnlockFighterView = 5,
  SettingView = 6,
  CreditView = 7,
  PauseView = 8,
  HelpView = 9,
  SelectModeView = 10,
  ShopView = 11,
  RewardView = 12,
  IAPShopView = 13,
  TutorialView = 14,
  CasinoView = 15,
  SelectLevelView = 16,
  StoryModeView = 17,
  SelectMapView = 18,
  TournamentView = 19,
  ArenaView = 20,
  BattlePassView = 21,
  PvpView = 22,
};

/// The dialogs, by their index in the dialog pool.
enum class DialogIndex : int {
  None = -1,
  MessageDialog = 2,
  ExitGameDialog = 3,
  BuyZeniDialog = 5,
  MessageWithOptionDialog = 6,
  BuyDiamondDialog = 7,
  BuyStarterPackDialog = 8,
  YesNoDialog = 9,
  BoosterDialog = 10,
  AchievementDialog = 11,
  RatingDialog = 20,
  NoelPackDialog = 22,
  NoelGiftDialog = 23,
  PopupShowReward = 24,
  PopupIAP = 25,
  PopupBuyPacks = 26,
  PopupConvert = 27,
  PopupRemoveAds = 28,
  PopupPackMoney = 29,
  PopupCardHeroSale = 30,
  PopupPackChap1 = 31,
  PopupUnlock = 32,
  PopupInforRank = 33,
  PopupSuperSale = 34,
  PopupHeroSale = 35,
  PopupShowCardHero = 36,
  MessageShopViewDialog = 37,
  BuyBoosterDialog = 38,
  SettingView = 39,
  PackCombo = 40,
  PopupRankup = 41,
  PopupLife = 42,
  PopupTicketSpin = 43,
  popupTalent = 44,
  OnlineAndFreeDialog = 45,
  BoosterDialog3vs3 = 46,
  PopupPremiumPass = 47,
  PopupBragoG5 = 48,
  StarterPack = 49,
  DialogBigBank = 50,
  /// The video-removal offer; only the ad-removal offer opens it.
  PopupRemoveVideoAd = 51,
  /// The popups at the end of a fight: the boss, tournament and PvP victories (records in
  /// shell/dialogs/result_params.h), the campaign's victory and defeat. The battle opens them with
  /// its result record; the layers that build them add their rows to the dialog table
  /// (battle/hud/result_popups.h).
  PopupWin3vs3 = 52,
  PopupWinTournament = 53,
  PopupWinPVP = 54,
  PopupWin = 55,
  PopupLose = 56,
};

/// Base of the screens' parameter records.
class ViewParams {
 public:
  virtual ~ViewParams() = default;
};

/// Implemented by the shell: switches screens, opens dialogs, hides the loading overlay.
class Navigator {
 public:
  virtual ~Navigator() = default;
  virtual void SwitchView(ViewIndex index, std::shared_ptr<ViewParams> params,
                          std::function<void()> onSwitched) = 0;
  /// Opens a dialog without parameters.
  virtual void ShowDialog(DialogIndex index) = 0;
  /// Hides the main-menu loading overlay.
  virtual void HideMainMenuLoading() = 0;
};

}  // namespace core
