#pragma once
// The lives: one more every 3 minutes up to 100 while the game runs, the lives missed while it
// was closed granted at load, and an optional unlimited-lives window. The count itself lives in
// the integer preference "life"; the profile's "life" element keeps the due times.
#include <optional>

#include "core/time/schedule_owner.h"
#include "core/time/true_time.h"
#include "engine/event.h"

namespace core {

class LifeSystemTask : public ScheduledTask {
 public:
  static constexpr int MaxLife = 100;
  static constexpr int TimeLife = 3;  ///< minutes per life
  static constexpr const char* kLifeKey = "life";

  TimeSpan cooldownTime = TimeSpan::fromMinutes(TimeLife);
  std::optional<DateTime> nextLifeTime;
  std::optional<DateTime> unlimitedLivesEnd;
  /// The owning profile, cleared when the profile goes away.
  ScheduleOwner* user = nullptr;
  /// Raised after the count changes. The wallet, above the clock, forwards it to its own change
  /// event, which the counters showing lives listen to.
  static inline engine::Event<> OnLifeChanged;

  explicit LifeSystemTask(ScheduleOwner* owner);

  /// The preference "life" (100 when missing); set without flushing, never clamped.
  static int LifeCurrent();
  static void SetLifeCurrent(int value);

  /// Adds (negative: spends) lives; nothing at all while an unlimited window runs.
  void AddLife(int life);
  bool IsFull() const;
  std::string GetTimer() const;
  double GetUnlimitedHours() const;
  void SetUnlimitedLives(int hours, int minutes);
  void Refuel();

  std::optional<NextCall> OnStart(DateTime now) override;
  void Serialize(pugi::xml_node element) const override;
  bool Deserialize(const pugi::xml_node& element) override;
  engine::Json Serialize() const override;
  void Deserialize(const engine::Json& map) override;

 private:
  void LivesRoutine();
  void SaveUser();
  static void RaiseChanged();
};

}  // namespace core
