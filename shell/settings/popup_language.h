#pragma once
// The language chooser: six buttons, one per localization sheet. Picking one stores the
// language, switches every shown text at once and closes the popup. A single window kept by the
// dialog manager (DialogManager::ShowPopupLanguage, template "ui/Popup/PopupLanguage").
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "shell/localization/localize_mono.h"

namespace shell {

/// Template: "bgSelectCountry" (two sprites: normal, selected), "bgSelect" (the six buttons'
/// background Images in button order); each button calls OnSelectLang with its id.
class PopupLanguage : public engine::Component {
 public:
  bool isShow = false;
  std::vector<std::string> bgSelectCountry;
  std::vector<engine::Handle<engine::Image>> bgSelect;

  /// Marks the current language and shows the popup; callback runs when it closes.
  void Show(std::function<void()> callback);
  /// The button of that language gets the selected background, the others the normal one.
  void OnResetBgSelect(int language);
  void OnSelectLang(int id);
  void Hide();

  void onCreated() override;
  void onDisabled() override;

 private:
  std::function<void()> _callback;
  LocalizeSubscription texts_;
};

}  // namespace shell
