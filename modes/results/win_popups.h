#pragma once
// The victory popups of the arena's fights, opened by DialogIndex with the records of
// shell/dialogs/result_params.h: the boss fight's (PopupWin3vs3: a spin ticket the first time,
// then gems by chance, coins for a video; Home to the boss tab, Replay), the PvP fight's
// (PopupWinPVP: points on the leaderboard, gems, coins for a video, the fighter chosen before the
// match selected again; Home to the lobby) and the tournament match's (PopupWinTournament: the
// round's gems, doubled for a video; Next to the bracket).
//
// Every reward is recorded as owed (shell/rewards/owed_rewards.h) in the same save as the rule
// that decided it, and handed to the fly-in when its icon leaves: a stop at any point credits
// it once at the next start, and leaving early credits what has not flown yet.
#include <array>
#include <memory>
#include <string>

#include "core/game/navigation.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "shell/dialogs/result_params.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Engine;
}

namespace modes {

/// What the boss and PvP popups share. Template properties: "objTicket", "txtTicket", "objGem",
/// "txtGem", "objCoin", "txtCoin" (reward icons and amounts), "objGetCoin", "txtGetCoin" (the
/// coin video offer), "objNothank" (No thanks), "objGroupButton" (the final buttons).
class WinRewardPopup : public shell::BaseDialog {
 public:
  static constexpr double kClaimDelay = 0.2;
  static constexpr double kNoThanksDelay = 1.0;
  /// The coin video's location, for both popups.
  static constexpr const char* kCoinVideo = "X2_Win_3vs3";

  engine::Handle<engine::SceneObject> objTicket, objGem, objCoin, objGetCoin, objNothank, objGroupButton;
  engine::Handle<engine::Text> txtTicket, txtGem, txtCoin, txtGetCoin;
  int _ticket = 0, _gem = 0, _coin = 0;

  void ActiveNothank();
  /// The coin offer: a rewarded video; on success the coins fly and the final buttons show.
  void OnGetCoin();
  void OnNothank();
  void ClaimTicket();
  void ClaimGem();
  void ClaimCoin();
  /// Credits at once what has not flown yet.
  void WalkOut() override;

 protected:
  /// The location every credit of this popup carries.
  virtual const char* Location() const = 0;
  /// Icons hidden, the offer shown, No thanks and the final buttons hidden.
  void ResetButtons();
  /// Shows and schedules the ticket and gem rewards already recorded as owed, and the coin offer.
  void StartRewards(int ticket, int gem, int coin);
  /// Records `amount` of `kind` as owed (not flushed); answers the entry.
  int Owe(shell::OwedRewards::Kind kind, int amount);
  /// Leaves the battle for the screen (the battle's own way when it gave one).
  void LeaveTo(core::ViewIndex view, std::shared_ptr<core::ViewParams> params);

  std::shared_ptr<shell::WinPopupParams> record_;

 private:
  /// Hands the owed entry's piece to the fly-in from the icon to the counter of its kind.
  void Fly(int& owedId, const engine::Handle<engine::SceneObject>& icon);
  int ticketOwed_ = 0, gemOwed_ = 0, coinOwed_ = 0;
  bool coinTaken_ = false;
};

/// The boss fight's victory popup (DialogIndex::PopupWin3vs3, template "PopupWin3vs3"); its
/// buttons call OnGetCoin, OnNothank, OnHome and OnReplay.
class PopupWin3vs3 : public WinRewardPopup {
 public:
  static constexpr const char* kLocation = "PopupWin3vs3";
  /// The boss level a replay selects again.
  static constexpr int kBossLevel = 14;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void OnHome();
  void OnReplay();

 protected:
  const char* Location() const override { return kLocation; }

 private:
  int map_ = 0;
};

/// The PvP victory popup (DialogIndex::PopupWinPVP, template "PopupWinPVP"): "txtPVPPoin" (the
/// points line) besides the shared properties; its buttons call OnGetCoin, OnNothank, OnHome.
class PopupWinPVP : public WinRewardPopup {
 public:
  static constexpr const char* kLocation = "PopupWinPVP";
  /// The coins offered when the reward lists none.
  static constexpr int kDefaultCoins = 2000;

  engine::Handle<engine::Text> txtPVPPoin;
  int pvpWinScore = 0;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void OnHome();

 protected:
  const char* Location() const override { return kLocation; }
};

/// A tournament match's victory popup (DialogIndex::PopupWinTournament, template
/// "PopupWinTournament"): "txtCoinReward", "imgCoin" (the gem icon), "objX2" (video), "objNOThank",
/// "objNext"; its buttons call OnX2 and OnNext (No thanks too).
class PopupWinTournament : public shell::BaseDialog {
 public:
  static constexpr double kNoThanksDelay = 2.0;
  static constexpr const char* kLocation = "PopupWinTournament";
  static constexpr const char* kVideo = "X2_WinTournament";

  /// Gems for winning round 1, 2, 3 and the final.
  std::array<int, 4> rewards{20, 40, 60, 80};
  engine::Handle<engine::Text> txtCoinReward;
  engine::Handle<engine::Image> imgCoin;
  engine::Handle<engine::SceneObject> objX2, objNOThank, objNext;
  int coinReward = 0;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkOut() override;
  void ShowReward();
  void ShowNoThank();
  void OnX2();
  void OnNext();

 private:
  /// Records the gems as owed, saves, and flies them from the icon at once.
  void Pay(int gems);
  std::shared_ptr<shell::WinPopupParams> record_;
  bool doubled_ = false;
};

/// Registers the three popups and DialogManager::ShowPopupWinTournament.
void registerWinPopups(engine::Engine& engine);

/// Lets a finished boss, tournament or PvP fight open its victory popup: the battle's result
/// record becomes the popup's own.
void installWinPopupOpeners();

}  // namespace modes
