#pragma once
// The player profile: display name, country code, highest rank reached, and the eleven
// countdown timers and the lives task it owns. Stored as checksummed XML text (user_utils.h).
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "core/time/life_system_task.h"
#include "core/time/schedule_owner.h"
#include "core/time/schedules.h"
#include "core/time/single_instance.h"

namespace core {

class User {
 public:
  virtual ~User() = default;
  std::string name = "Player";
  std::string cc = "un";
  int currentMaxRank = 1;
};

class CurrentUser : public User, public ScheduleOwner {
 public:
  // Child element names of the stored layout.
  static constexpr const char* Str_onlineReward_Element = "onlineReward_Element";
  static constexpr const char* Str_freeCoinSchedule_Element = "freeCoinScheduleElement";
  static constexpr const char* Str_freeCoinVideoSchedule_Element = "freeCoinVideoScheduleElement";
  static constexpr const char* Str_freeGemSchedule_Element = "freeGemScheduleElement";
  static constexpr const char* Str_freeGemVideoSchedule_Element = "freeGemVideoScheduleElement";
  static constexpr const char* Str_CommonChestSchedule_Element = "commonChestScheduleElement";
  static constexpr const char* Str_EpicChestSchedule_Element = "epicChestScheduleElement";
  static constexpr const char* Str_OnedaySchedule_Element = "OnedayScheduleElement";
  static constexpr const char* Str_FreeSpinVideoSchedule = "FreeSpinVideoScheduleElement";
  static constexpr const char* Str_X2SuperSaleSchedule = "FreeX2SuperSaleScheduleElement";
  static constexpr const char* Str_HeroSaleSchedule = "HeroSaleScheduleElement";
  static constexpr const char* Str_Life_Element = "life";

  std::shared_ptr<OnlineRewardSchedule> onlineRewardSchedule;
  std::shared_ptr<FreeCoinSchedule> _freeCoinSchedule;
  std::shared_ptr<FreeCoinVideoSchedule> _freeCoinVideoSchedule;
  std::shared_ptr<FreeGemSchedule> _freeGemSchedule;
  std::shared_ptr<FreeGemVideoSchedule> _freeGemVideoSchedule;
  std::shared_ptr<CommonChestSchedule> _CommonChestSchedule;
  std::shared_ptr<EpicChestSchedule> _EpicChestSchedule;
  std::shared_ptr<OnedaySchedule> _OnedaySchedule;
  std::shared_ptr<FreeSpinVideoSchedule> _FreeSpinVideoSchedule;
  std::shared_ptr<X2SuperSaleSchedule> _X2SuperSaleSchedule;
  std::shared_ptr<SaleHeroSchedule> _SaleHeroSchedule;
  std::shared_ptr<LifeSystemTask> lifeSystem;
  std::string userID;
  /// The device's unique identifier; an identity, not a secret.
  std::string hardwareID;
  std::optional<DateTime> lastSave;

  /// A fresh profile with its twelve tasks.
  CurrentUser();
  ~CurrentUser() override;
  CurrentUser(const CurrentUser&) = delete;
  CurrentUser& operator=(const CurrentUser&) = delete;

  /// The installed profile (null before the profile component exists).
  static const std::shared_ptr<CurrentUser>& main();
  /// Installs a profile: it becomes `main` and its tasks are registered with the clock.
  static void setMain(std::shared_ptr<CurrentUser> profile);

  /// Registers the twelve tasks, in the order the clock then ticks them.
  void Initialize();
  void Save() override;
  /// This is the installed profile.
  bool IsCurrent() const override { return main_.get() == this; }
  /// Appends the root element "user" with its twelve children to `parent`.
  pugi::xml_node Serialize(pugi::xml_node parent) const;
  /// Null when a child is missing or a value does not parse.
  static std::shared_ptr<CurrentUser> Deserialize(const pugi::xml_node& root);

 private:
  void detachTasks();
  static inline std::shared_ptr<CurrentUser> main_;
};

}  // namespace core
