#pragma once
// The DAILY tab of the gifts dialog (PopupDailyGift): a seven-day login calendar over 28 entries
// (four weeks, the fourth repeating). Today's gift is collected one second after the tab opens;
// tomorrow's can be taken early by a rewarded video. Closing the tab after a collection opens the
// sale offers. Also the older daily dialog (DailyLoginDialog), which nothing opens.
#include <functional>
#include <string>
#include <vector>

#include "shell/localization/localize_mono.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace shop::gifts {

inline constexpr const char* kDailyLocation = "PopupDailyGift";
inline constexpr const char* kDailyVideoLocation = "PopupDaily";
/// Fragments of the day-7 fighter when it is owned already.
inline constexpr int kOwnedFighterFragments = 10;

/// One day cell: "btnGet", "imgIcon", "txtValue", "objHero0" (the fighter display; its Image
/// shows the portrait), "txtHeroName", "objTarget" (today), "objDone" (collected), "objAds"
/// (video), "txtTimer" (the day label, "Day N" on the template: N is kept).
class DailyItemUI : public engine::Component {
 public:
  engine::Button* btnGet = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Text* txtValue = nullptr;
  engine::SceneObject* objHero0 = nullptr;
  engine::Text* txtHeroName = nullptr;
  engine::SceneObject* objTarget = nullptr;
  engine::SceneObject* objDone = nullptr;
  engine::SceneObject* objAds = nullptr;
  engine::Text* txtTimer = nullptr;

  /// state 0 a later day, 1 today, 2 collected, 3 tomorrow behind a video; `onClaim` may be empty.
  void Show(int state, const std::string& icon, int value, std::function<void()> onClaim, bool isHero0);
  /// Collected: the done marker, no button.
  void Claimed();
  /// The rewarded video's answer of a state-3 cell.
  void OnVideoAnswer(bool earned);
  /// The day number of the label (its second word on the template), "0" without one.
  const std::string& DayNumber();

 private:
  std::function<void()> action_;
  std::string dayNumber_;
  bool dayRead_ = false;
};

/// Template (component "PopupDailyGift"): "dailyItems" (28 entries of {typeItem, value,
/// itemLevel}), "dailyItemUIs" (7 cells), "spriteItem" (icon per TypeItem), "heroPortrait" (the
/// day-7 fighter's portrait when the table has none), "localizeMonos".
class PopupDailyGift : public engine::Component {
 public:
  enum class TypeItem : int {
    COIN = 0,
    GEM = 1,
    COMMON_KEY = 2,
    EPIC_KEY = 3,
    HERO_0 = 4,
    RANDOM_HERO = 5,
    STONE = 6
  };
  struct DailyItem {
    TypeItem typeItem = TypeItem::COIN;
    int value = 0;
    int itemLevel = 0;
  };
  static constexpr double kAutoClaimSeconds = 1.0;

  std::vector<DailyItem> dailyItems;
  std::vector<DailyItemUI*> dailyItemUIs;
  std::vector<std::string> spriteItem;
  std::string heroPortrait;
  std::vector<shell::LocalizeMono> localizeMonos;
  int _giftId = 0;
  int _giftUIId = 0;
  std::function<void()> claimCallback;
  std::function<void(bool)> onClose;
  bool isCollected = false;
  bool isShowing = false;

  void Show(std::function<void()> claimCallback, std::function<void(bool)> onClose);
  void Back();
  /// Collects today's gift, else tomorrow's (or, with none left, a single coin).
  void OnClaim();
  void OnShowCoinPacks();
  void OnShowGemPacks();

  /// The day-7 fighter: "idHeroDailyDay7" when the hero table has that row, else fighter 1.
  static int DayFighter();

  void onStarted() override;
  void onDisabled() override;

 private:
  void Pay(int entry);
  void ShowCells();
  void SetButtonsEnabled(bool on);
  /// The fighter card of 10 fragments (owed in the claim's save), or the unlock of a locked one.
  void GiveFighter(int hero);
  std::string IconOf(const DailyItem& item) const;
  shell::LocalizeSubscription languageChanged_;
};

/// The older daily dialog ("DailyLoginDialog"): `reward_daily` coins at once, once more for a video.
class DailyLoginDialog : public shell::BaseDialog {
 public:
  int reward_daily = 200;
  engine::Button* btnExit = nullptr;
  engine::Button* btnVideo = nullptr;
  engine::Text* txtReward = nullptr;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void OnOK();
  void OnX2Rward();
};

}  // namespace shop::gifts
