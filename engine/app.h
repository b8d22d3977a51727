#pragma once
// The application and device facade: what the game may ask of the platform it runs on.
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  std::string platform = "Linux";
  std::string version = AURACLASH_VERSION;
  bool isEditor() const { return false; }
  /// Language name in English ("English", "Japanese", …), from --language or the environment.
  std::string deviceLanguage = "English";
  int screenWidth = 1920;
  int screenHeight = 1080;
  int targetFrameRate = 60;
  /// Frames per second the display shows; 0 when unknown (headless). The window sets it.
  int displayRefreshRate = 0;
  bool keepScreenOn = false;
  std::string dataFolder;  ///< empty: nothing is written to disk (tests)

  /// Generated once and kept in the data folder.
  const std::string& deviceUniqueIdentifier();
  void setDeviceUniqueIdentifier(std::string id) { deviceId_ = std::move(id); }

  /// Recorded and logged; never handed to a shell.
  void openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  /// Whether the one named app package is installed. Desktop Linux has no such packages: no.
  bool isPackageInstalled(const std::string& packageName) const;

  /// Maps a language code or locale ("ja", "pt_BR.UTF-8") to the language's English name.
  static std::string languageFromCode(const std::string& code);
  /// LANGUAGE, LC_ALL, LC_MESSAGES, then LANG.
  static std::string languageFromEnvironment();

 private:
  std::string deviceId_;
  std::vector<std::string> openedUrls_;
};

/// The player's data folder: --data-dir, else $XDG_DATA_HOME/auraclash, else ~/.local/share/auraclash.
std::string defaultDataFolder();

}  // namespace engine
