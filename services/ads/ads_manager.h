#pragma once
// The single door to the ad-mediation service: keeps one interstitial and one rewarded unit
// loaded (retrying failed loads with growing delays), spaces interstitials by a real-time
// cool-down, honours the two remove-ads purchases, counts the ads shown and reports them.
#include <cstdint>
#include <functional>
#include <string>

#include "core/util/singleton.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sdk/ads.h"

namespace services {

class AdsManager : public core::FoundSingletonMono<AdsManager> {
 public:
  using VideoCallback = std::function<void(bool)>;

  static constexpr const char* kRemoveAdsKey = "OnBuyPackRemoveAds";
  static constexpr const char* kRemoveVideoAdsKey = "PopupRemoveVideoAd";
  static constexpr const char* kTotalInterKey = "total_inter";
  static constexpr const char* kTotalRewardedKey = "total_rv";
  static constexpr const char* kFirstSessionKey = "first_session";

  AdsManager();
  ~AdsManager() override;

  // --- settings of the scene object -----------------------------------------------------
  std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  /// Sent as "ad_platform" with every paid impression.
  std::string adPlatformName = "house_mediation";
#ifndef NDEBUG
  // Debug builds only: grant every rewarded request at once / a test build without ads.
  bool isCheatVideo = false;
  bool TestAPK = false;
#endif

  // --- state ------------------------------------------------------------------------------
  /// The rewarded request in progress; cleared when it is answered.
  VideoCallback OnVideoClosed;
  bool isRewarded = false;
  /// Seconds of interstitial cool-down left, counted down in real time.
  double timeShowInter = 0;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool isInterstitialAdsInitialized = false;
  bool isRewardedAdsInitialized = false;
  static constexpr int maxRetryAttempts = 6;
  static constexpr double cooldownTime = 30;

  bool isInitSdk() const {
    return isInitSdk_;
  }
  /// The interstitial unit reports a loaded ad.
  bool HasInter() const;
  /// A rewarded video is loaded.
  bool IsVideoReady() const;

  void ShowIS(const std::string& placement);
  /// Answers the callback exactly once: true only when the video earned its reward.
  void ShowRewardBasedVideo(const std::string& location, VideoCallback callback);
  /// Starts the cool-down at the remote "time_show_inter" seconds.
  void OnResetTimer();

  void LoadInterstitial();
  void LoadRewardedAd();

  void onStarted() override;
  void onUpdate() override;
  void onDestroyed() override;
  void onFocusChanged(bool hasFocus) override {
    hasFocus_ = hasFocus;
  }
  void onQuitting() override;

 private:
  engine::sdk::AdMediation* sdk() const;
  bool inEditor() const;
  bool skipsRewardedVideos() const;
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void ShowInterstitial(const std::string& placement);
  void ShowRewardedAd(const std::string& location);
  /// Answers the pending rewarded request, if any, and forgets it.
  void answerVideo(bool rewarded);
  void OnAdRevenuePaid(const engine::sdk::AdInfo& info);
  void countShown(const char* key, const char* eventPrefix);
  engine::Routine loadInterstitialAfter(double seconds);
  engine::Routine loadRewardedAfter(double seconds);
  engine::Routine closeRewardedWhenFocused(std::uint64_t request);
  void unsubscribe();

  bool isInitSdk_ = false;
  bool hasFocus_ = true;
  bool videoPending_ = false;
  std::uint64_t videoRequest_ = 0;
  engine::RoutineHandle rewardedRetry_;
  engine::sdk::AdMediation* subscribedTo_ = nullptr;
  engine::ListenerId initializedId_ = 0;
  struct UnitIds {
    engine::ListenerId loaded = 0, loadFailed = 0, displayed = 0, displayFailed = 0, clicked = 0, hidden = 0,
                       revenuePaid = 0, rewardReceived = 0;
  };
  UnitIds interIds_, rewardedIds_;
};

}  // namespace services
