#pragma once
// Developer tools of debug builds: the options container the debug panel shows (two editable
// values, data and cheat buttons, a button that ends the running battle either way), and the
// panel itself as the game has it: the containers registered at start-up, each option read,
// set or pressed by name (the script's "debug-option"). Release builds leave all of it out.
#ifndef NDEBUG
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"

namespace engine {
class Engine;
class Script;
}  // namespace engine

namespace battle::debug {

class QvOptions {
 public:
  /// The one container, made at first use.
  static QvOptions& Current();

  /// Raised with the property's name by OnPropertyChanged (both change events of the panel).
  engine::Event<const std::string&> PropertyChanged;
  engine::Event<const std::string&> InterfacePropertyChangedEventHandler;

  int UnlockToLevel() const { return unlockLevel; }
  /// Logs "value_" and the value, and keeps it; nothing else reads it.
  void SetUnlockToLevel(int value);
  int TowerIdCard = 0;

  /// Clears the profile and every stored preference.
  void ClearData(engine::Engine& engine);
  /// Fills the wallet, every hero's fragments and every stone tier.
  void CheatCoin(engine::Engine& engine);
  /// The player's fighter falls (the whole team).
  void LoseGame();
  /// The enemy's fighter falls (its whole team).
  void WinGame();
  /// Adds Current to the panel's option containers; runs once at start-up.
  static void OnStartup();
  void OnPropertyChanged(const std::string& propertyName);

 private:
  int unlockLevel = 10;
};

/// The debug panel as the game sees it: containers and their options by name.
class OptionsPanel {
 public:
  struct Option {
    std::string name;
    std::function<std::string()> read;                  ///< empty for a button
    std::function<bool(const std::string& value)> set;  ///< a button ignores the value
  };
  static OptionsPanel& instance();
  void addOptionContainer(std::vector<Option> options) {
    options_.insert(options_.end(), options.begin(), options.end());
  }
  const std::vector<Option>& options() const { return options_; }
  const Option* find(const std::string& name) const;

 private:
  std::vector<Option> options_;
};

/// "debug-option NAME [VALUE]" (reads, sets or presses an option) and "debug-leaks" (puts the
/// leak overlay into the running scene).
void registerDebugCommands(engine::Script& script);

}  // namespace battle::debug
#endif
