#pragma once
// The item-received dialog (DialogIndex::BuyZeniDialog, template "BuyZeniDialog"): the one dialog
// through which most features hand a single reward to the player, opened with one of the records
// of shell/dialogs/item_received_params.h. It credits the reward itself, once per opening:
// fighter fragments while it sets up, coins, gems and spin tickets flying into their counters,
// keys and stones at once. A rewarded video then adds the amount once more ("X2"), or twice more
// on every sixth opening that offers it ("X3"), at most seven videos a day.
//
// What it credits goes through the owed-rewards record (shell/rewards/owed_rewards.h), so a stop
// between the payment and the last landing credits the rest at the next start, once.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace shop {

/// Template ("BuyZeniDialog", with BaseDialog's properties): "txtValue", "imgMoney",
/// "spritesMoney" (coin, gem, common key, epic key, spin ticket), "spriteStone" (the stone art
/// when the game manager has none for the tier), "objGroupCoin", "objCardHero", "imgIconHero",
/// "imgProgress", "txtPogress", "spritesProgress" (enough, not yet), "objArrow", "btnExit",
/// "btnVideo", "btnClaim", "txtX2", "txtRemaining", "objRemaining".
class BuyZeniDialog : public shell::BaseDialog {
 public:
  enum class TypeItem : int {
    COIN = 0,
    GEM = 1,
    HERO = 2,
    COMMON_KEY = 3,
    EPIC_KEY = 4,
    STONE = 5,
    TICKET_SPIN = 6
  };
  /// "COIN", "GEM", …: also the video's location after "X2_".
  static const char* TypeItemName(TypeItem type);

  /// Bonus videos watched today through this dialog; the daily reset sets it back to 0.
  static constexpr const char* kRemainingKey = "remaining.x2";
  static constexpr int kDailyVideos = 7;
  static constexpr double kExitDelaySeconds = 2;
  static constexpr const char* kDefaultLocation = "BuyZeniDialog";
  /// Openings that offered the video since the last "X3" offer (process memory only).
  static inline int BuyZeniDialogCounter = 0;

  engine::Text* txtValue = nullptr;
  engine::Image* imgMoney = nullptr;
  std::vector<std::string> spritesMoney;
  std::string spriteStone;
  engine::SceneObject* objGroupCoin = nullptr;
  engine::SceneObject* objCardHero = nullptr;
  engine::Image* imgIconHero = nullptr;
  engine::Image* imgProgress = nullptr;
  engine::Text* txtPogress = nullptr;
  std::vector<std::string> spritesProgress;
  engine::SceneObject* objArrow = nullptr;
  engine::Button* btnExit = nullptr;
  engine::Button* btnVideo = nullptr;
  engine::Button* btnClaim = nullptr;
  engine::Text* txtX2 = nullptr;
  engine::Text* txtRemaining = nullptr;
  engine::SceneObject* objRemaining = nullptr;

  int value = 0;  ///< the amount of each grant step
  int ID = 0;     ///< stone tier or fighter
  TypeItem typeItem = TypeItem::COIN;
  std::string location = kDefaultLocation;

  /// Reads the record (a missing or other record closes the dialog: nothing to grant); credits
  /// fragments at once.
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  /// The multiplier and the grant, once per opening (a walk-in repeats when a dialog above closes).
  void WalkIn() override;
  /// Stops the exit delay; what is still owed of this opening is credited now.
  void WalkOut() override;

  void OnRemaining();
  void OnOK();
  void OnClaim();
  void OnX2Rward();
  /// The rewarded video's answer.
  void OnVideoClosed(bool earned);

  /// The video's location text: "X2_" + the item's name.
  std::string VideoLocation() const;
  /// Whether this opening still offers the video.
  bool offersVideo() const { return isX2_; }

 protected:
  void OnDialogShown() override;

 private:
  engine::Routine IEStart();
  shell::OwedRewards::Kind Kind() const;
  /// Credits what the entry holds through the item's channel: the fly-in for coins, gems and
  /// spin tickets, the wallet at once for the rest.
  void CreditEntry(int owedId);
  void DrawFragmentProgress();
  void ShowAmount(int amount);
  void SetExitShown(bool shown);

  bool hasRecord_ = false;
  bool isX2_ = false;
  bool granted_ = false;
  bool multiplierChosen_ = false;
  bool tripled_ = false;
  int owedId_ = 0;
  int bonusOwedId_ = 0;
  engine::RoutineHandle exitDelay_;
};

/// BuyDiamondDialog (DialogIndex::BuyDiamondDialog): an inert message no screen opens.
class BuyDiamondDialog : public shell::BaseDialog {
 public:
  engine::Text* LBL_DIAMOND = nullptr;
  void Setup(std::shared_ptr<shell::DialogParams> /*params*/) override {}
  void OnOK();
};

void registerItemReceived(engine::Engine& engine);

}  // namespace shop
