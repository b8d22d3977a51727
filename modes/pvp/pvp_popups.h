#pragma once
// The three popups of the PvP lobby, shown by activation: the staged opponent search, the
// ten-second fighter choice that starts the match, and the profile editor (display name and
// portrait of the player's leaderboard entry), with their item views.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "modes/common/view_helpers.h"
#include "modes/leaderboard/flb_item.h"
#include "modes/leaderboard/player_info.h"

namespace modes {

/// Template form (component "PopupPvpFind"): "playerInfo", "npcInfo" (PVPPlayerInfo cards),
/// "sprRandomNPC" (the portrait shown while searching).
class PopupPvpFind : public engine::Component {
 public:
  static constexpr double kStepSeconds = 0.3;
  static constexpr double kRevealSeconds = 1.0;
  static constexpr int kMinSteps = 10, kMaxSteps = 24;

  engine::Handle<PVPPlayerInfo> playerInfo, npcInfo;
  std::string sprRandomNPC;

  /// Shows the popup and stages the search; findSuccess runs 1 s after the opponent shows.
  void Show(std::function<void()> findSuccess);
  engine::Routine IEFind(std::function<void()> findSuccess);
  /// Steps of the search just run (10..24 once it has drawn them).
  int steps() const { return steps_; }

 private:
  int steps_ = 0;
};

/// A fighter's numbers on the choice cards.
struct FighterStats {
  int damage = 0, hp = 0, speed = 0, ki = 0;
};

/// One side of the fighter choice. Template form (component "PvpChoseHeroUI"): "imgFighter"
/// (the fighter's picture), "sprHidden", "imgFlag", "txtName", "txtPvpPoint", "txtDM", "txtHP",
/// "txtSP", "txtKI".
class PvpChoseHeroUI : public engine::Component {
 public:
  /// The fighter numbers of an entry from its tuning asset: the player's hero at its level, the
  /// opponent's fighter as the PvP match's level and chapter make it. None without the asset.
  static std::optional<FighterStats> StatsOf(const PlayerInfo& info);

  engine::Handle<engine::Image> imgFighter, imgFlag;
  engine::Handle<engine::Text> txtName, txtPvpPoint, txtDM, txtHP, txtSP, txtKI;
  /// The picture of a fighter not revealed yet; empty: the fighter's own picture in black.
  std::string sprHidden;

  /// The whole card: fighter in full colour, stats, name, points and flag.
  void Show(const PlayerInfo& info);
  /// The hidden opponent: a dark silhouette, empty stats, name, points and flag.
  void ShowBase(const PlayerInfo& info);
  void Off();

 private:
  void ShowIdentity(const PlayerInfo& info);
};

/// What the grid items of the fighter choice and the profile share: background, icon, the
/// selection mark and the click that reports the item.
template <typename Self>
class PvpGridItem : public engine::Component {
 public:
  engine::Handle<engine::Image> imgBG, imgIcon;
  engine::Handle<engine::SceneObject> objSelected;
  bool isSelected = false;
  std::function<void(Self&)> onClick;

  void SetSelected(bool on) {
    isSelected = on;
    SetActive(objSelected, on);
  }
  void OnButtonClick() {
    if (onClick) onClick(static_cast<Self&>(*this));
  }
};

/// One fighter of the choice grid. Template form (component "PvpChoseHeroItem"): "imgBG",
/// "imgIcon", "objSelected", "objLock"; its button calls OnButtonClick.
class PvpChoseHeroItem : public PvpGridItem<PvpChoseHeroItem> {
 public:
  static constexpr const char* kTemplate = "ui/Pvp/PvpChoseHeroItem";
  engine::Handle<engine::SceneObject> objLock;
  int heroId = 0;
  bool isLocked = false;

  void Show(int id, std::function<void(PvpChoseHeroItem&)> callback);
  void SetLocked(bool on);
};

/// Template form (component "PopupPvpChoseHero"): "imgCounDown", "sprCountDowns" (ten sprites,
/// sprite i shown at second i + 1), "playerUI", "npcUI", "tfParentHeroItem".
class PopupPvpChoseHero : public engine::Component {
 public:
  static constexpr int kSeconds = 10;
  static constexpr int kMinReveal = 3, kMaxReveal = 7;

  engine::Handle<engine::Image> imgCounDown;
  std::vector<std::string> sprCountDowns;
  engine::Handle<PvpChoseHeroUI> playerUI, npcUI;
  engine::Handle<engine::SceneObject> tfParentHeroItem;
  std::vector<engine::Handle<PvpChoseHeroItem>> pvpChoseHeroItems;
  bool isShowNPC = false;
  int timeShowNPC = 3;
  /// Runs instead of the launch when the VS screen cannot be built (a layer not built yet): the
  /// popup has closed and the team is as it was.
  std::function<void()> onLaunchRefused;

  void Show();
  void OnButtonHeroItem(PvpChoseHeroItem& item);
  void RefreshHeroItem();
  engine::Routine IEGo();
  /// Seconds of the countdown shown so far (0..10).
  int secondsShown() const { return seconds_; }

 private:
  /// The match starts with the picked fighter; the fighter picked before is kept aside.
  void StartMatch();
  int seconds_ = 0;
  bool over_ = false;
};

/// One portrait of the profile editor. Template form (component "PvpIconItem"): "imgBG",
/// "imgIcon", "objSelected"; its button calls OnButtonClick.
class PvpIconItem : public PvpGridItem<PvpIconItem> {
 public:
  static constexpr const char* kTemplate = "ui/Pvp/PvpIconItem";
  int iconID = 0;
  bool isLocked = false;  ///< never set

  void Show(int id, std::function<void(PvpIconItem&)> callback);
};

/// Template form (component "PopupPvpEditProfile"): "inputFieldName", "txtPlaceholder",
/// "tfContent" (parent of the portraits); its close button calls OnBack.
class PopupPvpEditProfile : public engine::Component {
 public:
  engine::Handle<engine::InputField> inputFieldName;
  engine::Handle<engine::Text> txtPlaceholder;
  engine::Handle<engine::SceneObject> tfContent;
  std::vector<engine::Handle<PvpIconItem>> pvpIconItems;

  void Show(std::function<void()> callback);
  void RefreshIconItem();
  void OnCallbackIconItem(PvpIconItem& item);
  /// Closes; a typed name is stored (made safe; an empty one keeps the old name); then the
  /// lobby's callback.
  void OnBack();

 private:
  std::function<void()> callback_;
};

/// Registers the popups and their item views.
void registerPvpPopups();

}  // namespace modes
