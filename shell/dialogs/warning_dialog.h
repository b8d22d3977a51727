#pragma once
// The warning banner: a single window under the dialog manager (DialogManager::ShowWarning,
// template "ui/Popup/PopupWarning") that closes itself 5 seconds after it was last shown.
#include <string>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "shell/localization/localize_mono.h"

namespace shell {

/// Template: "txtTile" (a Text); the close button calls OnClickClose.
class WarningDialog : public engine::Component {
 public:
  static constexpr double kShowSeconds = 5;

  engine::Handle<engine::Text> txtTile;

  /// Shows the title and (re)starts the 5-second close timer: a banner shown again while
  /// open stays for the full time of the newer show.
  void OnShow(const std::string& title);
  void OnClickClose();

  void onDisabled() override { texts_.Unsubscribe(); }

 private:
  LocalizeSubscription texts_;
  engine::Routine IEAutoClose();
  engine::RoutineHandle autoClose_;
};

}  // namespace shell
