/*
 * Serves tunable values from a remote configuration service, falling back to built-in defaults.
 * Init hands the defaults to the service and starts a fetch; the fetch's callback judges the
 * result, starts activation and sets IsInit. The getters go through readable(), which yields the
 * service once IsInit is set and the analytics manager is initialised too, and otherwise logs a
 * warning and leaves the caller its default. The typed accessors at the end pair a key with its
 * default.
 */
#include "services/remote/nubrix_remote.h"

#include <cstdio>
#include <type_traits>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/time.h"
#include "services/analytics/nubrix_analytics_manager.h"

namespace services {

namespace {
std::string utcText(std::int64_t unixMillis) {
  const auto t = engine::DeviceClock::breakDown(unixMillis, 0);
  // A four-digit year gives 23 characters plus the terminator, so 48 bytes leave room; snprintf
  // would cut a longer text rather than overrun.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d UTC", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

template <typename T>
std::string shown(const T& v) {
  // The branch is chosen at compile time because std::to_string has no overload for std::string. A
  // double is shown with six decimals: 1.5 becomes "1.500000".
  if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else {
    return std::to_string(v);
  }
}

void readError(const std::string& key, const std::string& why) {
  engine::log::error("[NubrixRemote] Lỗi khi lấy giá trị key '" + key + "': " + why);
}
}  // namespace

NubrixRemote::NubrixRemote(engine::Engine& engine) : engine_(engine) {
  using K = RemoteKey;
  using V = RemoteValue;
  auto add = [this](const char* key, engine::sdk::RemoteConfig::DefaultValue v) {
    defaults.emplace_back(key, std::move(v));
  };
  // Widens the int constants to 64 bits, the integer type that GetLongValue reads back.
  auto num = [](int v) { return engine::sdk::RemoteConfig::DefaultValue(std::int64_t{v}); };
  add(K::TimeShowInter, num(V::TimeShowInter));
  add(K::ShowInter, num(V::ShowInter));
  add(K::VersionCurrent, num(V::VersionCurrent));
  add(K::LockUpdate, num(V::LockUpdate));
  add(K::LockLuckyCard, num(V::LockLuckyCard));
  add(K::StartSaleX2, num(V::StartSaleX2));
  add(K::Rate_Show_PopupFree, num(V::Rate_Show_PopupFree));
  add(K::Tutorial_SkipAd, num(V::Tutorial_SkipAd));
  add(K::Test_IAP, num(V::Test_IAP));
  add(K::Random_Fragments, num(V::Random_Fragments));
  add(K::BASE_COINLEVEL_WIN, num(V::BASE_COINLEVEL_WIN));
  add(K::BASE_COIN_WIN, num(V::BASE_COIN_WIN));
  add(K::BASE_COINMAP_WIN, num(V::BASE_COINMAP_WIN));
  add(K::APPID_IOS, V::APPID_IOS);
  add(K::APPID_ANDROID, V::APPID_ANDROID);
  add(K::LOCK_FEATURE, num(V::LOCK_FEATURE));
  add(K::ShowPackInGame, num(V::ShowPackInGame));
  add(K::ShowATT, num(V::ShowATT));
  add(K::LevleShowATT, num(V::LevleShowATT));
  add(K::IDPackX2, num(V::IDPackX2));
  add(K::LevelShowInter, num(V::LevelShowInter));
  add(K::ShowAdOpenApp, num(V::ShowAdOpenApp));
  add(K::SHOW_IS_START_LEVEL, num(V::SHOW_IS_START_LEVEL));
  add(K::ShowButtonTry, num(V::ShowButtonTry));
  add(K::SendEvent, num(V::SendEvent));
}

engine::sdk::RemoteConfig* NubrixRemote::service() const {
  return engine_.service<engine::sdk::RemoteConfig>();
}

void NubrixRemote::Init() {
  // IsInit is set by a successful fetch, not by this call, so calling Init again after a failed
  // fetch tries once more.
  if (IsInit) {
    engine::log::info("NubrixRemote already initialized.");
    return;
  }
  auto* config = service();
  if (!config) {
    engine::log::error("Nubrix Remote Config is null!");
    return;
  }
  // The result is logged and nothing waits for it; the fetch below starts whether or not the
  // defaults have been set.
  config->setDefaults(defaults)->then([](const engine::sdk::Task<>& t) {
    if (t.completed()) {
      engine::log::info("Nubrix Remote Config defaults set successfully.");
    } else {
      engine::log::error("Failed to set Nubrix Remote Config defaults.");
    }
  });
  FetchDataAsync();
}

engine::sdk::TaskPtr<bool> NubrixRemote::FetchDataAsync() {
  auto result = engine::sdk::Task<bool>::create(engine::MainThreadQueue::of(engine_));
  auto* config = service();
  if (!config) {
    engine::log::error("Nubrix Remote Config is null!");
    // A missing service counts as an answer, so code waiting for Settled() is not held up forever.
    FetchAnswered = true;
    result->complete(false);
    return result;
  }
  // The callback may run after this object is destroyed. The weak pointer expires together with
  // alive_, so it must be tested before any member is touched; the caller's task is then cancelled
  // instead of left open.
  std::weak_ptr<int> alive = alive_;
  config->fetch(0)->then([this, alive, result](const engine::sdk::Task<>& fetch) {
    if (alive.expired()) {
      result->cancel("remote configuration gone");
      return;
    }
    FetchAnswered = true;
    // FetchComplete runs before the task completes, so whoever waits on the task already finds
    // IsInit and activation_ up to date.
    result->complete(FetchComplete(fetch));
  });
  return result;
}

// Judges a fetch in two stages: first the task's own outcome, then the status the service reports,
// because a completed task can still come with a pending or failed status. Success alone sets
// IsInit; the failing paths leave it untouched, so values from an earlier successful fetch stay
// readable.
bool NubrixRemote::FetchComplete(const engine::sdk::Task<>& fetch) {
  if (fetch.cancelled()) {
    engine::log::error("Nubrix Remote Config fetch was canceled.");
    return false;
  }
  if (fetch.faulted()) {
    engine::log::error("Nubrix Remote Config fetch encountered an error: " + fetch.error());
    return false;
  }
  engine::log::info("Nubrix Remote Config fetch completed successfully.");
  auto* config = service();
  if (!config) return false;
  const auto& info = config->info();
  switch (info.status) {
    case engine::sdk::LastFetchStatus::Pending:
      engine::log::info("Latest fetch call is still pending.");
      return false;
    case engine::sdk::LastFetchStatus::Failure:
      if (info.failureReason == engine::sdk::FetchFailureReason::Throttled) {
        engine::log::error("Fetch throttled until " + utcText(info.throttledEndUnixMillis));
      } else {
        engine::log::error("Fetch failed for an unknown reason.");
      }
      return false;
    case engine::sdk::LastFetchStatus::Success:
      // Not awaited: a read meanwhile answers the previous or default value.
      activation_ = config->activate();
      engine::log::info(
          "Remote data loaded successfully (last fetch time: " + utcText(info.fetchTimeUnixMillis) + ").");
      // Opens the getters although activation may still be running; Settled() also waits for
      // activation_, so use that when the new values matter.
      IsInit = true;
      return true;
  }
  // Reached when the status is none of the three cases above; it counts as a failure.
  return false;
}

const engine::sdk::RemoteConfig* NubrixRemote::readable(const char* getter,
                                                        const std::string& shownDefault) const {
  auto* config = service();
  if (!IsInit || !config) {
    engine::log::warning(std::string("[NubrixRemote] ") + getter +
                         ": Nubrix chưa khởi tạo hoặc bị null. Trả về giá trị mặc định (" + shownDefault +
                         ").");
    return nullptr;
  }
  // A successful fetch is not enough: until the analytics manager exists and is initialised, the
  // getters keep answering the caller's default.
  auto* manager = NubrixAnalyticsManager::instance();
  if (!manager || !manager->IsInit) {
    engine::log::warning(std::string("[NubrixRemote] ") + getter +
                         ": NubrixAnalyticsManager chưa khởi tạo. Trả về giá trị mặc định (" + shownDefault +
                         ").");
    return nullptr;
  }
  return config;
}

std::int64_t NubrixRemote::GetLongValue(const std::string& key, std::int64_t valueDefault) const {
  auto* config = readable("GetLongValue", shown(valueDefault));
  if (!config) return valueDefault;
  // Tests whether a whole number is present, not whether it is nonzero: a remote 0 for
  // "time_show_inter" is returned as 0 and not replaced by 60.
  if (auto v = config->value(key).asLong()) return *v;
  readError(key, "the value is not a whole number");
  return valueDefault;
}

double NubrixRemote::GetDoubleValue(const std::string& key, double valueDefault) const {
  auto* config = readable("GetDoubleValue", shown(valueDefault));
  if (!config) return valueDefault;
  if (auto v = config->value(key).asDouble()) return *v;
  readError(key, "the value is not a number");
  return valueDefault;
}

std::string NubrixRemote::GetStringValue(const std::string& key, const std::string& valueDefault) const {
  auto* config = readable("GetStringValue", valueDefault);
  if (!config) return valueDefault;
  // Text has no failed conversion to catch here, so an empty remote text is returned as it is, not
  // replaced by valueDefault.
  return config->value(key).asString();
}

// 32-bit accessors: the remote value truncated to 32 bits, as the service's integers are 64-bit.
int NubrixRemote::TimeShowInter() const {
  return static_cast<int>(GetLongValue(RemoteKey::TimeShowInter, RemoteValue::TimeShowInter));
}
int NubrixRemote::xCoin_Win() const {
  return static_cast<int>(GetLongValue(RemoteKey::BASE_COINLEVEL_WIN, RemoteValue::BASE_COINLEVEL_WIN));
}
int NubrixRemote::base_CoinWin() const {
  return static_cast<int>(GetLongValue(RemoteKey::BASE_COIN_WIN, RemoteValue::BASE_COIN_WIN));
}
int NubrixRemote::base_CoinMapWin() const {
  return static_cast<int>(GetLongValue(RemoteKey::BASE_COINMAP_WIN, RemoteValue::BASE_COINMAP_WIN));
}
int NubrixRemote::ShowPackInGame() const {
  return static_cast<int>(GetLongValue(RemoteKey::ShowPackInGame, RemoteValue::ShowPackInGame));
}
// Exactly 1 means true; a remote 2 or -1 reads as false. The same test serves the three flags
// below. Without remote values this one and IsShowButtonTry answer false (default 0), while
// SHOW_IS_START_LEVEL and IsSendEvent answer true (default 1).
bool NubrixRemote::isTutorial_SkipAd() const {
  return static_cast<int>(GetLongValue(RemoteKey::Tutorial_SkipAd, RemoteValue::Tutorial_SkipAd)) == 1;
}
bool NubrixRemote::SHOW_IS_START_LEVEL() const {
  return static_cast<int>(GetLongValue(RemoteKey::SHOW_IS_START_LEVEL, RemoteValue::SHOW_IS_START_LEVEL)) ==
         1;
}
bool NubrixRemote::IsSendEvent() const {
  return static_cast<int>(GetLongValue(RemoteKey::SendEvent, RemoteValue::SendEvent)) == 1;
}
bool NubrixRemote::IsShowButtonTry() const {
  return static_cast<int>(GetLongValue(RemoteKey::ShowButtonTry, RemoteValue::ShowButtonTry)) == 1;
}
std::string NubrixRemote::app_id_ios() const {
  // The fallback is a changeable static read at each call, so a value assigned to it at run time
  // shows here whenever the default applies.
  return GetStringValue(RemoteKey::APPID_IOS, RemoteValue::APPID_IOS);
}
std::string NubrixRemote::app_id_android() const {
  return GetStringValue(RemoteKey::APPID_ANDROID, RemoteValue::APPID_ANDROID);
}

}  // namespace services
