#pragma once
// The single door to the cloud analytics service: starts it once after its dependency check,
// owns the remote configuration, and offers one operation per analytics event. Until the
// service has started every event and user property is dropped (nothing is queued).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sdk/analytics.h"
#include "services/remote/nubrix_remote.h"

namespace services {

/// Messaging stand-in: start-up writes one line and nothing else.
class NubrixMessage {
 public:
  void OnInit();
};

class NubrixAnalyticsManager : public engine::Component {
 public:
  static constexpr double kDependencyTimeoutSeconds = 5.0;
  static constexpr const char* kEarnPrefix = "earn_virtual_currency";
  static constexpr const char* kSpendPrefix = "spend_virtual_currency";

  NubrixAnalyticsManager();
  ~NubrixAnalyticsManager() override;

  /// The cached manager; else the first one among the scene objects (and cached).
  static NubrixAnalyticsManager* instance();

  /// False until InitializeNubrix runs; never set back.
  bool IsInit = false;
  /// Whether the remote configuration has its answer for this run: its first fetch answered,
  /// or the start-up gave up (no service, dependencies missing) and the defaults hold.
  bool RemoteSettled() const;
  /// Answers its built-in defaults until a fetch has succeeded; replaced by a new one when the
  /// dependency check succeeds.
  std::unique_ptr<NubrixRemote> remote;
  std::unique_ptr<NubrixMessage> message;
  /// The start-up routine (OnStartNX) has ended, on any path.
  bool StartUpEnded = false;
  /// The fixed text of the sign-up-method user property (a setting).
  std::string signUpMethod = "local_device";
  /// Whether the first-launch fight tutorial runs; set by the battle layer ("hero_profile" is
  /// not sent meanwhile).
  static inline std::function<bool()> tutorialRunning;

  /// The start-up routine, started once by the boot chain.
  engine::Routine OnStartNX();
  void InitializeNubrix();

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, std::vector<engine::sdk::Parameter> parameters);
  void OnSetProperty(const std::string& key, const std::string& value);
  void Props_playDayTotal(int value);

  void videoAds(const std::string& location);
  void iapPurchased(const std::string& sku);
  void earn_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                             const std::string& location);
  void spend_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                              const std::string& location);
  void winrate(const std::string& level, const std::string& status, const std::string& firstWinCount);
  void winrate_3v3(const std::string& level, const std::string& status, const std::string& firstWinCount);
  void hero_profile(int hero, const std::string& level);
  void winrateTournament(const std::string& status);
  void tutorial_begin() { LogEvent("tutorial_begin"); }
  void tutorial_complete() { LogEvent("tutorial_complete"); }
  void EventDrusk_Level_Reach_5() { LogEvent("Level_Reach_5"); }
  void EventDrusk_Level_Reach_10() { LogEvent("Level_Reach_10"); }
  void EventDrusk_Level_Reach_15() { LogEvent("Level_Reach_15"); }
  void EventDrusk_Inter_Reach_5() { LogEvent("Inter_Reach_5"); }
  void EventDrusk_Inter_Reach_10() { LogEvent("Inter_Reach_10"); }
  void EventDrusk_Inter_Reach_15() { LogEvent("Inter_Reach_15"); }
  void EventDrusk_RV_Reach_5() { LogEvent("RV_Reach_5"); }
  void EventDrusk_RV_Reach_10() { LogEvent("RV_Reach_10"); }
  void EventDrusk_RV_Reach_15() { LogEvent("RV_Reach_15"); }

  void onCreated() override;
  void onDestroyed() override;

 private:
  bool remoteStarted_ = false;
  engine::sdk::Analytics* sdk() const;
  /// The fighter's saved level (counted from 0).
  int heroLevel(int hero) const;
  void currencyEvent(const char* prefix, const std::string& itemsID, const std::string& value,
                     const std::string& action, const std::string& location);
  void winrateEvent(const char* name, const std::string& level, const std::string& status,
                    const std::string& firstWinCount);
  std::shared_ptr<class WalletReports> walletReports_;
  std::shared_ptr<class RemoteIntegers> remoteValues_;
};

/// A second event sink whose operations record nothing.
class TrackingManager : public engine::Component {
 public:
  void TrackEvent(const std::string&) {}
  void TrackEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) {}
  void TrackEvent(const std::string&, const std::string&, const std::string&) {}
};

}  // namespace services
