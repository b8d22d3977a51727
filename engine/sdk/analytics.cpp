/*
 * Turns each event, user property and setting into an AnalyticsRecord and passes it to record(),
 * the one place that applies the collection switch, stamps the time, appends the JSON line and
 * trims the memory list. The dependency check stands apart: it hands back a task at once and
 * settles it from a posted callback, using a queued outcome when there is one. A failed write does
 * not stop the in-memory list, but the file is left alone from then on.
 */
#include "engine/sdk/analytics.h"

#include <filesystem>
#include <utility>

#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"

namespace engine::sdk {

const char* taskStateName(TaskState state) {
  switch (state) {
    case TaskState::Running:
      return "Running";
    case TaskState::Completed:
      return "Completed";
    case TaskState::Faulted:
      return "Faulted";
    case TaskState::Cancelled:
      return "Cancelled";
  }
  return "Unknown";
}

const char* dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::Invalid:
      return "Invalid";
    case DependencyStatus::Missing:
      return "Missing";
    case DependencyStatus::NoPermission:
      return "NoPermission";
    case DependencyStatus::Updating:
      return "Updating";
    case DependencyStatus::UpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::Other:
      return "Other";
  }
  return "Other";
}

Analytics::Analytics(Engine& engine, AnalyticsSettings settings)
    : engine_(engine), settings_(std::move(settings)), post_(MainThreadQueue::of(engine)) {}

TaskPtr<DependencyStatus> Analytics::checkAndFixDependencies() {
  auto task = Task<DependencyStatus>::create(post_.queue());
  DependencyCheckOutcome outcome;
  outcome.delaySeconds = settings_.dependencyCheckSeconds;
  if (!checks_.empty()) {
    // A queued outcome replaces the default whole, delay included, so
    // settings_.dependencyCheckSeconds does not count for that check.
    outcome = checks_.front();
    checks_.pop_front();
  }
  if (outcome.neverEnds) return task;
  post_.postAfter(outcome.delaySeconds, [task, outcome] {
    // Running is no ending, so an outcome with that state ends as a fault, just like Faulted.
    if (outcome.state == TaskState::Completed)
      task->complete(outcome.status);
    else if (outcome.state == TaskState::Cancelled)
      task->cancel();
    else
      task->fault("dependency check failed");
  });
  return task;
}

void Analytics::setCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
  AnalyticsRecord r;
  r.kind = AnalyticsRecord::Kind::Setting;
  r.name = "collection_enabled";
  r.value = enabled ? "true" : "false";
  record(std::move(r));
}

void Analytics::setSessionTimeout(double seconds) {
  sessionTimeoutSeconds_ = seconds;
  AnalyticsRecord r;
  r.kind = AnalyticsRecord::Kind::Setting;
  r.name = "session_timeout_seconds";
  // The cast drops the fraction: 90.7 is logged as "90", while sessionTimeoutSeconds() still
  // returns 90.7.
  r.value = std::to_string(static_cast<long long>(seconds));
  record(std::move(r));
}

void Analytics::logEvent(const std::string& name, std::vector<Parameter> parameters) {
  AnalyticsRecord r;
  r.kind = AnalyticsRecord::Kind::Event;
  r.name = name;
  r.parameters = std::move(parameters);
  record(std::move(r));
}

void Analytics::setUserProperty(const std::string& name, const std::string& value) {
  AnalyticsRecord r;
  r.kind = AnalyticsRecord::Kind::UserProperty;
  r.name = name;
  r.value = value;
  record(std::move(r));
}

// The pointers lead into records_, so use them before the next record or clearRecords(), either of
// which can move or destroy the entries.
std::vector<const AnalyticsRecord*> Analytics::events(const std::string& name) const {
  std::vector<const AnalyticsRecord*> out;
  for (const auto& r : records_)
    if (r.kind == AnalyticsRecord::Kind::Event && r.name == name) out.push_back(&r);
  return out;
}

void Analytics::record(AnalyticsRecord r) {
  // Settings are kept even while collection is off, so a log shows why events stop.
  if (!collectionEnabled_ && r.kind != AnalyticsRecord::Kind::Setting) return;
  r.atUnixMillis = engine_.clock().nowUnixMillis();
  if (!settings_.logFile.empty() && !fileFailed_) {
    if (!file_.is_open()) {
      // The error in ec is not looked at: if the folder is missing, open() fails and the check
      // after the flush catches it.
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(settings_.logFile).parent_path(), ec);
      file_.open(settings_.logFile, std::ios::app);
    }
    OrderedJson line;
    line["at"] = r.atUnixMillis;
    // Indexed by the value of Kind, so the order must follow that enum.
    static const char* kinds[] = {"event", "user_property", "setting"};
    line["kind"] = kinds[static_cast<int>(r.kind)];
    line["name"] = r.name;
    if (r.kind == AnalyticsRecord::Kind::Event) {
      OrderedJson params = OrderedJson::array();
      for (const auto& p : r.parameters) {
        OrderedJson entry;
        entry["name"] = p.name;
        std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
        // The numbers are the positions of the alternatives in ParameterValue; reordering that
        // variant would mislabel the types.
        entry["type"] = p.value.index() == 0 ? "text" : p.value.index() == 1 ? "integer" : "double";
        params.push_back(std::move(entry));
      }
      line["parameters"] = std::move(params);
    } else {
      line["value"] = r.value;
    }
    // Replace: a parameter text from the game must never make the line unreadable.
    file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing here makes a write error show in the stream state now, while this record is being
    // handled.
    file_.flush();
    if (!file_) {
      fileFailed_ = true;
      log::warning("analytics: cannot append to " + settings_.logFile + "; keeping events in memory only");
    }
  }
  // With the limit at 10000, the 10001st record first drops the oldest 5000 and leaves 5001.
  // Dropping half at a time makes the cost of shifting the vector rare.
  if (records_.size() >= settings_.maxRecordsInMemory && !records_.empty())
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(records_.size() / 2));
  records_.push_back(std::move(r));
}

}  // namespace engine::sdk
