#pragma once
// The shop (DialogIndex::PopupIAP, template "PopupIAP"): one full-screen dialog with five panels
// behind a strip of tab toggles: packs (tab_packs.h), gems and coins (tab_currency.h), chests
// (tab_chest.h) and the daily fragment shop (to come: its panel is empty and its dot hidden).
// Every buy-more button opens it with a shell::PopupIapParams naming the panel to show first.
// This is the frame: switching panels, the layout and the red dots on the tabs, which follow
// every wallet change while the shop is open.
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "shell/ui/base_dialog.h"
#include "shell/ui/dialog_manager.h"

namespace engine {
class RectTransform;
class Text;
class Toggle;
class UiSkeleton;
}  // namespace engine

namespace core {
class DataManager;
}

namespace shop {

/// Template ("PopupIAP", with BaseDialog's properties): "panels", "toggles", "txtNameTabs" (five
/// each, by TypePopup), "colorsNameTab" (selected, other), "txtTitle", the dots "objPacksNote",
/// "objGemsNote", "objCoinsNote", "objChestNote", "objCheckFragNote", the tabs "objChest",
/// "objGem", "objPack", the tab icons "skeletonCoin", "skeletonGem" with "skin" (normal, x2
/// super sale), "tfContent", "tfButtonBack", "tfTab", "tfHandTutorial", "rectTitle",
/// "shopFragment".
class PopupIAP : public shell::BaseDialog {
 public:
  using TypePopup = shell::PopupIapParams::TypePopup;
  static constexpr int kPanels = 5;

  std::vector<engine::SceneObject*> panels;
  std::vector<engine::Toggle*> toggles;
  std::vector<engine::Text*> txtNameTabs;
  std::vector<engine::Color> colorsNameTab;
  engine::Text* txtTitle = nullptr;
  engine::SceneObject* objPacksNote = nullptr;
  engine::SceneObject* objGemsNote = nullptr;
  engine::SceneObject* objCoinsNote = nullptr;
  engine::SceneObject* objChestNote = nullptr;
  engine::SceneObject* objCheckFragNote = nullptr;
  engine::SceneObject* objChest = nullptr;
  engine::SceneObject* objGem = nullptr;
  engine::SceneObject* objPack = nullptr;
  engine::UiSkeleton* skeletonCoin = nullptr;
  engine::UiSkeleton* skeletonGem = nullptr;
  std::vector<std::string> skin;
  engine::RectTransform* tfContent = nullptr;
  engine::RectTransform* tfButtonBack = nullptr;
  engine::RectTransform* tfTab = nullptr;
  engine::RectTransform* tfHandTutorial = nullptr;
  engine::RectTransform* rectTitle = nullptr;
  /// The fragment shop's panel; it comes with a later feature and is empty until then.
  engine::SceneObject* shopFragment = nullptr;

  int startingPanel = 0;
  int targetPanel = 0;

  /// Without a PopupIapParams the dialog switches itself off (closing only itself).
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  /// The dots, and their subscription to wallet changes once per opening (the walk-in repeats
  /// whenever a dialog above closes).
  void WalkIn() override;
  void WalkOut() override;
  /// Recomputes the tab dots.
  void ShowCoin();
  /// Shows a panel (0..4; any other number is ignored); the chest and coin panels call it when
  /// keys or gems are short.
  void GoToPanel(int panelNumber);
  /// The back button.
  void Back();

  /// Whether the shop follows wallet changes now (tests).
  bool subscribed() const { return static_cast<bool>(itemSource_); }

 protected:
  void OnDialogHidden() override { Unsubscribe(); }

 private:
  void ApplyPanel(int shown, int interactableExcept);
  void Unsubscribe();
  engine::Handle<core::DataManager> itemSource_;
  engine::ListenerId itemListener_ = 0;
};

void registerPopupIAP(engine::Engine& engine);

}  // namespace shop
