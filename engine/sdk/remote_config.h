#pragma once
// Remote-configuration stand-in: defaults, fetch, activate and typed values. Fetched values
// come from an optional JSON file (one object of key → scalar); tests script each fetch.
// Values are kept as text, as a real service sends them, and converted when read.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/main_thread.h"
#include "engine/sdk/task.h"

namespace engine {
class Engine;
}

namespace engine::sdk {

/// Where a value comes from: the fetched and activated values, the defaults, or neither.
enum class ValueSource { Static, Default, Remote };

class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
  ValueSource source() const { return source_; }
  /// The text itself; "" for a static value.
  const std::string& asString() const { return text_; }
  /// Nullopt when the text is not a whole decimal number; 0 for a static value.
  std::optional<std::int64_t> asLong() const;
  std::optional<double> asDouble() const;
  /// "1", "true", "yes", "on" and "0", "false", "no", "off", "" (any case); nullopt otherwise.
  std::optional<bool> asBool() const;

 private:
  std::string text_;
  ValueSource source_ = ValueSource::Static;
};

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Unknown = 0, Throttled = 1, Error = 2 };
const char* lastFetchStatusName(LastFetchStatus status);

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::Pending;
  FetchFailureReason failureReason = FetchFailureReason::Unknown;
  std::int64_t fetchTimeUnixMillis = 0;     ///< of the last successful fetch
  std::int64_t throttledEndUnixMillis = 0;  ///< when throttled: the earliest next fetch
};

/// A scripted fetch. A completed task carries the status; a faulted or cancelled one does not
/// change the values.
struct FetchOutcome {
  TaskState task = TaskState::Completed;
  LastFetchStatus status = LastFetchStatus::Success;
  FetchFailureReason failureReason = FetchFailureReason::Unknown;
  std::map<std::string, std::string> values;  ///< the fetched values on success
  double throttleSeconds = 0;
  double delaySeconds = 0.1;
  std::string error = "network error";  ///< the fault's text
};

struct RemoteConfigSettings {
  std::string valuesFile;  ///< JSON object read at each real fetch; a missing file fetches nothing
  double fetchSeconds = 0.2;
};

class RemoteConfig {
 public:
  using DefaultValue = std::variant<std::int64_t, double, bool, std::string>;

  RemoteConfig(Engine& engine, RemoteConfigSettings settings = {});

  /// Takes effect when the task completes.
  TaskPtr<> setDefaults(std::vector<std::pair<std::string, DefaultValue>> defaults);
  /// Skips the source when the last successful fetch is younger than cacheExpirationSeconds.
  TaskPtr<> fetch(double cacheExpirationSeconds = 43200);
  /// Makes the last fetched values the active ones; answers whether anything was waiting.
  TaskPtr<bool> activate();

  const FetchInfo& info() const { return info_; }
  ConfigValue value(const std::string& key) const;
  /// Every key with a default or an active value, sorted.
  std::vector<std::string> keys() const;

  // --- scripting ---------------------------------------------------------------------------
  void queueFetch(FetchOutcome outcome) { fetches_.push_back(std::move(outcome)); }
  void queueSetDefaults(TaskState outcome) { defaultsOutcomes_.push_back(outcome); }

 private:
  FetchOutcome readValuesFile() const;
  Engine& engine_;
  RemoteConfigSettings settings_;
  PostScope post_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;  // fetched, not yet activated
  FetchInfo info_;
  bool everFetched_ = false;
  std::deque<FetchOutcome> fetches_;
  std::deque<TaskState> defaultsOutcomes_;
};

}  // namespace engine::sdk
