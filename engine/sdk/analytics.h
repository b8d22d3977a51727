#pragma once
// Cloud-analytics stand-in: a dependency check, events with ordered typed parameters, user
// properties and session settings. With a log file every record is appended to it as one JSON
// line; every record is also kept in memory for tests.
#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/main_thread.h"
#include "engine/sdk/task.h"

namespace engine {
class Engine;
}

namespace engine::sdk {

/// What the dependency check found. Only Available lets analytics start.
enum class DependencyStatus {
  Available = 0,
  Disabled,
  Invalid,
  Missing,
  NoPermission,
  Updating,
  UpdateRequired,
  Other
};
const char* dependencyStatusName(DependencyStatus status);

using ParameterValue = std::variant<std::string, std::int64_t, double>;
struct Parameter {
  std::string name;
  ParameterValue value;
};

struct AnalyticsRecord {
  enum class Kind { Event, UserProperty, Setting };
  Kind kind = Kind::Event;
  std::string name;
  std::vector<Parameter> parameters;  ///< events: in the order given
  std::string value;                  ///< user properties and settings
  std::int64_t atUnixMillis = 0;
};

/// A scripted dependency check: how it ends and after how many real seconds.
struct DependencyCheckOutcome {
  TaskState state = TaskState::Completed;
  DependencyStatus status = DependencyStatus::Available;
  double delaySeconds = 0.1;
  bool neverEnds = false;  ///< the check hangs (the caller's time-out is what ends it)
};

struct AnalyticsSettings {
  std::string logFile;  ///< JSON lines appended here; empty: memory only
  double dependencyCheckSeconds = 0.1;
  size_t maxRecordsInMemory = 10000;  ///< a long run drops the oldest half past this
};

class Analytics {
 public:
  /// Names the service itself defines.
  static constexpr const char* kLoginEvent = "login";
  static constexpr const char* kSignUpMethodProperty = "sign_up_method";

  Analytics(Engine& engine, AnalyticsSettings settings = {});

  /// Checks (and where it can, repairs) what the service needs; answers on a later frame.
  TaskPtr<DependencyStatus> checkAndFixDependencies();

  /// Off: events and properties are dropped. On by default.
  void setCollectionEnabled(bool enabled);
  void setSessionTimeout(double seconds);
  double sessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }

  void logEvent(const std::string& name, std::vector<Parameter> parameters = {});
  void setUserProperty(const std::string& name, const std::string& value);

  const std::vector<AnalyticsRecord>& records() const { return records_; }
  /// The events logged so far with this name, in order.
  std::vector<const AnalyticsRecord*> events(const std::string& name) const;
  void clearRecords() { records_.clear(); }

  // --- scripting ---------------------------------------------------------------------------
  void queueDependencyCheck(DependencyCheckOutcome outcome) { checks_.push_back(outcome); }

 private:
  void record(AnalyticsRecord r);
  Engine& engine_;
  AnalyticsSettings settings_;
  PostScope post_;
  bool collectionEnabled_ = true;
  double sessionTimeoutSeconds_ = 1800;
  std::vector<AnalyticsRecord> records_;
  std::deque<DependencyCheckOutcome> checks_;
  std::ofstream file_;
  bool fileFailed_ = false;
};

}  // namespace engine::sdk
