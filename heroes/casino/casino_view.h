#pragma once
// The casino screen (ViewIndex::CasinoView, template "CasinoView"): a prize wheel of eight slots
// and a prize fighter. One spin turns the wheel to a slot drawn by weight and hands its prize to
// the item-received dialog; spins cost coins, are free once a day, or come for a rewarded video
// (five a day, one a minute); ten results at once cost 450 gems and go to the card-reveal dialog
// without a turn. The prize fighter unlocks for SpinPrice spin tickets.
//
// A prize is owed from the moment it is paid for: it is drawn with the payment and written into
// the owed-rewards record in the payment's save (the coins, the free spin's flag, the video
// counter), and the item-received dialog credits it after the turn; the ten results likewise go
// into the record with the gem spend's save and the card reveal credits them card by card. A stop
// in between pays what is left at the next start, once.
//
// Template ("CasinoView", with View's properties): "tfMid", "RewardImageSprites", "RotateObject",
// "RewardImages", "RewardTexts", "FreeButton", "AdsButton", "FreeButton2", "tfButtonBack",
// "videoReaddy", "videoNotReaddy", "txtTimeCountdown", "txtRemaining", "objFREE",
// "objFREE_WAIT", "txtTimerOneday", "txtDmg", "txtHP", "txtKI", "txtSpeed", "txtNameHero",
// "txtValueTicketCurrent", "txtValueTicketUnlock", "rtfSpin", "rtfTitle", "objQuessa",
// "objGetQuessa", "objBtnGetQuessa", "txtCoinSpin", "imgHero".
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/table_records.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "heroes/casino/wheel.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/view.h"

namespace core {
class DataManager;
}

namespace heroes {

class RewardParams;

enum class CasinoRewardType : int {
  FIGHTER_0 = 0,
  FIGHTER_1 = 1,
  FIGHTER_2 = 2,
  FIGHTER_3 = 3,
  FIGHTER_4 = 4,
  FIGHTER_5 = 5,
  FIGHTER_RANDOM = 6,
  ZENIE = 7,
  GEM = 8,
  EPIC_KEY = 9,
  COMMON_KEY = 10,
  STONE = 11,
  TICKET_SPIN = 12,
};

class CasinoView : public shell::View {
 public:
  /// One slot of the wheel.
  class CasinoRewardConfig {
   public:
    CasinoRewardConfig() = default;
    /// Coin and gem amounts grow with the chapter: amount + int(MapCurrent x 0.25 x amount).
    CasinoRewardConfig(CasinoRewardType type, int amount, int chance, int mapCurrent);
    CasinoRewardType type = CasinoRewardType::GEM;
    int amount = 0;
    int chance = 0;
  };

  static constexpr int kSlots = 8;
  /// Spin tickets that unlock the prize fighter; also the price the prize panel shows.
  static constexpr int SpinPrice = 10;
  static constexpr int kTenResultsGems = 450;
  static constexpr int kVideosPerDay = 5;
  static constexpr const char* kLocation = "CasinoView";
  static constexpr const char* kVideoLocation = "Casino";
  static constexpr const char* kFreeTodayKey = "casinoview.free.today";
  static constexpr const char* kVideosTodayKey = "remaining.spin";
  static constexpr int kCasinoMission = static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::CASINO);

  /// The wheel, built once per run of the app the first time the screen shows.
  static inline std::vector<CasinoRewardConfig> sConfigReward;
  /// Builds the wheel for a chapter (the first showing's MapCurrent).
  static std::vector<CasinoRewardConfig> BuildRewards(int mapCurrent);
  /// The coin price of one spin at a chapter: 5000 + int(MapCurrent x 0.25 x 5000).
  static int CoinSpinAt(int mapCurrent);

  engine::Handle<engine::RectTransform> tfMid, tfButtonBack, rtfSpin, rtfTitle;
  std::vector<std::string> RewardImageSprites;
  engine::Handle<engine::SceneObject> RotateObject;
  std::vector<engine::Handle<engine::Image>> RewardImages;
  std::vector<engine::Handle<engine::Text>> RewardTexts;
  engine::Handle<engine::Button> FreeButton, AdsButton, FreeButton2;
  engine::Handle<engine::SceneObject> videoReaddy, videoNotReaddy, objFREE, objFREE_WAIT, objQuessa,
      objGetQuessa, objBtnGetQuessa;
  /// The prize fighter's portrait.
  engine::Handle<engine::Image> imgHero;
  engine::Handle<engine::Text> txtTimeCountdown, txtRemaining, txtTimerOneday, txtDmg, txtHP, txtKI, txtSpeed,
      txtNameHero, txtValueTicketCurrent, txtValueTicketUnlock, txtCoinSpin;

  int ID_Hero = 8;
  int CoinSpin = 5000;
  bool isSpinning = false;

  void Setup(std::shared_ptr<core::ViewParams> params) override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnBack() override;

  void FreeSpin();
  void FreeSpin2();
  void AdsSpin();
  void OnAdsEnd(bool isDone);
  void SpinByGem();
  void UnlockQuessa();
  void UpdateUI();
  void OnRemaining();
  void CheckQuessa();

  /// The prize fighter: the one the fighter shop sent (any fighter of the table), else 11 or 14
  /// while locked (14 when both are unlocked).
  static int GetIDHero();
  /// The weighted slot draw over the wheel.
  static int GetID_Reward();
  /// The ten results bought for gems: one card per slot drawn, in the slot's kind (a ticket slot
  /// is a spin-ticket card).
  static std::shared_ptr<RewardParams> TenResults();

  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;
  std::string typeName() const override { return "CasinoView"; }

 private:
  /// What one spin pays, drawn with its payment.
  struct Prize {
    int slot = 0;
    CasinoRewardType type = CasinoRewardType::GEM;
    int amount = 0;
    int fighter = 0;  ///< for a fighter slot
    int owedId = 0;
  };
  /// Draws the slot (and the fighter of a fighter slot) and writes it into the owed-rewards
  /// record, unflushed: the payment's save that follows makes it durable.
  Prize DrawPrize();
  static shell::OwedRewards::Piece PieceOf(const Prize& prize);
  void RequestSpin(const Prize& prize);
  engine::Routine CRGetReward(Prize prize);
  /// Each spin button pressable exactly when its own rule allows it now.
  void RefreshSpinButtons();
  void SetSpinButtons(bool pressable);
  void ShowPrizeFighterStats();
  bool VideoBlocked() const;

  engine::Handle<core::DataManager> subscribedTo_;
  engine::ListenerId itemChange_ = 0;
  engine::RoutineHandle reward_;
  std::optional<Prize> spinning_;
  engine::Vec2 spinHome_{};
  bool spinHomeKnown_ = false;
};

/// Registers the casino screen.
void registerCasino();

}  // namespace heroes
