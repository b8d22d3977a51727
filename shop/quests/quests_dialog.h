#pragma once
// The quests panel of the main menu (component "QuestsDialog", on the menu's panel object): two
// tabs, the daily missions (DailyTaskPanel) and the achievements (Achievement), each with its
// notification dot. It is not a stacked dialog: the menu shows and hides it through the shell's
// MenuQuestsPanel interface.
#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "shell/menu/menu_neighbours.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Toggle;
}

namespace core {
class DataManager;
}

namespace shop::quests {

class Achievement;
class DailyTaskPanel;

enum class OnTabQuests : int { DAILYQUESTS = 0, ACHIVEMENTS = 1 };

class OnTabParams : public shell::DialogParams {
 public:
  OnTabParams() = default;
  explicit OnTabParams(OnTabQuests tab) : tab(tab) {}
  OnTabQuests tab = OnTabQuests::DAILYQUESTS;
};

/// Template: "toggle" (the two tab toggles, daily first), "objDailyQuests", "objAchivement" (the
/// tabs' contents), "objBgBlack" (the backdrop), "QuestTaskPanel", "QuestAchivement",
/// "OBJ_DAILY_TASK_NOTE", "OBJ_ACHIRMENT" (the tabs' dots). Button methods: "OnBack", "CloseQuests".
class QuestsDialog : public shell::MenuQuestsPanel {
 public:
  std::vector<engine::Toggle*> toggle;
  engine::SceneObject* objDailyQuests = nullptr;
  engine::SceneObject* objAchivement = nullptr;
  engine::SceneObject* objBgBlack = nullptr;
  DailyTaskPanel* QuestTaskPanel = nullptr;
  Achievement* QuestAchivement = nullptr;
  engine::SceneObject* OBJ_DAILY_TASK_NOTE = nullptr;
  engine::SceneObject* OBJ_ACHIRMENT = nullptr;
  std::function<void()> onClose;
  OnTabQuests tab = OnTabQuests::DAILYQUESTS;

  void OpenQuests(std::function<void()> onClose) override;
  void CloseQuests() override;
  bool ReCheckDailyTask() override;
  bool ReCheckAchievement() override;
  /// The panel's close button: CLICK, then the menu's own toggle closes it.
  void OnBack();
  /// Shows a tab: CLICK, its content shown and the other hidden.
  void ShowTab(OnTabQuests which);
  /// Recomputes both tabs' dots.
  void CheckNotes();

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void Unsubscribe();
  engine::Handle<core::DataManager> source_;
  engine::ListenerId questListener_ = 0;
};

/// Registers the quests panel, its tabs and its rows.
void registerQuests(engine::Engine& engine);

}  // namespace shop::quests
