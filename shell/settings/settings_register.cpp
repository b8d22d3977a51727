// The settings dialog and the language popup as template component types.
#include "engine/templates/registry.h"
#include "shell/dialogs/template_handles.h"
#include "shell/settings/popup_language.h"
#include "shell/settings/setting_view.h"
#include "shell/ui/ui_register.h"

namespace shell {

// The quoted names are the contract with the templates: they fill fields by property name and
// reach handlers by method name. Renaming a C++ member leaves templates working as long as its
// string stays the same.
void registerSettings(engine::Engine& /*engine*/) {
  // registerDialogType also brings the properties common to all dialogs, such as isSkipDevice.
  auto view = registerDialogType<SettingView>("SettingView");
  handleProperty(view, "objSoundOn", &SettingView::objSoundOn);
  handleProperty(view, "objSoundOff", &SettingView::objSoundOff);
  handleProperty(view, "objMusicOn", &SettingView::objMusicOn);
  handleProperty(view, "objMusicOff", &SettingView::objMusicOff);
  handleProperty(view, "objVibrateOn", &SettingView::objVibrateOn);
  handleProperty(view, "objVibrateOff", &SettingView::objVibrateOff);
  handleProperty(view, "objNotificationOn", &SettingView::objNotificationOn);
  handleProperty(view, "objNotificationOff", &SettingView::objNotificationOff);
  handleProperty(view, "btnBack", &SettingView::btnBack);
  handleProperty(view, "txtLanguage", &SettingView::txtLanguage);
  handleProperty(view, "txtCountryCurrent", &SettingView::txtCountryCurrent);
  view.property("socialPackage", &SettingView::socialPackage)
      .property("socialAppLink", &SettingView::socialAppLink)
      .property("socialWebLink", &SettingView::socialWebLink)
      .method("OnSoundChange", &SettingView::OnSoundChange)
      .method("OnMusicChange", &SettingView::OnMusicChange)
      .method("OnVibrateChange", &SettingView::OnVibrateChange)
      .method("OnNotificationChange", &SettingView::OnNotificationChange)
      .method("OnShowTableLang", &SettingView::OnShowTableLang)
      .method("OnSelectLang", &SettingView::OnSelectLang)
      .method("OnClose", &SettingView::OnClose)
      .method("OnFB", &SettingView::OnFB)
      .method("OnRestoreData", &SettingView::OnRestoreData)
      .method("OnShowIAP", &SettingView::OnShowIAP)
      .method("OnCredit", &SettingView::OnCredit)
      .method("OnGiftCode", &SettingView::OnGiftCode);

  // PopupLanguage derives from engine::Component, not BaseDialog, so it takes the plain
  // registration and has no dialog properties.
  auto popup = engine::registerComponentType<PopupLanguage>("PopupLanguage");
  popup.property("bgSelectCountry", &PopupLanguage::bgSelectCountry);
  // Entries count by position: OnResetBgSelect compares the list index with the language's button
  // id, so the list must follow the order of kGameLanguages.
  handleListProperty(popup, "bgSelect", &PopupLanguage::bgSelect);
  // Hide can be reached in two ways: by this name from a template, and by the message set up in
  // PopupLanguage::onCreated, which DialogManager sends.
  popup.method("OnSelectLang", &PopupLanguage::OnSelectLang).method("Hide", &PopupLanguage::Hide);
}

}  // namespace shell
