#pragma once
// A headless game for the arena, tournament and PvP screens: the game clock and profile, the ten
// data tables of the assets, the saved game and the match state, the ad stand-in with its house
// ads loaded, the UI root, and the leaderboard built from its template. Screens and dialogs of
// later layers are replaced by recording stand-ins in the pools' entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "core/util/collection_util.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "engine/templates/templates.h"
#include "engine/ui/selectable.h"
#include "modes/leaderboard/flag_manager.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "modes/leaderboard/leaderboard_register.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "support/recording_view.h"

namespace testing_support {

/// A dialog that keeps what it was opened with.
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

class ModesFixture {
 public:
  static constexpr double kVideoSeconds = 1.0;

  ModesFixture() {
    core::TrueTime::ResetForNewRun();
    core::CollectionUtil::SetSeed(11);
    engine::logicRandom().setSeed(11);
    clock = std::make_shared<engine::ManualClock>(1798761600000, 0);
    engine.setClock(clock);
    auto fakeHttp = std::make_shared<engine::net::FakeHttpClient>(engine::MainThreadQueue::of(engine));
    engine.setService<engine::net::HttpClient>(fakeHttp);
    http = fakeHttp.get();
    reach = &engine.setService(std::make_shared<engine::net::Reachability>());
    engine.setService(std::make_shared<engine::sdk::Analytics>(engine));
    engine.setService(std::make_shared<engine::sdk::RemoteConfig>(engine));
    engine::sdk::AdSettings ads;
    ads.showSeconds = kVideoSeconds;
    mediation = &engine.setService(std::make_shared<engine::sdk::AdMediation>(engine, ads));
    engine.createObject("NubrixAnalyticsManager")
        .addComponent<services::NubrixAnalyticsManager>()
        .InitializeNubrix();
    auto& adsManager = engine.createObject("AdsManager").addComponent<services::AdsManager>();
    adsManager.InterstitialAdUnitId = "inter-unit";
    adsManager.RewardedAdUnitId = "rv-unit";

    core::ConfigDataManager::RegisterLoaders(engine.resources());
    for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
      core::ConfigDataManager::LoadTable(engine.resources(), i);
    engine.createObject("TrueTime").addComponent<core::TrueTime>();
    engine.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
    gm = &engine.createObject("GameManager").addComponent<core::GameManager>();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    root = engine::Templates::of(engine).instantiate("ui/UIRoot");
    run(2.5);  // the frameworks' start, and the house ads loaded
  }
  ~ModesFixture() {
    core::ConfigDataManager::Clear();
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
  }
  ModesFixture(const ModesFixture&) = delete;
  ModesFixture& operator=(const ModesFixture&) = delete;

  /// The leaderboard as the boot chain builds it.
  modes::FLeaderBoardManager& board() {
    if (!board_) {
      modes::InitLeaderBoard(nullptr);
      board_ = engine.findFirst<modes::FLeaderBoardManager>();
    }
    return *board_;
  }

  /// Frames of `step` seconds, the device clock moving with them.
  void run(double seconds, double step = 1.0 / 60.0) {
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock->advanceSeconds(step);
      engine.step(step);
    }
  }

  /// Switches to the screen and lets it walk in.
  template <typename V>
  V* show(core::ViewIndex index, std::shared_ptr<core::ViewParams> params = nullptr) {
    shell::ViewManager::SwitchView(index, std::move(params), nullptr);
    run(1.5);
    return dynamic_cast<V*>(shell::ViewManager::CurrentView());
  }

  RecordingView& standInView(core::ViewIndex id) {
    auto* pool = shell::ViewManager::Existing()->view_Pool.get();
    auto& o = engine.createObject(shell::viewTemplateName(id), pool->tfParent.get());
    auto& v = o.addComponent<RecordingView>();
    o.setActive(false);
    pool->Find(shell::viewTemplateName(id))->tfSpawned = &o;
    return v;
  }
  RecordingDialog& standInDialog(core::DialogIndex id) {
    auto* pool = shell::DialogManager::Existing()->dialog_Pool.get();
    auto& o = engine.createObject(shell::dialogTemplateName(id), pool->tfParent.get());
    auto& d = o.addComponent<RecordingDialog>();
    o.setActive(false);
    pool->Find(shell::dialogTemplateName(id))->tfSpawned = &o;
    return d;
  }

  core::ViewIndex shownView() const {
    shell::View* v = shell::ViewManager::CurrentView();
    return v ? v->viewID : core::ViewIndex::None;
  }
  core::DialogIndex shownDialog() const {
    shell::BaseDialog* d = shell::DialogManager::CurrentDialog();
    return d && d->isShow ? d->dialogID : core::DialogIndex::None;
  }
  /// The text of the option message now shown, or "".
  std::string shownMessage() const {
    shell::BaseDialog* d = shell::DialogManager::CurrentDialog();
    if (!d || !d->isShow || d->dialogID != core::DialogIndex::MessageWithOptionDialog) return "";
    const auto* msg = d->object().find("Content/Message");
    const auto* text = msg ? msg->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }

  /// The next rewarded request finds no video and fails at once.
  void nextVideoFails() { mediation->queueReadyAnswers(engine::sdk::AdFormat::Rewarded, {false}); }
  /// The locations of the rewarded videos shown so far.
  std::vector<std::string> videosShown() const {
    std::vector<std::string> out;
    for (const auto& c : mediation->calls())
      if (c.kind == engine::sdk::AdCall::Kind::Show && c.format == engine::sdk::AdFormat::Rewarded)
        out.push_back(c.placement);
    return out;
  }
  /// Watches the video now showing to its end.
  void watchVideo() { run(kVideoSeconds + 0.5); }

  static bool click(engine::SceneObject& screen, const std::string& path) {
    engine::SceneObject* o = screen.find(path);
    auto* button = o ? o->getComponent<engine::Button>() : nullptr;
    EXPECT_NE(button, nullptr) << path;
    return button && button->click();
  }
  static std::string textAt(const engine::SceneObject& screen, const std::string& path) {
    const engine::SceneObject* o = screen.find(path);
    const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
  }
  static bool activeAt(const engine::SceneObject& screen, const std::string& path) {
    const engine::SceneObject* o = screen.find(path);
    return o && o->activeInHierarchy();
  }

  engine::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<engine::ManualClock> clock;
  engine::net::FakeHttpClient* http = nullptr;
  engine::net::Reachability* reach = nullptr;
  engine::sdk::AdMediation* mediation = nullptr;
  core::GameManager* gm = nullptr;
  core::DataManager* data = nullptr;
  engine::SceneObject* root = nullptr;

 private:
  modes::FLeaderBoardManager* board_ = nullptr;
};

}  // namespace testing_support
