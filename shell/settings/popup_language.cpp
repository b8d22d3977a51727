/*
 * Shows the language chooser and applies the pick. DialogManager passes a callback to Show, which
 * marks the stored language; a pick then writes the preference, switches the sheet and hides the
 * popup. However the object gets switched off, onDisabled ends the text subscription and runs the
 * callback.
 */
#include "shell/settings/popup_language.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "shell/dialogs/own_texts.h"
#include "shell/localization/localize_mono.h"
#include "shell/settings/languages.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

void PopupLanguage::onCreated() {
  // DialogManager::HidePopupLanguage closes the popup by sending this message, so the two names
  // must match.
  onMessage("Hide", [this] { Hide(); });
}

void PopupLanguage::Show(std::function<void()> callback) {
  isShow = true;
  _callback = std::move(callback);
  OnResetBgSelect(engine().prefs().getInt(kLanguagePreference, kEnglishLanguage));
  object().setActive(true);
  KeepOwnTextsLocalized(texts_, *this);
}

void PopupLanguage::OnResetBgSelect(int language) {
  if (bgSelectCountry.size() < 2) {
    engine::log::warning("[PopupLanguage] bgSelectCountry needs a normal and a selected sprite");
    return;
  }
  // Number 34 has button id 4, so the Image at position 4 gets sprite 1 and the others sprite 0.
  const int selected = languageOfNumber(language).buttonId;
  for (size_t i = 0; i < bgSelect.size(); ++i)
    if (engine::Image* image = bgSelect[i].get())
      image->sprite = bgSelectCountry[static_cast<int>(i) == selected ? 1 : 0];
}

void PopupLanguage::OnSelectLang(int id) {
  const GameLanguage& language = languageOfButton(id);
  engine().prefs().setInt(kLanguagePreference, language.number);
  OnResetBgSelect(language.number);
  localizationOf(engine()).setLanguage(language.sheet);
  engine().prefs().save();  // the boot reads it at the next start
  // Hiding comes last because the settings dialog's callback reads the preference written above.
  Hide();
}

void PopupLanguage::Hide() {
  isShow = false;
  object().setActive(false);
}

void PopupLanguage::onDisabled() {
  isShow = false;
  texts_.Unsubscribe();
  if (_callback) {
    auto callback = _callback;  // the callback may show the popup again with a new one
    callback();
  }
}

void DialogManager::ShowPopupLanguage(std::function<void()> callback) {
  engine::SceneObject* window = SingleWindow(popupLanguage);
  if (!window) return;
  auto* popup = window->getComponent<PopupLanguage>();
  if (!popup) {
    engine::log::error("[DialogManager] no PopupLanguage on " + popupLanguage);
    return;
  }
  popup->Show(std::move(callback));
}

}  // namespace shell
