/*
 * Turns a device language, the weekday, remote numbers and a package id into the boot's choices.
 * Only chooseLanguage and applyPackGemOffers touch the preferences, and only the former saves them
 * itself. Unusable input falls back to a default: English, the main scene or the fallback store
 * id.
 */
#include "shell/boot/boot_rules.h"

#include <cmath>
#include <limits>

#include "engine/prefs.h"

namespace shell::boot {

// The match is exact and case-sensitive, so "portuguese" gives English (10), not 28.
int languageForDevice(std::string_view deviceLanguage) {
  if (deviceLanguage == "Japanese") return LanguageNumber::Japanese;
  if (deviceLanguage == "Portuguese") return LanguageNumber::Portuguese;
  if (deviceLanguage == "Spanish") return LanguageNumber::Spanish;
  if (deviceLanguage == "Thai") return LanguageNumber::Thai;
  if (deviceLanguage == "Vietnamese") return LanguageNumber::Vietnamese;
  return LanguageNumber::English;
}

const char* sheetForLanguage(int language) {
  switch (language) {
    case LanguageNumber::Japanese:
      return "Japan";
    case LanguageNumber::Portuguese:
      return "BDN";
    case LanguageNumber::Spanish:
      return "TBN";
    case LanguageNumber::Thai:
      return "ThaiLan";
    case LanguageNumber::Vietnamese:
      return "VietNam";
    default:
      return "English";
  }
}

int chooseLanguage(engine::Preferences& prefs, std::string_view deviceLanguage) {
  const int device = languageForDevice(deviceLanguage);
  // A stored number wins over the device, so a later change of device language has no effect here.
  if (prefs.has(kLanguageKey)) return prefs.getInt(kLanguageKey, device);
  prefs.setInt(kLanguageKey, device);
  prefs.save();
  return device;
}

void applyPackGemOffers(engine::Preferences& prefs, bool saturday) {
  const std::string prefix = kPackGemX2Prefix;
  // Only absent keys are filled, so a stored 0 survives until a Saturday overwrites it.
  for (int i : {1, 4})
    if (!prefs.has(prefix + std::to_string(i))) prefs.setInt(prefix + std::to_string(i), 1);
  if (!saturday) return;
  for (int i = 0; i <= 4; ++i) prefs.setInt(prefix + std::to_string(i), 1);
}

namespace {
// Truncation towards zero that stays defined for every finite double.
int truncated(double v) {
  // Converting an out-of-range double to int is undefined, hence the clamping before the cast. NaN
  // would pass both comparisons, so callers check isfinite first.
  const double t = std::trunc(v);
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}
}  // namespace

UpdateRoute updateRoute(int buildNumber, double remoteBuild, double remoteLock) {
  // Build 25 against remote 26.9 compares with 26 and goes on to the lock; build 26 takes the main
  // scene.
  if (!std::isfinite(remoteBuild) || buildNumber >= truncated(remoteBuild)) return UpdateRoute::MainScene;
  const bool locked = std::isfinite(remoteLock) && truncated(remoteLock) == 1;
  return locked ? UpdateRoute::UpdateLocked : UpdateRoute::UpdateOffer;
}

bool isValidPackageName(std::string_view id) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  int segments = 0;
  size_t start = 0;
  // The <= lets a trailing dot yield a last empty segment: "a." reaches start 2 at size 2 and is
  // rejected, as is an empty id.
  while (start <= id.size()) {
    size_t end = id.find('.', start);
    if (end == std::string_view::npos) end = id.size();
    const std::string_view segment = id.substr(start, end - start);
    if (segment.empty() || !letter(segment.front())) return false;
    for (char c : segment)
      if (!letter(c) && !digit(c) && c != '_') return false;
    ++segments;
    start = end + 1;
  }
  return segments >= 2;
}

std::string storeLink(const std::string& remoteId, const std::string& fallbackId) {
  return std::string(kStoreLinkPrefix) + (isValidPackageName(remoteId) ? remoteId : fallbackId);
}

}  // namespace shell::boot
