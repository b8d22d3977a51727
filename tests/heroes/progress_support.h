#pragma once
// What the fighter-progression tests share: a device's storage as a kill leaves it (only what
// was committed), a recording stand-in for the shop dialog (built in a layer above), the
// tooltip's texts, and videos that always pay.
#include <memory>
#include <string>

#include "engine/prefs.h"
#include "services/ads/ads_manager.h"
#include "shell/ui/dialog_manager.h"
#include "shell/widgets/tool_tip.h"
#include "tests/support/campaign_fixture.h"

namespace testing_support {

/// The disk as a kill leaves it: what the run committed, and nothing its teardown would write.
inline std::shared_ptr<engine::MemoryPrefsBackend> killedAt(const engine::MemoryPrefsBackend& disk) {
  auto copy = std::make_shared<engine::MemoryPrefsBackend>();
  copy->stored = disk.stored;
  return copy;
}

inline CampaignRunOptions onDisk(std::shared_ptr<engine::MemoryPrefsBackend> disk) {
  CampaignRunOptions o;
  o.disk = std::move(disk);
  return o;
}

/// Stands in for the shop dialog: remembers the panel it was asked to open on.
class ShopStandIn : public shell::BaseDialog {
 public:
  int opened = 0;
  int panel = -1;
  void Setup(std::shared_ptr<shell::DialogParams> params) override {
    ++opened;
    auto* p = dynamic_cast<shell::PopupIapParams*>(params.get());
    panel = p ? static_cast<int>(p->targetPanel) : -1;
  }
};

/// Rewarded videos answer at once and successfully, as they do once video ads are bought off.
inline void videosAlwaysPay(CampaignRun& run) {
  run.engine.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);
}

/// The shared tooltip's title and text, empty when it is not shown.
inline std::pair<std::string, std::string> toolTipShown() {
  shell::DialogManager* dialogs = shell::DialogManager::Existing();
  engine::SceneObject* tip =
      dialogs ? dialogs->FindSingleWindow(shell::DialogManager::kToolTipPath) : nullptr;
  auto* t = tip && tip->activeSelf() ? tip->getComponent<shell::ToolTip>() : nullptr;
  if (!t) return {};
  return {t->txtTitle ? t->txtTitle->text() : "", t->txtInfo ? t->txtInfo->text() : ""};
}

}  // namespace testing_support
