#pragma once
// The game's 25 remotely tunable values. Every read falls back to the built-in default until a
// fetch has succeeded in this run; a failed, throttled or pending fetch keeps the defaults.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/remote_config.h"
#include "engine/sdk/task.h"

namespace engine {
class Engine;
}

namespace services {

class NubrixRemote {
 public:
  struct RemoteKey {
    static constexpr const char* TimeShowInter = "time_show_inter";
    static constexpr const char* ShowInter = "show_inter";
    static constexpr const char* VersionCurrent = "version_current";
    static constexpr const char* LockUpdate = "lock_update";
    static constexpr const char* LockLuckyCard = "lock_luckycard";
    static constexpr const char* StartSaleX2 = "sale_x2";
    static constexpr const char* Rate_Show_PopupFree = "rate_popup_free";
    static constexpr const char* Tutorial_SkipAd = "tutorial_skip_ad";
    static constexpr const char* Test_IAP = "test_iap";
    static constexpr const char* Random_Fragments = "random_fragment";
    static constexpr const char* BASE_COINLEVEL_WIN = "xcoin_win";
    static constexpr const char* BASE_COIN_WIN = "base_coin_win";
    static constexpr const char* BASE_COINMAP_WIN = "base_coinmap_win";
    static constexpr const char* APPID_IOS = "app_id";
    static constexpr const char* APPID_ANDROID = "app_id_android";
    static constexpr const char* LOCK_FEATURE = "lock_feature";
    static constexpr const char* ShowPackInGame = "show_pack_ingame";
    static constexpr const char* ShowATT = "show_att";
    static constexpr const char* LevleShowATT = "level_show_att";
    static constexpr const char* IDPackX2 = "idpack_x2";
    static constexpr const char* LevelShowInter = "level_show_inter";
    static constexpr const char* ShowAdOpenApp = "show_ad_open_app";
    static constexpr const char* SHOW_IS_START_LEVEL = "show_is_start_level";
    static constexpr const char* ShowButtonTry = "show_button_try";
    static constexpr const char* SendEvent = "send_event";
  };
  struct RemoteValue {
    static constexpr int TimeShowInter = 60;
    static constexpr int ShowInter = 0;
    static constexpr int VersionCurrent = 0;
    static constexpr int LockUpdate = 0;
    static constexpr int LockLuckyCard = 1;
    static constexpr int StartSaleX2 = 0;
    static constexpr int Rate_Show_PopupFree = 3;
    static constexpr int Tutorial_SkipAd = 0;
    static constexpr int Test_IAP = 1;
    static constexpr int Random_Fragments = 0;
    static constexpr int BASE_COINLEVEL_WIN = 200;
    static constexpr int BASE_COIN_WIN = 1500;
    static constexpr int BASE_COINMAP_WIN = 500;
    /// The app's store ids: settings, changed here or by the remote values.
    static inline std::string APPID_IOS = "6740215538";
    static inline std::string APPID_ANDROID = "com.auraclash.fighters";
    static constexpr int LOCK_FEATURE = 0;
    static constexpr int ShowPackInGame = 5;
    static constexpr int ShowATT = 0;
    static constexpr int LevleShowATT = 1;
    static constexpr int IDPackX2 = 1;
    static constexpr int LevelShowInter = 0;
    static constexpr int ShowAdOpenApp = 1;
    static constexpr int SHOW_IS_START_LEVEL = 1;
    static constexpr int ShowButtonTry = 0;
    static constexpr int SendEvent = 1;
  };

  explicit NubrixRemote(engine::Engine& engine);

  /// False until a fetch has succeeded in this run.
  bool IsInit = false;
  /// True once a fetch of this run has answered, whether it succeeded or not.
  bool FetchAnswered = false;
  /// A fetch has answered and, when it succeeded, its values are active: reads now answer what
  /// this run will answer.
  bool Settled() const { return FetchAnswered && (!activation_ || activation_->done()); }
  /// Key → built-in default, in the table's order (integers, and text for the two app ids).
  std::vector<std::pair<std::string, engine::sdk::RemoteConfig::DefaultValue>> defaults;

  void Init();
  /// A fresh fetch (cache expiration 0); the task answers whether it succeeded.
  engine::sdk::TaskPtr<bool> FetchDataAsync();

  std::int64_t GetLongValue(const std::string& key, std::int64_t valueDefault) const;
  double GetDoubleValue(const std::string& key, double valueDefault) const;
  std::string GetStringValue(const std::string& key, const std::string& valueDefault) const;

  int TimeShowInter() const;
  int xCoin_Win() const;
  int base_CoinWin() const;
  int base_CoinMapWin() const;
  int ShowPackInGame() const;
  bool isTutorial_SkipAd() const;
  bool SHOW_IS_START_LEVEL() const;
  bool IsSendEvent() const;
  bool IsShowButtonTry() const;
  std::string app_id_ios() const;
  std::string app_id_android() const;
  /// The keys "test_iap" and "lock_feature" are never read: both answer false.
  bool isTest_IAP() const { return false; }
  bool isLockFeature() const { return false; }

 private:
  engine::sdk::TaskPtr<bool> activation_;
  engine::sdk::RemoteConfig* service() const;
  bool FetchComplete(const engine::sdk::Task<>& fetch);
  /// Shared part of the three getters: the service, or null when the default applies.
  const engine::sdk::RemoteConfig* readable(const char* getter, const std::string& shownDefault) const;
  engine::Engine& engine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
