// The common dialogs and the warning banner as template component types.
#include "shell/dialogs/dialogs_register.h"

#include "core/game/game_manager.h"
#include "engine/templates/registry.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/dialogs/review_client.h"
#include "shell/dialogs/template_handles.h"
#include "shell/dialogs/warning_dialog.h"
#include "shell/ui/ui_register.h"

namespace shell {

// Binds the names used in templates to the C++ fields and handlers, so renaming a string here
// means changing the templates too. A review client factory that is already set is kept, which
// lets another one be installed beforehand.
void registerDialogs(engine::Engine& /*engine*/) {
  auto message = registerDialogType<MessageDialog>("MessageDialog");
  handleProperty(message, "msg", &MessageDialog::msg);
  message.method("OnBack", &MessageDialog::OnBack);

  // The option button is bound as a handle rather than a method, because Setup attaches its
  // listener in code; only the close button needs a named handler.
  auto option = registerDialogType<MessageWithOptionDialog>("MessageWithOptionDialog");
  handleProperty(option, "msg", &MessageWithOptionDialog::msg);
  handleProperty(option, "optionText", &MessageWithOptionDialog::optionText);
  handleProperty(option, "okText", &MessageWithOptionDialog::okText);
  handleProperty(option, "optionButton", &MessageWithOptionDialog::optionButton);
  option.method("OnBack", &MessageWithOptionDialog::OnBack);

  auto yesNo = registerDialogType<YesNoDialog>("YesNoDialog");
  handleProperty(yesNo, "msg", &YesNoDialog::msg);
  yesNo.method("OnYes", &YesNoDialog::OnYes).method("OnNo", &YesNoDialog::OnNo);

  // This dialog has no handles to fill, so only its two button handlers are exposed.
  registerDialogType<ExitGameDialog>("ExitGameDialog")
      .method("OnOK", &ExitGameDialog::OnOK)
      .method("OnCancel", &ExitGameDialog::OnCancel);

  auto rating = registerDialogType<RatingDialog>("RatingDialog");
  handleProperty(rating, "msg", &RatingDialog::msg);
  rating.method("OnYes", &RatingDialog::OnYes).method("OnNo", &RatingDialog::OnNo);

  // The banner is registered as a plain component instead of through registerDialogType, since it
  // is not one of the stacked dialogs.
  auto warning = engine::registerComponentType<WarningDialog>("WarningDialog");
  handleProperty(warning, "txtTile", &WarningDialog::txtTile);
  warning.method("OnClickClose", &WarningDialog::OnClickClose);

  // The rating dialog's "yes" reaches the store's review flow through this client.
  if (!core::GameManager::reviewClientFactory)
    core::GameManager::reviewClientFactory = makePlatformReviewClient;
}

}  // namespace shell
