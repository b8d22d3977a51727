/*
 * Keeps configuration values in three stages: defaults, fetched values still waiting, and active
 * values that reads consult first. A fetch picks its answer when called, from a scripted outcome,
 * the cache, a running throttle or the values file, and applies it to the shared state later
 * through the main-thread queue. Fetched values reach the active map through activate alone, so a
 * completed fetch changes no read by itself. Reads hand back text with its source, and the typed
 * getters convert it on demand.
 */
#include "engine/sdk/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"

namespace engine::sdk {

namespace {
std::string lowered(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
// The result points into the caller's characters, so those must outlive it. The casts to unsigned
// char matter because isspace is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
std::string textOf(const RemoteConfig::DefaultValue& v) {
  struct {
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      std::ostringstream os;
      // 17 significant digits bring a finite double back unchanged: 0.1 becomes
      // 0.10000000000000001 and reads as the same number, while 2.0 becomes 2, which asLong
      // accepts too.
      os.precision(17);
      os << d;
      return os.str();
    }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
  } visitor;
  return std::visit(visitor, v);
}
}  // namespace

std::optional<std::int64_t> ConfigValue::asLong() const {
  if (source_ == ValueSource::Static) return 0;
  auto t = trimmed(text_);
  // from_chars takes neither spaces nor a leading plus, so both are stripped first and " +42 "
  // reads as 42.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // p must reach the end, so 12abc and 3.0 are refused rather than cut to 12 and 3. A number too
  // large for 64 bits sets ec and is refused as well.
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

// Parses as asLong does, but takes fractions and exponents too: 1e3 reads as 1000.
std::optional<double> ConfigValue::asDouble() const {
  if (source_ == ValueSource::Static) return 0.0;
  auto t = trimmed(text_);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<bool> ConfigValue::asBool() const {
  if (source_ == ValueSource::Static) return false;
  std::string t = lowered(std::string(trimmed(text_)));
  if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
  // Blank text is false here, whereas asLong and asDouble give nullopt for it when the value is
  // not static.
  if (t.empty() || t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off") return false;
  return std::nullopt;
}

const char* lastFetchStatusName(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success:
      return "Success";
    case LastFetchStatus::Failure:
      return "Failure";
    case LastFetchStatus::Pending:
      return "Pending";
  }
  return "Unknown";
}

RemoteConfig::RemoteConfig(Engine& engine, RemoteConfigSettings settings)
    : engine_(engine), settings_(std::move(settings)), post_(MainThreadQueue::of(engine)) {}

// Values turn into text at once, but the posted step swaps the whole map: a key missing from the
// new list loses its old default. Of two equal keys the later wins. A scripted failure leaves the
// defaults as they were.
TaskPtr<> RemoteConfig::setDefaults(std::vector<std::pair<std::string, DefaultValue>> defaults) {
  auto task = Task<>::create(post_.queue());
  TaskState outcome = TaskState::Completed;
  if (!defaultsOutcomes_.empty()) {
    outcome = defaultsOutcomes_.front();
    defaultsOutcomes_.pop_front();
  }
  std::map<std::string, std::string> texts;
  for (auto& [k, v] : defaults) texts[k] = textOf(v);
  post_.post([this, task, outcome, texts = std::move(texts)]() mutable {
    if (outcome == TaskState::Completed) {
      defaults_ = std::move(texts);
      task->complete({});
    } else if (outcome == TaskState::Cancelled) {
      task->cancel();
    } else {
      task->fault("defaults could not be stored");
    }
  });
  return task;
}

// An unset path or missing file counts as a successful fetch of nothing; activating that empties
// the active map and lets the defaults show through.
FetchOutcome RemoteConfig::readValuesFile() const {
  FetchOutcome out;
  out.delaySeconds = settings_.fetchSeconds;
  if (settings_.valuesFile.empty() || !std::filesystem::exists(settings_.valuesFile)) return out;
  std::ifstream in(settings_.valuesFile);
  std::stringstream ss;
  ss << in.rdbuf();
  Json j = parseJson(ss.str());
  if (!in || !j.is_object()) {
    // The "server" sent garbage: a failed fetch, and the file is left as it is.
    log::warning("remote config: " + settings_.valuesFile + " is not a JSON object; fetch failed");
    out.status = LastFetchStatus::Failure;
    out.failureReason = FetchFailureReason::Error;
    return out;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Strings are stored without their JSON quotes, while numbers and nested values keep their
    // JSON spelling. A null is left out, so its key falls back to the default.
    if (it->is_string())
      out.values[it.key()] = it->get<std::string>();
    else if (it->is_boolean())
      out.values[it.key()] = it->get<bool>() ? "true" : "false";
    else if (!it->is_null())
      out.values[it.key()] = it->dump();
  }
  return out;
}

// A scripted outcome goes ahead of the cache and throttle checks. A throttled or failed status
// still completes the task, so callers must read info() afterwards; a fault comes only from an
// outcome scripted as faulted.
TaskPtr<> RemoteConfig::fetch(double cacheExpirationSeconds) {
  auto task = Task<>::create(post_.queue());
  std::int64_t now = engine_.clock().nowUnixMillis();
  FetchOutcome outcome;
  if (!fetches_.empty()) {
    outcome = std::move(fetches_.front());
    fetches_.pop_front();
  } else if (everFetched_ && info_.status == LastFetchStatus::Success &&
             now - info_.fetchTimeUnixMillis < static_cast<std::int64_t>(cacheExpirationSeconds * 1000)) {
    // Still fresh: answer from the cache without asking the source.
    post_.post([task] { task->complete({}); });
    return task;
  } else if (now < info_.throttledEndUnixMillis) {
    outcome.status = LastFetchStatus::Failure;
    outcome.failureReason = FetchFailureReason::Throttled;
    // The wait left is carried in seconds: an end at 10000 ms seen at 7000 ms gives 3.0.
    outcome.throttleSeconds = static_cast<double>(info_.throttledEndUnixMillis - now) / 1000.0;
    outcome.delaySeconds = settings_.fetchSeconds;
  } else {
    outcome = readValuesFile();
  }
  // While this stands, the freshness test above cannot match, so a second fetch started meanwhile
  // is not answered from the cache.
  info_.status = LastFetchStatus::Pending;
  post_.postAfter(outcome.delaySeconds, [this, task, outcome = std::move(outcome)]() mutable {
    if (outcome.task == TaskState::Cancelled) {
      task->cancel();
      return;
    }
    if (outcome.task == TaskState::Faulted) {
      info_.status = LastFetchStatus::Failure;
      info_.failureReason = FetchFailureReason::Error;
      task->fault(outcome.error);
      return;
    }
    std::int64_t at = engine_.clock().nowUnixMillis();
    info_.status = outcome.status;
    info_.failureReason = outcome.failureReason;
    if (outcome.status == LastFetchStatus::Success) {
      everFetched_ = true;
      info_.fetchTimeUnixMillis = at;
      // Overwrites an earlier fetch that was not activated yet.
      fetched_ = std::move(outcome.values);
    } else if (outcome.status == LastFetchStatus::Failure &&
               outcome.failureReason == FetchFailureReason::Throttled) {
      info_.throttledEndUnixMillis = at + static_cast<std::int64_t>(outcome.throttleSeconds * 1000);
    }
    task->complete({});
  });
  return task;
}

TaskPtr<bool> RemoteConfig::activate() {
  auto task = Task<bool>::create(post_.queue());
  post_.post([this, task] {
    // Compared when the posted step runs, so a fetch that finished since the call counts. Waiting
    // values equal to the active ones answer false.
    bool changed = fetched_.has_value() && *fetched_ != active_;
    if (fetched_) active_ = std::move(*fetched_);
    // Moving the map out leaves the optional engaged; without the reset, a second activate would
    // put the leftover map over the active values.
    fetched_.reset();
    task->complete(changed);
  });
  return task;
}

ConfigValue RemoteConfig::value(const std::string& key) const {
  // An active key wins even when its text is empty.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {};
}

std::vector<std::string> RemoteConfig::keys() const {
  std::set<std::string> all;
  for (const auto& [k, v] : defaults_) all.insert(k);
  for (const auto& [k, v] : active_) all.insert(k);
  return {all.begin(), all.end()};
}

}  // namespace engine::sdk
