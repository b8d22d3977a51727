#pragma once
// The boot's decisions, apart from the component that acts on them: the language, the double-gem
// offer keys, the route after an update check and the store link.
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace shell::boot {

/// System-language numbers the game knows; every other language counts as English.
namespace LanguageNumber {
constexpr int English = 10;
constexpr int Japanese = 22;
constexpr int Portuguese = 28;
constexpr int Spanish = 34;
constexpr int Thai = 36;
constexpr int Vietnamese = 39;
}  // namespace LanguageNumber

inline constexpr const char* kLanguageKey = "language";
inline constexpr const char* kFirstKey = "vask.first";
inline constexpr const char* kPackGemX2Prefix = "packgemx2";
inline constexpr const char* kUnlockHeroMigrationKey = "com.ferolin3.new.logic.unlock.hero";
inline constexpr const char* kStoreLinkPrefix = "market://details?id=";

/// The number for a device language given by its English name ("Portuguese"): the five
/// translated languages keep theirs, everything else becomes English.
int languageForDevice(std::string_view deviceLanguage);
/// The localization sheet for a stored "language" value.
const char* sheetForLanguage(int language);
/// Reads "language", writing (and flushing) the device's number when the key is absent.
int chooseLanguage(engine::Preferences& prefs, std::string_view deviceLanguage);

/// "packgemx2" 1 and 4 become 1 when absent; on a Saturday all five (0..4) become 1.
void applyPackGemOffers(engine::Preferences& prefs, bool saturday);

enum class UpdateRoute {
  MainScene,     ///< the build is current: go on to the menus
  UpdateOffer,   ///< a newer build exists: offer the store, then the menus
  UpdateLocked,  ///< a newer build is required: only the store page
};
/// Compares this build's number with the remote one. A remote number that is not finite means
/// there is no update; finite numbers are truncated (clamped to the integer range).
UpdateRoute updateRoute(int buildNumber, double remoteBuild, double remoteLock);

/// Letters, digits and underscores in two or more dot-separated segments, each starting with a
/// letter ("com.example.game").
bool isValidPackageName(std::string_view id);
/// The store page of the app: the remote id when it is a valid package name, else the fallback.
std::string storeLink(const std::string& remoteId, const std::string& fallbackId);

}  // namespace shell::boot
