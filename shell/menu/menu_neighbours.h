#pragma once
// What the main menu asks of the layers above the shell, as interfaces the shell owns: the
// fighter collection's preview of a team slot, and the live-operations quests panel. Those layers
// put their components, derived from these, on the menu's slot and panel objects.
#include <functional>

#include "engine/object.h"

namespace shell {

/// The fighter preview of one team slot.
class MenuHeroPreview : public engine::Component {
 public:
  /// Shows fighter idHero with the skin of its rank-up step; an id outside the hero table hides
  /// the preview. The flag is not read.
  virtual void OnShow(int idHero, bool flag) = 0;
};

/// The quests panel on the menu (daily tasks and achievements); not a stacked dialog.
class MenuQuestsPanel : public engine::Component {
 public:
  /// Shows the panel and its backdrop, keeping onClose for the close.
  virtual void OpenQuests(std::function<void()> onClose) = 0;
  /// Hides the backdrop and the panel, then runs the kept onClose.
  virtual void CloseQuests() = 0;
  /// Some daily mission is done and not yet claimed.
  virtual bool ReCheckDailyTask() = 0;
  /// Some achievement reached its current stage's target and is not fully claimed.
  virtual bool ReCheckAchievement() = 0;
};

}  // namespace shell
