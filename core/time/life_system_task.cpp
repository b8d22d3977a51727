/*
 * Refills lives through a call that keeps rescheduling itself. OnStart picks the first run, then
 * LivesRoutine books each next one: at the next life, at the end of the unlimited window, or after
 * a delay of 1.0 when neither is pending. The count is a preference while the due times are
 * members saved through the owner, so a change often has to touch both.
 */
#include "core/time/life_system_task.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

namespace {
constexpr const char* kTime = "time";
constexpr const char* kUnlimited = "unlimited";
constexpr const char* kNotification = "UpdateNotification";

// An unset time writes no attribute, which readTicks turns back into an unset time.
void writeTicks(pugi::xml_node element, const char* name, const std::optional<DateTime>& t) {
  if (t) element.append_attribute(name).set_value(t->toString().c_str());
}

// False just when the attribute exists but does not parse; a missing one is a valid unset time.
bool readTicks(const pugi::xml_node& element, const char* name, std::optional<DateTime>& out) {
  const pugi::xml_attribute a = element.attribute(name);
  if (!a) {
    out.reset();
    return true;
  }
  out = DateTime::parse(a.value());
  return out.has_value();
}

// Clears first, so a map without a usable number leaves the time unset instead of keeping the old
// one.
void readMapTicks(const engine::Json& map, const char* name, std::optional<DateTime>& out) {
  out.reset();
  double ticks = 0;
  if (engine::readField(map, name, ticks)) out = DateTime::fromTicks(static_cast<std::int64_t>(ticks));
}
}  // namespace

LifeSystemTask::LifeSystemTask(ScheduleOwner* owner) : user(owner) {
  uniqueID = "Life";
}

int LifeSystemTask::LifeCurrent() {
  auto* e = engine::Engine::current();
  return e ? e->prefs().getInt(kLifeKey, MaxLife) : MaxLife;
}

void LifeSystemTask::SetLifeCurrent(int value) {
  if (auto* e = engine::Engine::current()) e->prefs().setInt(kLifeKey, value);
}

// Nobody listening is fine.
void LifeSystemTask::RaiseChanged() {
  OnLifeChanged.raise();
}

void LifeSystemTask::SaveUser() {
  if (user) user->Save();
}

std::optional<ScheduledTask::NextCall> LifeSystemTask::OnStart(DateTime t) {
  cooldownTime = TimeSpan::fromMinutes(TimeLife);
  auto routine = [this] { LivesRoutine(); };
  if (LifeCurrent() >= MaxLife) return NextCall(routine, 1.0f);
  if (unlimitedLivesEnd) return NextCall(routine, *unlimitedLivesEnd);
  // A stored due time is kept even if it has passed, because LivesRoutine counts the missed lives
  // from it.
  if (!nextLifeTime) {
    nextLifeTime = t + cooldownTime;
    SaveUser();
  }
  engine::log::info(kNotification);
  return NextCall(routine, *nextLifeTime);
}

void LifeSystemTask::LivesRoutine() {
  // The life preference is shared by all profiles, so the timer of a replaced profile must stop
  // before it changes the count.
  if (!user || !user->IsCurrent()) {
    TrueTime::Unschedule(*this);
    return;
  }
  auto routine = [this] { LivesRoutine(); };
  // Checked before the count: no lives are granted during the window, and refilling resumes on the
  // run after it ends.
  if (unlimitedLivesEnd) {
    if (*unlimitedLivesEnd <= TrueTime::Now()) {
      unlimitedLivesEnd.reset();
      SetNextCall(routine, 1.0f);
    } else {
      SetNextCall(routine, *unlimitedLivesEnd);
      engine::log::info(kNotification);
    }
    SaveUser();
    return;
  }
  if (LifeCurrent() >= MaxLife) {
    // With no due time kept, a life spent later waits a full cooldown from the run that notices
    // it.
    nextLifeTime.reset();
    SetNextCall(routine, 1.0f);
    return;
  }
  if (nextLifeTime) {
    // Keeps the phase: after an absence the next life is a whole number of steps after the
    // last stored due time, not 3 minutes after the return.
    const DateTime now = TrueTime::Now();
    const int current = LifeCurrent();
    int count = 0;
    // With 95 lives, a due time of 10:00 and now 10:07, the due time steps to 10:03, 10:06 and
    // 10:09, giving 98 lives. The cap also ends the loop early after a long absence.
    while (*nextLifeTime < now && current + count < MaxLife) {
      *nextLifeTime = *nextLifeTime + cooldownTime;
      ++count;
    }
    // Stored before RaiseChanged, so listeners that read the count see the new value.
    SetLifeCurrent(current + count);
    if (LifeCurrent() >= MaxLife) nextLifeTime.reset();
    engine::log::info(kNotification);
    RaiseChanged();
  } else {
    nextLifeTime = TrueTime::Now() + cooldownTime;
    engine::log::info(kNotification);
  }
  if (nextLifeTime) {
    SetNextCall(routine, *nextLifeTime);
    SaveUser();
  } else {
    SetNextCall(routine, 1.0f);
  }
}

// Spending from a full count sets no due time here; the next LivesRoutine run does that.
void LifeSystemTask::AddLife(int life) {
  if (TrueTime::IsKnown() && unlimitedLivesEnd) return;
  const int current = LifeCurrent();
  if (current >= 0) SetLifeCurrent(current + life);
  SaveUser();
  RaiseChanged();
  engine::log::info(kNotification);
}

bool LifeSystemTask::IsFull() const {
  return !nextLifeTime || LifeCurrent() >= MaxLife;
}

// Can be negative between the end of the window and the run that clears it, so callers test for
// more than 0.
double LifeSystemTask::GetUnlimitedHours() const {
  if (!TrueTime::IsKnown() || !unlimitedLivesEnd) return 0;
  return (*unlimitedLivesEnd - TrueTime::Now()).totalHours();
}

std::string LifeSystemTask::GetTimer() const {
  TimeSpan span = cooldownTime;
  if (GetUnlimitedHours() > 0) {
    span = *unlimitedLivesEnd - TrueTime::Now();
  } else {
    if (!TrueTime::IsKnown() || !nextLifeTime) return "...";
    if (LifeCurrent() < MaxLife && *nextLifeTime > TrueTime::Now()) span = *nextLifeTime - TrueTime::Now();
  }
  // Whole hours do not wrap at 24, so a 30-hour window reads "30:00:00".
  return pad2(span.wholeHours()) + ":" + pad2(span.minutes()) + ":" + pad2(span.seconds());
}

void LifeSystemTask::SetUnlimitedLives(int hours, int minutes) {
  // A running window is extended from its end: 2 hours left plus 1 bought gives 3.
  const DateTime from = GetUnlimitedHours() > 0 ? *unlimitedLivesEnd : TrueTime::Now();
  unlimitedLivesEnd = from + TimeSpan::fromHours(hours) + TimeSpan::fromMinutes(minutes);
  Refuel();
}

void LifeSystemTask::Refuel() {
  if (LifeCurrent() < MaxLife) SetLifeCurrent(MaxLife);
  nextLifeTime.reset();
  // Run at once so the pending call moves to the window's end. The count and due time are set
  // first, so this run grants no lives.
  LivesRoutine();
  SaveUser();
  engine::log::info(kNotification);
}

void LifeSystemTask::Serialize(pugi::xml_node element) const {
  writeTicks(element, kTime, nextLifeTime);
  writeTicks(element, kUnlimited, unlimitedLivesEnd);
}

bool LifeSystemTask::Deserialize(const pugi::xml_node& element) {
  return readTicks(element, kTime, nextLifeTime) && readTicks(element, kUnlimited, unlimitedLivesEnd);
}

engine::Json LifeSystemTask::Serialize() const {
  engine::Json map = ScheduledTask::Serialize();
  map[kTime] = nextLifeTime ? engine::Json(nextLifeTime->ticks) : engine::Json(nullptr);
  map[kUnlimited] = unlimitedLivesEnd ? engine::Json(unlimitedLivesEnd->ticks) : engine::Json(nullptr);
  return map;
}

void LifeSystemTask::Deserialize(const engine::Json& map) {
  readMapTicks(map, kTime, nextLifeTime);
  readMapTicks(map, kUnlimited, unlimitedLivesEnd);
}

}  // namespace core
