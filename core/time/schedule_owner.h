#pragma once
// What a timer asks of the profile that owns it. The profile lives above the clock; it
// implements this, and clears its timers' pointer to it when it goes away.
namespace core {

class ScheduleOwner {
 public:
  /// Makes the timers' new state durable.
  virtual void Save() = 0;
  /// False once another profile has been installed in this one's place.
  virtual bool IsCurrent() const = 0;

 protected:
  ~ScheduleOwner() = default;
};

}  // namespace core
