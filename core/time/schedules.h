#pragma once
// The eleven countdown timers of the player profile. Each counts down while its expiry is set
// and not yet passed; features ask whether it counts, show the time left and restart it.
#include <optional>
#include <string>

#include "core/time/schedule_owner.h"
#include "core/time/true_time.h"

namespace core {

/// What a timer does when it is registered without an expiry.
enum class FirstStart {
  IdleSaved,       ///< stays idle (the offer is free now); the profile is saved
  StartsCounting,  ///< the countdown starts; the profile is saved
  IdleNotSaved,    ///< stays idle; nothing is saved
};

/// The shared design of the eleven timers; each subclass fixes its id, delay and texts.
class CountdownSchedule : public ScheduledTask {
 public:
  std::optional<DateTime> ExpiredTime;
  /// The owning profile, cleared when the profile goes away; saved after a restart.
  ScheduleOwner* user = nullptr;
  TimeSpan delay;

  std::optional<NextCall> OnStart(DateTime now) override;
  void Serialize(pugi::xml_node element) const override;
  bool Deserialize(const pugi::xml_node& element) override;
  engine::Json Serialize() const override;
  void Deserialize(const engine::Json& map) override;

  /// Restarts the countdown unless it is running; saves the profile.
  void OnResetTimer();

 protected:
  CountdownSchedule(ScheduleOwner* owner, std::string id, TimeSpan delayLength, FirstStart firstStart);
  /// True while the time is known and the expiry is set and not passed (its instant included).
  bool counting() const;
  /// Runs just before a restart sets the new expiry.
  virtual void beforeRestart() {}

  // Timer texts; each gives "..." before the time is known or without an expiry.
  std::string hoursMinutesSecondsText() const;  ///< "05:40:12" of hours 0-23, minutes, seconds
  std::string hmsLettersText() const;           ///< "05H 40M 12S"
  std::string hoursMinutesText() const;         ///< "05:40"
  std::string daysText() const;                 ///< "2D 03H 04M", "Timeup" when not counting
  std::string wholeHoursText() const;           ///< "26:05:00", total hours; "Timeup" when not counting

 private:
  void OnDue();
  std::optional<TimeSpan> left() const;
  FirstStart firstStart_;
};

/// The free common chest: 1 day; free at first start.
class CommonChestSchedule : public CountdownSchedule {
 public:
  explicit CommonChestSchedule(ScheduleOwner* owner);
  bool IsCounDown() const { return counting(); }
  std::string GetTimer() const { return hoursMinutesSecondsText(); }
};

/// The free epic chest: 3 days; counts from the first start.
class EpicChestSchedule : public CountdownSchedule {
 public:
  explicit EpicChestSchedule(ScheduleOwner* owner);
  bool IsCounDown() const { return counting(); }
  std::string GetTimer() const { return daysText(); }
};

/// Timers whose text is the whole-hours form and whose query is `IsCounDown`.
class WholeHoursSchedule : public CountdownSchedule {
 public:
  bool IsCounDown() const { return counting(); }
  std::string GetTimer() const { return wholeHoursText(); }

 protected:
  using CountdownSchedule::CountdownSchedule;
};

class FreeCoinSchedule : public WholeHoursSchedule {
 public:
  explicit FreeCoinSchedule(ScheduleOwner* owner);
};
class FreeCoinVideoSchedule : public WholeHoursSchedule {
 public:
  explicit FreeCoinVideoSchedule(ScheduleOwner* owner);
};
class FreeGemSchedule : public WholeHoursSchedule {
 public:
  explicit FreeGemSchedule(ScheduleOwner* owner);
};
class FreeGemVideoSchedule : public WholeHoursSchedule {
 public:
  explicit FreeGemVideoSchedule(ScheduleOwner* owner);
};
class FreeSpinVideoSchedule : public WholeHoursSchedule {
 public:
  explicit FreeSpinVideoSchedule(ScheduleOwner* owner);
};
class OnlineRewardSchedule : public WholeHoursSchedule {
 public:
  explicit OnlineRewardSchedule(ScheduleOwner* owner);
};

/// The double-gem super sale: a restart also refills "counter.supersale" to 50.
class X2SuperSaleSchedule : public WholeHoursSchedule {
 public:
  static constexpr const char* kCounterKey = "counter.supersale";
  explicit X2SuperSaleSchedule(ScheduleOwner* owner);

 protected:
  void beforeRestart() override;
};

/// Timers with the three plain texts and the query spelt `IsCountDown`.
class PlainTextSchedule : public CountdownSchedule {
 public:
  bool IsCountDown() const { return counting(); }
  std::string GetTimer() const { return hmsLettersText(); }
  std::string GetTimerMinutesAndHour() const { return hoursMinutesText(); }
  std::string GetTimerMinutesAndHourAndSecond() const { return hoursMinutesSecondsText(); }

 protected:
  using CountdownSchedule::CountdownSchedule;
};

class SaleHeroSchedule : public PlainTextSchedule {
 public:
  explicit SaleHeroSchedule(ScheduleOwner* owner);
};
/// The rolling one-day period behind the daily reset.
class OnedaySchedule : public PlainTextSchedule {
 public:
  explicit OnedaySchedule(ScheduleOwner* owner);
};

}  // namespace core
