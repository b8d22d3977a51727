// DialogManager's two tooltips: single windows built under the manager on first use.
#include "engine/log.h"
#include "shell/ui/dialog_manager.h"
#include "shell/widgets/tool_tip.h"

namespace shell {

// Repeated calls reuse the one window SingleWindow keeps for this path, so a new tooltip replaces
// the content of the last.
void DialogManager::ShowToolTip(engine::Vec3 position, const std::string& title, const std::string& info,
                                std::function<void()> hide, float hideTime) {
  engine::SceneObject* window = SingleWindow(kToolTipPath);
  // A missing template and a window without the component both end as null, so one check covers
  // them.
  ToolTip* tip = window ? window->getComponent<ToolTip>() : nullptr;
  if (!tip) {
    engine::log::error(std::string("[DialogManager] no ToolTip in ") + kToolTipPath);
    // Leaving here drops hide without running it.
    return;
  }
  tip->Show(position, title, info, std::move(hide), hideTime);
}

// Has its own path, hence its own window beside the plain tooltip's.
void DialogManager::ShowToolTipItem(engine::Vec3 position, const core::GiftItem& item,
                                    std::function<void()> hide, float hideTime) {
  engine::SceneObject* window = SingleWindow(kToolTipItemPath);
  ToolTipItem* tip = window ? window->getComponent<ToolTipItem>() : nullptr;
  if (!tip) {
    engine::log::error(std::string("[DialogManager] no ToolTipItem in ") + kToolTipItemPath);
    return;
  }
  tip->Show(position, item, std::move(hide), hideTime);
}

}  // namespace shell
