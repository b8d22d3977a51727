#pragma once
// The country side of the local leaderboard: the known countries with their flag pictures, the
// pool of fake player names, and the one-shot look-up of the player's own country through an
// IP-geolocation web service.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/singleton.h"
#include "engine/routine.h"
#include "modes/leaderboard/player_info.h"

namespace modes {

/// One known country and its flag picture ("Flags/" + code).
struct DataFlag {
  std::string countryCode;
  std::string countryName;
  /// The sprite name, checked against the assets on first use and kept; empty when missing.
  const std::string& flag();

 private:
  bool looked_ = false;
  std::string flag_;
};

/// Template form (component "FlagManager"): "url", the geolocation service's https address
/// (empty: no look-up is ever sent).
class FlagManager : public core::SingletonMono<FlagManager> {
 public:
  static constexpr const char* kFlagAsset = "dataFlag";
  static constexpr const char* kFakeUserAsset = "newFakeUser";
  static constexpr const char* kFlagFolder = "Flags/";
  /// A geolocation answer longer than this is not read.
  static constexpr size_t kMaxReplyBytes = 16 * 1024;

  std::string url;
  std::map<std::string, DataFlag> cachedFlags;
  std::vector<std::shared_ptr<PlayerInfo>> cachedFakeUsers;

  /// Reads "dataFlag"; the first entry of a code wins. Only two-letter a-z codes are taken, so a
  /// flag path is always "Flags/" + two letters.
  void LoadFlagData();
  /// Replaces the pool with one entry per "newFakeUser" record, in asset order; records whose
  /// name is empty once made safe are skipped.
  void LoadFakeUser();
  void Init();

  /// `count` distinct pool entries at random, in pool order.
  std::vector<std::shared_ptr<PlayerInfo>> GetFakeUser(int count) const;
  /// `count` distinct pool entries at random among those that are not themselves entries of
  /// `fakeUser` (every entry when it is empty).
  std::vector<std::shared_ptr<PlayerInfo>> GetNewFakeUser(
      const std::vector<std::shared_ptr<PlayerInfo>>& fakeUser, int count) const;
  /// The flag sprite of a known code; empty for any other code.
  std::string GetCountryFlag(const std::string& countryCode);

  /// Starts the look-up on this manager; onComplete gets the lower-case code when one came.
  engine::RoutineHandle GetMyCountryFlag(std::function<void(const std::string&)> onComplete);
  /// The look-up: nothing without a network, an address or an HTTP client; a failed request,
  /// an unreadable answer or a "country" other than two letters ends it without calling back.
  engine::Routine IE_GetMyCountryFlag(std::function<void(const std::string&)> onComplete);
  /// The reply's country, lower-cased, when it is exactly two letters a-z.
  static std::optional<std::string> CountryOfReply(std::string_view body);

  /// False only when the device reports no internet reachability.
  static bool IsNetworkAvailable();

  void onCreated() override;
};

}  // namespace modes
