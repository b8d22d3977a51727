/*
 * Runs countdowns that end at a stored expiry time and formats what is left of them. OnStart picks
 * up a saved expiry or applies the first-start choice, OnDue clears an expiry that has passed, and
 * OnResetTimer begins the next countdown. ExpiredTime is the state they share: unset means idle,
 * and the texts and counting() compare it with TrueTime. The concrete schedules at the end mostly
 * supply an id, a length and a first-start choice.
 */
#include "core/time/schedules.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

namespace {
constexpr const char* kTimeAttribute = "time";
}

CountdownSchedule::CountdownSchedule(ScheduleOwner* owner, std::string id, TimeSpan delayLength,
                                     FirstStart firstStart)
    : user(owner), delay(delayLength), firstStart_(firstStart) {
  uniqueID = std::move(id);
}

std::optional<ScheduledTask::NextCall> CountdownSchedule::OnStart(DateTime now) {
  // A saved expiry wins over the first-start choice, so loading a profile never restarts a
  // countdown.
  if (ExpiredTime) return NextCall([this] { OnDue(); }, *ExpiredTime);
  switch (firstStart_) {
    case FirstStart::IdleSaved:
      if (user) user->Save();
      break;
    case FirstStart::StartsCounting:
      // No next call is returned for this new expiry. The end still shows, because counting()
      // compares with the clock and needs no OnDue.
      ExpiredTime = now + delay;
      if (user) user->Save();
      break;
    case FirstStart::IdleNotSaved:
      break;
  }
  return std::nullopt;
}

void CountdownSchedule::OnDue() {
  // A restart since registration has moved the expiry into the future: leave it.
  if (ExpiredTime && *ExpiredTime <= TrueTime::Now()) ExpiredTime.reset();
  TrueTime::Unschedule(*this);
}

// False also while the true time is unknown, even if an expiry is set. The exact moment of expiry
// still counts as running.
bool CountdownSchedule::counting() const {
  return TrueTime::IsKnown() && ExpiredTime && *ExpiredTime >= TrueTime::Now();
}

void CountdownSchedule::OnResetTimer() {
  // A running countdown is left alone, so repeated calls cannot push its end back.
  if (counting()) return;
  // The hook runs before the new expiry is set and saved, and just when a restart really happens.
  beforeRestart();
  ExpiredTime = TrueTime::Now() + delay;
  if (user) user->Save();
}

void CountdownSchedule::Serialize(pugi::xml_node element) const {
  if (ExpiredTime) element.append_attribute(kTimeAttribute).set_value(ExpiredTime->toString().c_str());
}

bool CountdownSchedule::Deserialize(const pugi::xml_node& element) {
  const pugi::xml_attribute a = element.attribute(kTimeAttribute);
  // No attribute means idle and is valid; just an unreadable value makes the load fail.
  if (!a) {
    ExpiredTime.reset();
    return true;
  }
  ExpiredTime = DateTime::parse(a.value());
  return ExpiredTime.has_value();
}

engine::Json CountdownSchedule::Serialize() const {
  engine::Json map = ScheduledTask::Serialize();
  map[kTimeAttribute] = ExpiredTime ? engine::Json(ExpiredTime->ticks) : engine::Json(nullptr);
  return map;
}

// Cleared first, so a missing or out-of-range count leaves the schedule idle.
void CountdownSchedule::Deserialize(const engine::Json& map) {
  ExpiredTime.reset();
  double ticks = 0;
  if (engine::readField(map, kTimeAttribute, ticks))
    ExpiredTime = DateTime::fromTicks(static_cast<std::int64_t>(ticks));
}

// Negative once the expiry has passed but has not been cleared; no value means unset or the time
// is unknown.
std::optional<TimeSpan> CountdownSchedule::left() const {
  if (!TrueTime::IsKnown() || !ExpiredTime) return std::nullopt;
  return *ExpiredTime - TrueTime::Now();
}

// Hours are the part below 24, so 26 hours left reads "02:00:00" here and "26:00:00" in
// wholeHoursText.
std::string CountdownSchedule::hoursMinutesSecondsText() const {
  const auto span = left();
  if (!span) return "...";
  return pad2(span->hours()) + ":" + pad2(span->minutes()) + ":" + pad2(span->seconds());
}

std::string CountdownSchedule::hmsLettersText() const {
  const auto span = left();
  if (!span) return "...";
  return pad2(span->hours()) + "H " + pad2(span->minutes()) + "M " + pad2(span->seconds()) + "S";
}

std::string CountdownSchedule::hoursMinutesText() const {
  const auto span = left();
  if (!span) return "...";
  return pad2(span->hours()) + ":" + pad2(span->minutes());
}

std::string CountdownSchedule::daysText() const {
  const auto span = left();
  if (!span) return "...";
  // Tested after left(), because counting() is also false for an idle schedule, which has to read
  // "..." and not "Timeup". With 2 days, 3 hours and 4 minutes left the text is "2D 03H 04M".
  if (!counting()) return "Timeup";
  return std::to_string(span->days()) + "D " + pad2(span->hours()) + "H " + pad2(span->minutes()) + "M";
}

std::string CountdownSchedule::wholeHoursText() const {
  const auto span = left();
  if (!span) return "...";
  if (!counting()) return "Timeup";
  return pad2(span->wholeHours()) + ":" + pad2(span->minutes()) + ":" + pad2(span->seconds());
}

// Idle at first, so the one-day wait begins with the first OnResetTimer.
CommonChestSchedule::CommonChestSchedule(ScheduleOwner* owner)
    : CountdownSchedule(owner, "CommonChestSchedule", TimeSpan::fromDays(1), FirstStart::IdleSaved) {}
// Counts from its first start, so a new profile waits three days before this one runs out.
EpicChestSchedule::EpicChestSchedule(ScheduleOwner* owner)
    : CountdownSchedule(owner, "EpicChestSchedule", TimeSpan::fromDays(3), FirstStart::StartsCounting) {}
FreeCoinSchedule::FreeCoinSchedule(ScheduleOwner* owner)
    : WholeHoursSchedule(owner, "FreeCoinSchedule", TimeSpan::fromHours(6), FirstStart::StartsCounting) {}
FreeCoinVideoSchedule::FreeCoinVideoSchedule(ScheduleOwner* owner)
    : WholeHoursSchedule(owner, "FreeCoinVideoSchedule", TimeSpan::fromMinutes(2), FirstStart::IdleSaved) {}
FreeGemSchedule::FreeGemSchedule(ScheduleOwner* owner)
    : WholeHoursSchedule(owner, "FreeGemSchedule", TimeSpan::fromHours(6), FirstStart::StartsCounting) {}
FreeGemVideoSchedule::FreeGemVideoSchedule(ScheduleOwner* owner)
    : WholeHoursSchedule(owner, "FreeGemVideoSchedule", TimeSpan::fromMinutes(2), FirstStart::IdleSaved) {}
FreeSpinVideoSchedule::FreeSpinVideoSchedule(ScheduleOwner* owner)
    : WholeHoursSchedule(owner, "FreeSpinVideoSchedule", TimeSpan::fromMinutes(1), FirstStart::IdleSaved) {}
OnlineRewardSchedule::OnlineRewardSchedule(ScheduleOwner* owner)
    : WholeHoursSchedule(owner, "OnlineRewardSchedule", TimeSpan::fromSeconds(30),
                         FirstStart::StartsCounting) {}
X2SuperSaleSchedule::X2SuperSaleSchedule(ScheduleOwner* owner)
    : WholeHoursSchedule(owner, "X2SuperSaleSchedule", TimeSpan::fromDays(1), FirstStart::IdleSaved) {}
// Idle like IdleSaved, but the first start does not ask the owner to save.
SaleHeroSchedule::SaleHeroSchedule(ScheduleOwner* owner)
    : PlainTextSchedule(owner, "SaleHeroSchedule", TimeSpan::fromDays(1), FirstStart::IdleNotSaved) {}
OnedaySchedule::OnedaySchedule(ScheduleOwner* owner)
    : PlainTextSchedule(owner, "OnedaySchedule", TimeSpan::fromDays(1), FirstStart::StartsCounting) {}

// Each new sale period sets the counter back to 50. A call during a running sale returns before
// this hook and leaves the counter as it is.
void X2SuperSaleSchedule::beforeRestart() {
  if (auto* e = engine::Engine::current()) e->prefs().setInt(kCounterKey, 50);
}

}  // namespace core
