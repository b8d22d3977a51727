#pragma once
// The settings dialog (DialogIndex::SettingView): the sound, music, vibration and notification
// switches, the current language with the language popup, and links to the maker's social page,
// the restoring of purchases and the in-app shop screen.
#include <memory>
#include <string>

#include "core/data/data_manager.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/ui/base_dialog.h"

namespace shell {

/// Template: the on and off pictures of each switch ("objSoundOn" … "objNotificationOff", objects;
/// each picture's button calls its handler with the switch's own value: true on the on picture),
/// "btnBack" (Button), "txtLanguage" and "txtCountryCurrent" (Texts), and the social page's
/// settings "socialPackage", "socialAppLink", "socialWebLink".
class SettingView : public BaseDialog {
 public:
  engine::Handle<engine::SceneObject> objSoundOn, objSoundOff;
  engine::Handle<engine::SceneObject> objMusicOn, objMusicOff;
  engine::Handle<engine::SceneObject> objVibrateOn, objVibrateOff;
  engine::Handle<engine::SceneObject> objNotificationOn, objNotificationOff;
  engine::Handle<engine::Button> btnBack;
  engine::Handle<engine::Text> txtLanguage;
  engine::Handle<engine::Text> txtCountryCurrent;

  /// The social network's app package, the page in that app, and the page on the web.
  std::string socialPackage = "net.kindred.social";
  std::string socialAppLink = "kindred://page/auraclash";
  std::string socialWebLink = "https://kindred.example.invalid/auraclash";

  /// Shows the current language and every switch as stored.
  void Setup(std::shared_ptr<DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;

  void OnResetBgSelect(int language);
  // Each switch stores the negation of the value it is handed (its own, as shown).
  void OnSoundChange(bool isOn);
  void OnMusicChange(bool isOn);
  void OnVibrateChange(bool isOn);
  void OnNotificationChange(bool isOn);
  void OnShowTableLang();
  /// For a language button on the dialog itself.
  void OnSelectLang(int id);
  void OnClose();
  void OnFB();
  /// Whether the social network's app is installed, asked of the platform for that one package.
  bool checkPackageAppIsPresent(const std::string& package);
  void OnRestoreData();
  void OnShowIAP();
  void OnCredit() {}
  void OnGiftCode() {}

 private:
  void ShowSwitch(const engine::Handle<engine::SceneObject>& on,
                  const engine::Handle<engine::SceneObject>& off, bool value);
  void ShowSwitches();
  /// Stores the negation of isOn through the setter, durably, and shows the stored value.
  bool StoreSwitch(bool isOn, void (core::DataManager::*store)(bool), bool (core::DataManager::*read)() const,
                   const engine::Handle<engine::SceneObject>& on,
                   const engine::Handle<engine::SceneObject>& off);
};

/// Registers the settings dialog and the language popup with the template system.
void registerSettings(engine::Engine& engine);

}  // namespace shell
