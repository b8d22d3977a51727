#pragma once
// Ad-mediation stand-in. Per format (interstitial, rewarded): load, is-ready and show with a
// placement; the outcome arrives through the unit's events, always on the main thread and on a
// later frame, never inside the call that caused it.
//
// A real run serves local house ads: a load succeeds after a short delay, a show puts up a
// full-screen overlay (overlay()) that ends by itself after its duration, with the reward for a
// rewarded ad, or earlier when the player closes it (closeOverlay(): no reward) or clicks it.
// Tests script the outcome of the next load or show step by step, in any order a real network
// produces (display failed then hidden, reward after hidden, ready with no ad behind it).
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/main_thread.h"

namespace engine {
class Engine;
}

namespace engine::sdk {

enum class AdFormat { Interstitial, Rewarded };
/// "INTER" or "REWARDED", as ad information reports the format.
const char* adFormatName(AdFormat format);

namespace AdErrorCode {
constexpr int Unspecified = -1;
constexpr int NotInitialized = -2;
constexpr int AlreadyShowing = -23;
constexpr int NotReady = -24;
constexpr int NoNetwork = -1009;
constexpr int NoFill = 204;  ///< nothing to show: retrying soon will not help
}  // namespace AdErrorCode
const char* adErrorName(int code);

struct AdError {
  int code = AdErrorCode::Unspecified;
  std::string message;
  std::string codeName() const { return adErrorName(code); }
};

struct AdInfo {
  std::string adUnitId;
  std::string adFormat;  ///< adFormatName()
  std::string networkName;
  std::string placement;
  double revenue = 0;  ///< US dollars per impression
};

struct AdReward {
  std::string label = "reward";
  int amount = 1;
};

/// The callbacks of one format. Subscribe with add(), unsubscribe with remove().
struct AdUnitEvents {
  Event<const AdInfo&> loaded;
  Event<const std::string&, const AdError&> loadFailed;  ///< ad unit id, why
  Event<const AdInfo&> displayed;
  Event<const AdError&, const AdInfo&> displayFailed;
  Event<const AdInfo&> clicked;
  Event<const AdInfo&> hidden;
  Event<const AdInfo&> revenuePaid;
  Event<const AdReward&, const AdInfo&> rewardReceived;  ///< rewarded ads only
};

enum class AdStep {
  Loaded,
  LoadFailed,
  Displayed,
  DisplayFailed,
  Clicked,
  RevenuePaid,
  RewardReceived,
  Hidden
};

/// One scripted callback, delaySeconds after the step before it (the first: after the call).
struct AdScriptStep {
  AdStep step;
  double delaySeconds = 0;
  int errorCode = AdErrorCode::Unspecified;  ///< for LoadFailed and DisplayFailed
};
using AdScript = std::vector<AdScriptStep>;

struct HouseAd {
  std::string title;
  std::string body;
};

struct AdSettings {
  double initializeSeconds = 0.5;
  double loadSeconds = 1.5;
  double showSeconds = 5.0;  ///< how long a house ad stays up
  std::string networkName = "HouseAds";
  double revenuePerImpression = 0;
  AdReward reward;
  std::vector<HouseAd> houseAds{{"House ad", "Thanks for playing!"}};
};

/// What the window draws while a house ad is up.
struct AdOverlay {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string placement;
  std::string title;
  std::string body;
  double durationSeconds = 0;
  double secondsLeft = 0;
};

/// A call the game made, kept for tests.
struct AdCall {
  enum class Kind { Initialize, Load, Show };
  Kind kind;
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string placement;
};

class AdMediation {
 public:
  AdMediation(Engine& engine, AdSettings settings = {});

  Event<> initialized;
  void initialize();
  bool isInitialized() const { return initialized_; }

  AdUnitEvents& events(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }
  void loadAd(AdFormat format, const std::string& adUnitId);
  bool isAdReady(AdFormat format, const std::string& adUnitId);
  void showAd(AdFormat format, const std::string& adUnitId, const std::string& placement);

  // --- the house-ad overlay ----------------------------------------------------------------
  std::optional<AdOverlay> overlay() const;
  /// The player closes the ad; a rewarded ad closed before its end earns nothing.
  void closeOverlay();
  void clickOverlay();

  // --- scripting: each queued script answers the next call of its kind -----------------------
  void queueLoad(AdFormat format, AdScript script) { unit(format).loads.push_back(std::move(script)); }
  void queueShow(AdFormat format, AdScript script) { unit(format).shows.push_back(std::move(script)); }
  /// The next is-ready answers, whatever is loaded.
  void queueReadyAnswers(AdFormat format, std::vector<bool> answers);
  const std::vector<AdCall>& calls() const { return calls_; }
  int callCount(AdCall::Kind kind, AdFormat format) const;

 private:
  // A unit may load its next ad while the last one shows, so these are separate.
  struct UnitState {
    bool loading = false;
    bool ready = false;
    bool showing = false;
  };
  struct Scripts {
    std::deque<AdScript> loads, shows;
    std::deque<bool> readyAnswers;
  };
  struct Showing {
    AdOverlay overlay;
    double endsAt = 0;
    MainThreadQueue::Ticket end = 0;
  };
  Scripts& unit(AdFormat f) { return f == AdFormat::Rewarded ? rewardedScripts_ : interstitialScripts_; }
  UnitState& state(AdFormat f, const std::string& id) { return states_[{f, id}]; }
  AdInfo info(AdFormat f, const std::string& id, const std::string& placement) const;
  void run(AdFormat f, const std::string& id, const std::string& placement, const AdScript& script);
  void deliver(AdFormat f, const std::string& id, const std::string& placement, const AdScriptStep& step);
  void endShow(bool watchedToTheEnd);

  AdSettings settings_;
  PostScope post_;
  bool initialized_ = false;
  bool initializing_ = false;
  AdUnitEvents interstitial_, rewarded_;
  Scripts interstitialScripts_, rewardedScripts_;
  std::map<std::pair<AdFormat, std::string>, UnitState> states_;
  std::optional<Showing> showing_;
  size_t nextHouseAd_ = 0;
  std::vector<AdCall> calls_;
};

}  // namespace engine::sdk
