#pragma once
// The achievements tab of the quests panel (component "Achievement"): a row per row of the
// achievement table, each counting one kind of action over the player's whole life through
// rising stage targets. A stage reached is claimed for its reward (gems, or coins with the video
// bonus offered) and the row moves on; after the last stage the row reads completed.
#include <string>
#include <vector>

#include "engine/object.h"
#include "shell/localization/localize_mono.h"
#include "shop/quests/quest_rules.h"

namespace shop::quests {

class DailyTaskItem;

/// Template: "rowTemplate" (template path of a DailyTaskItem row), "tfParent", "sprite_Medal"
/// (the reward icon), "spriteButtonDefault", "spriteButtonCollect", "spriteButtonDoing",
/// "spriteCoin", "spriteGem" (the reward's currency icon).
class Achievement : public engine::Component {
 public:
  std::string rowTemplate = "ui/Quests/DailyTaskItem";
  engine::SceneObject* tfParent = nullptr;
  std::vector<DailyTaskItem*> achievementTaskList;
  std::string sprite_Medal, spriteButtonDefault, spriteButtonCollect, spriteButtonDoing, spriteCoin,
      spriteGem;

  /// Some achievement reached its current stage's target and is not completed.
  bool ReCheckAchievement();
  /// Refreshes every row; true when some row can be claimed.
  bool LoadDataAchievement();
  /// The row button: the go button before the stage's target, else the stage's claim.
  void OnClaim(int index);

  static const std::vector<MissionRecord>& Records();
  /// The row's description text (localized when it is a key), "*" standing for the target.
  std::string DescriptionOf(const MissionRecord& record);

  void onEnabled() override;
  void onDisabled() override;

 private:
  void CreateRows();
  bool created_ = false;
  shell::LocalizeSubscription languageChanged_;
};

}  // namespace shop::quests
