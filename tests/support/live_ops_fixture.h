#pragma once
// A campaign run with the main menu shown (the day's login gifts taken, so no calendar opens over
// it), recording stand-ins for the screens and dialogs of layers not built here, and a second run
// on the same storage for what a stop in the middle leaves behind.
#include <memory>
#include <string>

#include "core/data/data_manager.h"
#include "engine/prefs.h"
#include "services/ads/ads_manager.h"
#include "shell/fx/claims_in_flight.h"
#include "shell/menu/menu_view.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "support/recording_view.h"
#include "tests/support/campaign_fixture.h"

namespace testing_support {

/// A dialog that keeps the record it was opened with.
class RecordingDialog : public shell::BaseDialog {
 public:
  std::shared_ptr<shell::DialogParams> params;
  int opened = 0;
  void Setup(std::shared_ptr<shell::DialogParams> p) override {
    BaseDialog::Setup(p);
    params = p;
    ++opened;
  }
};

class LiveOpsRun {
 public:
  explicit LiveOpsRun(
      std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>())
      : disk_(disk), run(options(disk)) {}

  /// The menu, as the main scene opens on it, with the day's login gifts already taken.
  shell::MenuView* showMenu() {
    auto& prefs = run.engine.prefs();
    prefs.setInt("isCollectDailyGift", 1);
    prefs.setInt("isCollectNextDailyGiftByAds", 1);  // a daily reset on the way clears only this one
    shell::ViewManager::SwitchView(core::ViewIndex::MenuView);
    run.run(0.5);
    prefs.setInt("isCollectNextDailyGiftByAds", 0);  // today's gift taken, tomorrow's still offered
    return menu();
  }
  shell::MenuView* menu() { return dynamic_cast<shell::MenuView*>(shell::ViewManager::CurrentView()); }

  /// Rewarded videos answer at once and pay, as they do once video ads are bought off.
  void videosAlwaysPay() { run.engine.prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1); }

  RecordingDialog& standIn(core::DialogIndex id) { return run.standInDialog<RecordingDialog>(id); }
  RecordingView& standIn(core::ViewIndex id) { return run.standInView<RecordingView>(id); }

  core::DialogIndex shownDialog() const {
    shell::BaseDialog* top = shell::DialogManager::CurrentDialog();
    return top && top->isShow ? top->dialogID : core::DialogIndex::None;
  }
  core::ViewIndex shownView() const {
    shell::View* v = shell::ViewManager::CurrentView();
    return v ? v->viewID : core::ViewIndex::None;
  }
  /// Closes every open dialog.
  void closeDialogs() {
    for (int i = 0; i < 8 && shownDialog() != core::DialogIndex::None; ++i) {
      shell::DialogManager::Hide();
      run.run(0.1);
    }
  }
  /// Pieces still owed on the record.
  int owedPieces() {
    int n = 0;
    for (const auto& e : shell::OwedRewards(run.engine).Entries()) n += static_cast<int>(e.pieces.size());
    return n;
  }

  /// A scene has loaded: what an earlier run left owed or in flight is credited, as the shell does.
  void sceneLoaded() {
    run.sceneLoaded();
    shell::ClaimsInFlight::CreditLeftInFlight(run.engine);
  }

  std::shared_ptr<engine::MemoryPrefsBackend> disk() const { return disk_; }

 private:
  static CampaignRunOptions options(std::shared_ptr<engine::MemoryPrefsBackend> disk) {
    CampaignRunOptions o;
    o.disk = std::move(disk);
    return o;
  }
  std::shared_ptr<engine::MemoryPrefsBackend> disk_;

 public:
  CampaignRun run;
};

}  // namespace testing_support
