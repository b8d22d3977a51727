#pragma once
// The daily missions tab of the quests panel (DailyTaskPanel) and the row both tabs use
// (DailyTaskItem).
//
// A row per mission-table row, built from the row template under `tfParent` the first time the
// tab is used. Complete unclaimed rows are listed first (the mission ALL above all), claimed rows
// last. A claim pays the row's coins or gems through the item-received dialog and its medals to
// the battle pass, all in the claim's one save; the medal that then flies to the menu's anchor
// only shows them. The day's medals fill a bar of 150 with five milestone rewards.
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "shell/localization/localize_mono.h"
#include "shop/quests/quest_rules.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace core {
class DataManager;
}

namespace shop::quests {

struct RowLook;

/// One row (template "ui/Quests/DailyTaskItem"): "LBL_TASK_DESCRIPTION", "LBL_TASK_PROGRESS",
/// "imgProgress" (fill bar), "LBL_REWARD", "img_Reward", "LBL_CLAIM" (button caption),
/// "BTN_CLAIM", "imgButton" (button art); and, beside the Part's fields, "imgCurrency" (the
/// currency the claim pays, hidden when it pays none) and "LBL_MEDAL" (the medals it adds).
class DailyTaskItem : public engine::Component {
 public:
  engine::Text* LBL_TASK_DESCRIPTION = nullptr;
  engine::Text* LBL_TASK_PROGRESS = nullptr;
  engine::Image* imgProgress = nullptr;
  engine::Text* LBL_REWARD = nullptr;
  engine::Image* img_Reward = nullptr;
  engine::Text* LBL_CLAIM = nullptr;
  engine::Button* BTN_CLAIM = nullptr;
  engine::Image* imgButton = nullptr;
  engine::Image* imgCurrency = nullptr;
  engine::Text* LBL_MEDAL = nullptr;

  /// The button's look for a state: art, caption, interactable; `go` false hides the button of a
  /// row in progress that leads nowhere.
  void ShowState(RowState state, const RowLook& look, bool go);
};

/// The captions (upper case) and button art of a row's three states.
struct RowLook {
  std::string completed, go, collect;
  std::string spriteDefault, spriteDoing, spriteCollect;
  static RowLook Of(engine::Engine& engine, std::string spriteDefault, std::string spriteDoing,
                    std::string spriteCollect);
};

/// Template (component "DailyTaskPanel"): "rowTemplate" (template path of a row), "tfParent"
/// (where rows are made), "sprite_Medal", "spriteButtonDoing", "spriteButtonCollect",
/// "spriteButtonDefault", "spriteCoin", "spriteGem" (the rows' currency icons), "txtTimerReset",
/// "txtProgress", "imgProgress" (the medal bar), per milestone "imgIconProgress",
/// "spriteIconProgressDefault", "spriteIconProgressComplete", "objProgressComplete",
/// "animRewardProgress" (pulsed while the milestone waits for its claim), "tfMedal" (where the
/// flying medal lands) and "fxClaimMedal" (template path of the medal's fly effect).
class DailyTaskPanel : public engine::Component {
 public:
  static constexpr float kBarSeconds = 0.5f;
  static constexpr float kMedalFlightSeconds = 0.8f;
  static constexpr float kMedalDelaySeconds = 0.3f;
  static constexpr float kTooltipSeconds = 2.0f;

  std::string rowTemplate = "ui/Quests/DailyTaskItem";
  engine::SceneObject* tfParent = nullptr;
  std::vector<DailyTaskItem*> dailyTaskList;
  std::string sprite_Medal, spriteButtonDoing, spriteButtonCollect, spriteButtonDefault, spriteCoin,
      spriteGem;
  engine::Text* txtTimerReset = nullptr;
  engine::Text* txtProgress = nullptr;
  engine::Image* imgProgress = nullptr;
  std::vector<engine::Image*> imgIconProgress;
  std::vector<std::string> spriteIconProgressDefault, spriteIconProgressComplete;
  std::vector<engine::SceneObject*> objProgressComplete;
  std::vector<engine::SceneObject*> animRewardProgress;
  engine::SceneObject* tfMedal = nullptr;
  std::string fxClaimMedal = "ui/Fx/FxClaimMedal";
  bool isSetup = false;

  /// Wires the rows once, reloads them, and answers whether a mission waits for its claim.
  bool ReCheckDailyTask();
  bool CheckDailyTask() { return ReCheckDailyTask(); }
  /// Refreshes every row and the medal bar; true when some row can be claimed.
  bool LoadDailyTaskData();
  /// The medal bar and the milestones.
  void OnShowProgressToday();
  /// The row button: the go button of a row in progress, else the claim.
  void OnClaim(int taskIndex);
  /// Milestone button i (0..4).
  void OnGetRewardProgress(int idReward);

  /// The table rows the tab shows, in table order.
  static const std::vector<MissionRecord>& Records();

  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;
  void onDestroyed() override;

 private:
  void SetupRows();
  void Localize();
  void FlyMedal(const DailyTaskItem& row, int medals);
  void Subscribe();
  void Unsubscribe();

  engine::Handle<core::DataManager> source_;
  engine::ListenerId questListener_ = 0;
  shell::LocalizeSubscription languageChanged_;
  /// The milestones judged reached and unclaimed at the last refresh (their pulse runs).
  std::vector<bool> inviting_;
  /// Medals of claims whose medal is still flying: saved, shown on the bar when it lands.
  int medalsInFlight_ = 0;
};

}  // namespace shop::quests
