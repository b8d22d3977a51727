/*
 * Runs the settings dialog: Setup shows the stored language and switches, WalkIn wires the back
 * button, and the handlers write changes back. The four switch handlers share StoreSwitch, which
 * stores through DataManager, saves the preferences and sets the pictures from the value read
 * back. A language change goes to the preference and the localization sheet, here or in the popup,
 * and the label is then redrawn from the language number.
 */
#include "shell/settings/setting_view.h"

#include "core/data/data_manager.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "services/purchases/in_app_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/localization/localize_mono.h"
#include "shell/settings/languages.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"

namespace shell {

void SettingView::Setup(std::shared_ptr<DialogParams> /*params*/) {
  OnResetBgSelect(engine().prefs().getInt(kLanguagePreference, kEnglishLanguage));
  ShowSwitches();
}

// DialogManager calls this when the dialog is shown and again when a dialog above it closes, so
// the steps here must bear repeating.
void SettingView::WalkIn() {
  BaseDialog::WalkIn();
  EndCurtain();
  // The listener holds a handle, so a click that arrives after the view is gone does nothing.
  if (engine::Button* back = btnBack.get())
    back->setListener([h = engine::Handle<SettingView>(this)] {
      if (h) h->OnClose();
    });
}

void SettingView::WalkOut() {
  BaseDialog::WalkOut();
}

// Takes the stored language number, not a button id: 28 shows Português, and 3, which is only a
// button id, would show English.
void SettingView::OnResetBgSelect(int language) {
  if (engine::Text* t = txtCountryCurrent.get()) t->setText(languageOfNumber(language).label);
  if (engine::Text* t = txtLanguage.get()) t->setText(localizationOf(engine()).localize("Setting.Language"));
}

void SettingView::ShowSwitch(const engine::Handle<engine::SceneObject>& on,
                             const engine::Handle<engine::SceneObject>& off, bool value) {
  if (engine::SceneObject* o = on.get()) o->setActive(value);
  if (engine::SceneObject* o = off.get()) o->setActive(!value);
}

void SettingView::ShowSwitches() {
  core::DataManager* data = core::DataManager::I();
  // Without a DataManager the pictures stay as they were.
  if (!data) return;
  ShowSwitch(objSoundOn, objSoundOff, data->isSoundOn());
  ShowSwitch(objMusicOn, objMusicOff, data->isMusicOn());
  ShowSwitch(objVibrateOn, objVibrateOff, data->isVibrateOn());
  ShowSwitch(objNotificationOn, objNotificationOff, data->isNotification());
}

// Pressing the on picture passes true, so false is stored, read gives false and the off picture
// appears. The pictures follow what read returns, not !isOn, so they show what the setter really
// kept. Without a DataManager nothing is stored and isOn comes back unchanged.
bool SettingView::StoreSwitch(bool isOn, void (core::DataManager::*store)(bool),
                              bool (core::DataManager::*read)() const,
                              const engine::Handle<engine::SceneObject>& on,
                              const engine::Handle<engine::SceneObject>& off) {
  core::DataManager* data = core::DataManager::I();
  if (!data) return isOn;
  (data->*store)(!isOn);
  engine().prefs().save();
  const bool now = (data->*read)();
  ShowSwitch(on, off, now);
  return now;
}

void SettingView::OnSoundChange(bool isOn) {
  StoreSwitch(isOn, &core::DataManager::setIsSoundOn, &core::DataManager::isSoundOn, objSoundOn, objSoundOff);
  // After the switch, so the click is heard only when the sound is now on.
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
}

void SettingView::OnMusicChange(bool isOn) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The result is the new state: a press that passes false normally yields true and starts the
  // menu music, and one that passes true stops it.
  if (StoreSwitch(isOn, &core::DataManager::setIsMusicOn, &core::DataManager::isMusicOn, objMusicOn,
                  objMusicOff)) {
    AudioManager::PlayMusic(MusicIndex::MENU);
  } else {
    AudioManager::StopMusic();
  }
}

void SettingView::OnVibrateChange(bool isOn) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  StoreSwitch(isOn, &core::DataManager::setIsVibrateOn, &core::DataManager::isVibrateOn, objVibrateOn,
              objVibrateOff);
}

void SettingView::OnNotificationChange(bool isOn) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Stored like the other switches: a switch that shows its old value when pressed looks broken.
  const bool now = StoreSwitch(isOn, &core::DataManager::setIsNotification,
                               &core::DataManager::isNotification, objNotificationOn, objNotificationOff);
  engine::log::info(std::string("isNotification_") + (now ? "True" : "False"));
}

void SettingView::OnShowTableLang() {
  DialogManager* manager = DialogManager::Existing();
  if (!manager) {
    engine::log::error("[SettingView] no dialog manager to show the language popup");
    return;
  }
  // The popup is a separate window and may close after this view is gone, hence the handle. The
  // preference is read afresh, so closing the popup without a pick just redraws the old language.
  manager->ShowPopupLanguage([h = engine::Handle<SettingView>(this)] {
    if (SettingView* view = h.get())
      view->OnResetBgSelect(view->engine().prefs().getInt(kLanguagePreference, kEnglishLanguage));
  });
}

void SettingView::OnSelectLang(int id) {
  const GameLanguage& language = languageOfButton(id);
  // The sheet changes before OnResetBgSelect, which localizes the caption with the sheet then in
  // force.
  localizationOf(engine()).setLanguage(language.sheet);
  engine().prefs().setInt(kLanguagePreference, language.number);
  OnResetBgSelect(language.number);
  engine().prefs().save();
}

void SettingView::OnClose() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  // Asks for whatever is current to close, so the order in DialogManager::Hide applies: an open
  // language popup closes first and the settings stay.
  DialogManager::Hide();
}

void SettingView::OnFB() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The app link needs the app on the device to handle it; otherwise the web page is opened.
  engine().app().openUrl(checkPackageAppIsPresent(socialPackage) ? socialAppLink : socialWebLink);
}

bool SettingView::checkPackageAppIsPresent(const std::string& package) {
  return engine().app().isPackageInstalled(package);
}

void SettingView::OnRestoreData() {
  if (services::InAppManager* iap = services::InAppManager::Instance()) {
    iap->RestorePurchases();
  } else {
    engine::log::error("[SettingView] no purchases facade to restore purchases with");
  }
}

void SettingView::OnShowIAP() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  SwitchViewWithCurtain(core::ViewIndex::IAPShopView);
}

}  // namespace shell
