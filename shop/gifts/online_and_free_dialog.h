#pragma once
// The gifts dialog (DialogIndex::OnlineAndFreeDialog, template "OnlineAndFreeDialog"): three tabs
// of free rewards, ONLINE (NoelGiftDialog), FREE (AchievementDialog) and DAILY (PopupDailyGift),
// each with its dot. Opened with shell::OnlineParams for a tab, ONLINE without.
#include <memory>
#include <vector>

#include "shell/ui/base_dialog.h"
#include "shell/ui/dialog_manager.h"

namespace engine {
class Toggle;
}

namespace shop::gifts {

class AchievementDialog;
class NoelGiftDialog;
class PopupDailyGift;

using OnlineTab = shell::OnlineParams::OnlineTab;

/// Template: "noelGiftDialog", "achievementDialog", "popupDaily" (the three contents), "toggles"
/// (in tab order), "objNotiOnline", "objNotiFree", "objNotiDaily", "tfContent" (scaled on a
/// tablet). Button method "OnClose".
class OnlineAndFreeDialog : public shell::BaseDialog {
 public:
  NoelGiftDialog* noelGiftDialog = nullptr;
  AchievementDialog* achievementDialog = nullptr;
  PopupDailyGift* popupDaily = nullptr;
  std::vector<engine::Toggle*> toggles;
  engine::SceneObject* objNotiOnline = nullptr;
  engine::SceneObject* objNotiFree = nullptr;
  engine::SceneObject* objNotiDaily = nullptr;
  engine::SceneObject* tfContent = nullptr;
  OnlineTab tab = OnlineTab::ONLINE;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  /// Shows a tab (CLICK), closing the other two.
  void OnToggle(OnlineTab which);
  void ShowOnline();
  void ShowFree();
  void ShowDaily();
  void CloseOnline();
  void CloseFree();
  void CloseDaily();
  /// The three dots.
  void CheckNoti();
  /// The close button: CLICK, then the dialog closes.
  void OnClose();
  /// The tab shown.
  OnlineTab Shown() const { return tab; }

 protected:
  /// Closed while on the DAILY tab: the tab's own closing runs (its offers after a collection).
  void OnDialogHidden() override;

 private:
  void closeContent(shell::BaseDialog* content);
  bool dailyShown_ = false;
};

}  // namespace shop::gifts
