/*
 * Loads and shows interstitial and rewarded ads through the mediation service and reports counts
 * and revenue. On start it subscribes to the service, and once that is initialized it registers
 * the handlers of each format and requests the first ads. Those handlers keep ads loaded by
 * retrying failures with growing delays. Interstitials are limited by a cool-down that runs down
 * in onUpdate. A rewarded request keeps one callback and a request number, and all its outcomes
 * meet in answerVideo, which answers at most once. Subscriptions are dropped on destruction
 * because the service lives longer.
 */
#include "services/ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sdk/analytics.h"
#include "services/analytics/nubrix_analytics_manager.h"

namespace services {

using engine::sdk::AdError;
using engine::sdk::AdFormat;
using engine::sdk::AdInfo;
using engine::sdk::AdMediation;
using engine::sdk::AdReward;

namespace {
NubrixAnalyticsManager* analytics() {
  return NubrixAnalyticsManager::instance();
}

// Replaces the first occurrence of each mark only; the 3 is the length of "{0}". A text without
// "{1}" ignores the second value.
std::string format(std::string text, const std::string& a, const std::string& b = {}) {
  auto put = [&](const char* mark, const std::string& value) {
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, value);
  };
  put("{0}", a);
  put("{1}", b);
  return text;
}

// Whole values print without decimals, so 4.0 gives "4", while 2.5 gives "2.500000".
std::string seconds(double s) {
  auto whole = static_cast<long long>(s);
  return static_cast<double>(whole) == s ? std::to_string(whole) : std::to_string(s);
}
}  // namespace

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() = default;

AdMediation* AdsManager::sdk() const {
  return engine().service<AdMediation>();
}

bool AdsManager::inEditor() const {
#ifndef NDEBUG
  // Compiled only into debug builds; a release build never takes the editor shortcuts that depend
  // on this.
  return engine().app().isEditor();
#else
  return false;
#endif
}

// True means the reward is granted without a video, not that it is withheld.
bool AdsManager::skipsRewardedVideos() const {
  if (engine().prefs().getInt(kRemoveVideoAdsKey, 0) == 1) return true;
#ifndef NDEBUG
  if (isCheatVideo || TestAPK) return true;
#endif
  return inEditor();
}

bool AdsManager::HasInter() const {
  auto* ads = sdk();
  return ads && ads->isAdReady(AdFormat::Interstitial, InterstitialAdUnitId);
}

bool AdsManager::IsVideoReady() const {
  // The editor counts as ready without asking the service, so ShowRewardedAd has to check the real
  // ad again.
  if (inEditor()) return true;
  auto* ads = sdk();
  return ads && ads->isAdReady(AdFormat::Rewarded, RewardedAdUnitId);
}

// --- start-up ----------------------------------------------------------------------------

void AdsManager::onStarted() {
  auto* ads = sdk();
  if (!ads) {
    engine::log::error("AdsManager: no ad-mediation service");
    return;
  }
  // Set before initialize(), because the initialized event may fire during that call and its
  // handler reads this pointer.
  subscribedTo_ = ads;
  initializedId_ = ads->initialized.add([this] { OnSdkInitialized(); });
  ads->initialize();
  engine::log::info("AdsManager init");
  // The SDK may have been started before this component: its event will not come again.
  if (ads->isInitialized() && !isInitSdk_) OnSdkInitialized();
}

void AdsManager::OnSdkInitialized() {
  // Both the event and the direct check in onStarted can lead here; the second call must not set
  // everything up again.
  if (isInitSdk_) return;
  InitializeInterstitialAds();
  InitializeRewardedAds();
  isInitSdk_ = true;
}

void AdsManager::onDestroyed() {
  unsubscribe();
  forgetInstance();
}

// The SDK outlives this component: its events must not reach a destroyed manager.
void AdsManager::unsubscribe() {
  // Null when start-up found no service or when this has already run, so a repeated call does
  // nothing.
  if (!subscribedTo_) return;
  auto drop = [](engine::sdk::AdUnitEvents& ev, UnitIds& ids) {
    ev.loaded.remove(ids.loaded);
    ev.loadFailed.remove(ids.loadFailed);
    ev.displayed.remove(ids.displayed);
    ev.displayFailed.remove(ids.displayFailed);
    ev.clicked.remove(ids.clicked);
    ev.hidden.remove(ids.hidden);
    ev.revenuePaid.remove(ids.revenuePaid);
    ev.rewardReceived.remove(ids.rewardReceived);
    ids = {};
  };
  drop(subscribedTo_->events(AdFormat::Interstitial), interIds_);
  drop(subscribedTo_->events(AdFormat::Rewarded), rewardedIds_);
  subscribedTo_->initialized.remove(initializedId_);
  subscribedTo_ = nullptr;
}

// --- interstitial ------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
  if (isInterstitialAdsInitialized) return;
  auto& ev = subscribedTo_->events(AdFormat::Interstitial);
  // Removing the previous id before adding keeps one handler per event, even if this set-up is run
  // again.
  ev.loaded.remove(interIds_.loaded);
  interIds_.loaded = ev.loaded.add([this](const AdInfo&) { interstitialRetryAttempt = 0; });
  ev.loadFailed.remove(interIds_.loadFailed);
  interIds_.loadFailed = ev.loadFailed.add([this](const std::string&, const AdError& error) {
    // The delay doubles with each failure in a row: 2 s, 4 s, then 8 s for the third, as long as
    // the attempt limit allows it. A no-fill answer or passing the limit ends the retries, and a
    // successful load sets the count back to 0.
    const int n = ++interstitialRetryAttempt;
    if (error.code == engine::sdk::AdErrorCode::NoFill || n > maxRetryAttempts) {
      engine::log::info("Interstitial load failed permanently. Not retrying.");
      return;
    }
    const double delay = std::pow(2.0, std::min(maxRetryAttempts, n));
    engine::log::info(format("Interstitial Load failed: {0} - Retrying in {1}s...",
                             std::to_string(error.code), seconds(delay)));
    startRoutine(loadInterstitialAfter(delay));
  });
  ev.displayFailed.remove(interIds_.displayFailed);
  interIds_.displayFailed = ev.displayFailed.add([this](const AdError& error, const AdInfo&) {
    engine::log::info("Interstitial failed to display with error code: " + error.codeName());
    LoadInterstitial();
  });
  ev.hidden.remove(interIds_.hidden);
  interIds_.hidden = ev.hidden.add([this](const AdInfo&) {
    engine::log::info("Interstitial dismissed");
    // A dismissed ad is used up, so a new one is requested after two seconds unless another is
    // already waiting.
    if (!HasInter()) startRoutine(loadInterstitialAfter(2));
  });
  ev.displayed.remove(interIds_.displayed);
  interIds_.displayed = ev.displayed.add([](const AdInfo&) {});
  ev.revenuePaid.remove(interIds_.revenuePaid);
  interIds_.revenuePaid = ev.revenuePaid.add([this](const AdInfo& info) {
    engine::log::info("Interstitial revenue paid");
    OnAdRevenuePaid(info);
  });
  LoadInterstitial();
  isInterstitialAdsInitialized = true;
}

void AdsManager::LoadInterstitial() {
  auto* ads = sdk();
  // An ad that is already loaded is kept, which lets the retry and dismissal paths call this
  // freely.
  if (!ads || ads->isAdReady(AdFormat::Interstitial, InterstitialAdUnitId)) return;
  engine::log::info("Loading Interstitial Ad...");
  ads->loadAd(AdFormat::Interstitial, InterstitialAdUnitId);
}

engine::Routine AdsManager::loadInterstitialAfter(double delaySeconds) {
  co_await engine::wait::seconds(delaySeconds);
  LoadInterstitial();
}

// The gate for ordinary requests: the removal purchase and the cool-down are tested here and not
// in ShowInterstitial, so calling that one directly bypasses both.
void AdsManager::ShowIS(const std::string& placement) {
  if (inEditor()) return;
  if (engine().prefs().getInt(kRemoveAdsKey, 0) == 1) return;
#ifndef NDEBUG
  if (TestAPK) return;
#endif
  if (timeShowInter > 0) return;
  ShowInterstitial(placement);
}

void AdsManager::ShowInterstitial(const std::string& placement) {
  if (!HasInter()) {
    engine::log::info("Interstitial Ad not ready");
    return;
  }
  engine::log::info("Showing Interstitial Ad");
  // sdk() is not null here, because HasInter returns true only when the service exists.
  sdk()->showAd(AdFormat::Interstitial, InterstitialAdUnitId, placement);
  timeShowInter = cooldownTime;
  OnResetTimer();
  if (auto* a = analytics()) a->LogEvent("show_inter");
  countShown(kTotalInterKey, "Inter_Reach_");
}

void AdsManager::countShown(const char* key, const char* eventPrefix) {
  auto& prefs = engine().prefs();
  // The total is kept in the preferences across sessions. With 9 stored, this showing makes it 10
  // and logs the prefix followed by 10; totals other than 5, 10 and 15 are only counted.
  const int total = prefs.getInt(key, 0) + 1;
  prefs.setInt(key, total);
  if (total == 5 || total == 10 || total == 15)
    if (auto* a = analytics()) a->LogEvent(eventPrefix + std::to_string(total));
}

// Also called after a rewarded video has been watched, so that an interstitial does not follow
// right behind it. The remote value is used when there is one, otherwise the built-in default.
void AdsManager::OnResetTimer() {
  auto* a = analytics();
  timeShowInter = a && a->remote ? a->remote->TimeShowInter() : NubrixRemote::RemoteValue::TimeShowInter;
}

// The value may end slightly below zero, for example 0.01 - 0.016 = -0.006, which ShowIS treats as
// expired.
void AdsManager::onUpdate() {
  // Real time: the cool-down runs on while the game is paused.
  if (timeShowInter > 0) timeShowInter -= engine().time().unscaledDeltaTime;
}

// --- rewarded ----------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
  if (isRewardedAdsInitialized) return;
  auto& ev = subscribedTo_->events(AdFormat::Rewarded);
  ev.loaded.remove(rewardedIds_.loaded);
  rewardedIds_.loaded = ev.loaded.add([this](const AdInfo&) {
    engine::log::info("RewardedAd Loaded");
    rewardedRetryAttempt = 0;
  });
  ev.loadFailed.remove(rewardedIds_.loadFailed);
  rewardedIds_.loadFailed = ev.loadFailed.add([this](const std::string&, const AdError& error) {
    // Waits 2, 4, 8, 16, 32 and then 64 seconds, staying at 64 from the sixth failure on. Unlike
    // interstitials, these retries never give up.
    rewardedRetryAttempt = std::min(rewardedRetryAttempt + 1, 6);
    const double delay = std::pow(2.0, rewardedRetryAttempt);
    engine::log::info(
        format("RewardedAd Load failed: {0}. Retrying in {1}s...", error.message, seconds(delay)));
    engine::log::info(format("Rewarded ad failed to load with error code: {0}", std::to_string(error.code)));
    // Cancels the earlier wait so that several failures leave a single retry pending.
    stopRoutine(rewardedRetry_);
    rewardedRetry_ = startRoutine(loadRewardedAfter(delay));
  });
  ev.displayFailed.remove(rewardedIds_.displayFailed);
  rewardedIds_.displayFailed = ev.displayFailed.add([this](const AdError& error, const AdInfo&) {
    engine::log::info("Rewarded ad failed to display with error code: " + error.codeName());
    LoadRewardedAd();
    // The video never appeared, so the waiting request is told no here and does not depend on a
    // later event.
    answerVideo(false);
  });
  ev.displayed.remove(rewardedIds_.displayed);
  rewardedIds_.displayed =
      ev.displayed.add([](const AdInfo&) { engine::log::info("Rewarded ad displayed"); });
  ev.clicked.remove(rewardedIds_.clicked);
  rewardedIds_.clicked = ev.clicked.add([this](const AdInfo&) {
    engine::log::info("Rewarded ad clicked");
    isRewarded = true;
  });
  ev.rewardReceived.remove(rewardedIds_.rewardReceived);
  rewardedIds_.rewardReceived = ev.rewardReceived.add([this](const AdReward&, const AdInfo&) {
    engine::log::info("Rewarded ad received reward");
    isRewarded = true;
  });
  ev.hidden.remove(rewardedIds_.hidden);
  rewardedIds_.hidden = ev.hidden.add([this](const AdInfo&) {
    engine::log::info("Rewarded ad dismissed");
    LoadRewardedAd();
    // The request number is copied now, because a new request may raise the counter while the
    // routine waits for focus.
    startRoutine(closeRewardedWhenFocused(videoRequest_));
    // Without a reward the answer is given at once; with one, the routine gives it after focus
    // returns.
    if (!isRewarded) answerVideo(false);
  });
  ev.revenuePaid.remove(rewardedIds_.revenuePaid);
  rewardedIds_.revenuePaid = ev.revenuePaid.add([this](const AdInfo& info) { OnAdRevenuePaid(info); });
  isRewardedAdsInitialized = true;
  LoadRewardedAd();
}

// Does not check for a loaded ad first, unlike LoadInterstitial.
void AdsManager::LoadRewardedAd() {
  auto* ads = sdk();
  if (!ads) return;
  engine::log::info("RewardedAd Loading...");
  ads->loadAd(AdFormat::Rewarded, RewardedAdUnitId);
}

engine::Routine AdsManager::loadRewardedAfter(double delaySeconds) {
  co_await engine::wait::seconds(delaySeconds);
  LoadRewardedAd();
}

// The callback can run before this returns, when videos are skipped or none is ready, so the
// caller must finish its own preparation before calling.
void AdsManager::ShowRewardBasedVideo(const std::string& location, VideoCallback callback) {
  if (skipsRewardedVideos()) {
    if (callback) callback(true);
    return;
  }
  // A request still waiting is answered before it is replaced, so none goes unanswered.
  answerVideo(false);
  // Cleared before showing, or the reward flag of the previous video would pay for this one.
  isRewarded = false;
  OnVideoClosed = std::move(callback);
  videoPending_ = true;
  // Gives each request its own number: if video 7 closes and request 8 starts before focus
  // returns, the routine for 7 sees the mismatch and leaves 8 alone.
  ++videoRequest_;
  if (IsVideoReady()) {
    if (auto* a = analytics()) {
      a->videoAds(location);
      a->LogEvent("show_video");
    }
    ShowRewardedAd(location);
  } else {
    engine::log::info("RewardedAd not ready");
    answerVideo(false);
  }
}

void AdsManager::ShowRewardedAd(const std::string& location) {
  auto* ads = sdk();
  if (!ads || !ads->isAdReady(AdFormat::Rewarded, RewardedAdUnitId)) {
    engine::log::info("RewardedAd not ready");
    answerVideo(false);  // said ready with nothing behind it: still answered
    return;
  }
  engine::log::info("RewardedAd Showing");
  ads->showAd(AdFormat::Rewarded, RewardedAdUnitId, location);
}

engine::Routine AdsManager::closeRewardedWhenFocused(std::uint64_t request) {
  while (!hasFocus_) co_await engine::wait::nextFrame();
  // Only the request this video belongs to, and only if the hidden handler has not answered it.
  if (!isRewarded || !videoPending_ || request != videoRequest_) co_return;
  // The cool-down and the counter are updated before the callback, which may itself start another
  // request.
  OnResetTimer();
  countShown(kTotalRewardedKey, "RV_Reach_");
  answerVideo(true);
}

void AdsManager::answerVideo(bool rewarded) {
  // The first answer wins; later ones find nothing pending and are ignored.
  if (!videoPending_) return;
  videoPending_ = false;
  // The callback is moved out and the state cleared before the call, so a callback that asks for
  // another video can store its own without having it overwritten here.
  auto callback = std::move(OnVideoClosed);
  OnVideoClosed = nullptr;
  if (callback) callback(rewarded);
}

// --- revenue and quitting ----------------------------------------------------------------

void AdsManager::OnAdRevenuePaid(const AdInfo& info) {
  // Straight to the service: revenue is reported even before analytics has started.
  auto* service = engine().service<engine::sdk::Analytics>();
  // With no analytics service registered, the revenue event is dropped silently.
  if (!service) return;
  service->logEvent("ad_impression", {{"ad_platform", adPlatformName},
                                      {"ad_source", info.networkName},
                                      {"ad_unit_name", info.adUnitId},
                                      {"ad_format", info.adFormat},
                                      {"value", info.revenue},
                                      {"currency", std::string("USD")}});
}

void AdsManager::onQuitting() {
  // Written at quitting and not at start, so this class leaves the key untouched while the session
  // is running.
  engine().prefs().setInt(kFirstSessionKey, 1);
}

}  // namespace services
