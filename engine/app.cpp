/*
 * Answers what the game asks of its platform: a persistent device identifier, a record of opened
 * URLs, the language name and the default data folder. The identifier is cached in deviceId_ after
 * its first use, while the language functions keep no state: the environment lookup picks one
 * variable and leaves the mapping to languageFromCode.
 */
#include "engine/app.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

#include "engine/log.h"

namespace engine {

// Tries memory, then the file, then generates. An identifier given through the setter therefore
// wins, and is not written to disk.
const std::string& Application::deviceUniqueIdentifier() {
  if (!deviceId_.empty()) return deviceId_;
  // With no data folder the path stays empty, which skips both reading and writing; the identifier
  // then lasts as long as this object.
  std::filesystem::path file = dataFolder.empty() ? "" : std::filesystem::path(dataFolder) / "device-id";
  if (!file.empty()) {
    std::ifstream in(file);
    std::string id;
    // Only the length is checked, and it must match the 32 digits generated below; anything else
    // is overwritten.
    if (in >> id && id.size() == 32) {
      deviceId_ = id;
      return deviceId_;
    }
  }
  // An identifier, not a secret: it only has to be stable per installation.
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) deviceId_.push_back(hex[rd() % 16]);
  if (!file.empty()) {
    // The error code keeps a failure from throwing. If the folder is missing the file cannot open,
    // and the check below warns.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << deviceId_ << "\n";
    if (!out) log::warning("could not keep the device identifier in " + file.string());
  }
  return deviceId_;
}

void Application::openUrl(const std::string& url) {
  openedUrls_.push_back(url);
  log::info("open url: " + url);
}

bool Application::isPackageInstalled(const std::string& /*packageName*/) const {
  return false;
}

std::string Application::languageFromCode(const std::string& code) {
  std::string c;
  for (char ch : code) {
    // Cuts off region and encoding: "pt_BR.UTF-8" becomes "pt".
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
    c.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  static const std::pair<const char*, const char*> table[] = {
      {"en", "English"},    {"ja", "Japanese"}, {"pt", "Portuguese"}, {"es", "Spanish"}, {"th", "Thai"},
      {"vi", "Vietnamese"}, {"fr", "French"},   {"de", "German"},     {"it", "Italian"}, {"ru", "Russian"},
      {"ko", "Korean"},     {"zh", "Chinese"},  {"id", "Indonesian"}, {"ar", "Arabic"},  {"tr", "Turkish"},
      {"nl", "Dutch"},      {"pl", "Polish"},   {"sv", "Swedish"},    {"hi", "Hindi"},   {"ms", "Malay"}};
  for (const auto& [k, v] : table)
    if (c == k) return v;
  // Full names are accepted as they are ("Japanese").
  for (const auto& [k, v] : table) {
    std::string lower = v;
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (c == lower) return v;
  }
  // The whole "or" chain is the condition: "C.UTF-8" gives English, an unlisted code gives
  // Unknown.
  return c.empty() || c == "c" || c == "posix" ? "English" : "Unknown";
}

std::string Application::languageFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to nothing counts as unset. The first non-empty one decides, even if its
    // language is Unknown.
    if (v && *v) {
      std::string s = v;
      auto colon = s.find(':');
      // Of a list such as "ja:en" only the first is used; without a colon the whole text is.
      return languageFromCode(s.substr(0, colon));
    }
  }
  return "English";
}

// Empty variables count as unset; the last resort is relative to the working directory.
std::string defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/auraclash";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/auraclash";
  return ".auraclash";
}

}  // namespace engine
